#include "engine/image.h"

#include <cairo.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace orvanta::engine {

namespace {

// Most pixels a decoded picture may have (128 MB of ARGB): far above any of the game's pictures.
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 25;

Color unpremultiply(uint32_t px) {
  uint32_t a = px >> 24;
  if (a == 0) return Color(0);
  auto ch = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return Color(a << 24 | ch(px >> 16 & 0xFF) << 16 | ch(px >> 8 & 0xFF) << 8 | ch(px & 0xFF));
}

struct PngReader {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->bytes->size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

uint32_t crc32Of(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The largest side of an image surface.
constexpr uint32_t kMaxPictureSide = 32767;

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

cairo_status_t writePng(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Pictures are always ARGB32 so every drawing path sees one format.
cairo_surface_t* toArgb32(cairo_surface_t* s) {
  if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return s;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return out;
}

}  // namespace

std::string pngDefect(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return "not PNG data";
  size_t pos = 8;
  bool first = true;
  for (;;) {
    if (bytes.size() - pos < 12) return "PNG data cut short";
    const uint32_t length = bigEndian32(&bytes[pos]);
    const uint8_t* type = &bytes[pos + 4];
    if (length > bytes.size() - pos - 12) return "PNG data cut short";
    const std::string typeName(reinterpret_cast<const char*>(type), 4);
    if (first && typeName != "IHDR") return "PNG data without a header chunk";
    first = false;
    if (crc32Of(type, size_t(length) + 4) != bigEndian32(type + 4 + length))
      return "damaged PNG data (checksum of chunk " + typeName + ")";
    pos += size_t(length) + 12;
    if (typeName == "IEND") return "";
  }
}

Color pixelOfSurface(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) ||
      y >= cairo_image_surface_get_height(s))
    return Color(0);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  uint32_t px;
  std::memcpy(&px, data + size_t(y) * stride + size_t(x) * 4, 4);
  return unpremultiply(px);
}

Image::Image(cairo_surface_t* surface, std::string name)
    : surface_(surface),
      width_(surface ? cairo_image_surface_get_width(surface) : 0),
      height_(surface ? cairo_image_surface_get_height(surface) : 0),
      name_(std::move(name)) {}

Image::~Image() {
  if (surface_) cairo_surface_destroy(surface_);
}

Color Image::pixel(int x, int y) const { return pixelOfSurface(surface_, x, y); }

ImageRef decodePng(const std::vector<uint8_t>& bytes, const std::string& name) {
  // The decoder allocates the whole picture before it reads a row, so a few bytes of header could
  // claim gigabytes: the header's size is checked first. Chunks may precede the header chunk.
  auto be32 = [&bytes](size_t at) { return bigEndian32(&bytes[at]); };
  for (uint64_t at = 8; at + 16 <= bytes.size(); at += 12 + uint64_t{be32(at)}) {
    if (std::memcmp(bytes.data() + at + 4, "IHDR", 4) != 0) continue;
    const uint64_t w = be32(at + 8), h = be32(at + 12);
    if (w * h > kMaxPicturePixels)
      throw std::runtime_error("cannot decode picture " + name + ": too large (" + std::to_string(w) + "x" +
                               std::to_string(h) + ")");
    break;
  }
  PngReader reader{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // Cairo reports every failed PNG read as "out of memory"; the structure tells what really failed.
    std::string why = pngDefect(bytes);
    if (why.empty() && cairo_surface_status(s) == CAIRO_STATUS_NO_MEMORY) {
      const uint32_t w = bigEndian32(&bytes[16]), h = bigEndian32(&bytes[20]);
      why = w > kMaxPictureSide || h > kMaxPictureSide
                ? "picture too large (" + std::to_string(w) + "x" + std::to_string(h) + ")"
                : "PNG pixel data cannot be decoded";
    }
    if (why.empty()) why = cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    throw std::runtime_error("cannot decode picture " + name + ": " + why);
  }
  return std::make_shared<Image>(toArgb32(s), name);
}

ImageRef solidImage(int width, int height, Color c, const std::string& name) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0), std::max(height, 0));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgba(cr, c.r(), c.g(), c.b(), c.a());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return std::make_shared<Image>(s, name);
}

ImageRef scaledImage(const Image& img, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (img.width() > 0 && img.height() > 0) {
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, double(width) / img.width(), double(height) / img.height());
    cairo_set_source_surface(cr, img.surface(), 0, 0);
    cairo_pattern_t* pat = cairo_get_source(cr);
    // Done once per picture, so the slow good-quality filter is affordable here.
    cairo_pattern_set_filter(pat, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, 0, 0, img.width(), img.height());
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  return std::make_shared<Image>(s, img.name());
}

std::vector<uint8_t> encodePng(const Image& img) {
  std::vector<uint8_t> out;
  if (!img.surface()) return out;
  cairo_status_t st = cairo_surface_write_to_png_stream(img.surface(), writePng, &out);
  if (st != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot encode picture: ") + cairo_status_to_string(st));
  return out;
}

}  // namespace orvanta::engine
