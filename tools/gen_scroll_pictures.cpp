// orvanta_gen_scroll_pictures <font folder> <built-in folder>: draws the dialog pictures that the
// scroll plates are written on, one per culture (dlg.png, dlg_china.png, dlg_india.png,
// dlg_egypt.png, dlg_mesopotamia.png, dlg_rome.png), into <built-in folder>/assets/images/.
// The writing area of each picture is kept plain so the text on it stays readable.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Dialog {
  const char* file;
  int w, h;
  double cl, ct, cw, ch;  // the writing area the game lays the text into
  Rgba outerTop, outerBottom;  // the frame's body
  Rgba rim;                    // its edging
  Rgba panelTop, panelBottom;  // behind the writing area
  Rgba grain;
  bool ornaments;              // studs at the corners and along the edges
  uint64_t seed;
};

constexpr Dialog kDialogs[] = {
    // A dark stone slab: the primal plates write in gold.
    {"dlg", 1200, 800, 230, 102, 788, 557, hex(0x5B5048), hex(0x2E2722), hex(0x1A1512), hex(0x3A322C),
     hex(0x241E1A), hex(0x000000), true, 11},
    {"dlg_china", 1200, 800, 122, 123, 959, 546, hex(0x8E1F17), hex(0x5A100C), hex(0xD4A64A), hex(0xF3E5C4),
     hex(0xE6D1A4), hex(0x6B4A20), true, 12},
    {"dlg_india", 661, 463, 138, 88, 379, 276, hex(0xB5652A), hex(0x7A3A14), hex(0xE2B857), hex(0xF5E2B8),
     hex(0xE9CF98), hex(0x6B4A20), true, 13},
    {"dlg_egypt", 1536, 1024, 181, 168, 1174, 662, hex(0xC99A52), hex(0x8E6530), hex(0x4A2E12), hex(0xEEDDAA),
     hex(0xDCC287), hex(0x7A5A2A), false, 14},
    {"dlg_mesopotamia", 1200, 800, 138, 168, 934, 472, hex(0xA9845A), hex(0x6F5234), hex(0x3E2A16), hex(0xD8BE92),
     hex(0xC4A57A), hex(0x5A4024), false, 15},
    {"dlg_rome", 800, 533, 59, 44, 682, 451, hex(0x9A9088), hex(0x6A625C), hex(0x3A3430), hex(0xEFE6D2),
     hex(0xDDD0B4), hex(0x5A5048), true, 16},
};

void speckleIn(cairo_t* cr, double x, double y, double w, double h, Rgba tint, uint64_t seed) {
  Rng rng(seed);
  const int n = int(w * h / 260);
  for (int i = 0; i < n; ++i) {
    const double px = rng.range(x, x + w), py = rng.range(y, y + h), r = rng.range(0.6, 2.2);
    const bool light = rng.uniform() < 0.5;
    setColor(cr, light ? hex(0xFFFFFF, rng.range(0.02, 0.07)) : Rgba{tint.r, tint.g, tint.b, rng.range(0.04, 0.12)});
    cairo_arc(cr, px, py, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void stud(cairo_t* cr, double cx, double cy, double r, const Dialog& d) {
  ellipse(cr, cx, cy, r, r);
  Pattern body = radialGradient(cx - r / 3, cy - r / 3, 0, cx, cy, r,
                                {{0, mix(d.rim, hex(0xFFFFFF), 0.45)}, {1, mix(d.rim, hex(0x000000), 0.3)}});
  fillGradientStroke(cr, body, mix(d.rim, hex(0x000000), 0.5), std::max(1.0, r / 6));
}

void drawDialog(const Dialog& d, const std::string& folder) {
  Surface s(d.w, d.h);
  cairo_t* cr = s.cr;
  const double unit = d.h / 100.0;
  const double margin = 1.2 * unit, radius = 4 * unit;

  // The frame: a rounded slab with a soft shadow inside the picture's edge.
  glow(cr, d.w, d.h, int(unit), hex(0x000000, 0.5), [&](cairo_t* m) {
    roundedRect(m, margin, margin, d.w - 2 * margin, d.h - 2 * margin, radius);
    cairo_fill(m);
  });
  roundedRect(cr, margin, margin, d.w - 2 * margin, d.h - 2 * margin, radius);
  fillGradientStroke(cr, linearGradient(0, 0, 0, d.h, {{0, d.outerTop}, {1, d.outerBottom}}), d.rim, unit);
  cairo_save(cr);
  roundedRect(cr, margin, margin, d.w - 2 * margin, d.h - 2 * margin, radius);
  cairo_clip(cr);
  speckleIn(cr, 0, 0, d.w, d.h, d.grain, d.seed);
  cairo_restore(cr);

  // The writing panel: a little larger than the area, sunk into the frame.
  const double pad = 2.2 * unit;
  const double px = d.cl - pad, py = d.ct - pad, pw = d.cw + 2 * pad, ph = d.ch + 2 * pad;
  roundedRect(cr, px - unit, py - unit, pw + 2 * unit, ph + 2 * unit, 2 * unit);
  setColor(cr, mix(d.rim, hex(0x000000), 0.2));
  cairo_fill(cr);
  roundedRect(cr, px, py, pw, ph, 1.5 * unit);
  fillGradientStroke(cr, linearGradient(0, py, 0, py + ph, {{0, d.panelTop}, {1, d.panelBottom}}),
                     mix(d.rim, hex(0xFFFFFF), 0.25), 0.4 * unit);
  cairo_save(cr);
  roundedRect(cr, px, py, pw, ph, 1.5 * unit);
  cairo_clip(cr);
  speckleIn(cr, px, py, pw, ph, d.grain, d.seed * 7);
  cairo_restore(cr);

  if (d.ornaments) {
    const double r = 1.6 * unit, in = margin + 3.2 * unit;
    for (double cx : {in, d.w - in})
      for (double cy : {in, d.h - in}) stud(cr, cx, cy, r, d);
    const double midX = d.w / 2.0;
    stud(cr, midX, in, r * 0.8, d);
    stud(cr, midX, d.h - in, r * 0.8, d);
  }
  s.save(folder + "/assets/images/" + d.file + ".png");
}

void drawAll(const std::string& folder) {
  for (const Dialog& d : kDialogs) drawDialog(d, folder);
}

}  // namespace
}  // namespace orvanta::content_gen

int main(int argc, char** argv) {
  return orvanta::content_gen::generatorMain(argc, argv, "orvanta_gen_scroll_pictures",
                                             orvanta::content_gen::drawAll);
}
