// The Phoenicia theme: the coast of Tyre and Sidon under the snowy range of Lebanon, its cedar
// forests, harbours and ships, the purple dye vats; and the hills, olive groves and walled towns
// of Palestine inland. Bearded men in tunics with a purple hem and conical caps, bronze swords,
// spears and bows; the wild boar of the mountains. The hero is Egypt's ("player_egypt"), who finds
// his sword here.
#include <algorithm>
#include <cmath>

#include "tools/art/beasts/boar.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/phoenicia/phoenicia_motifs.h"
#include "tools/art/themes/phoenicia/phoenicia_palette.h"

namespace orvanta::art::phoenicia {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"phoenicia"};

// Men 210 high at 0.72 like Egypt's, so the two peoples stand eye to eye.
const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {"soldier_phoenicia", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_phoenicia", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_phoenicia", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_phoenicia", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_phoenicia", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_phoenicia", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_phoenicia", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"boar_phoenicia", "main", kNames.enemy("boar"), {8, 240, 140}, "frames", ""},
  };
}

const Tunic kSoldierTunic{.cap = Cap::helmet, .cloth = kMadder, .clothShade = kMadderShade, .trim = kPurple,
                          .belt = kLeatherDark, .capColor = kBronze, .beard = kBeard, .quiver = false,
                          .skin = kSkin, .skinBack = kSkinBack};
const Tunic kSpearTunic{.cap = Cap::felt, .cloth = kWool, .clothShade = kWoolShade, .trim = kPurple,
                        .belt = kLeather, .capColor = kFelt, .beard = kBeardBrown, .quiver = false,
                        .skin = kSkin, .skinBack = kSkinBack};
const Tunic kArcherTunic{.cap = Cap::felt, .cloth = kOchre, .clothShade = mix(kOchre, kInk, 0.25), .trim = kPurple,
                         .belt = kLeatherDark, .capColor = kCapRed, .beard = kBeard, .quiver = true,
                         .skin = kSkinBack, .skinBack = mix(kSkinBack, kInk, 0.2)};
const StraightSwordColors kSword{kLeatherDark, kBronze, kBronzeLit};
const SpearColors kBronzeSpear{kShaft, kBronze, kPurple};

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = tunicCostume(kSoldierTunic, straightSword(kSword));
  t.drawSheet(sink, "soldier_phoenicia", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 100, 240 - 3, u * 1.05, soldier, poses::march(i, 10)); });
  const Costume spearman = tunicCostume(kSpearTunic, spear(kBronzeSpear));
  t.drawSheet(sink, "spearman_phoenicia", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 85, 210 - 3, u * 0.97, spearman, poses::spearRest(i, 6)); });
  t.drawSheet(sink, "spearman_phoenicia", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u * 0.97, spearman, poses::spearThrow(i)); });
  t.drawSheet(sink, "spearman_phoenicia", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 34, 7, 10, 1.5, kBronze, kInk);
    limb(cr, {246, 9}, {256, 9}, 8, kPurple, 1, kInk);
  });
  const BowColors bowColors{kBowWood, kString};
  t.drawSheet(sink, "archer_phoenicia", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u * 0.97, tunicCostume(kArcherTunic, bow(bowColors, 0)), p);
  });
  t.drawSheet(sink, "archer_phoenicia", "shoot", [&](cairo_t* cr, int i) {
    const double t = i / 12.0, pull = t < 0.7 ? t / 0.7 : 1 - (t - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u * 0.97, tunicCostume(kArcherTunic, bow(bowColors, pull)), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_phoenicia", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 14, 4, 3, 1, kBronze, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kPurple, 0.6, kInk);
  });
  const BoarLook boar{kBoar, kBoarBack, kBoarMane, kBoarSnout, kTusk, kBoarEye, kInk};
  t.drawSheet(sink, "boar_phoenicia", "main", [&](cairo_t* cr, int i) { boarFrame(cr, i, 8, boar); });
}

