// The archaic Greek theme: a polis on its hill with its Doric temple and walls, the harbour with
// triremes and the sea the colonists sailed, the plain of Sparta under the snowy Taygetus range;
// olives, cypresses and planes, black-figure jars. Its people are the Greeks drawn once for every
// Greek theme (the "greece" catalogue), so this theme draws scenery only.
#include <cmath>

#include "tools/art/kit/architecture.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/greece2/greece2_motifs.h"
#include "tools/art/themes/greece2/greece2_palette.h"

namespace orvanta::art::greece2 {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"greece2"};

const Sheet kParchment{kSheetLight, kSheetDark, kTimberLit, kSheetFibre, kInk};
const Masonry kAshlar{kLimeLit, kLimeShade, kJoint, kInk, 3};
const Masonry kPolygonal{kLime, kLimeShade, kJoint, kInk, 4};

// The slope's top, where the game stands its surface (the catalogue entry holds the same point).
constexpr double kSlopeTopX = 400, kSlopeTopY = 150;

// A drum of a column lying on its side, seen end-on at the right.
void fallenDrum(cairo_t* cr, double x0, double x1, double cy, double r) {
  cairo_rectangle(cr, x0, cy - r, x1 - x0, 2 * r);
  fillGradient(cr, linearGradient(0, cy - r, 0, cy + r, {{0, kLimeLit}, {1, kLimeShade}}));
  for (double y = cy - r * 0.6; y < cy + r; y += r * 0.4) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
  }
  strokeColor(cr, kJoint, 2);
  ellipse(cr, x0, cy, r * 0.5, r);
  fillStroke(cr, kLimeShade, kInk, 3);
  cairo_move_to(cr, x0, cy - r);
  cairo_line_to(cr, x1, cy - r);
  cairo_move_to(cr, x0, cy + r);
  cairo_line_to(cr, x1, cy + r);
  strokeColor(cr, kInk, 3);
  ellipse(cr, x1, cy, r * 0.5, r);
  fillStroke(cr, kLime, kInk, 3);
  for (int k = 0; k < 10; ++k) {  // the flutes' edges on the end face
    const double a = k * 2 * kPi / 10;
    cairo_move_to(cr, x1 + std::cos(a) * r * 0.5, cy + std::sin(a) * r);
    cairo_line_to(cr, x1 + std::cos(a) * r * 0.42, cy + std::sin(a) * r * 0.84);
  }
  strokeColor(cr, kLimeShade, 1.5);
}

