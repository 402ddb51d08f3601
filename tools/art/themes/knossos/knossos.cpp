// The Knossos theme: the palace of Minoan Crete at dusk. Red columns narrowing downward under black
// cushion capitals, horns of consecration on the roofs, dolphin and bull-leaping frescoes, running
// spirals, great storage jars, double axes on poles, bronze braziers and wall lamps lighting the
// corridors of the labyrinth; Mount Juktas and the sea behind; cypress, olive and the island's date
// palm. The people are the Greek ones of the chapter; the theme draws no actor of its own. It also
// draws the two portal pictures of the chapter, the gate into the labyrinth and Xerxes' tent.
#include <cmath>

#include "tools/art/kit/architecture.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/knossos/knossos_motifs.h"
#include "tools/art/themes/knossos/knossos_palette.h"

namespace orvanta::art::knossos {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"knossos"};

// Where the game lights its flames, in picture pixels (the game's tables hold the same points).
constexpr Pt kMidTorches[] = {{357, 522}, {772, 521}, {1051, 521}, {1450, 521}};
constexpr Pt kStartFires[] = {{229, 330}, {705, 352}};
constexpr Pt kExitFires[] = {{136, 353}, {615, 326}};
constexpr Pt kKnossosPortalFires[] = {{145, 679}, {459, 680}};
constexpr Pt kXerxesPortalFires[] = {{86, 640}, {350, 662}};
// Buildings and portals: sizes, and the doors the game walks the player through.
constexpr int kBuildingW = 840, kBuildingH = 560;
constexpr double kExitDoorX = 380;
constexpr int kKnossosPortalW = 604, kKnossosPortalH = 760, kXerxesPortalW = 460, kXerxesPortalH = 720;
constexpr double kKnossosDoorX = 225, kXerxesDoorX = 108;

const Masonry kAshlar{kGypsum, kGypsumShade, kJoint, kInk, 3};

// A wall of gypsum ashlar (x0..x1, top..by) with a red band and a frieze of spirals under its top.
void palaceWall(cairo_t* cr, double x0, double x1, double top, double by, double rim) {
  wall(cr, x0, x1, by, by - top, {kGypsum, kGypsumShade, kJoint, kInk, rim}, 0);
  cairo_rectangle(cr, x0, top, x1 - x0, (by - top) * 0.1);
  fillStroke(cr, kOxRed, kInk, rim);
  spiralBand(cr, x0, top + (by - top) * 0.1, x1 - x0, (by - top) * 0.07, kBlue, kPlaster);
}