const Sheet kParchment{hex(0xF3EAD2), hex(0xE2D4B4), kCedarLit, hex(0xC8B48C, 0.3), kInk};
const Masonry kAshlarStone{kLimeLit, kLimeShade, kJoint, kInk, 3};
const Masonry kTowerStone{kAshlar, kAshlarShade, kJoint, kInk, 4};

void props(const Sink& sink) {
  Rng rng(1300);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: limestone boulders, one a dressed block
    Canvas c(220, 170);
    if (k == 2) {
      cairo_save(c.cr);
      cairo_translate(c.cr, 110, 166);
      cairo_rotate(c.cr, -0.07);
      cairo_rectangle(c.cr, -68, -104, 136, 104);
      fillGradientStroke(c.cr, linearGradient(-68, 0, 68, 0, {{0, kLimeLit}, {1, kLimeShade}}), kInk, 4);
      cairo_rectangle(c.cr, -56, -92, 112, 80);  // the drafted margin of an ashlar
      strokeColor(c.cr, kJoint, 3);
      cairo_restore(c.cr);
    } else {
      rock(c.cr, rng, 110, 166, 96 - 10 * k, 120 - 14 * k, mix(kLime, kLimeShade, k / 4.0), kInk);
    }
    ellipse(c.cr, 110, 166, 106, 10);
    setColor(c.cr, kEarth);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones and the things of the coast
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 2) {
      amphora(cr, 60, 106, 96, hex(0xB8683E));
      amphora(cr, 112, 106, 82, hex(0xC88050));
    } else if (k == 3) {
      dyeVat(cr, 80, 106, 120);
      murex(cr, {150, 98}, 30, -0.4);
    } else if (k == 4) {  // a heap of murex shells
      for (int m = 0; m < 5; ++m) murex(cr, {42.0 + m * 22, 96.0 - (m % 2) * 18}, 56, -0.3 + 0.2 * (m % 3));
    } else if (k == 5) {  // cedar logs
      for (int m = 0; m < 3; ++m) {
        const double y = 92 - m * 24, x0 = 18 + m * 12, x1 = 150 - m * 8;
        limb(cr, {x0, y}, {x1, y}, 24, kCedar, 3, kInk);
        ellipse(cr, x1, y, 8, 12);
        fillStroke(cr, kCedarLit, kInk, 2.5);
        cairo_arc(cr, x1, y, 4, 0, 2 * kPi);
        strokeColor(cr, kCedarDark, 1.5);
      }
    } else if (k == 6) {  // a stone anchor: a pierced block
      polygon(cr, {{55, 106}, {115, 106}, {104, 30}, {66, 30}});
      fillGradientStroke(cr, linearGradient(55, 0, 115, 0, {{0, kLime}, {1, kLimeShade}}), kInk, 3);
      cairo_arc(cr, 85, 46, 8, 0, 2 * kPi);
      fillStroke(cr, kDoorDark, kInk, 2);
      limb(cr, {85, 38}, {140, 14}, 5, kRope, 1.5, kInk);
    } else {
      rock(cr, rng, 85, 106, 72 - 4 * k, 58 - 3 * k, mix(kLime, kEarthShade, k / 10.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a stele with the disc and crescent and lines of letters; 130 × 320.
    Canvas c(130, 320);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 14, 316);
    cairo_line_to(cr, 18, 60);
    cairo_curve_to(cr, 20, 10, 110, 10, 112, 60);
    cairo_line_to(cr, 116, 316);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(14, 0, 116, 0, {{0, kLimeLit}, {0.6, kLime}, {1, kLimeShade}}), kInk, 4);
    discAndCrescent(cr, {65, 62}, 56, kGold);
    Rng r(13);
    for (double y = 110; y < 290; y += 34) letters(cr, 26, y, 78, 24, r, kPurpleDeep);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a raft of cedar planks bound with rope; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    for (int k = 0; k < 8; ++k) {
      cairo_rectangle(cr, k * 32, 8, 32, 32);
      fillGradientStroke(cr, linearGradient(0, 8, 0, 40, {{0, kCedarLit}, {0.5, kCedar}, {1, kCedarDark}}), kInk, 2);
      cairo_move_to(cr, k * 32 + 8, 14 + (k % 3) * 6);
      cairo_line_to(cr, k * 32 + 24, 16 + (k % 3) * 6);
      strokeColor(cr, kCedarDark, 1.5);
    }
    for (double x : {40.0, 128.0, 216.0}) {
      cairo_rectangle(cr, x - 5, 6, 10, 36);
      fillStroke(cr, kRope, kInk, 2);
    }
    cairo_rectangle(cr, 0, 8, 256, 32);
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a sea inlet among rocks, 1141 × 240, the water line at 76 and the floor at 200;
  // the water spans 163 to 1018, with rushes and rocks at its ends and shells on its floor.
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
    fillGradient(cr, linearGradient(0, wl, 0, 210, {{0, kSeaTop}, {0.45, kSea}, {1, kSeaDeep}}));
    Rng r(37);
    for (int k = 0; k < 8; ++k) murex(cr, {r.range(300, 880), r.range(178, 192)}, 38, r.range(-0.5, 0.5));
    for (int k = 0; k < 12; ++k) {  // weed swaying on the floor
      const double x = r.range(260, 900);
      cairo_move_to(cr, x, 202);
      cairo_curve_to(cr, x - 8, 180, x + 8, 160, x + r.range(-6, 6), r.range(130, 160));
      strokeColor(cr, kWeed, 3);
    }
    for (int k = 0; k < 28; ++k) {
      const double x = r.range(240, 930), y = r.range(wl + 6, wl + 70);
      ellipse(cr, x, y, r.range(10, 26), r.range(2, 3.5));
      setColor(cr, k % 3 ? kSeaRipple : kSeaGlint);
      cairo_fill(cr);
    }
    for (int k = 0; k < 5; ++k) {  // foam along the surface
      ellipse(cr, r.range(280, 880), wl + 2, r.range(20, 40), 3);
      setColor(cr, kFoam);
      cairo_fill(cr);
    }
    for (int side = 0; side < 2; ++side) {
      for (int k = 0; k < 3; ++k) {
        const double x = side ? r.range(960, 1060) : r.range(100, 200);
        rock(cr, r, x, wl + 34, r.range(30, 48), r.range(28, 46), mix(kLime, kLimeShade, r.uniform()), kInk);
      }
      for (int k = 0; k < 12; ++k) {
        const double x = side ? r.range(940, 1070) : r.range(110, 240);
        reedStalk(cr, x, wl + 20, r.range(0, 30), r.range(-24, 24), mix(kRushDark, kRush, r.uniform()));
      }
    }
    sink.save(c, kNames.moor());
  }
  {  // The slope: a hill of red earth with limestone breaking through, its top at (397, 156).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 397, topY = 156;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kEarthLit}, {0.45, kEarth}, {1, kEarthShade}}), kInk,
                       4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    slopeOutline(cr, topX, topY, -6, false);  // the grass over the top
    strokeColor(cr, kGrass, 16);
    Rng r(14);
    for (int k = 0; k < 6; ++k) {  // terraces of old field walls
      const double y = kSlopeH - 40 - k * 26;
      cairo_move_to(cr, 150 + k * 36, y);
      cairo_curve_to(cr, 300, y - 14, 500, y - 14, 660 - k * 36, y);
      strokeColor(cr, mix(kEarthShade, kLimeShade, 0.5), 3);
    }
    cairo_restore(cr);
    for (int k = 0; k < 7; ++k) {
      const double x = 150 + k * 84 + r.range(-20, 20), y = kSlopeH - r.range(8, 50);
      rock(cr, r, x, y, r.range(14, 30), r.range(8, 18), kLime, kInk);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // A cedar of Lebanon.
    Canvas c(520, 760);
    Rng r(21);
    cedar(c.cr, r, 260, 756, 660, 240);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // An olive tree.
    Canvas c(560, 600);
    Rng r(22);
    oliveTree(c.cr, r, 280, 596, 520);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // Two cypresses.
    Canvas c(260, 740);
    cypress(c.cr, 100, 736, 560, 90);
    cypress(c.cr, 170, 736, 690, 110);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a stone house with a
// flat cedar roof and jars at the door, the exit a city gate between two towers.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    Rng r(30);
    cedar(cr, r, 560, 460, 400, 90);
    wall(cr, 110, 490, 460, 230, kAshlarStone, 0);
    for (double x = 120; x < 490; x += 34) {  // beam ends under the roof
      cairo_rectangle(cr, x, 222, 16, 14);
      fillStroke(cr, kCedarDark, kInk, 2);
    }
    cairo_rectangle(cr, 96, 204, 408, 20);
    fillStroke(cr, kCedar, kInk, 3);
    cairo_move_to(cr, 150, 236);  // a purple awning over the door
    cairo_line_to(cr, 380, 236);
    cairo_line_to(cr, 396, 280);
    cairo_line_to(cr, 134, 280);
    cairo_close_path(cr);
    fillStroke(cr, kPurple, kInk, 3);
    for (double x = 150; x < 390; x += 24) {
      cairo_move_to(cr, x, 280);
      cairo_line_to(cr, x + 12, 288);
      cairo_line_to(cr, x + 24, 280);
    }
    fillStroke(cr, kPurpleLit, kInk, 2);
    cairo_rectangle(cr, 230, 310, 90, 150);
    fillStroke(cr, kDoorDark, kInk, 4);
    cairo_rectangle(cr, 400, 300, 50, 40);
    fillStroke(cr, kDoorDark, kInk, 3);
    amphora(cr, 160, 460, 110, hex(0xB8683E));
    amphora(cr, 200, 460, 96, hex(0xC88050));
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    wall(cr, 170, 470, 460, 300, kTowerStone, 0);
    for (double x : {40.0, 470.0}) wall(cr, x, x + 130, 460, 400, kTowerStone, 26);
    cairo_move_to(cr, 240, 460);  // the gateway: a tall opening under a lintel
    cairo_line_to(cr, 240, 250);
    cairo_line_to(cr, 400, 250);
    cairo_line_to(cr, 400, 460);
    cairo_close_path(cr);
    fillStroke(cr, kDoorDark, kInk, 4);
    cairo_rectangle(cr, 224, 234, 192, 22);
    fillStroke(cr, kCedar, kInk, 3);
    cairo_rectangle(cr, 170, 140, 300, 20);  // the parapet between the towers
    fillStroke(cr, kAshlarShade, kInk, 3);
    for (double x = 176; x < 466; x += 30) {
      cairo_rectangle(cr, x, 120, 18, 22);
      fillStroke(cr, kAshlar, kInk, 2.5);
    }
    discAndCrescent(cr, {320, 195}, 56, kGold);
    for (double x : {105.0, 535.0}) {  // narrow windows
      cairo_rectangle(cr, x - 8, 170, 16, 40);
      fillStroke(cr, kDoorDark, kInk, 2.5);
    }
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a cedar pole with a pennant; purple with the disc and crescent for the finish, light
// wool with the first letters of the alphabet for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 30}, 12, kCedar, 3, kInk);
    cairo_arc(cr, 40, 22, 11, 0, 2 * kPi);
    fillStroke(cr, kGold, kInk, 3);
    cairo_move_to(cr, 46, 60);
    cairo_curve_to(cr, 120, 40, 200, 90, 280, 70);
    cairo_line_to(cr, 270, 230);
    cairo_curve_to(cr, 200, 250, 120, 200, 46, 230);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kPurple : kWool, kInk, 4);
    cairo_rectangle(cr, 46, 62, 8, 166);
    setColor(cr, k == 1 ? kGold : kPurple);
    cairo_fill(cr);
    if (k == 1) {
      discAndCrescent(cr, {165, 148}, 110, kGold);
    } else {
      Rng r(4);
      letters(cr, 84, 118, 170, 56, r, kPurpleDeep);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a sheet on a cedar frame with a purple band, drawn at half its 1672 × 941 box.
// Its writing area (470, 195, 527, 550 of the box) stays plain light parchment; a ship sails on
// the right of it and a murex shell lies on the left.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 30, 20, 776, 431, 16);
  fillGradientStroke(cr, linearGradient(0, 20, 0, 451, {{0, kCedarLit}, {1, kCedarDark}}), kInk, 5);
  roundedRect(cr, 46, 34, 744, 403, 10);
  strokeColor(cr, kPurple, 8);
  Rng r(43);
  parchment(cr, 70, 52, 696, 367, kParchment, r);
  letters(cr, 110, 64, 616, 30, r, kPurpleDeep);
  letters(cr, 110, 380, 616, 26, r, kPurpleDeep);
  murex(cr, {150, 235}, 110, -0.5);
  ship(cr, 640, 300, 190, 1, kSail, kPurple);
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, 540 + k * 20, 308 + k * 8);
    cairo_curve_to(cr, 590, 300 + k * 8, 690, 316 + k * 8, 740 - k * 10, 306 + k * 8);
    strokeColor(cr, kSeaBlue, 3);
  }
  sink.save(c, kNames.exam());
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(8);
  parchment(c.cr, 28, 14, 56, 96, kParchment, r);
  letters(c.cr, 32, 36, 48, 14, r, kPurpleDeep);
  letters(c.cr, 32, 54, 48, 14, r, kPurpleDeep);
  limb(c.cr, {22, 82}, {90, 82}, 5, kPurple, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: a clear sky and the range of Lebanon, snow on its peaks, cedar forests below.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.62, {{0, kSkyTop}, {0.65, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 360, 170, 64, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 360, 170, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  const Wave peaks{{2, 46, 0.4}, {5, 26, 1.7}, {9, 10, 0.3}};
  ridge(cr, 340, peaks, kBackdropH);
  fillGradient(cr, linearGradient(0, 260, 0, 480, {{0, kFarMount}, {1, kFarMountShade}}));
  cairo_save(cr);  // snow above a ragged line
  ridge(cr, 340, peaks, kBackdropH);
  cairo_clip(cr);
  ridge(cr, 330, {{2, 30, 0.4}, {7, 8, 2.2}, {13, 5, 0.9}}, 0);
  setColor(cr, kSnow);
  cairo_fill(cr);
  cairo_restore(cr);
  const Wave forest{{3, 14, 1.1}, {7, 6, 0.2}};
  ridge(cr, 430, forest, kBackdropH);
  setColor(cr, kForestFar);
  cairo_fill(cr);
  Rng r(5);
  for (int k = 0; k < 70; ++k) {  // the cedars on the forest's edge
    const double x = r.range(0, kBackdropW), h = r.range(16, 30);
    const double y = 434 + wave(x, forest);
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o - h * 0.7, y);
      cairo_line_to(cr, x + o, y - h);
      cairo_line_to(cr, x + o + h * 0.7, y);
      cairo_close_path(cr);
      setColor(cr, kForest);
      cairo_fill(cr);
    });
  }
  ridge(cr, 470, {{4, 8, 0.5}, {11, 3, 1.3}}, kBackdropH);
  setColor(cr, kForest);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: green hills across a bay, the island city of Tyre on the sea with ships sailing by, the
