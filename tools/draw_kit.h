// Small drawing helpers shared by the picture generators: colours, gradients, fills and strokes,
// text through Pango with the theme fonts only, blurred glows and a seeded random source.
// Everything is deterministic.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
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

// Gradients own their pattern; cairo keeps its own reference while one is the source.
struct PatternFree {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternFree>;
struct Stop {
  double at;
  Rgba color;
};
Pattern linearGradient(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
Pattern radialGradient(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                       std::initializer_list<Stop> stops);

// Fills the current path with the gradient (the path is used up).
void fillGradient(cairo_t* cr, const Pattern& fill);
// Covers the whole clip with the gradient.
void paintGradient(cairo_t* cr, const Pattern& fill);
// Strokes the current path in one colour or a gradient (the path is used up).
void strokeColor(cairo_t* cr, Rgba line, double width);
void strokeGradient(cairo_t* cr, const Pattern& line, double width);
// Fills the current path, then outlines it: a shape's body and its rim.
void fillStroke(cairo_t* cr, Rgba fill, Rgba line, double width);
void fillGradientStroke(cairo_t* cr, const Pattern& fill, Rgba line, double width);
void fillGradientStroke(cairo_t* cr, const Pattern& fill, const Pattern& line, double width);

struct Pt {
  double x, y;
};
// A closed polygon through the points, as a new sub-path.
void polygon(cairo_t* cr, std::initializer_list<Pt> points);
// An ellipse as a new sub-path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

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
// One line of text filled in a colour, placed as layoutPathCentred places it.
void fillText(cairo_t* cr, const std::string& text, const TextStyle& st, double cx, double cy, Rgba color);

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

// Writes the surface as PNG (creating the folder, through a temporary file renamed into place);
// throws on failure. Inside generatorMain the file is recorded in the generator's manifest.
void writePng(cairo_surface_t* s, const std::string& path);
// Writes a text file the same way (a rig, a glyph table).
void writeText(const std::string& path, const std::string& text);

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

// Runs `drawAll(<built-in folder>)`, recording every file written: they are listed in the
// manifest, and the files of the previous manifest not written this time are removed. Writing
// outside the folder, writing one file twice or writing nothing throws (the manifest stays).
void drawRecorded(const std::string& builtin, const std::string& manifest,
                  const std::function<void(const std::string&)>& drawAll);

// The whole of a generator's main: "<name> <font folder> <built-in folder> <manifest>", the theme
// fonts registered, then drawRecorded. 2 on a wrong call, 1 when drawing fails.
int generatorMain(int argc, char** argv, const char* name, const std::function<void(const std::string&)>& drawAll);

}  // namespace orvanta::content_gen
