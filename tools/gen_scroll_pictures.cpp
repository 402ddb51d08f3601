// orvanta_gen_scroll_pictures <font folder> <built-in folder> <manifest>: draws the dialog pictures that the
// scroll plates are written on, one per culture (dlg.png, dlg_china.png, dlg_india.png,
// dlg_egypt.png, dlg_mesopotamia.png, dlg_rome.png), into <built-in folder>/assets/images/.
// The writing area of each picture is kept plain so the text on it stays readable.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "app/contracts/picture_contracts.h"
#include "tools/draw_kit.h"

namespace orvanta::content_gen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Dialog {
  contracts::DialogSkin skin;  // the file, its size and the writing area the game lays the text into
  Rgba outerTop, outerBottom;  // the frame's body
  Rgba rim;                    // its edging
  Rgba panelTop, panelBottom;  // behind the writing area
  Rgba grain;
  bool ornaments;              // studs at the corners and along the edges
  uint64_t seed;
};

constexpr const contracts::DialogSkin& skin(std::string_view theme) { return contracts::dialogSkin(theme); }

constexpr Dialog kDialogs[] = {
    // A dark stone slab: the primal plates write in gold.
    {skin("primal"), hex(0x5B5048), hex(0x2E2722), hex(0x1A1512), hex(0x3A322C), hex(0x241E1A), hex(0x000000), true,
     11},
    {skin("china"), hex(0x8E1F17), hex(0x5A100C), hex(0xD4A64A), hex(0xF3E5C4), hex(0xE6D1A4), hex(0x6B4A20), true, 12},
    {skin("india"), hex(0xB5652A), hex(0x7A3A14), hex(0xE2B857), hex(0xF5E2B8), hex(0xE9CF98), hex(0x6B4A20), true, 13},
    {skin("egypt"), hex(0xC99A52), hex(0x8E6530), hex(0x4A2E12), hex(0xEEDDAA), hex(0xDCC287), hex(0x7A5A2A), false,
     14},
    {skin("mesopotamia"), hex(0xA9845A), hex(0x6F5234), hex(0x3E2A16), hex(0xD8BE92), hex(0xC4A57A), hex(0x5A4024),
     false, 15},
    {skin("rome"), hex(0x9A9088), hex(0x6A625C), hex(0x3A3430), hex(0xEFE6D2), hex(0xDDD0B4), hex(0x5A5048), true, 16},
};
// Every dialog skin the game knows is drawn, each once.
constexpr bool eachSkinOnce() {
  for (size_t i = 0; i < std::size(kDialogs); ++i)
    for (size_t j = i + 1; j < std::size(kDialogs); ++j)
      if (kDialogs[i].skin.file == kDialogs[j].skin.file) return false;
  return std::size(kDialogs) == contracts::kDialogSkins.size();
}
static_assert(eachSkinOnce());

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
  const int w = int(d.skin.width), h = int(d.skin.height);
  const contracts::Box area = d.skin.writing;
  Surface s(w, h);
  cairo_t* cr = s.cr;
  const double unit = h / 100.0;
  const double margin = 1.2 * unit, radius = 4 * unit;

  // The frame: a rounded slab with a soft shadow inside the picture's edge.
  glow(cr, w, h, int(unit), hex(0x000000, 0.5), [&](cairo_t* m) {
    roundedRect(m, margin, margin, w - 2 * margin, h - 2 * margin, radius);
    cairo_fill(m);
  });
  roundedRect(cr, margin, margin, w - 2 * margin, h - 2 * margin, radius);
  fillGradientStroke(cr, linearGradient(0, 0, 0, h, {{0, d.outerTop}, {1, d.outerBottom}}), d.rim, unit);
  cairo_save(cr);
  roundedRect(cr, margin, margin, w - 2 * margin, h - 2 * margin, radius);
  cairo_clip(cr);
  speckleIn(cr, 0, 0, w, h, d.grain, d.seed);
  cairo_restore(cr);

  // The writing panel: a little larger than the area, sunk into the frame.
  const double pad = 2.2 * unit;
  const double px = area.x - pad, py = area.y - pad, pw = area.w + 2 * pad, ph = area.h + 2 * pad;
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
    for (double cx : {in, w - in})
      for (double cy : {in, h - in}) stud(cr, cx, cy, r, d);
    const double midX = w / 2.0;
    stud(cr, midX, in, r * 0.8, d);
    stud(cr, midX, h - in, r * 0.8, d);
  }
  s.save(folder + "/assets/images/" + std::string(d.skin.file) + ".png");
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