void props(const Sink& sink) {
  Rng rng(2302);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: limestone boulders and a squared block of a wall
    Canvas c(220, 170);
    cairo_t* cr = c.cr;
    if (k == 1) {
      cairo_save(cr);
      cairo_translate(cr, 110, 166);
      cairo_rotate(cr, 0.06);
      polygon(cr, {{-70, 0}, {-74, -96}, {-10, -112}, {62, -100}, {70, 0}});  // a polygonal block
      fillGradientStroke(cr, linearGradient(-70, 0, 70, 0, {{0, kLimeLit}, {1, kLimeShade}}), kInk, 4);
      polygon(cr, {{-58, -10}, {-62, -86}, {-10, -98}, {50, -88}, {58, -10}});
      strokeColor(cr, kJoint, 3);
      cairo_restore(cr);
    } else {
      rock(cr, rng, 110, 166, 98 - 10 * k, 118 - 14 * k, mix(kLime, kLimeShade, k / 4.0), kInk);
    }
    ellipse(cr, 110, 166, 106, 10);
    setColor(cr, kEarth);
    cairo_fill(cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones and the things of a Greek town
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 1) {
      blackFigureAmphora(cr, 86, 106, 100);
    } else if (k == 2) {
      fallenDrum(cr, 30, 130, 74, 30);
    } else if (k == 3) {  // a fallen Doric capital
      cairo_save(cr);
      cairo_translate(cr, 85, 106);
      cairo_move_to(cr, -34, 0);
      cairo_curve_to(cr, -46, -10, -64, -26, -64, -32);
      cairo_line_to(cr, 64, -32);
      cairo_curve_to(cr, 64, -26, 46, -10, 34, 0);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(-64, 0, 64, 0, {{0, kLimeLit}, {1, kLimeShade}}), kInk, 3);
      cairo_rectangle(cr, -70, -52, 140, 20);
      fillStroke(cr, kLime, kInk, 3);
      cairo_restore(cr);
    } else if (k == 4) {  // a bronze shield leaning on a stone
      rock(cr, rng, 110, 106, 46, 40, kLimeShade, kInk);
      roundShield(cr, {72, 66}, 40);
    } else if (k == 5) {  // a stone anchor with its rope
      polygon(cr, {{50, 106}, {120, 106}, {108, 34}, {62, 34}});
      fillGradientStroke(cr, linearGradient(50, 0, 120, 0, {{0, kLime}, {1, kLimeShade}}), kInk, 3);
      cairo_arc(cr, 85, 50, 8, 0, 2 * kPi);
      fillStroke(cr, kDoorDark, kInk, 2);
      limb(cr, {85, 42}, {150, 12}, 5, kTimberLit, 1.5, kInk);
    } else if (k == 6) {  // two transport jars, one lying
      cairo_save(cr);
      cairo_translate(cr, 92, 84);
      cairo_rotate(cr, -1.45);
      blackFigureAmphora(cr, 0, 36, 64);
      cairo_restore(cr);
      blackFigureAmphora(cr, 44, 106, 86);
    } else {
      rock(cr, rng, 85, 106, 74 - 5 * k, 58 - 4 * k, mix(kLime, kEarthShade, k / 10.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a Doric column standing alone on its step; 130 × 320.
    Canvas c(130, 320);
    cairo_rectangle(c.cr, 8, 300, 114, 16);
    fillStroke(c.cr, kLimeShade, kInk, 3);
    doricColumn(c.cr, 65, 300, 64, 282, kLimeLit, kLimeShade, kInk, 3);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a deck of timber planks with a painted meander along its side; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 8, 256, 32);
    fillGradient(cr, linearGradient(0, 8, 0, 40, {{0, kTimberLit}, {0.5, kTimber}, {1, kTimberDark}}));
    cairo_rectangle(cr, 0, 18, 256, 16);
    setColor(cr, kGlaze);
    cairo_fill(cr);
    meander(cr, 0, 20, 256, 12, kClay);
    for (double x = 0; x <= 256; x += 64) {  // the planks' butt joints
      cairo_move_to(cr, x, 8);
      cairo_line_to(cr, x, 18);
    }
    strokeColor(cr, kTimberDark, 2);
    cairo_rectangle(cr, 0, 8, 256, 32);
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  {  // The platform of Xerxes' march (the game asks the side level for its own): rough planks
     // laid across the boats of the bridge, lashed with cables; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 8, 256, 32);
    fillGradient(cr, linearGradient(0, 8, 0, 40, {{0, kTimberLit}, {0.5, kTimber}, {1, kTimberDark}}));
    Rng r(2304);
    for (double x = 0; x < 256; x += 21) {  // plank ends, each a little askew
      cairo_move_to(cr, x + r.range(-2, 2), 8);
      cairo_line_to(cr, x + r.range(-2, 2), 40);
    }
    strokeColor(cr, kTimberDark, 2);
    for (double x : {34.0, 128.0, 222.0}) {  // the cables binding the deck
      cairo_rectangle(cr, x - 6, 6, 12, 36);
      fillStroke(cr, kSail, kInk, 2);
      for (double y = 12; y < 40; y += 7) {
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x + 6, y + 3);
      }
      strokeColor(cr, kLimeShade, 1.5);
    }
    cairo_rectangle(cr, 0, 8, 256, 32);
    strokeColor(cr, kInk, 3);
    sink.save(c, ThemeNames::plain("platform_level27a"));
  }
  // The moor: a shallow inlet of the sea with rocks and rushes at its ends and urchins on its floor.
  moor(sink, kNames.moor(), {kSeaTop, kSea, kSeaDeep, kSeaRipple, kSeaGlint, 23}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 6; ++k) {  // sea urchins and shells on the floor
      const double x = r.range(220, 660), y = r.range(wl + 62, wl + 78);
      cairo_arc(cr, x, y, 5, kPi, 2 * kPi);
      setColor(cr, hex(0x3A2440, 0.7));
      cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {
      ellipse(cr, r.range(240, 640), wl + 2, r.range(18, 36), 2.5);
      setColor(cr, kFoam);
      cairo_fill(cr);
    }
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < 3; ++k) {
        const double x = side ? r.range(700, 800) : r.range(80, 180);
        rock(cr, r, x, wl + 30, r.range(28, 46), r.range(26, 44), mix(kLime, kLimeShade, r.uniform()), kInk);
      }
      for (int k = 0; k < 12; ++k) {
        const double x = side ? r.range(690, 820) : r.range(60, 190);
        reedStalk(cr, x, wl + 16, r.range(200, 290), r.range(-20, 20), mix(kRushDark, kRush, r.uniform()));
      }
    }
  });
  {  // The slope: a hill terraced with dry-stone walls and vines, olives on its flanks.
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    slopeOutline(cr, kSlopeTopX, kSlopeTopY, 0, true);
    fillGradientStroke(cr, linearGradient(0, kSlopeTopY, 0, kSlopeH, {{0, kEarthLit}, {0.45, kEarth}, {1, kEarthShade}}),
                       kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, kSlopeTopX, kSlopeTopY, 0, true);
    cairo_clip(cr);
    slopeOutline(cr, kSlopeTopX, kSlopeTopY, -6, false);  // dry grass over the top
    strokeColor(cr, kGrassDry, 16);
    Rng r(231);
    for (int k = 0; k < 6; ++k) {  // terrace walls of rough stones
      const double y = kSlopeH - 34 - k * 26;
      cairo_move_to(cr, 140 + k * 38, y);
      cairo_curve_to(cr, 300, y - 12, 500, y - 12, 670 - k * 38, y);
      strokeColor(cr, kLimeShade, 5);
      for (double x = 170 + k * 38; x < 640 - k * 38; x += 46) {  // vines on the terrace
        limb(cr, {x, y - 2}, {x + 2, y - 12}, 2.5, kTimberDark, 0.8, kInk);
        leafBlobs(cr, r, {{x - 3, y - 16, 6}, {x + 5, y - 15, 5.5}}, 0.8, kGrass, kGrassLit, kInk, 1);
      }
    }
    cairo_restore(cr);
    for (int k = 0; k < 6; ++k) {
      const double x = 150 + k * 100 + r.range(-20, 20), y = kSlopeH - r.range(6, 40);
      rock(cr, r, x, y, r.range(14, 28), r.range(8, 16), kLime, kInk);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // An old olive tree.
    Canvas c(560, 600);
    Rng r(2311);
    oliveTree(c.cr, r, 280, 596, 540);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // Two cypresses, as they stand by shrines and graves.
    Canvas c(260, 740);
    cypress(c.cr, 96, 736, 580, 96);
    cypress(c.cr, 168, 736, 700, 112);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A broad plane tree, the shade of a spring or a training ground.
    Canvas c(520, 800);
    Rng r(2313);
    planeTree(c.cr, r, 260, 796, 780);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a town house of
// whitewashed walls under a tiled roof, its courtyard door between jars; the exit the city gate
// in the polygonal wall, with the temple's pediment over it.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    cypress(cr, 570, 460, 380, 80);
    cairo_rectangle(cr, 100, 400, 420, 60);  // the stone footing
    fillStroke(cr, kLimeShade, kInk, 3);
    for (double x = 100; x < 520; x += 42) {
      cairo_move_to(cr, x, 400);
      cairo_line_to(cr, x, 460);
    }
    strokeColor(cr, kJoint, 2);
    cairo_rectangle(cr, 110, 230, 400, 170);  // the whitewashed mud-brick walls
    fillGradientStroke(cr, linearGradient(0, 230, 0, 400, {{0, kPlaster}, {1, kPlasterShade}}), kInk, 3);
    polygon(cr, {{86, 236}, {310, 150}, {534, 236}});  // the tiled roof
    fillGradientStroke(cr, linearGradient(0, 150, 0, 236, {{0, kTileLit}, {1, kTileShade}}), kInk, 4);
    for (int k = 1; k < 4; ++k) {  // rows of tiles
      const double y = 150 + k * 21.5, hw = 224 * (y - 150) / 86;
      cairo_move_to(cr, 310 - hw, y);
      cairo_line_to(cr, 310 + hw, y);
    }
    strokeColor(cr, kTileShade, 2.5);
    for (double x = 96; x < 530; x += 24) {  // antefixes along the eaves
      polygon(cr, {{x, 236}, {x + 6, 226}, {x + 12, 236}});
      fillStroke(cr, kTileLit, kInk, 1.5);
    }
    cairo_rectangle(cr, 250, 300, 100, 160);  // the courtyard door
    fillStroke(cr, kTimberDark, kInk, 4);
    cairo_rectangle(cr, 262, 314, 76, 146);
    setColor(cr, kDoorDark);
    cairo_fill(cr);
    for (double x : {160.0, 420.0}) {  // small high windows
      cairo_rectangle(cr, x, 262, 36, 28);
      fillStroke(cr, kDoorDark, kInk, 3);
    }
    meander(cr, 112, 240, 396, 14, kRed);
    blackFigureAmphora(cr, 200, 460, 96);
    blackFigureAmphora(cr, 400, 460, 84);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    doricTemple(cr, 320, 170, 360, 150, 6, kLimeLit, kLimeShade, kInk, 2.5);
    // The wall of great fitted blocks with two square towers and the gate between them.
    cairo_rectangle(cr, 20, 200, 600, 260);
    fillGradientStroke(cr, linearGradient(0, 200, 0, 460, {{0, kLime}, {1, kLimeShade}}), kInk, 4);
    cairo_save(cr);
    cairo_rectangle(cr, 20, 200, 600, 260);
    cairo_clip(cr);
    Rng r(2320);
    for (double y = 200; y < 460; y += 52) {  // polygonal joints
      double x = 20 + r.range(0, 40);
      while (x < 620) {
        const double w = r.range(60, 110);
        polygon(cr, {{x + r.range(-6, 6), y}, {x + w + r.range(-8, 8), y + r.range(-4, 4)},
                     {x + w + r.range(-10, 10), y + 52}, {x + r.range(-10, 10), y + 52 + r.range(-4, 4)}});
        strokeColor(cr, kLimeDark, 2.5);
        x += w;
      }
    }
    cairo_restore(cr);
    for (double x : {20.0, 470.0}) wall(cr, x, x + 150, 460, 320, kPolygonal, 22);
    cairo_move_to(cr, 236, 460);  // the gateway under its lintel
    cairo_line_to(cr, 236, 260);
    cairo_line_to(cr, 404, 260);
    cairo_line_to(cr, 404, 460);
    cairo_close_path(cr);
    fillStroke(cr, kDoorDark, kInk, 5);
    cairo_rectangle(cr, 220, 238, 200, 26);
    fillStroke(cr, kLimeShade, kInk, 4);
    meander(cr, 224, 244, 192, 14, kInk);
    for (double x : {95.0, 545.0}) {
      cairo_rectangle(cr, x - 9, 220, 18, 46);
      fillStroke(cr, kDoorDark, kInk, 3);
      roundShield(cr, {x, 320}, 34);
    }
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a pole with a bronze spearhead; a red cloth with an owl for the finish, a white one with
// a meander border and letters of the alphabet for the exam.
void owl(cairo_t* cr, Pt c, double s) {
  ellipse(cr, c.x, c.y + s * 0.1, s * 0.3, s * 0.42);
  fillStroke(cr, kOchre, kInk, 3);
  for (int side : {-1, 1}) {
    cairo_arc(cr, c.x + side * s * 0.13, c.y - s * 0.12, s * 0.11, 0, 2 * kPi);
    fillStroke(cr, kPlaster, kInk, 2.5);
    cairo_arc(cr, c.x + side * s * 0.13, c.y - s * 0.12, s * 0.045, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
    polygon(cr, {{c.x + side * s * 0.16, c.y - s * 0.26}, {c.x + side * s * 0.3, c.y - s * 0.34}, {c.x + side * s * 0.26, c.y - s * 0.18}});
    fillStroke(cr, kOchre, kInk, 2);
  }
  polygon(cr, {{c.x - s * 0.04, c.y - s * 0.04}, {c.x + s * 0.04, c.y - s * 0.04}, {c.x, c.y + s * 0.06}});
  fillStroke(cr, kBronze, kInk, 1.5);
  for (int k = 0; k < 3; ++k) {  // the breast feathers
    cairo_arc(cr, c.x - s * 0.1 + k * s * 0.1, c.y + s * 0.16, s * 0.05, 0, kPi);
    strokeColor(cr, kClayShade, 2);
  }
}

void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 44}, 12, kTimber, 3, kInk);
    bladeHead(cr, {40, 46}, {0, -1}, 34, 9, 10, 3, kBronze, kInk);
    cairo_move_to(cr, 46, 70);
    cairo_curve_to(cr, 120, 50, 200, 100, 280, 80);
    cairo_line_to(cr, 270, 240);
    cairo_curve_to(cr, 200, 260, 120, 210, 46, 240);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kRed : kPlaster, kInk, 4);
    if (k == 1) {
      owl(cr, {160, 156}, 120);
    } else {
      meander(cr, 56, 84, 200, 18, kRed);
      Rng r(27);
      greekLetters(cr, 78, 130, 170, 44, r, kGlaze);
      meander(cr, 56, 200, 200, 18, kRed);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a sheet on a timber frame with a meander border, drawn at half its 1672 × 941
// box; its writing area (479, 312, 569, 469 of the box) stays plain parchment. A black-figure jar
// stands on the left of it, a trireme sails on the right.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 30, 20, 776, 431, 16);
  fillGradientStroke(cr, linearGradient(0, 20, 0, 451, {{0, kTimberLit}, {1, kTimberDark}}), kInk, 5);
  cairo_rectangle(cr, 44, 30, 748, 16);
  setColor(cr, kGlaze);
  cairo_fill(cr);
  meander(cr, 44, 32, 748, 12, kClay);
  cairo_rectangle(cr, 44, 425, 748, 16);
  setColor(cr, kGlaze);
  cairo_fill(cr);
  meander(cr, 44, 427, 748, 12, kClay);
  Rng r(2330);
  parchment(cr, 70, 54, 696, 364, kParchment, r);
  greekLetters(cr, 150, 84, 536, 26, r, kRedShade);
  blackFigureAmphora(cr, 150, 330, 190);
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, 550 + k * 16, 300 + k * 9);
    cairo_curve_to(cr, 600, 292 + k * 9, 690, 308 + k * 9, 745 - k * 8, 298 + k * 9);
    strokeColor(cr, kBlue, 3);
  }
  trireme(cr, 648, 296, 190, 1, true);
  sink.save(c, kNames.exam());
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(23);
  parchment(c.cr, 28, 14, 56, 96, kParchment, r);
  greekLetters(c.cr, 34, 34, 44, 12, r, kGlaze);
  greekLetters(c.cr, 34, 54, 44, 12, r, kGlaze);
  limb(c.cr, {22, 84}, {90, 84}, 5, kRed, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: the long snowy wall of the Taygetus over foothills, and a broad plain in front
// of it from row 390 down: in the level of the Persian wars the game raises a band of dust over
// rows 375 to 519, so the plain there is left open and low.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.6, {{0, kSkyTop}, {0.62, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1180, 150, 64, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1180, 150, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  const Wave peaks{{2, 40, 1.2}, {5, 30, 0.3}, {11, 12, 2.1}, {17, 6, 0.8}};
  ridge(cr, 300, peaks, kBackdropH);
  fillGradient(cr, linearGradient(0, 230, 0, 400, {{0, kMountFar}, {1, kMountMid}}));
  cairo_save(cr);  // snow on the summits
  ridge(cr, 300, peaks, kBackdropH);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 0);
  for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, 288 + wave(x, {{2, 30, 1.2}, {7, 8, 0.4}, {13, 5, 1.9}}));
  cairo_line_to(cr, kBackdropW, 0);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 230, 0, 300, {{0, kSnow}, {1, kSnowShade}}));
  cairo_restore(cr);
  ridge(cr, 362, {{3, 16, 0.9}, {7, 7, 2.4}, {13, 3, 0.2}}, kBackdropH);  // the foothills
  fillGradient(cr, linearGradient(0, 340, 0, 400, {{0, kFoothill}, {1, mix(kFoothill, kPlainFar, 0.5)}}));
  ridge(cr, 390, {{2, 4, 0.6}, {9, 2, 1.7}}, kBackdropH);  // the plain
  fillGradient(cr, linearGradient(0, 386, 0, kBackdropH, {{0, kPlainFar}, {0.3, kPlain}, {1, kPlain}}));
  Rng r(2340);
  for (int k = 0; k < 40; ++k) {  // fields of grain, ripening in strips
    const double x = r.range(0, kBackdropW), y = r.range(404, 540), w = r.range(60, 160) * (0.6 + (y - 404) / 200);
    const Rgba field = mix(kPlain, kGrassDry, r.range(0.2, 0.8));
    wrapped(kBackdropW, [&](double o) {
      polygon(cr, {{x + o, y}, {x + o + w, y}, {x + o + w * 1.08, y + 6 + (y - 404) * 0.04}, {x + o - w * 0.08, y + 6 + (y - 404) * 0.04}});
      setColor(cr, field);
      cairo_fill(cr);
    });
  }
  for (int k = 0; k < 90; ++k) {  // olive groves dotting the plain
    const double x = r.range(0, kBackdropW), y = r.range(398, 520), s = 1.6 + (y - 398) * 0.03;
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, s * 2.2, s);
      setColor(cr, mix(kOlive, kPlainFar, 0.45));
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, 470);  // a river winding across the plain
  for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, 470 + wave(x, {{3, 14, 0.5}, {7, 5, 1.1}}));
  strokeColor(cr, mix(kSeaTop, kPlain, 0.4), 3);
  sink.save(c, kNames.bgFar());
}

