// orvanta_contact_sheet <built-in folder> <manifest> <out.png>: draws every picture a manifest
// lists on one page, for review: each scaled into a cell over a chequered ground (so transparency
// shows), with its file name and size below. Files that are not pictures are listed by name.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content_manifest.h"

namespace fs = std::filesystem;
using namespace orvanta;

namespace {

constexpr int kCell = 240, kLabel = 34, kGap = 12, kColumns = 6;

bool isPng(const std::string& key) { return key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0; }

void chequer(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 12 < h; ++j)
    for (int i = 0; i * 12 < w; ++i) {
      const double v = (i + j) % 2 ? 0.78 : 0.9;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void draw(const fs::path& builtin, const fs::path& manifest, const fs::path& out) {
  const std::vector<std::string> keys = content_manifest::read(manifest);
  if (keys.empty()) throw std::runtime_error(manifest.string() + " lists nothing");
  std::vector<std::string> pictures, others;
  for (const auto& k : keys) (isPng(k) ? pictures : others).push_back(k);
  const int rows = int((pictures.size() + kColumns - 1) / kColumns);
  const int width = kColumns * (kCell + kGap) + kGap;
  const int height = 60 + rows * (kCell + kLabel + kGap) + kGap + int(others.size()) * 18 + 20;
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  label(cr, kGap, 36, manifest.stem().string() + ": " + std::to_string(keys.size()) + " files", 24);
  for (size_t i = 0; i < pictures.size(); ++i) {
    const double x = kGap + double(i % kColumns) * (kCell + kGap);
    const double y = 60 + double(i / kColumns) * (kCell + kLabel + kGap);
    chequer(cr, x, y, kCell, kCell);
    const fs::path file = builtin / pictures[i];
    cairo_surface_t* pic = cairo_image_surface_create_from_png(file.c_str());
    std::string size = "unreadable";
    if (cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
      const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
      size = std::to_string(w) + " x " + std::to_string(h);
      const double scale = std::min(1.0, std::min(double(kCell) / w, double(kCell) / h));
      cairo_save(cr);
      cairo_translate(cr, x + (kCell - w * scale) / 2, y + (kCell - h * scale) / 2);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, pic, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_surface_destroy(pic);
    label(cr, x, y + kCell + 14, fs::path(pictures[i]).filename().string(), 12);
    label(cr, x, y + kCell + 28, size, 11);
  }
  double y = 60 + rows * (kCell + kLabel + kGap) + kGap;
  for (const auto& k : others) label(cr, kGap, y += 18, k, 13);
  cairo_destroy(cr);
  if (out.has_parent_path()) fs::create_directories(out.parent_path());
  const cairo_status_t st = cairo_surface_write_to_png(page, out.c_str());
  cairo_surface_destroy(page);
  if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + out.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <built-in folder> <manifest> <out.png>\n", argv[0]);
    return 2;
  }
  try {
    draw(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta_contact_sheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
