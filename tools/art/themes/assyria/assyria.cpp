// The Assyria theme: the green hills of the upper Tigris below snowy mountains, Nineveh's walls and
// palaces of pale stone with carved reliefs, winged bulls with men's heads at the gates, palms and
// cypresses; bearded soldiers in conical helmets and scale armour with round shields, iron swords,
// spears and bows; the lion of the royal hunts. Its levels are played by the Egypt hero.
#include <cmath>

#include "tools/art/beasts/lion.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/palms.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/assyria/assyria_motifs.h"
#include "tools/art/themes/assyria/assyria_palette.h"

namespace orvanta::art::assyria {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"assyria"};

const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {"soldier_assyria", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_assyria", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_assyria", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_assyria", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_assyria", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_assyria", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_assyria", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"lion_assyria", "main", kNames.enemy("lion"), {8, 260, 150}, "frames", ""},
  };
}

const PalmColors kPalm{kPalmTrunk, kPalmTrunkDark, kPalmLeaf, kPalmLeafLight, kDates, kInk};
const Masonry kPalace{kGypsumLit, kGypsumShade, kJoint, kInk, 3};
const Masonry kLimestone{kLimeLit, kLimeShade, kJoint, kInk, 3};

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = assyrianCostume({true, true, true, kTunicRed, kTunicRedShade}, ironSword());
  t.drawSheet(sink, "soldier_assyria", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 100, 240 - 3, u * 1.08, soldier, poses::march(i, 10)); });
  const Costume spearman =
      assyrianCostume({false, true, false, kTunicBlue, kTunicBlueShade}, spear({kShaft, kIron, kLeatherDark}));
  t.drawSheet(sink, "spearman_assyria", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 85, 210 - 3, u, spearman, poses::spearRest(i, 6)); });
  t.drawSheet(sink, "spearman_assyria", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u, spearman, poses::spearThrow(i)); });
  t.drawSheet(sink, "spearman_assyria", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 34, 7, 10, 1.5, kIron, kInk);
    limb(cr, {246, 9}, {256, 9}, 8, kLeatherDark, 1, kInk);
  });
  const BowColors bowColors{kBowWood, kString};
  const Assyrian archer{true, true, false, kTunicRed, kTunicRedShade};
  t.drawSheet(sink, "archer_assyria", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u, assyrianCostume(archer, bow(bowColors, 0)), p);
  });
  t.drawSheet(sink, "archer_assyria", "shoot", [&](cairo_t* cr, int i) {
    const double s = i / 12.0, pull = s < 0.7 ? s / 0.7 : 1 - (s - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u, assyrianCostume(archer, bow(bowColors, pull)), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_assyria", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 14, 4, 3, 1, kIron, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kTunicRed, 0.6, kInk);
  });
  const LionLook lion{kLion, kLionBack, kLionBelly, kMane, kManeDark, kMaw, kFang, kEye, kInk};
  t.drawSheet(sink, "lion_assyria", "main", [&](cairo_t* cr, int i) { lionFrame(cr, i, 8, lion); });
}

// A dressed block of limestone w × h standing on by, tilted.
void block(cairo_t* cr, double x, double by, double w, double h, double tilt, Rgba face) {
  cairo_save(cr);
  cairo_translate(cr, x, by);
  cairo_rotate(cr, tilt);
  cairo_rectangle(cr, -w / 2, -h, w, h);
  fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, face}, {1, mix(face, kInk, 0.3)}}), kInk, 3);
  cairo_restore(cr);
}