void props(const Sink& sink) {
  Rng rng(2020);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: dressed gypsum blocks, half sunk
    Canvas c(220, 170);
    cairo_t* cr = c.cr;
    const double w = 150 - 14 * k, h = 120 - 10 * k;
    cairo_save(cr);
    cairo_translate(cr, 110, 166);
    cairo_rotate(cr, (k % 2 ? -0.07 : 0.05));
    cairo_rectangle(cr, -w / 2, -h, w, h);
    fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kGypsum}, {1, kGypsumShade}}), kInk, 4);
    if (k == 0) horns(cr, 0, -h * 0.2, w * 0.6, kGypsum, kGypsumShade, 3);
    if (k == 1) doubleAxe(cr, {0, -h * 0.55}, h * 0.5, 2);  // a mason's mark cut in the block
    if (k == 2) spiralBand(cr, -w / 2 + 8, -h * 0.62, w - 16, h * 0.22, kGypsumShade, kLimeShade);
    cairo_restore(cr);
    ellipse(cr, 110, 166, 108, 12);
    setColor(cr, kEarth);
    cairo_fill(cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, a jar, a stone horn, a tablet, a capital
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 4) {
      pithos(cr, 85, 106, 100, 2.5);
    } else if (k == 5) {
      horns(cr, 85, 104, 120, kGypsum, kGypsumShade, 3);
    } else if (k == 6) {  // a fallen cushion capital
      ellipse(cr, 85, 74, 60, 26);
      fillGradientStroke(cr, linearGradient(0, 48, 0, 100, {{0, kCapitalLit}, {1, kCapital}}), kInk, 3);
      cairo_rectangle(cr, 30, 90, 110, 16);
      fillStroke(cr, kCapital, kInk, 3);
    } else if (k == 7) {  // a broken clay tablet on a stone
      rock(cr, rng, 85, 106, 70, 40, kLimeShade, kInk);
      Rng t(77);
      clayTablet(cr, 50, 34, 70, 44, t);
    } else {
      rock(cr, rng, 85, 106, 72 - 6 * k, 58 - 5 * k, mix(kLime, kEarthShade, k / 4.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: one of the palace's columns standing alone; 130 × 320.
    Canvas c(130, 320);
    const double top = minoanColumn(c.cr, 65, 318, 300, 56, 3);
    (void)top;
    sink.save(c, kNames.totem());
  }
  {  // Platform: a gypsum beam painted red with a band of running spirals; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kOxRedLit}, {0.4, kOxRed}, {1, kOxRedShade}}));
    spiralBand(cr, 0, 14, 256, 18, kBlue, kPlaster);
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a flooded court, lilies and reeds at its ends as the frescoes paint them.
  moor(sink, kNames.moor(), {kPoolTop, kPool, kPoolDeep, kPoolRipple, kPoolGlint, 20}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 26; ++k) {
      const double x = k < 13 ? r.range(60, 220) : r.range(650, 820);
      const double top = r.range(180, 290), bend = r.range(-16, 16);
      reedStalk(cr, x, wl, top, bend, mix(kReedDark, kReed, r.uniform()));
      if (k % 3 == 1) {  // a white lily
        const Pt f{x + bend, top + 4};
        for (int p = 0; p < 5; ++p) {
          const double a = -kPi / 2 + (p - 2) * 0.55;
          ellipse(cr, f.x + std::cos(a) * 9, f.y + std::sin(a) * 9, 4, 8);
          fillStroke(cr, kLily, kInk, 1.2);
        }
        cairo_arc(cr, f.x, f.y, 3, 0, 2 * kPi);
        setColor(cr, kLilyHeart);
        cairo_fill(cr);
      }
    }
  });
  {  // The slope: the broad steps of the palace's court; its top at (397, 160).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 397, topY = 160;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kGypsum}, {0.5, kLime}, {1, kLimeShade}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    for (double y = topY + 18; y < kSlopeH; y += 22) {  // the courses of the steps
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, kSlopeW, y);
      for (double x = (int(y) / 22 % 2) * 40; x < kSlopeW; x += 80) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 22);
      }
    }
    strokeColor(cr, kJoint, 2);
    slopeOutline(cr, topX, topY, -14, false);
    strokeColor(cr, kPaving, 14);
    spiralBand(cr, 220, 240, 380, 30, kBlue, kPlaster);
    cairo_restore(cr);
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // A tall cypress.
    Canvas c(220, 760);
    cypress(c.cr, 110, 756, 740, 150);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // An old olive tree.
    Canvas c(620, 680);
    oliveTree(c.cr, 290, 676, 540, 20);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // The island's date palm.
    Canvas c(520, 760);
    cretanPalm(c.cr, 250, 756, 560);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// A pair of lamps on brackets, their bowls' rims on the game's flame points.
void lamps(cairo_t* cr, const Pt (&at)[2]) {
  for (const Pt& p : at) wallLamp(cr, p.x, p.y, 3);
}

