// The Rome theme's scenery: props, trees, buildings, flags, the exam skins, the scroll and the
// backdrops (the Apennines, the city on its hills by the Tiber, the paved road's earth).
#include <array>
#include <cmath>
#include <vector>

#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/rome/rome_motifs.h"
#include "tools/art/themes/rome/rome_palette.h"

namespace orvanta::art::rome {

using namespace content_gen;
using namespace palette;

namespace {

const ThemeNames kNames{"rome"};

// A clay amphora with two handles and a pointed foot, h high, standing (tilted) on by.
void amphora(cairo_t* cr, double cx, double by, double h, double tilt) {
  const double w = h * 0.4, rim = std::max(1.5, h * 0.02);
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  cairo_rotate(cr, tilt);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -w * 0.2, -h * 0.1, -w * 0.6, -h * 0.35, -w * 0.5, -h * 0.6);
  cairo_curve_to(cr, -w * 0.4, -h * 0.75, -w * 0.15, -h * 0.78, -w * 0.12, -h * 0.95);
  cairo_line_to(cr, w * 0.12, -h * 0.95);
  cairo_curve_to(cr, w * 0.15, -h * 0.78, w * 0.4, -h * 0.75, w * 0.5, -h * 0.6);
  cairo_curve_to(cr, w * 0.6, -h * 0.35, w * 0.2, -h * 0.1, 0, 0);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kBrickLit}, {0.6, kBrick}, {1, kBrickShade}}), kInk, rim);
  for (int s : {-1, 1}) {
    cairo_move_to(cr, s * w * 0.12, -h * 0.9);
    cairo_curve_to(cr, s * w * 0.45, -h * 0.92, s * w * 0.42, -h * 0.8, s * w * 0.32, -h * 0.7);
    strokeColor(cr, kInk, rim * 3.2);
    cairo_move_to(cr, s * w * 0.12, -h * 0.9);
    cairo_curve_to(cr, s * w * 0.45, -h * 0.92, s * w * 0.42, -h * 0.8, s * w * 0.32, -h * 0.7);
    strokeColor(cr, kBrick, rim * 1.6);
  }
  cairo_restore(cr);
}

// A column drum lying on its side, or standing: a short marble cylinder.
void drum(cairo_t* cr, double x0, double x1, double cy, double r) {
  ellipse(cr, x1, cy, r * 0.45, r);
  fillStroke(cr, kMarbleShade, kInk, 3);
  cairo_rectangle(cr, x0, cy - r, x1 - x0, 2 * r);
  fillGradient(cr, linearGradient(0, cy - r, 0, cy + r, {{0, kMarble}, {1, kMarbleShade}}));
  for (double f = -0.6; f <= 0.61; f += 0.3) {  // the flutes
    cairo_move_to(cr, x0, cy + f * r);
    cairo_line_to(cr, x1, cy + f * r);
  }
  strokeColor(cr, kMarbleShade, 2);
  cairo_move_to(cr, x0, cy - r);
  cairo_line_to(cr, x1, cy - r);
  cairo_move_to(cr, x0, cy + r);
  cairo_line_to(cr, x1, cy + r);
  strokeColor(cr, kInk, 3);
  ellipse(cr, x0, cy, r * 0.45, r);
  fillStroke(cr, kMarble, kInk, 3);
}

void poppies(cairo_t* cr, Rng& r, double x0, double x1, double y, int n) {
  for (int k = 0; k < n; ++k) {
    const double x = r.range(x0, x1), h = r.range(10, 22);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + r.range(-3, 3), y - h);
    strokeColor(cr, kGrass, 1.5);
    cairo_arc(cr, x, y - h, 4, 0, 2 * kPi);
    fillStroke(cr, kPoppy, kInk, 1);
  }
}