// near shore with olive bushes; below the ground line a dark gulf (seen in pits). A harbour
// beacon's cup stands at (1496, 461), where the game lights its torch.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 452, {{2, 10, 0.8}, {5, 5, 0.1}}, kBackdropH);
  setColor(cr, kHills);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 478, kBackdropW, 70);  // the sea
  fillGradient(cr, linearGradient(0, 478, 0, 548, {{0, kSeaTop}, {1, kSea}}));
  Rng r(2);
  for (int k = 0; k < 50; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(482, 544);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 16, 1.8);
      setColor(cr, kSeaGlint);
      cairo_fill(cr);
    });
  }
  // Tyre on its island: a wall on the water, towers, houses and a temple behind.
  const Masonry city{kCityLit, kCityShade, kJoint, kInk, 2};
  for (int k = 0; k < 7; ++k) {
    const double x = 540 + k * 40, h = 30 + (k * 37 % 5) * 6;
    cairo_rectangle(cr, x, 492 - h, 34, h);
    fillStroke(cr, k % 2 ? kCityLit : kCityShade, kInk, 2);
    cairo_rectangle(cr, x + 12, 480 - h + 16, 8, 8);
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  temple(cr, 690, 458, 90, 44, 4, city, kCityShade, false);
  wall(cr, 520, 840, 514, 30, city, 10);
  for (double x : {520.0, 680.0, 820.0}) wall(cr, x - 4, x + 24, 514, 50, city, 7);
  ship(cr, 300, 522, 110, 1, kSail, kPurple);
  ship(cr, 1040, 512, 80, -1, kSail, kMadder);
  ship(cr, 1260, 530, 130, 1, kSail, kPurple);
  ridge(cr, 552, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // the near shore
  setColor(cr, kShore);
  cairo_fill(cr);
  for (int k = 0; k < 18; ++k) {  // olive bushes along the shore
    const double x = r.range(0, kBackdropW), s = r.range(12, 22);
    if (std::abs(x - 1496) < 50) continue;
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 17 + 3);
      limb(cr, {x + o, 560}, {x + o, 560 - s}, 3, kOliveBark, 1, kInk);
      leafBlobs(cr, t, {{x + o - s * 0.5, 556 - s, s * 0.6}, {x + o + s * 0.4, 554 - s, s * 0.65}, {x + o, 548 - s, s * 0.6}},
                0.7, kOlive, kOliveLit, kInk, 1.5);
    });
  }
  // The harbour beacon: a stone pillar with a bronze cup on top.
  wall(cr, 1484, 1508, 576, 104, city, 0);
  cairo_move_to(cr, 1478, 462);
  cairo_line_to(cr, 1514, 462);
  cairo_line_to(cr, 1506, 474);
  cairo_line_to(cr, 1486, 474);
  cairo_close_path(cr);
  fillStroke(cr, kTorchCup, kInk, 2);
  ridge(cr, 574, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the coastal hills
  fillGradient(cr, linearGradient(0, 560, 0, 660, {{0, kHills}, {1, kEarth}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Palestine's own layers for its level, inland from the coast: a warm sky over bare hills far
// off; in the middle, terraced hills with olive groves and flocks, and Jerusalem on its hill behind
// walls and towers, the temple above the roofs. Torches burn on the gate's two towers at
// (702, 418) and (846, 418), where the level lights its own.
void farLayerPalestine(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.62, {{0, kSkyTop}, {0.6, kSkyMid}, {1, hex(0xF2E6C8)}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1120, 160, 64, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1120, 160, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  ridge(cr, 400, {{2, 30, 1.9}, {5, 14, 0.6}, {11, 5, 2.4}}, kBackdropH);
  setColor(cr, hex(0xB8A88C));
  cairo_fill(cr);
  ridge(cr, 440, {{3, 18, 0.3}, {7, 8, 1.5}}, kBackdropH);
  setColor(cr, hex(0xA09068));
  cairo_fill(cr);
  ridge(cr, 474, {{4, 10, 2.2}, {9, 4, 0.7}}, kBackdropH);
  setColor(cr, kHills);
  cairo_fill(cr);
  sink.save(c, "bg_far_palestine.png");
}

void middleLayerPalestine(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const Wave hills{{2, 14, 0.8}, {5, 6, 0.1}};
  ridge(cr, 500, hills, kBackdropH);
  fillGradient(cr, linearGradient(0, 470, 0, 580, {{0, hex(0x9AA06A)}, {1, hex(0xB09A6A)}}));
  // Jerusalem on its hill.
  cairo_move_to(cr, 520, 520);
  cairo_curve_to(cr, 600, 430, 940, 430, 1040, 520);
  cairo_close_path(cr);
  fillStroke(cr, hex(0xB4A070), kInk, 2);
  const Masonry city{kCityLit, kCityShade, kJoint, kInk, 2};
  for (int k = 0; k < 8; ++k) {  // flat-roofed houses behind the wall
    const double x = 610 + k * 42, h = 26 + (k * 29 % 4) * 7;
    cairo_rectangle(cr, x, 462 - h, 36, h);
    fillStroke(cr, k % 2 ? kCityLit : kCityShade, kInk, 2);
    cairo_rectangle(cr, x + 14, 462 - h + 8, 7, 8);
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  {  // The temple: a tall house of stone with two bronze pillars before its porch.
    cairo_rectangle(cr, 820, 372, 90, 70);
    fillGradientStroke(cr, linearGradient(820, 0, 910, 0, {{0, kCityLit}, {1, kCityShade}}), kInk, 2);
    cairo_rectangle(cr, 800, 400, 36, 42);
    fillStroke(cr, kCityLit, kInk, 2);
    for (double x : {804.0, 828.0}) limb(cr, {x, 442}, {x, 404}, 5, kBronze, 1, kInk);
    cairo_rectangle(cr, 812, 420, 12, 22);
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  wall(cr, 590, 970, 486, 34, city, 10);
  for (double x : {590.0, 690.0, 834.0, 944.0}) wall(cr, x - 6, x + 30, 486, 60, city, 8);
  cairo_rectangle(cr, 756, 456, 48, 30);  // the gate
  fillStroke(cr, kDoorDark, kInk, 2);
  for (double x : {702.0, 846.0}) {  // torch cups on the gate's towers
    cairo_move_to(cr, x - 8, 418);
    cairo_line_to(cr, x + 8, 418);
    cairo_line_to(cr, x + 4, 426);
    cairo_line_to(cr, x - 4, 426);
    cairo_close_path(cr);
    fillStroke(cr, kTorchCup, kInk, 1.5);
  }
  // Terraces and olive groves on the hills, a flock grazing.
  Rng r(14);
  for (int k = 0; k < 5; ++k) {
    const double y = 520 + k * 11;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{3, 4, 0.4 * k}, {7, 2, 1.1}}));
    strokeColor(cr, hex(0x8E8058, 0.6), 2);
  }
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(516, 566), s = r.range(9, 15);
    if (x > 560 && x < 1000 && y < 530) continue;
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 13 + 5);
      limb(cr, {x + o, y}, {x + o, y - s}, 2.5, kOliveBark, 1, kInk);
      leafBlobs(cr, t, {{x + o - s * 0.5, y - s, s * 0.55}, {x + o + s * 0.45, y - s * 1.05, s * 0.6}, {x + o, y - s * 1.4, s * 0.55}},
                0.7, kOlive, kOliveLit, kInk, 1.2);
    });
  }
  for (int k = 0; k < 9; ++k) {  // sheep
    const double x = 160 + k * 26 + r.range(-8, 8), y = 560 + r.range(-5, 5);
    ellipse(cr, x, y, 10, 6);
    fillStroke(cr, kWool, kInk, 1.2);
    ellipse(cr, x + 9, y - 2, 3.5, 3);
    fillStroke(cr, kInk, kInk, 1);
  }
  ridge(cr, 574, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // the near hills
  fillGradient(cr, linearGradient(0, 560, 0, 660, {{0, kHills}, {1, kEarth}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, "bg_mid_palestine.png");
}

// Near: red earth over limestone. Row 262.5 (350 of 1024) is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // limestone beds
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{3.0 + k, 6, 0.7 * k}, {11, 2, 1.0}}));
    strokeColor(cr, mix(kLimeShade, kEarthShade, 0.5), 4);
  }
  Rng r(3);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 26);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w * 0.6, w * 0.35);
      setColor(cr, mix(kLime, kEarthShade, r.uniform() * 0.7));
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 20);  // the grass on top
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 18 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2.5, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kGrass);
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), k % 3 ? kGrass : kGrassDry);
    });
  }
  sink.save(c, kNames.bgNear());
}