void props(const Sink& sink) {
  Rng rng(1515);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: fallen blocks in the grass
    Canvas c(220, 170);
    block(c.cr, 110, 164, 150 - 14 * k, 110 - 12 * k, k % 2 ? -0.08 : 0.06, mix(kLime, kStone, k / 4.0));
    if (k == 1) {
      Rng r(4);
      reliefSlab(c.cr, 52, 80, 110, 70, r);
    }
    ellipse(c.cr, 110, 166, 108, 10);
    setColor(c.cr, kGrass);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: blocks, a relief, a prism, a column base, a helmet
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 4) {  // a fragment of a relief
      Rng r(44);
      cairo_save(cr);
      cairo_translate(cr, 85, 104);
      cairo_rotate(cr, -0.1);
      reliefSlab(cr, -60, -84, 120, 84, r);
      cairo_restore(cr);
    } else if (k == 5) {  // a six-sided clay prism lying on its side
      polygon(cr, {{30, 70}, {46, 50}, {134, 50}, {150, 70}, {134, 90}, {46, 90}});
      fillGradientStroke(cr, linearGradient(0, 50, 0, 90, {{0, hex(0xE0C08C)}, {1, hex(0x9A7646)}}), kInk, 3);
      for (double y : {58.0, 66.0, 74.0, 82.0})
        for (double x = 50; x < 130; x += 7) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + 3, y + 2);
        }
      strokeColor(cr, hex(0x6E4E2C), 1.5);
    } else if (k == 6) {  // a round column base
      ellipse(cr, 85, 92, 64, 14);
      fillStroke(cr, kLimeShade, kInk, 3);
      cairo_rectangle(cr, 21, 62, 128, 30);
      fillGradient(cr, linearGradient(21, 0, 149, 0, {{0, kLimeLit}, {1, kLimeShade}}));
      ellipse(cr, 85, 62, 64, 14);
      fillStroke(cr, kLimeLit, kInk, 3);
      cairo_move_to(cr, 21, 62);
      cairo_line_to(cr, 21, 92);
      cairo_move_to(cr, 149, 62);
      cairo_line_to(cr, 149, 92);
      strokeColor(cr, kInk, 3);
    } else if (k == 7) {  // a dropped conical helmet
      polygon(cr, {{50, 100}, {85, 30}, {122, 100}});
      fillGradientStroke(cr, linearGradient(50, 0, 122, 0, {{0, kIronLit}, {1, kIronDark}}), kInk, 3);
      cairo_rectangle(cr, 46, 92, 80, 10);
      fillStroke(cr, kBronze, kInk, 2.5);
    } else {
      rock(cr, rng, 85, 106, 66 - 5 * k, 52 - 4 * k, mix(kLime, kStone, k / 4.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a royal stele with a rounded top, the king before the gods' signs; 130 × 320.
    Canvas c(130, 320);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 12, 316);
    cairo_line_to(cr, 16, 60);
    cairo_curve_to(cr, 18, 8, 112, 8, 114, 60);
    cairo_line_to(cr, 118, 316);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(12, 0, 118, 0, {{0, kLimeLit}, {0.6, kLime}, {1, kLimeShade}}), kInk, 4);
    wingedDisc(cr, {66, 48}, 70);
    // The king in profile in low relief: tall hat, long beard, a robe, one hand raised.
    ellipse(cr, 60, 104, 10, 12);
    setColor(cr, kLimeShade);
    cairo_fill(cr);
    polygon(cr, {{50, 94}, {52, 76}, {68, 76}, {70, 94}});
    cairo_fill(cr);
    cairo_rectangle(cr, 58, 110, 14, 26);
    setColor(cr, kRelief);
    cairo_fill(cr);
    polygon(cr, {{44, 120}, {78, 120}, {86, 290}, {38, 290}});
    setColor(cr, kLimeShade);
    cairo_fill(cr);
    limb(cr, {74, 134}, {96, 104}, 8, kLimeShade, 0, kLimeShade);
    for (double y = 160; y < 290; y += 14) {  // the robe's fringe rows
      cairo_move_to(cr, 42, y);
      cairo_line_to(cr, 82, y);
    }
    strokeColor(cr, kRelief, 1.5);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a carved slab with a band of rosettes; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kGypsumLit}, {0.45, kGypsum}, {1, kGypsumShade}}));
    for (double x = 16; x < 256; x += 32) {
      for (int p = 0; p < 8; ++p) {
        const double a = p * kPi / 4;
        ellipse(cr, x + std::cos(a) * 6, 24 + std::sin(a) * 6, 3.2, 3.2);
        setColor(cr, kRelief);
        cairo_fill(cr);
      }
      cairo_arc(cr, x, 24, 3, 0, 2 * kPi);
      setColor(cr, kPaintRed);
      cairo_fill(cr);
    }
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a backwater of the Tigris with rushes.
  moor(sink, kNames.moor(), {kRiverTop, kRiver, kRiverDeep, kRiverRipple, kRiverGlint, 33}, [](cairo_t* cr, Rng& r) {
    for (int k = 0; k < 30; ++k) {
      const double x = k < 15 ? r.range(60, 200) : r.range(680, 820), top = r.range(190, 280);
      const double bend = r.range(-20, 20);
      limb(cr, {x, kMoorWaterLine + 16}, {x + bend, top}, 4, mix(kRushDark, kRush, r.uniform()), 1, kInk);
      if (k % 3 == 0) limb(cr, {x + bend * 0.9, top + 30}, {x + bend * 0.95, top + 6}, 9, kRushHead, 1.2, kInk);
    }
  });
  {  // The slope: a stony hill of the upper Tigris, its top at (388, 174).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 388, topY = 174;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kHill}, {0.35, kSoil}, {1, kSoilShade}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    Rng r(9);
    for (int k = 0; k < 14; ++k)
      rock(cr, r, r.range(140, 680), kSlopeH - r.range(0, 120), r.range(14, 34), r.range(8, 20), kStone, kInk);
    cairo_restore(cr);
    for (int k = 0; k < 20; ++k) {
      Rng t(static_cast<uint64_t>(k) * 13 + 1);
      const double x = t.range(160, 660);
      grassTuft(cr, t, x, kSlopeH - 10 - t.range(0, 60), t.range(10, 18), kGrass);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {
    Canvas c(440, 760);
    datePalmTree(c.cr, 210, 756, 640, -0.08, true, kPalm);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // Two cypresses of a royal garden.
    Canvas c(300, 760);
    cypress(c.cr, 110, 756, 600);
    cypress(c.cr, 200, 756, 720);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A pomegranate tree with red fruit.
    Canvas c(360, 560);
    cairo_t* cr = c.cr;
    limb(cr, {180, 556}, {176, 330}, 24, kBark, 3, kInk);
    limb(cr, {176, 360}, {100, 250}, 13, kBark, 3, kInk);
    limb(cr, {178, 350}, {262, 246}, 13, kBark, 3, kInk);
    Rng r(7);
    leafBlobs(cr, r, {{90, 240, 62}, {170, 200, 74}, {256, 236, 64}, {130, 300, 50}, {230, 300, 48}}, 0.8, kLeaf,
              kLeafLight, kInk, 3);
    for (int k = 0; k < 11; ++k) {
      const double x = r.range(70, 290), y = r.range(190, 320);
      cairo_arc(cr, x, y, 10, 0, 2 * kPi);
      fillStroke(cr, kPomegranate, kInk, 2);
      polygon(cr, {{x - 4, y - 9}, {x, y - 15}, {x + 4, y - 9}});
      fillStroke(cr, kPomegranate, kInk, 1.5);
    }
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a soldier's post, a
// tower of stone with stepped merlons; the exit a palace gate guarded by two winged bulls.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    cypress(cr, 560, 460, 380);
    wall(cr, 110, 470, 460, 250, kLimestone, 0);
    for (double x = 110; x + 24 <= 470.5; x += 40) {
      polygon(cr, {{x, 210}, {x, 196}, {x + 6, 196}, {x + 6, 184}, {x + 18, 184}, {x + 18, 196}, {x + 24, 196}, {x + 24, 210}});
      fillStroke(cr, kLimeLit, kInk, 2.5);
    }
    cairo_move_to(cr, 245, 460);
    cairo_line_to(cr, 245, 360);
    cairo_arc(cr, 290, 360, 45, kPi, 2 * kPi);
    cairo_line_to(cr, 335, 460);
    cairo_close_path(cr);
    fillStroke(cr, kDoorDark, kInk, 4);
    for (double x : {160.0, 400.0}) {
      cairo_rectangle(cr, x, 270, 18, 40);
      fillStroke(cr, kDoorDark, kInk, 3);
    }
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    wall(cr, 40, 600, 458, 360, kPalace, 0);
    for (double x = 40; x + 30 <= 600.5; x += 48) {
      polygon(cr, {{x, 98}, {x, 80}, {x + 8, 80}, {x + 8, 64}, {x + 22, 64}, {x + 22, 80}, {x + 30, 80}, {x + 30, 98}});
      fillStroke(cr, kGypsumLit, kInk, 2.5);
    }
    cairo_rectangle(cr, 40, 120, 560, 16);  // a glazed band over the gate
    setColor(cr, kPaintBlue);
    cairo_fill(cr);
    for (double x = 56; x < 600; x += 32) {
      cairo_arc(cr, x, 128, 5, 0, 2 * kPi);
      fillStroke(cr, kGypsumLit, kInk, 1);
    }
    cairo_move_to(cr, 250, 458);
    cairo_line_to(cr, 250, 260);
    cairo_arc(cr, 320, 260, 70, kPi, 2 * kPi);
    cairo_line_to(cr, 390, 458);
    cairo_close_path(cr);
    fillStroke(cr, kDoorDark, kInk, 4);
    lamassu(cr, 140, 458, 220, true);  // facing out of the gate
    lamassu(cr, 500, 458, 220, false);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a standard on a pole; the winged disc of Ashur for the finish, a star in a ring for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 30}, 12, kShaft, 3, kInk);
    polygon(cr, {{28, 30}, {40, 4}, {52, 30}});
    fillStroke(cr, kBronze, kInk, 3);
    cairo_move_to(cr, 46, 60);
    cairo_curve_to(cr, 120, 44, 200, 84, 280, 66);
    cairo_line_to(cr, 272, 228);
    cairo_curve_to(cr, 200, 246, 120, 206, 46, 226);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kTunicRed : kTunicBlue, kInk, 4);
    for (double x = 52; x < 270; x += 10) {
      cairo_move_to(cr, x, 226 + 10 * std::sin((x - 46) / 226 * kPi));
      cairo_line_to(cr, x, 238 + 10 * std::sin((x - 46) / 226 * kPi));
    }
    strokeColor(cr, kWool, 3);
    if (k == 1) {
      wingedDisc(cr, {162, 142}, 200);
    } else {
      cairo_arc(cr, 162, 144, 62, 0, 2 * kPi);
      fillStroke(cr, kWool, kInk, 4);
      for (int p = 0; p < 8; ++p) {
        const double a = p * kPi / 4;
        polygon(cr, {{162 + std::cos(a - 0.25) * 14, 144 + std::sin(a - 0.25) * 14},
                     {162 + std::cos(a) * 52, 144 + std::sin(a) * 52},
                     {162 + std::cos(a + 0.25) * 14, 144 + std::sin(a + 0.25) * 14}});
        fillStroke(cr, kGold, kInk, 2);
      }
    }
    sink.save(c, kNames.flag(k));
  }
}