void props(const Sink& sink) {
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: squared tufa blocks, half sunk and weathered
    Canvas c(220, 170);
    cairo_t* cr = c.cr;
    Rng r(3800 + k);
    const double w = 164 - 16 * k, h = 112 - 12 * k;
    cairo_save(cr);
    cairo_translate(cr, 110, 166);
    cairo_rotate(cr, k % 2 ? -0.05 : 0.04);
    polygon(cr, {{-w / 2, 0}, {-w / 2 + 2, -h}, {w / 2 - r.range(0, 10), -h + r.range(0, 8)}, {w / 2, 0}});
    fillGradientStroke(cr, linearGradient(-w / 2, -h, w / 2, 0, {{0, kTufa}, {0.6, kTufa}, {1, kTufaShade}}), kInk, 4);
    for (int l = 0; l < 9; ++l) {  // the tufa's pores
      ellipse(cr, r.range(-0.4, 0.4) * w, -h * r.range(0.15, 0.85), r.range(2, 5), r.range(1.5, 3));
      setColor(cr, kTufaShade);
      cairo_fill(cr);
    }
    cairo_move_to(cr, -w / 2 + 4, -h + 6);  // moss along the top
    cairo_line_to(cr, w * 0.1, -h + 4);
    strokeColor(cr, kGrass, 5);
    cairo_restore(cr);
    ellipse(cr, 110, 166, 108, 12);
    setColor(cr, kEarth);
    cairo_fill(cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  Rng rng(3801);
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, an amphora, a drum, a milestone, bricks
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 2) {
      amphora(cr, 85, 106, 100, 0.15);
    } else if (k == 3) {
      drum(cr, 36, 128, 76, 28);
    } else if (k == 4) {  // a milestone: a short round pillar on a square foot
      cairo_rectangle(cr, 55, 92, 60, 14);
      fillStroke(cr, kTravertineShade, kInk, 3);
      cairo_rectangle(cr, 62, 18, 46, 76);
      fillGradientStroke(cr, linearGradient(62, 0, 108, 0, {{0, kTravertineLit}, {1, kTravertineShade}}), kInk, 3);
      ellipse(cr, 85, 18, 23, 6);
      fillStroke(cr, kTravertineLit, kInk, 3);
      for (double y : {38.0, 50.0, 62.0}) {  // its carved lines
        cairo_move_to(cr, 70, y);
        cairo_line_to(cr, 100, y);
      }
      strokeColor(cr, kTravertineShade, 3);
    } else if (k == 5) {  // a stack of flat bricks
      for (int row = 0; row < 4; ++row)
        for (int b = 0; b < 3 - row / 2; ++b) {
          cairo_rectangle(cr, 30 + row * 8 + b * 38, 92 - row * 14, 36, 13);
          fillStroke(cr, row % 2 ? kBrick : kBrickLit, kInk, 2);
        }
    } else if (k == 6) {  // a fallen capital with its curled leaves
      polygon(cr, {{40, 106}, {50, 60}, {120, 60}, {130, 106}});
      fillGradientStroke(cr, linearGradient(40, 0, 130, 0, {{0, kMarble}, {1, kMarbleShade}}), kInk, 3);
      cairo_rectangle(cr, 34, 46, 102, 16);
      fillStroke(cr, kMarble, kInk, 3);
      for (double x : {46.0, 124.0}) {
        cairo_arc(cr, x, 70, 9, 0, 2 * kPi);
        fillStroke(cr, kMarble, kInk, 2.5);
        cairo_arc(cr, x, 70, 4, 0, 2 * kPi);
        strokeColor(cr, kMarbleShade, 2);
      }
      for (double x = 60; x < 115; x += 13) {
        cairo_move_to(cr, x, 104);
        cairo_curve_to(cr, x - 4, 90, x + 6, 80, x + 2, 70);
      }
      strokeColor(cr, kMarbleShade, 3);
    } else {
      const Rgba tone = k % 2 ? kTufa : kTravertine;
      rock(cr, rng, 85, 106, 74 - 4 * k, 58 - 4 * k, tone, kInk);
      for (int t = 0; t < 3; ++t) {
        Rng tr(static_cast<uint64_t>(k * 10 + t));
        grassTuft(cr, tr, 30 + 50 * t + tr.range(0, 20), 106, tr.range(10, 18), kGrass);
      }
      Rng pr(static_cast<uint64_t>(k) + 70);
      poppies(cr, pr, 20, 150, 106, 3);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a plain column on a moulded pedestal, its capital a square slab on a cushion.
    Canvas c(130, 320);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 17, 270, 96, 48);
    fillGradientStroke(cr, linearGradient(17, 0, 113, 0, {{0, kTravertineLit}, {1, kTravertineShade}}), kInk, 3);
    cairo_rectangle(cr, 11, 264, 108, 10);
    fillStroke(cr, kTravertine, kInk, 3);
    cairo_rectangle(cr, 35, 40, 60, 224);
    fillGradientStroke(cr, linearGradient(35, 0, 95, 0, {{0, kMarble}, {0.4, kMarble}, {1, kMarbleShade}}), kInk, 3);
    for (double x : {47.0, 59.0, 71.0, 83.0}) {
      cairo_move_to(cr, x, 46);
      cairo_line_to(cr, x, 258);
    }
    strokeColor(cr, kMarbleShade, 2);
    ellipse(cr, 65, 34, 38, 9);
    fillStroke(cr, kMarble, kInk, 3);
    cairo_rectangle(cr, 20, 8, 90, 20);
    fillStroke(cr, kMarble, kInk, 3);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a travertine beam over a course of red bricks; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 22);
    fillGradient(cr, linearGradient(0, 6, 0, 28, {{0, kTravertineLit}, {1, kTravertine}}));
    for (int b = 0; b < 8; ++b) {
      cairo_rectangle(cr, b * 32 + 1, 28, 30, 13);
      fillStroke(cr, b % 2 ? kBrick : kBrickLit, kBrickShade, 1.5);
    }
    for (double y : {6.0, 28.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a marshy backwater of the Tiber, 1141 × 240, the water line at 76 and the floor at
  // 200; the water spans 163 to 1018, with reeds and stones at its ends.
  {
    const int W = 1141, H = 240;
    const double wl = 76;
    Canvas c(W, H);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 120, wl);
    cairo_curve_to(cr, 160, wl + 60, 150, 200, 260, 204);
    cairo_line_to(cr, 900, 204);
    cairo_curve_to(cr, 1000, 200, 990, wl + 60, 1060, wl);
    cairo_close_path(cr);
    fillGradient(cr, linearGradient(0, wl, 0, 210, {{0, kWaterTop}, {0.45, kWater}, {1, kWaterDeep}}));
    Rng r(38);
    for (int k = 0; k < 30; ++k) {
      const double x = r.range(240, 930), y = r.range(wl + 6, wl + 80);
      ellipse(cr, x, y, r.range(10, 26), r.range(2, 3.5));
      setColor(cr, k % 3 ? kRipple : kGlint);
      cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {  // water-lily pads
      ellipse(cr, r.range(300, 860), wl + 3, r.range(14, 22), 4);
      fillStroke(cr, kGrass, kInk, 1.2);
    }
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < 3; ++k) {
        const double x = side ? r.range(960, 1060) : r.range(100, 200);
        rock(cr, r, x, wl + 34, r.range(30, 48), r.range(28, 46), mix(kTufa, kTufaShade, r.uniform()), kInk);
      }
      for (int k = 0; k < 14; ++k) {
        const double x = side ? r.range(940, 1070) : r.range(110, 240);
        reedStalk(cr, x, wl + 20, r.range(0, 30), r.range(-24, 24), mix(kReedDark, kReed, r.uniform()));
      }
    }
    sink.save(c, kNames.moor());
  }
  {  // The slope: a green hill with tufa breaking through and poppies, its top at (410, 164).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 410, topY = 164;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kEarthLit}, {0.5, kEarth}, {1, kEarthShade}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    tufaWall(cr, 250, 560, kSlopeH, 120, 3, 164);  // an old terrace wall in the hillside
    slopeOutline(cr, topX, topY, -8, false);
    strokeColor(cr, kGrass, 14);
    cairo_restore(cr);
    for (int k = 0; k < 16; ++k) {
      Rng t(static_cast<uint64_t>(k) * 17 + 5);
      const double x = 150 + k * 34 + t.range(-8, 8);
      const double y = x < topX ? topY + (topX - x) * (topX - x) / 900 : topY + (x - topX) * (x - topX) / 900;
      if (y < kSlopeH - 130) {
        grassTuft(cr, t, x, y + 10, t.range(10, 18), kGrass);
        if (k % 3 == 0) poppies(cr, t, x - 6, x + 6, y + 10, 1);
      }
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // An umbrella pine.
    Canvas c(640, 700);
    umbrellaPine(c.cr, 320, 696, 680, 381);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A tall cypress.
    Canvas c(220, 760);
    cypress(c.cr, 110, 756, 740, 150);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // An old olive tree.
    Canvas c(560, 520);
    oliveTree(c.cr, 280, 516, 500, 382);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a town house under its
// tiled roof; the exit the city gate in the wall of tufa blocks.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    cypress(cr, 590, 460, 380, 80);
    house(cr, 60, 460, 500, 400, kOchreWall, 4);
    // The doorway between two pilasters, a lintel over it.
    for (double x : {230.0, 370.0}) {
      cairo_rectangle(cr, x - 14, 250, 28, 210);
      fillStroke(cr, kTravertine, kInk, 3);
    }
    cairo_rectangle(cr, 210, 230, 180, 24);
    fillStroke(cr, kTravertineLit, kInk, 3);
    cairo_rectangle(cr, 244, 254, 112, 206);
    fillGradientStroke(cr, linearGradient(0, 254, 0, 460, {{0, kDoorDark}, {1, mix(kDoorDark, kEarthShade, 0.4)}}), kInk, 3);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cityGate(c.cr, 320, 460, 600, 400, 4);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a standard of a square cloth hanging from a crossbar, fringed at the foot. The finish
// flag is red with a golden border under a laurel wreath at the pole's top; the exam flag is
// cream with a red border and a pair of wax tablets on it.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {150, 556}, {150, 70}, 12, kShaft, 3, kInk);
    limb(cr, {50, 110}, {250, 110}, 10, kShaft, 3, kInk);
    if (k == 1) {
      laurelWreath(cr, {150, 52}, 36, kGold, kInk);
    } else {
      bladeHead(cr, {150, 40}, {0, -1}, 26, 9, 6, 3, kIron, kInk);
    }
    for (double x : {60.0, 240.0}) {  // the cords from the bar's ends
      cairo_move_to(cr, x, 110);
      cairo_line_to(cr, x, 120);
      strokeColor(cr, kCord, 3);
    }
    cairo_rectangle(cr, 60, 118, 180, 190);
    fillStroke(cr, k == 1 ? kRedWool : kWhiteWool, kInk, 4);
    cairo_rectangle(cr, 72, 130, 156, 166);
    strokeColor(cr, k == 1 ? kGold : kRedWool, 6);
    for (double x = 64; x < 238; x += 10) {  // the fringe
      cairo_move_to(cr, x, 308);
      cairo_line_to(cr, x + 1, 326);
    }
    strokeColor(cr, k == 1 ? kGold : kRedWool, 4);
    if (k == 2) waxTablets(cr, 90, 170, 120, 80, 2.5);
    sink.save(c, kNames.flag(k));
  }
}