// Buildings, 840 × 560 with the floor at the bottom. The start: the palace's north entrance, a
// portico of red columns before a doorway into the dark; the exit: the great gate of the west court
// with a bull-leaping fresco either side of its door. Lamps burn on the game's flame points.
void buildings(const Sink& sink) {
  {
    Canvas c(kBuildingW, kBuildingH);
    cairo_t* cr = c.cr;
    cypress(cr, 790, 560, 380, 80);
    palaceWall(cr, 90, 760, 150, 530, 3);
    cairo_rectangle(cr, 370, 300, 150, 230);  // the doorway
    fillGradientStroke(cr, linearGradient(0, 300, 0, 530, {{0, kDoorDeep}, {1, kDoorDark}}), kInk, 4);
    // Low fresco panels under the lamps: bull-leapers left of the door, dolphins right of it.
    bullLeapPanel(cr, 140, 420, 140, 90, 2);
    cairo_rectangle(cr, 610, 440, 120, 80);
    fillStroke(cr, kBlueLit, kInk, 2);
    dolphin(cr, {650, 464}, 64, 1, 1.5);
    dolphin(cr, {690, 496}, 56, -1, 1.5);
    cairo_rectangle(cr, 40, 530, 760, 30);  // the stepped floor
    fillStroke(cr, kPaving, kInk, 3);
    for (double x : {110.0, 300.0, 590.0, 760.0}) minoanColumn(cr, x, 530, 350, 40, 3);
    cairo_rectangle(cr, 60, 160, 740, 26);  // the roof beam
    fillStroke(cr, kOxRed, kInk, 4);
    for (double x = 110; x < 790; x += 112) horns(cr, x, 160, 60, kGypsum, kGypsumShade, 3);
    lamps(cr, kStartFires);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(kBuildingW, kBuildingH);
    cairo_t* cr = c.cr;
    palaceWall(cr, 40, 800, 120, 540, 3);
    cairo_rectangle(cr, 30, 540, 780, 20);
    fillStroke(cr, kPaving, kInk, 3);
    bullLeapPanel(cr, 70, 440, 170, 96, 2);
    bullLeapPanel(cr, 530, 440, 170, 96, 2);
    cairo_rectangle(cr, kExitDoorX - 90, 270, 180, 270);  // the door
    fillGradientStroke(cr, linearGradient(0, 270, 0, 540, {{0, kDoorDeep}, {1, kDoorDark}}), kInk, 5);
    for (double x : {kExitDoorX - 110, kExitDoorX + 110}) minoanColumn(cr, x, 540, 300, 36, 3);
    cairo_rectangle(cr, kExitDoorX - 150, 232, 300, 20);
    fillStroke(cr, kCapital, kInk, 3);
    horns(cr, kExitDoorX, 120, 170, kGypsum, kGypsumShade, 4);
    doubleAxe(cr, {kExitDoorX, 190}, 70, 2.5);
    pithos(cr, 760, 540, 110, 3);
    lamps(cr, kExitFires);
    sink.save(c, kNames.caveExit());
  }
}

// The gate into the labyrinth: a doorway between red columns under horns of consecration, a wall
// with the bull-leaping fresco on its right, a double axe over the door, bronze braziers in front.
void knossosPortal(const Sink& sink) {
  Canvas c(kKnossosPortalW, kKnossosPortalH);
  cairo_t* cr = c.cr;
  const double floor = 740, by = kKnossosPortalH;
  palaceWall(cr, 60, 560, 200, floor, 3);
  cairo_rectangle(cr, 40, floor, 540, by - floor - 2);
  fillStroke(cr, kPaving, kInk, 3);
  // The doorway and the corridor turning away inside it.
  const double dl = kKnossosDoorX - 60, dr = kKnossosDoorX + 70;
  cairo_rectangle(cr, dl, 360, dr - dl, floor - 360);
  fillGradientStroke(cr, linearGradient(0, 360, 0, floor, {{0, kDoorDeep}, {1, kCorridorDeep}}), kInk, 4);
  polygon(cr, {{dl + 20, floor}, {dl + 40, 440}, {dr - 30, 440}, {dr - 10, floor}});
  setColor(cr, kCorridor);
  cairo_fill(cr);
  cairo_rectangle(cr, dl + 40, 440, dr - dl - 70, 120);
  setColor(cr, kDoorDeep);
  cairo_fill(cr);
  for (double x : {dl - 24, dr + 24}) minoanColumn(cr, x, floor, 420, 40, 3);
  cairo_rectangle(cr, dl - 60, 306, dr - dl + 120, 20);
  fillStroke(cr, kCapital, kInk, 3);
  doubleAxe(cr, {kKnossosDoorX + 5, 270}, 80, 2.5);
  bullLeapPanel(cr, 340, 380, 200, 150, 2.5);
  spiralBand(cr, 340, 560, 200, 28, kOchre, kOxRedShade);
  for (double x = 100; x < 560; x += 130) horns(cr, x, 200, 80, kGypsum, kGypsumShade, 3);
  for (const Pt& p : kKnossosPortalFires) brazier(cr, p.x, p.y, by - 2, 3);
  sink.save(c, "portal_knossos.png");
}

