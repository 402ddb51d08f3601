// The gates of chapter 4's side levels that stand in phoenicia's picture set, whose openings the
// game knows by outline: Carthage's city gate (the portal from level 42 and the side level's start
// and exit buildings: ashlar walls under the Punic cornice, towers either side), and the harbour
// gates of the sea battle by Myonnesus (the portal from level 43 and its start and exit: stone sea
// gates with the water lapping at their foot, mooring rings and ropes).
#include <cmath>
#include <tuple>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/openings.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/phoenicia/phoenicia_palette.h"

namespace orvanta::art::phoenicia {
namespace {

using namespace content_gen;
using namespace palette;

constexpr int kCarthageW = 400, kCarthageH = 440;
constexpr int kSeaGateW = 580, kSeaGateH = 620, kSeaStartW = 520, kSeaStartH = 630;

const Outline kCarthageArch{{142, 409}, {129, 348}, {136, 131}, {171, 84}, {226, 81}, {261, 133}, {266, 393}, {244, 434}};
const Outline kCarthageSecond{{105, 437}, {91, 388}, {94, 130}, {123, 83}, {166, 79}, {207, 106}, {227, 189},
                              {220, 396}, {206, 436}};
const Outline kSeaArch{{195, 595}, {203, 307}, {214, 204}, {261, 142}, {320, 131},
                       {370, 170}, {388, 226}, {385, 572}, {342, 615}};
const Outline kSeaStart{{200, 624}, {164, 581}, {165, 218}, {222, 133}, {285, 142}, {336, 222}, {349, 576}, {326, 624}};

// The Punic cornice: a band of upright leaves curving out under a flat slab, from x0 to x1 at y.
void gorgeCornice(cairo_t* cr, double x0, double x1, double y, double h) {
  cairo_move_to(cr, x0 + 6, y + h);
  cairo_curve_to(cr, x0 + 4, y + h * 0.5, x0 - 6, y + h * 0.25, x0 - 12, y + h * 0.2);
  cairo_line_to(cr, x1 + 12, y + h * 0.2);
  cairo_curve_to(cr, x1 + 6, y + h * 0.25, x1 - 4, y + h * 0.5, x1 - 6, y + h);
  cairo_close_path(cr);
  fillStroke(cr, kLimeLit, kInk, 3);
  for (double x = x0 + 4; x < x1 - 4; x += 12) {
    cairo_move_to(cr, x, y + h - 2);
    cairo_line_to(cr, x - 2, y + h * 0.3);
  }
  strokeColor(cr, kLimeShade, 2);
  cairo_rectangle(cr, x0 - 16, y, x1 - x0 + 32, h * 0.22);
  fillStroke(cr, kAshlar, kInk, 3);
}

// A tower flanking a gate: ashlar courses, a slit window and crenels.
void flankTower(cairo_t* cr, double x0, double x1, double top, double by) {
  masonryMass(cr, {{x0, by}, {x0, top}, {x1, top}, {x1, by}}, 22, kAshlar, kAshlarShade, kJoint, kInk, 3);
  for (double x = x0; x < x1 - 4; x += (x1 - x0) / 4) {
    cairo_rectangle(cr, x, top - 16, (x1 - x0) / 8, 16);
    fillStroke(cr, kAshlar, kInk, 2.5);
  }
  cairo_rectangle(cr, (x0 + x1) / 2 - 5, top + 60, 10, 36);
  setColor(cr, kDoorDark);
  cairo_fill(cr);
}

// The road into the city seen through the gate: dark, the far end lit.
void cityBeyond(cairo_t* cr, const Outline& o) {
  darkOpening(cr, o, kDoorDark, hex(0x6A4A30), kInk, 4);
}

void carthageGate(const Sink& sink, const std::string& name, bool twoLeaves) {
  Canvas c(kCarthageW, kCarthageH);
  cairo_t* cr = c.cr;
  const double by = kCarthageH;
  flankTower(cr, 4, 84, 70, by);
  flankTower(cr, 316, 396, 70, by);
  masonryMass(cr, {{60, by}, {60, 44}, {340, 44}, {340, by}}, 24, kLime, kLimeShade, kJoint, kInk, 4);
  gorgeCornice(cr, 70, 330, 20, 30);
  if (twoLeaves) cityBeyond(cr, kCarthageSecond);
  cityBeyond(cr, kCarthageArch);
  archStones(cr, kCarthageArch, 140, 22, kAshlar, kAshlarShade, kInk, 2.5);
  if (twoLeaves) archStones(cr, kCarthageSecond, 120, 22, kAshlar, kAshlarShade, kInk, 2.5);
  for (double x : {40.0, 360.0}) {  // palmette reliefs on the towers
    for (int k = 0; k < 5; ++k) {
      const double a = -kPi / 2 + (k - 2) * 0.4;
      ellipse(cr, x + std::cos(a) * 12, 140 + std::sin(a) * 12, 4, 8);
      fillStroke(cr, kOchre, kInk, 1.2);
    }
  }
  sink.save(c, name);
}

// A stone sea gate: a mass of ashlar on a quay, round towers either side, the sea at its foot.
void seaGate(const Sink& sink, const std::string& name, int w, int h, const Outline& opening, double spring) {
  Canvas c(w, h);
  cairo_t* cr = c.cr;
  const double by = h;
  const double cx = w / 2.0;
  for (const double x : {cx - 210, cx + 150}) {  // round towers
    masonryMass(cr, {{x, by}, {x, 120}, {x + 60, 120}, {x + 60, by}}, 26, kAshlar, kAshlarShade, kJoint, kInk, 3);
    polygon(cr, {{x - 6, 122}, {x + 30, 80}, {x + 66, 122}});
    fillStroke(cr, kMadder, kInk, 3);
  }
  masonryMass(cr, {{cx - 160, by}, {cx - 160, 90}, {cx + 160, 90}, {cx + 160, by}}, 28, kLime, kLimeShade, kJoint, kInk,
              4);
  for (double x = cx - 160; x < cx + 160; x += 40) {  // crenels
    cairo_rectangle(cr, x + 4, 70, 24, 20);
    fillStroke(cr, kLime, kInk, 3);
  }
  darkOpening(cr, opening, kDoorDark, kSeaDeep, kInk, 4);
  cairo_save(cr);  // the sea inside the gate, a ship's bow in the dark
  outlinePath(cr, opening);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, by - 110, w, 110);
  fillGradient(cr, linearGradient(0, by - 110, 0, by, {{0, kSeaDeep}, {1, kSea}}));
  for (double y = by - 100; y < by; y += 16) {
    cairo_move_to(cr, cx - 120, y);
    cairo_line_to(cr, cx + 120, y + 4);
  }
  strokeColor(cr, kSeaRipple, 2);
  cairo_restore(cr);
  outlinePath(cr, opening);
  strokeColor(cr, kInk, 4);
  archStones(cr, opening, spring, 28, kAshlar, kAshlarShade, kInk, 2.5);
  for (const double x : {cx - 132, cx + 132}) {  // mooring rings
    cairo_arc(cr, x, by - 170, 12, 0, 2 * kPi);
    strokeColor(cr, kBronzeDark, 5);
  }
  cairo_move_to(cr, cx - 132, by - 158);  // a rope hanging from a ring to the water
  cairo_curve_to(cr, cx - 140, by - 110, cx - 120, by - 70, cx - 150, by - 20);
  strokeColor(cr, kRope, 5);
  for (int k = 0; k < 9; ++k) {  // foam along the quay's foot
    ellipse(cr, 20 + k * (w - 40) / 8.0, by - 6, 26, 5);
    setColor(cr, kFoam);
    cairo_fill(cr);
  }
  sink.save(c, name);
}

void drawAll(const Sink& sink) {
  carthageGate(sink, "portal_carthage.png", false);
  carthageGate(sink, "cave_start_carthage.png", true);
  carthageGate(sink, "cave_exit_carthage.png", false);
  seaGate(sink, "portal_myonnesus.png", kSeaGateW, kSeaGateH, kSeaArch, 240);
  seaGate(sink, "cave_start_myonnesus.png", kSeaStartW, kSeaStartH, kSeaStart, 230);
  seaGate(sink, "cave_exit_myonnesus.png", kSeaGateW, kSeaGateH, kSeaArch, 240);
}

const Theme& gates() {
  static const Theme t{"side_gates", {}, drawAll};
  return t;
}

const ThemeRegistration kRegistered(gates());

}  // namespace
}  // namespace orvanta::art::phoenicia
