// The China theme: the Huang He valley under a hazy sky, yellow loess cut into terraced fields, the
// silt-laden river, halls with curved roofs on red posts and the first long wall of rammed earth on
// the far ridges; Qin soldiers in lacquered plate armour with topknots, bronze swords, tasselled
// spears and crossbows, a man in a Zhou robe; the tiger. Its hero is the chapter's, "player_egypt".
#include <cmath>

#include "tools/art/beasts/tiger.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/robed_figure.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/china/china_motifs.h"
#include "tools/art/themes/china/china_palette.h"

namespace orvanta::art::china {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"china"};

// The actors' frames are Egypt's, so the same catalogue sizes and timings fit: men 210 high at 0.72.
const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {"soldier_china", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_china", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_china", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_china", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_china", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_china", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_china", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"tiger_china", "main", kNames.enemy("tiger"), {8, 240, 140}, "frames", ""},
  };
}

// The soldier in armour of lacquered plates over a red tunic, blue trousers; the spearman in a
// Zhou robe of indigo with a trimmed collar; the crossbowman armoured over purple, hair in a cloth.
const Dress kSoldierDress{.tunic = kTunicRed, .armour = true, .robe = false, .hair = Hair::topknot, .moustache = true,
                          .belt = kLacquer};
const LimbCloth kSoldierCloth{kTunicRed, kTunicRedBack, kTrouserBlue, kTrouserBlueBack};
const Dress kSpearDress{.tunic = kRobeIndigo, .armour = false, .robe = true, .hair = Hair::topknot, .moustache = false,
                        .belt = kSash};
const LimbCloth kSpearCloth{kRobeIndigo, kRobeIndigoBack, kTrouserGreen, kTrouserGreenBack};
const Dress kArcherDress{.tunic = kTunicPurple, .armour = true, .robe = false, .hair = Hair::cloth, .moustache = true,
                         .belt = kLacquer};
const LimbCloth kArcherCloth{kTunicGreen, kTunicGreenBack, kTrouserBlue, kTrouserBlueBack};

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = dressCostume(kSoldierDress, bronzeSword());
  t.drawSheet(sink, "soldier_china", "main", [&](cairo_t* cr, int i) {
    drawRobedFigure(cr, 100, 240 - 3, u * 1.08, soldier, kSoldierCloth, poses::march(i, 10));
  });
  const Costume spearman = dressCostume(kSpearDress, tasselSpear());
  t.drawSheet(sink, "spearman_china", "idle", [&](cairo_t* cr, int i) {
    drawRobedFigure(cr, 85, 210 - 3, u, spearman, kSpearCloth, poses::spearRest(i, 6));
  });
  t.drawSheet(sink, "spearman_china", "throw", [&](cairo_t* cr, int i) {
    drawRobedFigure(cr, 115, 210 - 3, u, spearman, kSpearCloth, poses::spearThrow(i));
  });
  t.drawSheet(sink, "spearman_china", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 32, 6, 8, 1.5, kBronzeLit, kInk);
    limb(cr, {244, 9}, {254, 9}, 8, kBronzeDark, 1, kInk);
    for (double k = 0; k < 3; ++k) limb(cr, {244, 9}, {230 - 3 * k, 12 + k}, 2, kTassel, 0.5, kInk);
  });
  t.drawSheet(sink, "archer_china", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawRobedFigure(cr, 90, 210 - 3, u, dressCostume(kArcherDress, crossbow(1)), kArcherCloth, p);
  });
  // The crossbow is cocked and aimed until the bolt leaves on frame 9, the catalogue's spawn frame.
  t.drawSheet(sink, "archer_china", "shoot", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(i, 13);
    p.elbowF = 2.6;  // the near hand stays on the stock at the lock
    drawRobedFigure(cr, 90, 210 - 3, u, dressCostume(kArcherDress, crossbow(i < 9 ? 1 : 0)), kArcherCloth, p);
  });
  t.drawSheet(sink, "archer_china", "arrow", [](cairo_t* cr, int) {
    limb(cr, {14, 6}, {100, 6}, 3, kShaft, 1, kInk);
    bladeHead(cr, {100, 6}, {1, 0}, 14, 4, 3, 1, kBronze, kInk);
    for (double y : {2.5, 9.5}) limb(cr, {14, y}, {26, 6}, 2, kString, 0.6, kInk);
  });
  const FelineLook tiger{kTiger, kTigerBack, kTigerBelly, kTigerStripe, kMaw, kFang, kEye, kInk};
  t.drawSheet(sink, "tiger_china", "main", [&](cairo_t* cr, int i) { felineFrame(cr, i, 8, tiger); });
}

