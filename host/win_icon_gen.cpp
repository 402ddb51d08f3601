// Draws the program's icon (a temple front on a warm tile) at the eight sizes of the icon group
// and writes them as one .ico file with PNG images. Usage: orvanta_gen_icon <out.ico> [<preview.png>]
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

cairo_surface_t* draw(int size) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, size / 64.0, size / 64.0);  // drawn on a 64-unit grid
  // The tile: ochre at the top to terracotta at the bottom.
  roundedRect(cr, 1, 1, 62, 62, 12);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.93, 0.70, 0.30);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.30, 0.15);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 0.35, 0.15, 0.05, 0.9);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The temple in cream: pediment, architrave, three columns, two steps.
  cairo_set_source_rgb(cr, 0.99, 0.95, 0.85);
  cairo_move_to(cr, 32, 10);
  cairo_line_to(cr, 55, 22);
  cairo_line_to(cr, 9, 22);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_rectangle(cr, 11, 23, 42, 5);
  cairo_fill(cr);
  for (double x : {14.0, 28.0, 42.0}) {
    cairo_rectangle(cr, x, 29, 8, 20);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 10, 50, 44, 4);
  cairo_fill(cr);
  cairo_rectangle(cr, 7, 55, 50, 4);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void put16(std::vector<uint8_t>& b, unsigned v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.ico> [<preview.png>]\n", argv[0]);
    return 2;
  }
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64, 256};
  std::vector<std::vector<uint8_t>> pngs;
  for (int size : sizes) {
    cairo_surface_t* s = draw(size);
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(s, appendBytes, &png) != CAIRO_STATUS_SUCCESS) return 1;
    if (size == 256 && argc > 2) cairo_surface_write_to_png(s, argv[2]);
    cairo_surface_destroy(s);
    pngs.push_back(std::move(png));
  }
  std::vector<uint8_t> ico;
  put16(ico, 0);
  put16(ico, 1);  // an icon
  put16(ico, unsigned(pngs.size()));
  uint32_t offset = uint32_t(6 + 16 * pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    ico.push_back(uint8_t(sizes[i] == 256 ? 0 : sizes[i]));  // 0 stands for 256
    ico.push_back(uint8_t(sizes[i] == 256 ? 0 : sizes[i]));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    put16(ico, 1);   // planes
    put16(ico, 32);  // bits per pixel
    put32(ico, uint32_t(pngs[i].size()));
    put32(ico, offset);
    offset += uint32_t(pngs[i].size());
  }
  for (auto& p : pngs) ico.insert(ico.end(), p.begin(), p.end());
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  bool ok = std::fwrite(ico.data(), 1, ico.size(), f) == ico.size();
  ok = std::fclose(f) == 0 && ok;
  return ok ? 0 : 1;
}