// The exam skins, drawn at half their 1672 × 941 box, each keeping its writing area plain. The
// first: a marble plaque in a moulded travertine frame between two columns, the laurel and the wax
// tablets beside it. The second, for the later levels: a painted wall of red panels and black
// bands round a pale panel, with hanging garlands.
void examSkins(const Sink& sink) {
  {
    Canvas c(836, 471);
    cairo_t* cr = c.cr;
    roundedRect(cr, 24, 16, 788, 439, 14);
    fillGradientStroke(cr, linearGradient(0, 16, 0, 455, {{0, kTravertine}, {1, kTravertineShade}}), kInk, 5);
    roundedRect(cr, 150, 104, 400, 320, 6);  // the moulding round the plaque
    fillStroke(cr, kTravertineLit, kInk, 4);
    cairo_rectangle(cr, 166, 120, 368, 288);
    fillStroke(cr, kMarble, kTravertineShade, 4);
    for (double x : {90.0, 610.0}) {
      cairo_rectangle(cr, x - 22, 70, 44, 360);
      fillGradientStroke(cr, linearGradient(x - 22, 0, x + 22, 0, {{0, kMarble}, {1, kMarbleShade}}), kInk, 3);
      for (double f : {-10.0, 0.0, 10.0}) {
        cairo_move_to(cr, x + f, 80);
        cairo_line_to(cr, x + f, 420);
      }
      strokeColor(cr, kMarbleShade, 2);
      cairo_rectangle(cr, x - 30, 56, 60, 16);
      fillStroke(cr, kMarble, kInk, 3);
    }
    laurelWreath(cr, {720, 150}, 50, kLaurel, kInk);
    waxTablets(cr, 660, 260, 120, 84, 2.5);
    sink.save(c, kNames.exam());
  }
  {
    Canvas c(836, 471);
    cairo_t* cr = c.cr;
    const Rgba red = hex(0x9E2A1E), redShade = hex(0x6E1A12), black = hex(0x221A16), pale = hex(0xF2E6CA);
    roundedRect(cr, 24, 16, 788, 439, 10);
    fillGradientStroke(cr, linearGradient(0, 16, 0, 455, {{0, red}, {1, redShade}}), kInk, 5);
    for (const auto& [x, w] : {std::array<double, 2>{44, 150}, {642, 150}}) {  // side panels
      cairo_rectangle(cr, x, 60, w, 350);
      strokeColor(cr, black, 8);
      cairo_rectangle(cr, x + 14, 74, w - 28, 322);
      strokeColor(cr, kOchreWall, 2);
    }
    cairo_rectangle(cr, 24, 420, 788, 35);
    setColor(cr, black);
    cairo_fill(cr);
    cairo_rectangle(cr, 204, 150, 428, 240);  // the pale panel
    fillStroke(cr, pale, black, 10);
    for (const auto& [x0, x1] : {std::array<double, 2>{60, 180}, {656, 776}}) {  // garlands
      cairo_move_to(cr, x0, 120);
      cairo_curve_to(cr, x0 + 20, 170, x1 - 20, 170, x1, 120);
      strokeColor(cr, kLaurel, 9);
      for (double t = 0.15; t < 0.9; t += 0.14) {
        const double x = x0 + (x1 - x0) * t, y = 120 + 36 * std::sin(kPi * t);
        cairo_arc(cr, x, y, 4, 0, 2 * kPi);
        fillStroke(cr, kPoppy, kInk, 1);
      }
    }
    cairo_rectangle(cr, 24, 24, 788, 22);
    setColor(cr, black);
    cairo_fill(cr);
    sink.save(c, "exam_rome2.png");
  }
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(38);
  const Sheet papyrus{kPapyrusLight, kPapyrus, kPapyrusShade, hex(0x9C8A5E, 0.35), kInk};
  parchment(c.cr, 28, 14, 56, 96, papyrus, r);
  for (double y = 34; y < 90; y += 8) {  // lines of writing
    cairo_move_to(c.cr, 34, y);
    cairo_line_to(c.cr, 78 - (int(y) % 3) * 4, y);
  }
  strokeColor(c.cr, mix(kInk, kPapyrus, 0.4), 2);
  for (double y : {14.0, 110.0}) {  // the rod's knobs
    for (double x : {22.0, 90.0}) {
      cairo_arc(c.cr, x, y, 5, 0, 2 * kPi);
      fillStroke(c.cr, kRedWool, kInk, 1.5);
    }
  }
  sink.save(c, kNames.scroll());
}