// Middle: the polis on its rocky hill with the temple on top and the wall round it, the harbour
// below with its moles and triremes drawn up and at sea; houses and olives along the shore.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 470, {{2, 12, 0.3}, {5, 6, 1.4}}, kBackdropH);  // the hills of the hinterland
  setColor(cr, kHills);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 494, kBackdropW, 66);  // the sea
  fillGradient(cr, linearGradient(0, 494, 0, 560, {{0, kSeaTop}, {1, kSea}}));
  Rng r(2350);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(498, 556);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 14, 1.6);
      setColor(cr, kSeaGlint);
      cairo_fill(cr);
    });
  }
  // The acropolis: a steep rock with the wall round its top and the temple on it.
  cairo_move_to(cr, 420, 520);
  cairo_curve_to(cr, 470, 470, 500, 420, 540, 404);
  cairo_line_to(cr, 800, 400);
  cairo_curve_to(cr, 850, 420, 880, 480, 940, 520);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, 400, 0, 520, {{0, kLime}, {1, kLimeShade}}), kInk, 2);
  const Masonry city{kCityLit, kCityShade, kJoint, kInk, 1.5};
  wall(cr, 536, 806, 408, 18, city, 6);
  doricTemple(cr, 670, 392, 170, 74, 6, kCityLit, kCityShade, kInk, 1.2);
  for (int k = 0; k < 12; ++k) {  // the lower town on the slope: houses under tiled roofs
    const double x = 440 + k * 42 + r.range(-6, 6), base = 470 + std::abs(k - 5.5) * 6, h = 18 + (k * 7 % 3) * 5;
    cairo_rectangle(cr, x, base - h, 32, h);
    fillStroke(cr, k % 2 ? kCityLit : kCityShade, kInk, 1.2);
    polygon(cr, {{x - 3, base - h}, {x + 16, base - h - 9}, {x + 35, base - h}});
    fillStroke(cr, kTile, kInk, 1.2);
  }
  wall(cr, 410, 960, 498, 20, city, 6);  // the town wall down to the sea
  // The harbour: two moles, triremes drawn up in the ship sheds and others at sea.
  cairo_rectangle(cr, 960, 494, 260, 10);
  fillStroke(cr, kCityShade, kInk, 1.2);
  for (int k = 0; k < 5; ++k) {  // ship sheds with their sloping roofs
    const double x = 980 + k * 46;
    polygon(cr, {{x, 494}, {x, 476}, {x + 20, 470}, {x + 40, 476}, {x + 40, 494}});
    fillStroke(cr, kCityLit, kInk, 1.2);
    cairo_rectangle(cr, x + 6, 480, 28, 14);
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  trireme(cr, 230, 530, 150, 1, true);
  trireme(cr, 1130, 540, 120, -1, false);
  trireme(cr, 1380, 520, 90, 1, true);
  ridge(cr, 566, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // the near shore
  setColor(cr, mix(kEarthLit, kHills, 0.4));
  cairo_fill(cr);
  for (int k = 0; k < 22; ++k) {  // olive trees along the shore
    const double x = r.range(0, kBackdropW), s = r.range(11, 20);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 19 + 7);
      limb(cr, {x + o, 574}, {x + o, 574 - s}, 3, kOliveBark, 1, kInk);
      leafBlobs(cr, t, {{x + o - s * 0.5, 570 - s, s * 0.6}, {x + o + s * 0.45, 568 - s, s * 0.62}, {x + o, 562 - s, s * 0.6}},
                0.65, kOlive, kOliveLit, kInk, 1.5);
    });
  }
  ridge(cr, 590, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the coastal hills
  fillGradient(cr, linearGradient(0, 576, 0, 660, {{0, kHills}, {1, kEarth}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: red-brown earth over limestone beds with dry grass on top. Row 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // limestone beds
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{3.0 + k, 6, 0.9 * k}, {11, 2, 1.3}}));
    strokeColor(cr, mix(kLimeShade, kEarthShade, 0.5), 4);
  }
  Rng r(2360);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 26);
    const Rgba stone = mix(kLime, kEarthShade, r.uniform() * 0.7);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w * 0.6, w * 0.35);
      setColor(cr, stone);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 20);  // the dry grass on top
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 18 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2.5, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kGrassDry);
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 29 + 11);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), k % 3 ? kGrassDry : kGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kLime, kEarthShade, kLimeShade, kGrassDry, kGrass, kInk, 2301, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"greece2", {}, drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::greece2
