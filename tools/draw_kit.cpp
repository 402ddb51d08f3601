#include "tools/draw_kit.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "tools/content_manifest.h"

namespace orvanta::content_gen {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

Rgba mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void setColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void addStop(cairo_pattern_t* p, double at, Rgba c) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

Pattern linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  Pattern p(cairo_pattern_create_linear(x0, y0, x1, y1));
  for (const Stop& s : stops) addStop(p.get(), s.at, s.color);
  return p;
}

Pattern radialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                       std::initializer_list<Stop> stops) {
  Pattern p(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
  for (const Stop& s : stops) addStop(p.get(), s.at, s.color);
  return p;
}

void fillGradient(cairo_t* cr, const Pattern& fill) {
  cairo_set_source(cr, fill.get());
  cairo_fill(cr);
}

void paintGradient(cairo_t* cr, const Pattern& fill) {
  cairo_set_source(cr, fill.get());
  cairo_paint(cr);
}

void strokeColor(cairo_t* cr, Rgba line, double width) {
  setColor(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void strokeGradient(cairo_t* cr, const Pattern& line, double width) {
  cairo_set_source(cr, line.get());
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, Rgba fill, Rgba line, double width) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  strokeColor(cr, line, width);
}

void fillGradientStroke(cairo_t* cr, const Pattern& fill, Rgba line, double width) {
  cairo_set_source(cr, fill.get());
  cairo_fill_preserve(cr);
  strokeColor(cr, line, width);
}

void fillGradientStroke(cairo_t* cr, const Pattern& fill, const Pattern& line, double width) {
  cairo_set_source(cr, fill.get());
  cairo_fill_preserve(cr);
  strokeGradient(cr, line, width);
}

void polygon(cairo_t* cr, std::initializer_list<Pt> points) {
  bool first = true;
  for (const Pt& p : points) {
    if (first) cairo_move_to(cr, p.x, p.y);
    else cairo_line_to(cr, p.x, p.y);
    first = false;
  }
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void useFontsFrom(const std::string& folder) {
  FcConfig* cfg = FcConfigCreate();
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() == ".ttf") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const auto& f : files)
    if (FcConfigAppFontAddFile(cfg, reinterpret_cast<const FcChar8*>(f.c_str()))) ++added;
  if (added == 0) {
    FcConfigDestroy(cfg);
    throw std::runtime_error("no fonts in " + folder);
  }
  // Must happen before Pango makes its font map, which takes the current configuration. The
  // current configuration holds its own reference: ours is dropped, so a configuration that a
  // later call replaces is freed.
  const bool set = FcConfigSetCurrent(cfg);
  FcConfigDestroy(cfg);
  if (!set) throw std::runtime_error("cannot use the fonts in " + folder);
}

PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& st) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  PangoContext* ctx = pango_layout_get_context(layout);
  pango_cairo_context_set_font_options(ctx, opts);
  pango_context_set_round_glyph_positions(ctx, FALSE);
  cairo_font_options_destroy(opts);
  pango_layout_context_changed(layout);

  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, st.family.c_str());
  pango_font_description_set_weight(desc, static_cast<PangoWeight>(st.weight));
  pango_font_description_set_absolute_size(desc, st.px * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  if (st.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(int(st.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}

namespace {

// Top of the capital letters below the layout's top, in px.
double capTop(PangoLayout* layout) {
  PangoLayout* probe = pango_layout_copy(layout);
  pango_layout_set_attributes(probe, nullptr);
  pango_layout_set_text(probe, "Н", -1);
  PangoRectangle ink;
  pango_layout_get_extents(probe, &ink, nullptr);
  g_object_unref(probe);
  return double(ink.y) / PANGO_SCALE;
}

}  // namespace

double layoutInkWidth(PangoLayout* layout) {
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  return double(ink.width) / PANGO_SCALE;
}

void layoutPathCentred(cairo_t* cr, PangoLayout* layout, double cx, double cy, bool centreInk) {
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  double x = cx - (double(ink.x) / PANGO_SCALE + double(ink.width) / PANGO_SCALE / 2);
  double y;
  if (centreInk) {
    y = cy - (double(ink.y) / PANGO_SCALE + double(ink.height) / PANGO_SCALE / 2);
  } else {
    double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    y = cy - (capTop(layout) + baseline) / 2;
  }
  cairo_move_to(cr, x, y);
  pango_cairo_layout_path(cr, layout);
}

void fillText(cairo_t* cr, const std::string& text, const TextStyle& st, double cx, double cy, Rgba color) {
  PangoLayout* layout = makeLayout(cr, text, st);
  cairo_new_path(cr);
  layoutPathCentred(cr, layout, cx, cy);
  setColor(cr, color);
  cairo_fill(cr);
  g_object_unref(layout);
}

namespace {

// One box-blur pass over `count` lines of `len` samples; consecutive samples are `step` apart and
// consecutive lines `lineStep` apart, starting at `origin`.
void boxPass(uint8_t* px, size_t origin, int count, int len, size_t lineStep, size_t step, int radius) {
  std::vector<uint8_t> line(static_cast<size_t>(len));
  const int div = 2 * radius + 1;
  for (int l = 0; l < count; ++l) {
    uint8_t* base = px + origin + size_t(l) * lineStep;
    for (int i = 0; i < len; ++i) line[size_t(i)] = base[size_t(i) * step];
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += line[size_t(std::clamp(i, 0, len - 1))];
    for (int i = 0; i < len; ++i) {
      base[size_t(i) * step] = uint8_t((sum + div / 2) / div);
      int add = std::min(i + radius + 1, len - 1), sub = std::max(i - radius, 0);
      sum += line[size_t(add)] - line[size_t(sub)];
    }
  }
}

cairo_surface_t* blurredMask(int width, int height, int radius, const std::function<void(cairo_t*)>& shape) {
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* m = cairo_create(mask);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  shape(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  const size_t stride = size_t(cairo_image_surface_get_stride(mask));
  uint8_t* data = cairo_image_surface_get_data(mask);
  // Blur only around what was drawn: three passes spread it by at most 3 radii.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (data[size_t(y) * stride + size_t(x)]) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= 0 && radius > 0) {
    int pad = 3 * radius + 1;
    x0 = std::max(0, x0 - pad), y0 = std::max(0, y0 - pad);
    x1 = std::min(width - 1, x1 + pad), y1 = std::min(height - 1, y1 + pad);
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    size_t origin = size_t(y0) * stride + size_t(x0);
    for (int pass = 0; pass < 3; ++pass) {
      boxPass(data, origin, h, w, stride, 1, radius);
      boxPass(data, origin, w, h, 1, stride, radius);
    }
  }
  cairo_surface_mark_dirty(mask);
  return mask;
}

}  // namespace

void glow(cairo_t* cr, int width, int height, int radius, Rgba color, const std::function<void(cairo_t*)>& shape) {
  const Pattern solid(cairo_pattern_create_rgba(color.r, color.g, color.b, color.a));
  glowPattern(cr, width, height, radius, solid.get(), shape);
}

void glowPattern(cairo_t* cr, int width, int height, int radius, cairo_pattern_t* source,
                 const std::function<void(cairo_t*)>& shape) {
  cairo_surface_t* mask = blurredMask(width, height, radius, shape);
  cairo_save(cr);
  cairo_set_source(cr, source);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

uint64_t Rng::next() {
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

// The files a generator run wrote, while generatorMain runs.
struct OutputLog {
  bool active = false;
  fs::path root;
  std::set<std::string> keys;
};
OutputLog& outputLog() {
  static OutputLog log;
  return log;
}

void record(const std::string& path) {
  OutputLog& log = outputLog();
  if (!log.active) return;
  const std::string key = content_manifest::keyOf(log.root, path);
  if (!log.keys.insert(key).second) throw std::runtime_error(key + " is written twice");
}

}  // namespace

void writePng(cairo_surface_t* s, const std::string& path) {
  record(path);
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  cairo_surface_flush(s);
  const std::string tmp = path + ".tmp" + std::to_string(::getpid());
  if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::error_code ec;
    fs::remove(tmp, ec);
    throw std::runtime_error("cannot write " + path);
  }
  fs::rename(tmp, p);
}

void writeText(const std::string& path, const std::string& text) {
  record(path);
  content_manifest::writeAtomically(path, text);
}

Surface::Surface(int width, int height) : w(width), h(height) {
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr = cairo_create(surface);
}

Surface::~Surface() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void drawRecorded(const std::string& builtin, const std::string& manifest,
                  const std::function<void(const std::string&)>& drawAll) {
  const fs::path root = builtin;
  // Read first: a manifest that cannot be read fails before anything is drawn.
  const std::vector<std::string> before = content_manifest::read(manifest);
  OutputLog& log = outputLog();
  log = OutputLog{true, root, {}};
  // Recording stops however drawing ends.
  struct Stop {
    OutputLog& log;
    ~Stop() { log.active = false; }
  } stop{log};
  drawAll(root.string());
  log.active = false;
  if (log.keys.empty()) throw std::runtime_error("nothing was drawn");
  const std::vector<std::string> now(log.keys.begin(), log.keys.end());
  content_manifest::removeStale(root, before, now);
  content_manifest::write(manifest, now);
}

int generatorMain(int argc, char** argv, const char* name, const std::function<void(const std::string&)>& drawAll) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <font folder> <built-in folder> <manifest>\n", argv[0]);
    return 2;
  }
  try {
    useFontsFrom(argv[1]);
    drawRecorded(argv[2], argv[3], drawAll);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    return 1;
  }
  return 0;
}

}  // namespace orvanta::content_gen