// The oleander: three leafy branches with pink flower heads and a low clump at the root; its
// parts hang where the game's rig holds them.
void oleanderPart(cairo_t* cr, int k, int, Pt root, Pt tip) {
  const double len = std::hypot(tip.x - root.x, tip.y - root.y);
  const Pt d{(tip.x - root.x) / len, (tip.y - root.y) / len}, n{-d.y, d.x};
  if (k == 3) {  // the clump: short leaves fanning out of the root
    for (int l = -5; l <= 5; ++l) {
      const double a = l * 0.22;
      const Pt e{root.x + (d.x * std::cos(a) - n.x * std::sin(a)) * len * 0.9,
                 root.y + (d.y * std::cos(a) - n.y * std::sin(a)) * len * 0.9};
      taperedLimb(cr, root, e, 9, 2, mix(kOleanderLeaf, kOleanderLeafLit, (l + 5) / 10.0), 1.5, kInk);
    }
    return;
  }
  auto at = [&](double t) {
    const double bow = std::sin(t * kPi) * len * 0.06;
    return Pt{root.x + d.x * len * t + n.x * bow, root.y + d.y * len * t + n.y * bow};
  };
  cairo_move_to(cr, root.x, root.y);
  for (int i = 1; i <= 20; ++i) {
    const Pt q = at(i / 20.0 * 0.92);
    cairo_line_to(cr, q.x, q.y);
  }
  strokeColor(cr, kInk, 7);
  cairo_move_to(cr, root.x, root.y);
  for (int i = 1; i <= 20; ++i) {
    const Pt q = at(i / 20.0 * 0.92);
    cairo_line_to(cr, q.x, q.y);
  }
  strokeColor(cr, kOleanderStem, 4);
  // Narrow leaves in threes along the stem, pointing up and out.
  for (int w = 1; w <= 9; ++w) {
    const double t = w / 10.5;
    const Pt q = at(t);
    const double l = std::min(44.0, len * (0.2 - 0.1 * t));
    for (int s : {-1, 0, 1}) {
      const double ang = s * 0.9 + 0.1;
      const Pt dir{d.x * std::cos(ang) - n.x * std::sin(ang), d.y * std::cos(ang) - n.y * std::sin(ang)};
      taperedLimb(cr, q, {q.x + dir.x * l, q.y + dir.y * l}, 12, 3,
                  mix(kOleanderLeaf, kOleanderLeafLit, (w + s + 1) / 11.0), 1.5, kInk);
    }
  }
  // A head of five-petalled flowers at the tip.
  Rng r(700 + k);
  for (int f = 0; f < 9; ++f) {
    const Pt c0 = at(0.9);
    const Pt c{c0.x + r.range(-30, 30), c0.y + r.range(-30, 22)};
    for (int p = 0; p < 5; ++p) {
      const double a = p * 2 * kPi / 5 + f;
      ellipse(cr, c.x + std::cos(a) * 8, c.y + std::sin(a) * 8, 8, 8);
      fillStroke(cr, p % 2 ? kBloom : kBloomLit, kBloomDeep, 1.2);
    }
    cairo_arc(cr, c.x, c.y, 3, 0, 2 * kPi);
    setColor(cr, kBloomDeep);
    cairo_fill(cr);
  }
}

void drawAll(const Sink& sink) {
  enemies(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  plantRig(sink, art::kOleander, {{-156.31, 191.09}, {9.55, 174.65}, {144.37, 193.88}, {7.58, 29.38}}, 48,
           oleanderPart, "{\"skeleton\": {\"zoom\": 1}}\n");
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  farLayerPalestine(sink);
  middleLayerPalestine(sink);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kLime, kEarthShade, kLimeShade, kGrass, kGrass, kInk, 1301, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"phoenicia", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::phoenicia