// Xerxes' tent on the march: a striped royal tent with its flap open on the left, the winged
// standard on its pole, fire altars before it where the game lights them.
void xerxesPortal(const Sink& sink) {
  Canvas c(kXerxesPortalW, kXerxesPortalH);
  cairo_t* cr = c.cr;
  const double by = kXerxesPortalH - 4, top = 250;
  const Rgba purple = hex(0x6A3A7A), purpleShade = hex(0x4A2658), gold = hex(0xE6B83E), goldDark = hex(0xA88024);
  limb(cr, {260, by}, {260, 60}, 12, kWood, 3, kInk);  // the pole and the standard
  cairo_arc(cr, 260, 80, 24, 0, 2 * kPi);
  fillStroke(cr, gold, kInk, 3);
  for (int side : {-1, 1}) {
    polygon(cr, {{260.0 + side * 20, 76}, {260.0 + side * 90, 60}, {260.0 + side * 84, 84}, {260.0 + side * 22, 94}});
    fillStroke(cr, gold, kInk, 3);
  }
  // The canopy and the walls in stripes.
  cairo_new_path(cr);
  cairo_move_to(cr, 20, top + 90);
  cairo_curve_to(cr, 120, top + 10, 200, top - 60, 260, top - 80);
  cairo_curve_to(cr, 320, top - 60, 400, top + 10, 440, top + 90);
  cairo_line_to(cr, 440, by);
  cairo_line_to(cr, 20, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, top - 80, 0, by, {{0, purple}, {1, purpleShade}}), kInk, 4);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, 20, top + 90, 420, by - top - 90);
  cairo_clip(cr);
  for (double x = 40; x < 440; x += 56) {
    cairo_rectangle(cr, x, top + 90, 24, by - top - 90);
    setColor(cr, hex(0xD8A030));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_move_to(cr, 20, top + 90);
  cairo_line_to(cr, 440, top + 90);
  strokeColor(cr, goldDark, 10);
  for (double x = 40; x < 440; x += 34) {  // the fringe of the canopy
    polygon(cr, {{x, top + 94}, {x + 17, top + 94}, {x + 8.5, top + 112}});
    fillStroke(cr, gold, kInk, 1.5);
  }
  // The open flap: the doorway on the left, the cloth tied back.
  const double dl = kXerxesDoorX - 10, dr = kXerxesDoorX + 100;
  cairo_new_path(cr);
  cairo_move_to(cr, dl, by);
  cairo_line_to(cr, dl, top + 190);
  cairo_curve_to(cr, dl + 20, top + 130, dr - 20, top + 130, dr, top + 190);
  cairo_line_to(cr, dr, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, top + 130, 0, by, {{0, kDoorDeep}, {1, kCorridorDeep}}), kInk, 4);
  polygon(cr, {{dr, top + 170}, {dr + 40, top + 260}, {dr + 10, by}, {dr, by}});
  fillStroke(cr, purple, kInk, 3);
  // Two stepped fire altars.
  for (const Pt& p : kXerxesPortalFires) {
    const double h = by - p.y;
    cairo_rectangle(cr, p.x - 26, p.y, 52, 14);
    fillStroke(cr, hex(0xCFC6B4), kInk, 3);
    cairo_rectangle(cr, p.x - 14, p.y + 14, 28, h - 28);
    fillStroke(cr, hex(0xA89E8C), kInk, 3);
    cairo_rectangle(cr, p.x - 24, by - 14, 48, 14);
    fillStroke(cr, hex(0xCFC6B4), kInk, 3);
  }
  sink.save(c, "portal_xerxes.png");
}