// The scroll: a clay tablet of the royal library.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  cairo_t* cr = c.cr;
  roundedRect(cr, 24, 14, 64, 96, 10);
  fillGradientStroke(cr, linearGradient(24, 14, 88, 110, {{0, hex(0xD8B884)}, {1, hex(0x8E6A3E)}}), kInk, 2.5);
  Rng r(8);
  for (double y = 26; y < 100; y += 9) {
    for (double x = 32; x < 80; x += r.range(6, 10)) {
      polygon(cr, {{x - 2, y - 2}, {x + 2, y - 2}, {x, y + 1}});
      setColor(cr, hex(0x5E4024));
      cairo_fill(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + (int(x) % 2 ? 4 : 0), y + (int(x) % 2 ? 0 : 4));
      strokeColor(cr, hex(0x5E4024), 1.2);
    }
  }
  sink.save(c, kNames.scroll());
}

// Far: a clear sky, snowy mountains and green hills, Nineveh's long wall on its mound.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1240, 160, 64, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1240, 160, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  ridge(cr, 380, {{2, 40, 0.6}, {5, 22, 2.0}, {11, 8, 1.0}}, kBackdropH);  // the mountains
  setColor(cr, kMountainFar);
  cairo_fill(cr);
  cairo_save(cr);
  ridge(cr, 380, {{2, 40, 0.6}, {5, 22, 2.0}, {11, 8, 1.0}}, kBackdropH);
  cairo_clip(cr);
  ridge(cr, 350, {{2, 40, 0.6}, {5, 22, 2.0}, {11, 8, 1.0}}, kBackdropH);
  cairo_rectangle(cr, 0, 0, kBackdropW, kBackdropH);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  setColor(cr, kMountainSnow);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_restore(cr);
  ridge(cr, 462, {{3, 14, 1.3}, {7, 6, 0.4}}, kBackdropH);
  setColor(cr, kHillFar);
  cairo_fill(cr);
  const Masonry far{kFarWall, kFarWallShade, kFarCourse, kFarWallShade, 0};
  wall(cr, 420, 1000, 470, 34, far, 8);
  for (double x = 440; x < 1000; x += 70) {
    cairo_rectangle(cr, x, 426, 22, 44);
    setColor(cr, kFarWallShade);
    cairo_fill(cr);
  }
  wall(cr, 640, 780, 440, 40, far, 6);  // the palace on its terrace
  ridge(cr, 494, {{3, 6, 1.3}, {7, 3, 0.4}}, kBackdropH);
  setColor(cr, kHill);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: the Tigris below a palace with reliefs and cypresses, palms on the banks; below the