// Far: a blue sky with the sun, the Apennines with snow on their crests over hazy blue ranges,
// green hills below.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1180, 140, 64, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1180, 140, 44, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  for (const auto& [x, y, r] : {std::array<double, 3>{260, 130, 40}, {330, 120, 50}, {400, 134, 36}, {760, 90, 30},
                                {820, 84, 40}}) {
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, r * 1.6, r * 0.5);
      fillGradient(cr, linearGradient(0, y - r * 0.5, 0, y + r * 0.5, {{0, kCloud}, {1, kCloudShade}}));
    });
  }
  ridge(cr, 380, {{2, 40, 0.4}, {5, 22, 1.3}, {11, 8, 0.2}}, kBackdropH);  // the Apennines
  fillGradient(cr, linearGradient(0, 300, 0, 520, {{0, kApennine}, {1, kApennineShade}}));
  cairo_save(cr);
  ridge(cr, 380, {{2, 40, 0.4}, {5, 22, 1.3}, {11, 8, 0.2}}, kBackdropH);
  cairo_clip(cr);
  ridge(cr, 392, {{2, 40, 0.4}, {5, 22, 1.3}, {11, 14, 0.9}}, kBackdropH);  // snow on the crests
  cairo_rectangle(cr, 0, 0, kBackdropW, kBackdropH);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr, kSnow);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
  ridge(cr, 450, {{3, 16, 1.1}, {7, 8, 0.2}}, kBackdropH);  // nearer hazy ranges
  setColor(cr, kRangeFar);
  cairo_fill(cr);
  ridge(cr, 500, {{2, 12, 2.1}, {6, 6, 0.7}}, kBackdropH);  // the green hills of Latium
  setColor(cr, kRangeMid);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: the city on its hills: temples on the hilltops, houses under red-tiled roofs crowding