// Flags: a pole crowned by a double axe; a blue cloth with a dolphin for the finish, a red one
// with a spiral for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 60}, 12, kWood, 3, kInk);
    doubleAxe(cr, {40, 44}, 76, 2.5);
    cairo_move_to(cr, 46, 80);
    cairo_curve_to(cr, 120, 60, 200, 110, 280, 90);
    cairo_line_to(cr, 270, 250);
    cairo_curve_to(cr, 200, 270, 120, 220, 46, 250);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kBlue : kOxRed, kInk, 4);
    cairo_move_to(cr, 52, 238);
    cairo_curve_to(cr, 120, 210, 200, 258, 266, 240);
    strokeColor(cr, kOchre, 6);
    if (k == 1) {
      dolphin(cr, {160, 162}, 150, 1, 2.5);
    } else {
      cairo_new_path(cr);
      for (int i = 0; i <= 60; ++i) {
        const double a = i * 0.32, r = 50 * (1 - i / 66.0);
        const double x = 160 + std::cos(a) * r, y = 165 + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      strokeColor(cr, kPlaster, 7);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The scroll: a clay tablet with signs, as the palace's store-rooms kept their lists.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(20);
  clayTablet(c.cr, 14, 20, 84, 86, r);
  sink.save(c, kNames.scroll());
}

// Far: dusk over Crete; Mount Juktas and the hills, the sea in a strip, the palace's terraces with
// their light-wells lit from inside.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, hex(0x2E4A86)}, {0.55, hex(0xB07A8A)}, {1, hex(0xF0B878)}}));
  glow(cr, c.w, c.h, 40, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1100, 330, 60, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1100, 330, 44, 0, 2 * kPi);
  setColor(cr, hex(0xFFD89A));
  cairo_fill(cr);
  ridge(cr, 400, {{1, 20, 0.3}, {4, 10, 1.4}, {9, 5, 0.6}}, kBackdropH);  // the sea
  fillGradient(cr, linearGradient(0, 390, 0, 470, {{0, kSeaFar}, {1, kSea}}));
  // Mount Juktas: the long ridge with a peak like a face lying down, and hills either side.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, kBackdropH);
  for (int x = 0; x <= kBackdropW; x += 8) {
    const double peak = 150 * std::exp(-std::pow((x - 480) / 190.0, 2)) + 60 * std::exp(-std::pow((x - 700) / 140.0, 2));
    cairo_line_to(cr, x, 430 - peak + wave(x, {{3, 12, 0.4}, {11, 4, 1.2}}));
  }
  cairo_line_to(cr, kBackdropW, kBackdropH);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 270, 0, 520, {{0, kHillFar}, {1, kHillMid}}));
  ridge(cr, 470, {{2, 16, 2.1}, {5, 8, 0.6}, {13, 3, 1.4}}, kBackdropH);
  setColor(cr, kHillNear);
  cairo_fill(cr);
  // The palace's terraces on the hill: flat roofs in tiers, small lit windows.
  Rng r(11);
  wrapped(kBackdropW, [&](double o) {
    for (int k = 0; k < 9; ++k) {
      const double x = 60 + k * 160 + o, w = 120 + (k % 3) * 30, h = 40 + (k % 4) * 18;
      cairo_rectangle(cr, x, 470 - h, w, h + 40);
      setColor(cr, mix(kLime, kHillMid, 0.35));
      cairo_fill(cr);
      cairo_rectangle(cr, x, 470 - h, w, 5);
      setColor(cr, mix(kOxRed, kHillMid, 0.3));
      cairo_fill(cr);
      for (double wx = x + 12; wx < x + w - 10; wx += 26) {
        cairo_rectangle(cr, wx, 470 - h + 14, 8, 12);
        setColor(cr, hex(0xFFC060, 0.9));
        cairo_fill(cr);
      }
    }
  });
  ridge(cr, 520, {{3, 6, 0.9}, {8, 3, 0.2}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 500, 0, kBackdropH, {{0, kHillMid}, {1, kEarthShade}}));
  sink.save(c, kNames.bgFar());
}

