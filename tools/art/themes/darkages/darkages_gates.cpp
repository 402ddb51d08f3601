#include "tools/art/themes/darkages/darkages_gates.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/openings.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/darkages/darkages_palette.h"

namespace orvanta::art::darkages {
namespace {

using namespace content_gen;
using namespace palette;

// The openings as the game shimmers them, in picture pixels.
const Outline kArch{{240, 165}, {282, 152}, {325, 160}, {359, 189}, {376, 213}, {387, 277},
                    {386, 337}, {385, 430}, {193, 433}, {194, 335}, {200, 241}, {214, 199}};
const Outline kSecondArch{{375, 153}, {404, 160}, {432, 187}, {452, 225}, {462, 447}, {288, 447},
                          {274, 429}, {273, 263}, {281, 236}, {282, 207}, {312, 165}, {357, 150}};

// Ivy hanging from `top`, `len` long.
void ivy(cairo_t* cr, Rng& r, Pt top, double len) {
  Pt p = top;
  std::vector<Pt> leaves;
  cairo_move_to(cr, p.x, p.y);
  for (double d = 0; d < len; d += 13) {
    p = {p.x + r.range(-5, 5), p.y + 13};
    cairo_line_to(cr, p.x, p.y);
    leaves.push_back(p);
  }
  strokeColor(cr, kOakDark, 2);
  for (const Pt& l : leaves)
    for (int s : {-1, 1}) {
      ellipse(cr, l.x + s * 6, l.y + r.range(-2, 2), 6.5, 5);
      fillStroke(cr, mix(kOakDark, kOak, r.uniform()), kInk, 1);
    }
}

void moss(cairo_t* cr, Rng& r, Pt a, Pt b) {
  const int n = std::max(2, int(std::hypot(b.x - a.x, b.y - a.y) / 12));
  for (int k = 0; k <= n; ++k) {
    const double t = double(k) / n;
    ellipse(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + r.range(0, 3), r.range(6, 11), r.range(3, 6));
    setColor(cr, mix(kMoss, kMossLit, r.uniform()));
    cairo_fill(cr);
  }
}

// The mist seen through an opening: pale at the foot, with the dark shapes of trees in it.
void mistBeyond(cairo_t* cr, const Outline& o, double foot, Rng& r) {
  darkOpening(cr, o, kDoorDark, kDoorMist, kInk, 4);
  cairo_save(cr);
  outlinePath(cr, o);
  cairo_clip(cr);
  for (int k = 0; k < 5; ++k) {
    const double x = o.front().x - 60 + k * 50 + r.range(-10, 10);
    conifer(cr, x, foot - 40, r.range(120, 200), {mix(kDoorDark, kDoorMist, 0.3), mix(kDoorDark, kDoorMist, 0.45),
                                                  mix(kDoorDark, kDoorMist, 0.6), mix(kDoorDark, kDoorMist, 0.3)});
  }
  for (int k = 0; k < 4; ++k) {
    ellipse(cr, o.front().x + r.range(-40, 140), foot - r.range(10, 60), r.range(60, 120), r.range(10, 18));
    setColor(cr, hex(0xC8D0C4, 0.35));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  outlinePath(cr, o);
  strokeColor(cr, kInk, 4);
}

void rubble(cairo_t* cr, Rng& r, double x0, double x1, double by) {
  for (double x = x0; x < x1; x += r.range(18, 34)) {
    const double w = r.range(14, 26), h = r.range(10, 20);
    roundedRect(cr, x, by - h, w, h, 3);
    fillStroke(cr, mix(kStone, kStoneShade, r.uniform()), kInk, 2);
  }
}

// The portal: a gate of a Roman town, its top broken away, ivy over it and the forest's mist
// through it.
void portal(const Sink& sink) {
  Canvas c(kPortalW, kPortalH);
  cairo_t* cr = c.cr;
  Rng r(5210);
  const double by = kPortalH;
  masonryMass(cr, {{110, by}, {110, 150}, {140, 120}, {170, 96}, {205, 104}, {240, 78}, {300, 70}, {336, 92},
                   {372, 82}, {420, 110}, {452, 140}, {470, 170}, {470, by}},
              26, kStone, kStoneShade, kJoint, kInk, 4);
  mistBeyond(cr, kArch, by, r);
  archStones(cr, kArch, 300, 30, kStone, kStoneShade, kInk, 2.5);
  cairo_rectangle(cr, 160, 330, 34, 16);  // the imposts the arch springs from
  cairo_rectangle(cr, 386, 330, 34, 16);
  fillStroke(cr, kStoneShade, kInk, 2.5);
  moss(cr, r, {140, 122}, {240, 80});
  moss(cr, r, {300, 72}, {450, 140});
  for (const auto& [x, y, len] : {std::tuple{150.0, 126.0, 180.0}, std::tuple{190.0, 100.0, 120.0},
                                  std::tuple{430.0, 118.0, 220.0}, std::tuple{456.0, 146.0, 150.0}})
    ivy(cr, r, {x, y}, len);
  rubble(cr, r, 40, 188, by);
  rubble(cr, r, 392, 560, by);
  sink.save(c, "portal_darkages.png");
}

// The exit: the gate of a monastery under a tiled gable with a round window, its door open on the
// lamplit court; a low wall of the garden either side.
void caveExit(const Sink& sink) {
  Canvas c(kPortalW, kPortalH);
  cairo_t* cr = c.cr;
  Rng r(5211);
  const double by = kPortalH;
  for (int s : {-1, 1}) {  // the garden walls
    const double x0 = s < 0 ? 10 : 440, x1 = s < 0 ? 140 : 570;
    masonryMass(cr, {{x0, by}, {x0, by - 150}, {x1, by - 150}, {x1, by}}, 22, kStone, kStoneShade, kJoint, kInk, 3);
    cairo_rectangle(cr, x0 - 6, by - 162, x1 - x0 + 12, 14);
    fillStroke(cr, kRoofTile, kInk, 3);
  }
  masonryMass(cr, {{130, by}, {130, 120}, {450, 120}, {450, by}}, 26, mix(kStone, hex(0xF0ECE0), 0.35), kStone, kJoint,
              kInk, 4);
  polygon(cr, {{112, 126}, {290, 20}, {468, 126}});  // the gable's tiled roof
  fillStroke(cr, kRoofTile, kInk, 4);
  polygon(cr, {{150, 118}, {290, 40}, {430, 118}});
  fillStroke(cr, mix(kStone, hex(0xF0ECE0), 0.35), kInk, 3);
  cairo_save(cr);  // courses of the gable's face
  polygon(cr, {{150, 118}, {290, 40}, {430, 118}});
  cairo_clip(cr);
  for (double y = 54; y < 118; y += 14) {
    cairo_move_to(cr, 150, y);
    cairo_line_to(cr, 430, y);
  }
  strokeColor(cr, kJoint, 2);
  cairo_restore(cr);
  cairo_arc(cr, 290, 86, 17, 0, 2 * kPi);  // the round window
  fillStroke(cr, kDoorDark, kInk, 3);
  cairo_move_to(cr, 273, 86);  // its mullion
  cairo_line_to(cr, 307, 86);
  strokeColor(cr, kStoneShade, 3);
  darkOpening(cr, kArch, kDoorDark, hex(0x8A6A3A), kInk, 4);
  glow(cr, c.w, c.h, 24, hex(0xFFC870, 0.4), [](cairo_t* m) {  // lamplight in the court
    ellipse(m, 290, 410, 70, 24);
    cairo_fill(m);
  });
  archStones(cr, kArch, 300, 26, kStone, kStoneShade, kInk, 2.5);
  for (int s : {-1, 1}) {  // the door's leaves, swung open against the jambs
    const double x = s < 0 ? 200 : 380;
    polygon(cr, {{x, 420}, {x, 320}, {x + s * -14, 324}, {x + s * -14, 418}});
    fillStroke(cr, kTimber, kInk, 2);
  }
  moss(cr, r, {120, 128}, {220, 70});
  ivy(cr, r, {444, 130}, 200);
  sink.save(c, "cave_exit_darkages.png");
}

// The start: a gate of a town wall whose two arches fell into one breach between broken towers.
void caveStart(const Sink& sink) {
  Canvas c(kStartW, kStartH);
  cairo_t* cr = c.cr;
  Rng r(5212);
  const double by = kStartH;
  masonryMass(cr, {{60, by}, {60, 120}, {90, 96}, {124, 110}, {150, 70}, {200, 86}, {250, 64}, {300, 90},
                   {350, 60}, {420, 72}, {470, 100}, {510, 84}, {540, 110}, {540, by}},
              26, kStone, kStoneShade, kJoint, kInk, 4);
  for (const auto& [x0, x1, top] : {std::tuple{20.0, 130.0, 40.0}, std::tuple{480.0, 590.0, 30.0}}) {  // tower stubs
    masonryMass(cr, {{x0, by}, {x0, top + 30}, {x0 + 30, top}, {x1 - 40, top + 24}, {x1, top + 4}, {x1, by}}, 24,
                kStone, kStoneShade, kJoint, kInk, 4);
    cairo_rectangle(cr, (x0 + x1) / 2 - 8, top + 100, 16, 40);  // an arrow slit
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  mistBeyond(cr, kSecondArch, by, r);
  mistBeyond(cr, kArch, by, r);
  archStones(cr, kArch, 250, 28, kStone, kStoneShade, kInk, 2.5);
  archStones(cr, kSecondArch, 230, 28, kStone, kStoneShade, kInk, 2.5);
  moss(cr, r, {90, 98}, {250, 66});
  moss(cr, r, {350, 62}, {530, 110});
  ivy(cr, r, {110, 104}, 200);
  ivy(cr, r, {520, 96}, 160);
  rubble(cr, r, 10, 186, by);
  rubble(cr, r, 468, 590, by);
  sink.save(c, "cave_start_darkages.png");
}

}  // namespace

void gates(const Sink& sink) {
  caveStart(sink);
  caveExit(sink);
  portal(sink);
}

}  // namespace orvanta::art::darkages