// the slopes, an aqueduct striding in from the hills, the Tiber winding below with its bridge,
// umbrella pines and cypresses; a dark gulf below the ground line.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 480, {{2, 14, 0.5}, {5, 6, 2.1}}, kBackdropH);
  setColor(cr, kHillFar);
  cairo_fill(cr);
  // The aqueduct striding from the hills toward the city, across the picture's seam: its arches
  // are a whole number of spans apart so the two halves meet.
  aqueduct(cr, 976, 1576, 500, 70, 40, 2, 1.2);
  aqueduct(cr, -40, 160, 500, 70, 40, 2, 1.2);
  // The hills of the city.
  for (const auto& [x0, x1, top] : {std::array<double, 3>{180, 720, 392}, {620, 1060, 410}}) {
    cairo_move_to(cr, x0, 520);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, top + 20, x0 + (x1 - x0) * 0.35, top, (x0 + x1) / 2, top);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.65, top, x0 + (x1 - x0) * 0.8, top + 20, x1, 520);
    cairo_close_path(cr);
    setColor(cr, kHillNear);
    cairo_fill(cr);
  }
  Rng r(381);
  // Houses crowding the slopes, red roofs over ochre and pale walls.
  for (int k = 0; k < 34; ++k) {
    const double x = r.range(200, 1020), w = r.range(26, 46), h = r.range(22, 34);
    const double hillTop = x < 670 ? 392 + std::pow((x - 450) / 270, 2) * 110 : 410 + std::pow((x - 840) / 220, 2) * 100;
    const double by = std::min(512.0, hillTop + r.range(16, 60));
    house(cr, x, by, w, h, r.uniform() < 0.5 ? kFarCity : kOchreWall, 1);
  }
  templeFront(cr, 450, 404, 150, 120, 6, 1.4);  // the great temple on the Capitol
  templeFront(cr, 840, 424, 90, 76, 4, 1.1);
  {  // the Forum's colonnade at the hills' foot
    for (double x = 590; x < 720; x += 12) {
      cairo_rectangle(cr, x, 486, 6, 30);
      fillStroke(cr, kMarble, kFarCityShade, 0.8);
    }
    cairo_rectangle(cr, 584, 480, 142, 7);
    fillStroke(cr, kMarble, kFarCityShade, 0.8);
  }
  for (int k = 0; k < 10; ++k) {  // umbrella pines and cypresses on the slopes
    const double x = r.range(0, kBackdropW), h = r.range(48, 70);
    if (x > 380 && x < 900) continue;
    wrapped(kBackdropW, [&](double o) {
      if (k % 2)
        umbrellaPine(cr, x + o, 522, h, 390 + k);
      else
        cypress(cr, x + o, 522, h * 1.2, h * 0.24);
    });
  }
  // The Tiber: a yellowish band with its glints, a bridge of stone arches across it.
  cairo_move_to(cr, 0, 520);
  for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, 520 + wave(x, {{2, 4, 0.3}, {5, 2, 1.1}}));
  for (int x = kBackdropW; x >= 0; x -= 8) cairo_line_to(cr, x, 548 + wave(x, {{2, 4, 1.3}, {4, 2, 0.1}}));
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 518, 0, 552, {{0, kTiberLit}, {1, kTiber}}));
  for (int k = 0; k < 30; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(526, 544);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 12, 1.4);
      setColor(cr, kTiberGlint);
      cairo_fill(cr);
    });
  }
  {  // the bridge
    cairo_rectangle(cr, 300, 512, 160, 10);
    fillStroke(cr, kTravertine, kFarCityShade, 1);
    for (double x = 310; x < 450; x += 36) {
      cairo_move_to(cr, x, 522);
      cairo_line_to(cr, x, 546);
      cairo_line_to(cr, x + 8, 546);
      cairo_line_to(cr, x + 8, 522);
      cairo_close_path(cr);
      setColor(cr, kTravertineShade);
      cairo_fill(cr);
    }
  }
  ridge(cr, 566, {{3, 6, 0.4}, {9, 3, 1.7}}, kBackdropH);  // the near fields
  fillGradient(cr, linearGradient(0, 552, 0, 660, {{0, kMeadow}, {1, kEarth}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: brown earth with buried tufa and a road of fitted grey paving stones along the top. Row
// 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  Rng r(383);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 60, kBackdropH - 20), w = r.range(10, 24);
    const Rgba tone = mix(kPebble, kEarthDeep, r.uniform() * 0.6);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.55);
      setColor(cr, tone);
      cairo_fill(cr);
    });
  }
  // The road: a bed of gravel, and on it paving stones of grey lava fitted edge to edge.
  cairo_rectangle(cr, 0, gl - 4, kBackdropW, 40);
  setColor(cr, mix(kEarthLit, kPebble, 0.4));
  cairo_fill(cr);
  const Rgba basalt = hex(0x6E6A66), basaltLit = hex(0x8E8A84), basaltDark = hex(0x4A4644);
  for (double x = 0; x < kBackdropW; x += 48) {
    Rng t(static_cast<uint64_t>(x) + 11);
    const double w = 48, j0 = t.range(-6, 6), j1 = t.range(-6, 6);
    polygon(cr, {{x + 2 + j0 * 0.3, gl - 2}, {x + w - 2 + j1 * 0.3, gl - 2}, {x + w - 4 + j1, gl + 22},
                 {x + 4 + j0, gl + 24}});
    fillGradientStroke(cr, linearGradient(0, gl - 2, 0, gl + 24, {{0, basaltLit}, {1, basalt}}), basaltDark, 2);
  }
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 43 + 7);
      grassTuft(cr, t, x + o, gl + 30, t.range(8, 14), k % 4 ? kGrass : kDryGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

}  // namespace

void scenery(const Sink& sink) {
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkins(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kPebble, kEarthDeep, kTufa, kGrass, kDryGrass, kInk, 3801, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

}  // namespace orvanta::art::rome