// Middle: a corridor of the palace open to the sky, a light-well: a gypsum wall with its spiral
// frieze, frescoes of dolphins and bull-leapers between red columns, horns on the roof, great jars
// along the wall and four braziers whose bowls hold the game's flames.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double top = 250, floor = 596;
  auto nearTorch = [](double x) {
    for (const Pt& p : kMidTorches)
      if (std::abs(x - p.x) < 60) return true;
    return false;
  };
  palaceWall(cr, -10, kBackdropW + 10, top, floor, 2);
  for (double x = 0; x < kBackdropW; x += 64) {  // the roof's line of horns
    horns(cr, x + 32, top, 34, kGypsum, kGypsumShade, 1.5);
  }
  // Fresco panels and doorways into the dark between the columns; columns every 192 px.
  for (int k = 0; k < 8; ++k) {
    const double x = 96 + k * 192.0;
    if (k % 3 == 1) {
      cairo_rectangle(cr, x - 40, 400, 80, floor - 400);
      fillGradientStroke(cr, linearGradient(0, 400, 0, floor, {{0, kDoorDeep}, {1, kCorridorDeep}}), kInk, 2);
    } else if (k % 3 == 0) {
      bullLeapPanel(cr, x - 70, 330, 140, 96, 1.5);
    } else {
      cairo_rectangle(cr, x - 70, 330, 140, 96);
      fillStroke(cr, kBlueLit, kInk, 1.5);
      dolphin(cr, {x - 20, 360}, 70, 1, 1.2);
      dolphin(cr, {x + 24, 396}, 60, -1, 1.2);
    }
  }
  for (int k = 0; k <= 8; ++k) minoanColumn(cr, k * 192.0, floor, 300, 26, 1.5);  // the last one wraps
  cairo_rectangle(cr, -10, top + 40, kBackdropW + 20, 14);  // the beam the columns carry
  fillStroke(cr, kCapital, kInk, 1.5);
  // Jars along the wall, clear of the braziers.
  for (double x = 40; x < kBackdropW; x += 150)
    if (!nearTorch(x) && std::fmod(x, 192.0) > 30 && std::fmod(x, 192.0) < 162) pithos(cr, x, floor, 70, 1.5);
  // The court's floor and the braziers.
  cairo_rectangle(cr, 0, floor, kBackdropW, 44);
  fillGradient(cr, linearGradient(0, floor, 0, floor + 44, {{0, kPaving}, {1, kPavingShade}}));
  for (double x = 0; x < kBackdropW; x += 96) {
    cairo_move_to(cr, x, floor);
    cairo_line_to(cr, x + 20, floor + 44);
  }
  strokeColor(cr, kJoint, 2);
  for (const Pt& p : kMidTorches) brazier(cr, p.x, p.y, floor + 16, 1.8);
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: a paved floor of gypsum slabs over rubble and earth. Row 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // layers of rubble under the floor
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 7, 0.5 * k}, {9, 2, 1.0}}));
    strokeColor(cr, mix(kEarthDeep, kEarthShade, 0.4), 3);
  }
  Rng r(20);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 50, kBackdropH - 20), w = r.range(10, 26);
    const Rgba col = mix(kPebble, kEarthDeep, r.uniform());
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.5);
      setColor(cr, col);
      cairo_fill(cr);
    });
  }
  // The slabs of the floor: a band of gypsum with red joints, as the palace's courts were paved.
  cairo_rectangle(cr, 0, gl - 4, kBackdropW, 30);
  fillGradient(cr, linearGradient(0, gl - 4, 0, gl + 26, {{0, kPaving}, {1, kPavingShade}}));
  for (int k = 0; k < 24; ++k) {
    const double x = k * 64.0 + (k % 2) * 10;
    cairo_move_to(cr, x, gl - 4);
    cairo_line_to(cr, x + 6, gl + 26);
  }
  strokeColor(cr, mix(kOxRed, kPavingShade, 0.4), 2.5);
  cairo_move_to(cr, 0, gl + 26);
  cairo_line_to(cr, kBackdropW, gl + 26);
  strokeColor(cr, kEarthDeep, 3);
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  props(sink);
  trees(sink);
  buildings(sink);
  knossosPortal(sink);
  xerxesPortal(sink);
  flags(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kPebble, kEarthDeep, kLime, kPaving, kDryGrass, kInk, 2001, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"knossos", {}, drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::knossos
