// Small drawing helpers shared by the picture generators: colours, text through Pango with the
// theme fonts only, blurred glows and a seeded random source. Everything is deterministic.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace orvanta::content_gen {

struct Rgba {
  double r, g, b, a;
};

// 0xRRGGBB with an opacity.
constexpr Rgba hex(uint32_t rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
Rgba mix(Rgba a, Rgba b, double t);
void setColor(cairo_t* cr, Rgba c);
void addStop(cairo_pattern_t* p, double at, Rgba c);

// Registers every .ttf in the folder with a private font configuration, so the pictures never
// depend on which fonts the build machine happens to have. Throws when none is found.
void useFontsFrom(const std::string& folder);

struct TextStyle {
  std::string family = "Comfortaa";
  int weight = 700;
  double px = 32;
  double letterSpacing = 0;  // px
};

// A layout with hinting switched off, so glyph positions do not depend on the machine's settings.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& st);

// Puts the layout's path into cr so that the text is centred on cx and its capital letters are
// centred on cy (descenders hang below, as in lettering). Glyphs without letters (icons) centre
// their ink instead.
void layoutPathCentred(cairo_t* cr, PangoLayout* layout, double cx, double cy, bool centreInk = false);
// Width of the layout's ink in px.
double layoutInkWidth(PangoLayout* layout);

// A blurred copy of a shape filled in `color` over cr (device space). `shape` draws into an
// alpha mask of the given size; the mask is box-blurred three times with the radius.
void glow(cairo_t* cr, int width, int height, int radius, Rgba color,
          const std::function<void(cairo_t*)>& shape);
// The same with any source pattern instead of one colour.
void glowPattern(cairo_t* cr, int width, int height, int radius, cairo_pattern_t* source,
                 const std::function<void(cairo_t*)>& shape);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Seeded random numbers (splitmix64), the same sequence everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next();
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t s_;
};

// Writes the surface as PNG (creating the folder); throws on failure.
void writePng(cairo_surface_t* s, const std::string& path);

// A transparent ARGB picture with its drawing context.
struct Surface {
  Surface(int w, int h);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  void save(const std::string& path) { writePng(surface, path); }
  int w, h;
  cairo_surface_t* surface;
  cairo_t* cr;
};

// The whole of a generator's main: "<name> <font folder> <built-in folder>", the theme fonts
// registered, then `drawAll(<built-in folder>)`; 2 on a wrong call, 1 when drawing fails.
int generatorMain(int argc, char** argv, const char* name, const std::function<void(const std::string&)>& drawAll);

}  // namespace orvanta::content_gen