// ground line a dark gulf (seen in pits).
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 436, {{2, 10, 0.3}, {6, 4, 1.0}}, kBackdropH);
  setColor(cr, kHill);
  cairo_fill(cr);
  wall(cr, 980, 1300, 464, 120, kPalace, 0);
  for (double x = 980; x + 16 <= 1300.5; x += 26) {
    polygon(cr, {{x, 344}, {x, 336}, {x + 5, 336}, {x + 5, 328}, {x + 11, 328}, {x + 11, 336}, {x + 16, 336}, {x + 16, 344}});
    fillStroke(cr, kGypsumLit, kInk, 2);
  }
  Rng rr(21);
  for (double x = 1000; x < 1280; x += 70) reliefSlab(cr, x, 380, 56, 60, rr);
  cairo_rectangle(cr, 1124, 400, 32, 64);
  fillStroke(cr, kDoorDark, kInk, 3);
  Rng r(2);
  for (int k = 0; k < 14; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(70, 130), lean = r.range(-0.15, 0.15);
    // Crowns of fine fronds keep off the seam, where the tiles' columns are compared.
    if ((x > 940 && x < 1340) || x < 80 || x > kBackdropW - 80) continue;
    wrapped(kBackdropW, [&](double o) {
      if (k % 3) datePalmTree(cr, x + o, 466, h, lean, false, kPalm);
      else cypress(cr, x + o, 466, h * 1.1);
    });
  }
  cairo_rectangle(cr, 0, 470, kBackdropW, 60);  // the river
  fillGradient(cr, linearGradient(0, 470, 0, 530, {{0, kRiverTop}, {1, kRiver}}));
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(476, 524);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 18, 2);
      setColor(cr, kRiverGlint);
      cairo_fill(cr);
    });
  }
  ridge(cr, 532, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // the near bank
  setColor(cr, kHillDark);
  cairo_fill(cr);
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(24, 46), bend = r.range(-6, 6);
    wrapped(kBackdropW, [&](double o) { limb(cr, {x + o, 542}, {x + o + bend, 542 - h}, 2.5, kRush, 0.5, kInk); });
  }
  ridge(cr, 566, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the grassy slope
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kHill}, {1, kSoil}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: grass over brown earth with stones. Row 262.5 (350 of 1024) is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kSoil}, {0.25, kSoilShade}, {1, kSoilDark}}));
  Rng r(3);
  for (int k = 0; k < 70; ++k) {  // stones in the earth
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 28);
    const Rgba col = mix(kStone, kSoilDeep, r.uniform() * 0.7);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.55);
      setColor(cr, col);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 20);  // the turf on top
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 18 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kGrass);
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 18), k % 3 ? kGrass : kGrassDry);
    });
  }
  sink.save(c, kNames.bgNear());
}

// Frame i of 9 of the middle layer's fire: a bronze censer on three legs on the far bank, 50 × 50.
void censerFire(cairo_t* cr, int i) {
  Rng r(700 + i);
  for (double x : {16.0, 25.0, 34.0}) limb(cr, {x, 49}, {25, 34}, 2.5, kBronzeDark, 0.8, kInk);
  flames(cr, r, 2 * kPi * i / 9, {25, 30}, 0.7, {hex(0xE0501E), hex(0xF59A2A), hex(0xFFE28A)});
  cairo_move_to(cr, 10, 29);
  cairo_curve_to(cr, 12, 40, 38, 40, 40, 29);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(10, 0, 40, 0, {{0, kBronzeLit}, {1, kBronzeDark}}), kInk, 1.5);
}

void drawAll(const Sink& sink) {
  enemies(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  sink.sheet(kNames.bgMidFire(), {9, 50, 50}, censerFire);
  EarthStyle earth{kSoil, kSoilShade, kSoilDark, kStone, kSoilDeep, kLimeShade, kGrass, kGrassDry, kInk, 5801, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"assyria", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::assyria