// A clod of loess with grass on top, its flat cut face lit on the left.
void loessClod(cairo_t* cr, Rng& r, double cx, double by, double w, double h) {
  cairo_move_to(cr, cx - w / 2, by);
  cairo_line_to(cr, cx - w / 2 + r.range(0, 6), by - h * 0.7);
  cairo_curve_to(cr, cx - w / 3, by - h - r.range(0, 8), cx + w / 4, by - h, cx + w / 2 - r.range(0, 8), by - h * 0.75);
  cairo_line_to(cr, cx + w / 2, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kLoessLit}, {0.5, kLoess}, {1, kLoessShade}}),
                     kInk, 4);
  for (int k = 0; k < 4; ++k) {  // loess splits in upright cracks
    const double x = cx - w / 2 + w * (0.2 + 0.2 * k) + r.range(-4, 4);
    cairo_move_to(cr, x, by - h * r.range(0.5, 0.8));
    cairo_line_to(cr, x + r.range(-3, 3), by - 4);
  }
  strokeColor(cr, kCrack, 2.5);
}

void props(const Sink& sink) {
  Rng rng(2018);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: loess clods and a fallen block of rammed earth
    Canvas c(220, 170);
    if (k == 2) {
      cairo_save(c.cr);
      cairo_translate(c.cr, 110, 166);
      cairo_rotate(c.cr, -0.07);
      rammedWall(c.cr, -70, 70, 0, 110, kRammed, kRammedShade, kCourse);
      cairo_restore(c.cr);
    } else {
      loessClod(c.cr, rng, 110, 166, 170 - 16 * k, 130 - 12 * k);
    }
    for (int g = 0; g < 5; ++g) grassTuft(c.cr, rng, rng.range(40, 180), 166 - rng.range(0, 4), rng.range(10, 18), kGrass);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, a bronze tripod, a jar, a tile end, a millstone
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 4) {
      ding(cr, 85, 106, 92);
    } else if (k == 5) {  // a grey fired-clay jar
      cairo_move_to(cr, 66, 104);
      cairo_curve_to(cr, 34, 92, 38, 40, 70, 30);
      cairo_line_to(cr, 100, 30);
      cairo_curve_to(cr, 132, 40, 136, 92, 104, 104);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(38, 0, 134, 0, {{0, kClayLit}, {1, kClayDark}}), kInk, 3);
      for (double y : {52.0, 62.0, 72.0}) {  // cord-marked bands
        cairo_move_to(cr, 44, y);
        cairo_curve_to(cr, 70, y + 4, 100, y + 4, 126, y);
      }
      strokeColor(cr, kClayDark, 2);
      cairo_rectangle(cr, 70, 20, 30, 12);
      fillStroke(cr, kClay, kInk, 3);
    } else if (k == 6) {  // the round end of a roof tile with its cloud scrolls, fallen on its edge
      cairo_arc(cr, 85, 60, 46, 0, 2 * kPi);
      fillGradientStroke(cr, radialGradient(70, 46, 6, 85, 60, 48, {{0, kTileLit}, {1, kTile}}), kInk, 3);
      cairo_arc(cr, 85, 60, 34, 0, 2 * kPi);
      cairo_move_to(cr, 51, 60);
      cairo_line_to(cr, 119, 60);
      cairo_move_to(cr, 85, 26);
      cairo_line_to(cr, 85, 94);
      strokeColor(cr, kInk, 2);
      for (int q = 0; q < 4; ++q) {
        const double a = kPi / 4 + q * kPi / 2;
        cairo_arc(cr, 85 + std::cos(a) * 20, 60 + std::sin(a) * 20, 7, a, a + 1.6 * kPi);
        strokeColor(cr, kInk, 2);
      }
      cairo_arc(cr, 85, 60, 6, 0, 2 * kPi);
      fillStroke(cr, kTileLit, kInk, 2);
      ellipse(cr, 85, 106, 40, 4);
      setColor(cr, hex(0x000000, 0.2));
      cairo_fill(cr);
    } else if (k == 7) {  // a millstone for grinding millet
      ellipse(cr, 85, 86, 66, 18);
      fillStroke(cr, kStoneShade, kInk, 3);
      cairo_rectangle(cr, 19, 62, 132, 24);
      fillGradient(cr, linearGradient(19, 0, 151, 0, {{0, kStoneLit}, {1, kStoneShade}}));
      ellipse(cr, 85, 62, 66, 18);
      fillStroke(cr, kStone, kInk, 3);
      cairo_move_to(cr, 19, 62);
      cairo_line_to(cr, 19, 86);
      cairo_move_to(cr, 151, 62);
      cairo_line_to(cr, 151, 86);
      strokeColor(cr, kInk, 3);
      ellipse(cr, 85, 62, 10, 4);
      fillStroke(cr, kStoneShade, kInk, 2);
      limb(cr, {136, 60}, {160, 40}, 6, kWood, 1.5, kInk);
    } else {
      rock(cr, rng, 85, 106, 70 - 6 * k, 56 - 5 * k, mix(kLoess, kStoneShade, k / 4.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a stone stele carved with the emperor's words, on a plinth; 130 × 320.
    Canvas c(130, 320);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 10, 290, 110, 28);
    fillGradientStroke(cr, linearGradient(0, 290, 0, 318, {{0, kStone}, {1, kStoneShade}}), kInk, 3);
    cairo_move_to(cr, 22, 292);
    cairo_line_to(cr, 22, 40);
    cairo_curve_to(cr, 22, 14, 108, 14, 108, 40);
    cairo_line_to(cr, 108, 292);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(22, 0, 108, 0, {{0, kStoneLit}, {0.6, kStone}, {1, kStoneShade}}), kInk, 4);
    Rng r(5);
    incisedSigns(cr, 30, 56, 70, 226, 17, kIncised, r);
    cairo_arc(cr, 65, 36, 10, 0, 2 * kPi);
    strokeColor(cr, kIncised, 2);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a beam lacquered black and red with bronze fittings; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kPost}, {0.45, kLacquerRed}, {1, kPostShade}}));
    cairo_rectangle(cr, 0, 30, 256, 12);
    setColor(cr, kLacquer);
    cairo_fill(cr);
    for (double x = 0; x < 256; x += 64) {  // bronze bands where the beams are joined
      cairo_rectangle(cr, x + 24, 6, 16, 36);
      fillStroke(cr, kBronze, kInk, 2);
      cairo_arc(cr, x + 32, 24, 3, 0, 2 * kPi);
      setColor(cr, kBronzeDark);
      cairo_fill(cr);
    }
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a backwater of the Yellow River, thick with silt, reeds at both ends.
  moor(sink, kNames.moor(), {kRiverTop, kRiver, kRiverDeep, kRiverRipple, kRiverGlint, 31}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 32; ++k) {
      const double x = k < 16 ? r.range(50, 230) : r.range(640, 830);
      const double top = r.range(160, 290), bend = r.range(-18, 18);
      reedStalk(cr, x, wl, top, bend, mix(kReedDark, kReed, r.uniform()));
      if (k % 4 == 0) {  // a feathery plume
        for (int f = 0; f < 5; ++f) {
          cairo_move_to(cr, x + bend, top);
          cairo_line_to(cr, x + bend + (f - 2) * 4 + 6, top - 14 + f);
        }
        strokeColor(cr, kMillet, 2.5);
      }
    }
  });
  {  // The slope: a loess hill cut into terraced fields, its top at (376, 188).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 376, topY = 188;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kLoessLit}, {0.5, kLoess}, {1, kLoessShade}}), kInk,
                       4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    // Each terrace: a green strip of crop on a level step, its riser a lit band of bare loess.
    for (int k = 0; k < 6; ++k) {
      const double y = topY + 20 + k * 24;
      cairo_move_to(cr, 0, y);
      for (int x = 0; x <= kSlopeW; x += 10) cairo_line_to(cr, x, y + 4 * std::sin(x * 0.012 + k));
      cairo_line_to(cr, kSlopeW, y + 14);
      for (int x = kSlopeW; x >= 0; x -= 10) cairo_line_to(cr, x, y + 14 + 4 * std::sin(x * 0.012 + k));
      cairo_close_path(cr);
      setColor(cr, k % 2 ? kTerraceGreen : kMulberryLit);
      cairo_fill(cr);
      cairo_move_to(cr, 0, y + 15);
      for (int x = 0; x <= kSlopeW; x += 10) cairo_line_to(cr, x, y + 15 + 4 * std::sin(x * 0.012 + k));
      strokeColor(cr, kLoessDeep, 3);
    }
    cairo_restore(cr);
    slopeOutline(cr, topX, topY, 5, false);
    strokeColor(cr, kGrass, 8);
    Rng r(9);
    for (int k = 0; k < 10; ++k) grassTuft(cr, r, r.range(200, 560), topY + r.range(4, 40), r.range(10, 16), kGrass);
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {
    Canvas c(420, 760);
    mulberry(c.cr, 210, 756, 620, 11);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {
    Canvas c(460, 700);
    willow(c.cr, 200, 696, 560, 12);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {
    Canvas c(300, 720);
    pine(c.cr, 150, 716, 660, 13);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a farmstead hall under
// thatch beside a mulberry, the exit a gate in a rammed-earth wall with a hall over it.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    mulberry(cr, 548, 460, 290, 21);
    hall(cr, 280, 460, 400, 300, 3, kDoorDark, true);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    rammedWall(cr, 20, 620, 460, 250, kRammed, kRammedShade, kCourse);
    cairo_move_to(cr, 250, 460);  // the gateway
    cairo_line_to(cr, 250, 300);
    cairo_line_to(cr, 390, 300);
    cairo_line_to(cr, 390, 460);
    cairo_close_path(cr);
    fillStroke(cr, kDoorDark, kInk, 4);
    cairo_rectangle(cr, 240, 290, 160, 14);
    fillStroke(cr, kBeam, kInk, 3);
    hall(cr, 320, 212, 300, 190, 3, kNone, false);
    for (double x : {60.0, 560.0}) {  // banners on the wall
      limb(cr, {x, 212}, {x, 110}, 5, kShaft, 2, kInk);
      polygon(cr, {{x + 3, 112}, {x + 40, 116}, {x + 36, 160}, {x + 3, 156}});
      fillStroke(cr, kBannerBlack, kInk, 2.5);
    }
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a pole with a silk banner; the Qin black with a jade disc for the finish, red with
// bamboo slips for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 30}, 12, kShaft, 3, kInk);
    polygon(cr, {{30, 34}, {40, 4}, {50, 34}});
    fillStroke(cr, kBronze, kInk, 3);
    limb(cr, {40, 40}, {40, 52}, 14, kTassel, 2, kInk);
    cairo_move_to(cr, 46, 60);
    cairo_curve_to(cr, 120, 46, 200, 80, 270, 66);
    cairo_line_to(cr, 262, 250);
    cairo_curve_to(cr, 200, 262, 120, 226, 46, 244);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kBannerBlack : kBannerRed, kInk, 4);
    // A border of a contrasting colour along the free edge.
    cairo_move_to(cr, 270, 66);
    cairo_line_to(cr, 262, 250);
    strokeColor(cr, k == 1 ? kBannerRed : kGold, 10);
    Rng r(60 + k);
    if (k == 1) jadeDisc(cr, {156, 156}, 58);
    else bambooSlips(cr, 112, 96, 90, 118, 7, true, r);
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a silk sheet in a frame lacquered black with red cloud scrolls, drawn at half its
// 1672 × 941 box. Its writing area (466, 198, 575, 550 of the box) stays plain silk.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 24, 16, 788, 439, 14);
  fillGradientStroke(cr, linearGradient(0, 16, 0, 455, {{0, hex(0x3A2A26)}, {1, kLacquer}}), kInk, 5);
  // Red cloud scrolls along the lacquer.
  for (double x = 60; x < 800; x += 56)
    for (double y : {36.0, 436.0}) {
      cairo_arc(cr, x, y, 9, 0.3, 1.7 * kPi);
      cairo_move_to(cr, x + 9, y);
      cairo_curve_to(cr, x + 20, y - 8, x + 30, y + 8, x + 40, y);
      strokeColor(cr, kLacquerRed, 3);
    }
  roundedRect(cr, 150, 58, 536, 356, 6);
  fillGradientStroke(cr, linearGradient(150, 0, 686, 0, {{0, kSilkShade}, {0.08, kSilk}, {0.92, kSilk}, {1, kSilkShade}}),
                     kInk, 3);
  Rng r(41);
  for (double x : {44.0, 694.0}) bambooSlips(cr, x, 90, 96, 290, 7, true, r);
  for (double x : {170.0, 666.0}) {  // red seal marks in the silk's margins
    cairo_rectangle(cr, x - 10, 372, 20, 20);
    fillStroke(cr, kBannerRed, kBannerRed, 1);
  }
  sink.save(c, kNames.exam());
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(8);
  bambooSlips(c.cr, 22, 14, 68, 96, 6, true, r);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: a hazy sky over blue-grey ranges; on the nearer ridge the long wall of rammed
// earth runs with its beacon towers.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 770, 190, 70, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 770, 190, 48, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  const Wave far{{2, 34, 0.4}, {5, 16, 1.7}, {11, 6, 0.2}};
  ridge(cr, 280, far, kBackdropH);
  setColor(cr, kFarRange);
  cairo_fill(cr);
  // The wall follows the nearer ridge's crest (row wallBase + wave), a beacon tower every 192 px;
  // the level's far smoke rises from the towers' tops.
  const Wave nearer{{3, 22, 1.1}, {7, 9, 2.4}, {13, 3, 0.6}};
  const double wallBase = 322;
  ridge(cr, wallBase + 8, nearer, kBackdropH);
  setColor(cr, kFarRangeNear);
  cairo_fill(cr);
  cairo_move_to(cr, 0, wallBase + wave(0, nearer));
  for (int x = 4; x <= kBackdropW; x += 4) cairo_line_to(cr, x, wallBase + wave(x, nearer));
  strokeColor(cr, kFarWall, 12);
  cairo_move_to(cr, 0, wallBase - 3 + wave(0, nearer));
  for (int x = 4; x <= kBackdropW; x += 4) cairo_line_to(cr, x, wallBase - 3 + wave(x, nearer));
  strokeColor(cr, kFarWallLit, 3);
  for (int k = 0; k < 8; ++k) {
    const double x = 96 + k * 192, y = wallBase + 4 + wave(x, nearer);
    cairo_rectangle(cr, x - 11, y - 32, 22, 32);
    fillStroke(cr, kFarWallLit, kFarWall, 2);
    cairo_rectangle(cr, x - 13, y - 37, 26, 6);
    setColor(cr, kFarWall);
    cairo_fill(cr);
  }
  ridge(cr, 450, {{4, 8, 0.7}, {9, 4, 1.9}}, kBackdropH);
  setColor(cr, kMidHill);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: terraced loess hills, the Yellow River with willows on its bank, halls on terraces; below
// the ground line a dark gulf (seen in pits).
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const Wave hills{{2, 26, 0.9}, {5, 12, 2.2}, {9, 4, 0.3}};
  ridge(cr, 412, hills, kBackdropH);
  fillGradient(cr, linearGradient(0, 370, 0, 480, {{0, kMidHill}, {1, kMidHillShade}}));
  cairo_save(cr);
  ridge(cr, 412, hills, kBackdropH);
  cairo_clip(cr);
  for (int k = 0; k < 7; ++k) {  // terrace lines that follow the hills' shape
    const double y = 412 + 10 + k * 9;
    cairo_move_to(cr, 0, y + wave(0, hills) * (1 - k * 0.12));
    for (int x = 4; x <= kBackdropW; x += 4) cairo_line_to(cr, x, y + wave(x, hills) * (1 - k * 0.12));
    strokeColor(cr, k % 2 ? kTerraceGreen : kTerraceYellow, 5);
  }
  cairo_restore(cr);
  // Halls on their terraces.
  for (double x : {300.0, 1050.0}) hall(cr, x, 466, 170, 110, 3, kDoorDark, x > 1000);
  Rng r(2);
  for (int k = 0; k < 14; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(60, 100);
    if (std::abs(x - 300) < 110 || std::abs(x - 1050) < 110) continue;
    wrapped(kBackdropW, [&](double o) {
      if (k % 3 == 0) pine(cr, x + o, 468, h, 100 + k);
      else willow(cr, x + o, 468, h, 100 + k);
    });
  }
  cairo_rectangle(cr, 0, 470, kBackdropW, 60);  // the yellow river
  fillGradient(cr, linearGradient(0, 470, 0, 530, {{0, kRiverTop}, {1, kRiver}}));
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(476, 524);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 30, 2.2);
      setColor(cr, kRiverGlint);
      cairo_fill(cr);
    });
  }
  ridge(cr, 532, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // millet fields on the near bank
  setColor(cr, kTerraceYellow);
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(16, 30);
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o, 544);
      cairo_curve_to(cr, x + o, 544 - h * 0.6, x + o + 4, 544 - h, x + o + 8, 544 - h * 0.9);
      strokeColor(cr, kMillet, 2);
    });
  }
  ridge(cr, 566, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the loess bank
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kLoessLit}, {1, kLoess}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: loess over deeper earth, split by upright cracks as loess is. Row 262.5 (350 of 1024) is the
// ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kLoess}, {0.25, kLoessShade}, {1, kLoessDark}}));
  Rng r(3);
  for (int k = 0; k < 48; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 120), len = r.range(40, 110);
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o, y);
      cairo_line_to(cr, x + o + r.range(-4, 4), y + len);
      strokeColor(cr, kCrack, 2.5);
    });
  }
  for (int k = 0; k < 3; ++k) {  // old soil bands
    const double y = gl + 140 + k * 120;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 5, 0.7 * k}, {9, 2, 1.0}}));
    strokeColor(cr, mix(kLoessDeep, kLoessShade, 0.5), 6);
  }
  cairo_move_to(cr, 0, gl + 22);  // the grass-bound topsoil
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 20 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2.5, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kLoessLit);
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), kGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  enemies(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kLoess, kLoessShade, kLoessDark, kLoessLit, kLoessDeep, kRammed, kLoessLit, kGrass, kInk, 1801, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"china", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::china
