// The Mesopotamia theme: the flat silt plain between the Tigris and the Euphrates under a hazy sky,
// mud-brick cities with their ziggurats, reed marshes and date palms; Sumerians in fleece skirts,
// shaven or long-haired, with bronze axes, spears and bows; the lion. Its levels are played by the
// Egypt hero.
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
#include "tools/art/themes/mesopotamia/mesopotamia_motifs.h"
#include "tools/art/themes/mesopotamia/mesopotamia_palette.h"

namespace orvanta::art::mesopotamia {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"mesopotamia"};

const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {"soldier_mesopotamia", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_mesopotamia", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_mesopotamia", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_mesopotamia", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_mesopotamia", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_mesopotamia", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_mesopotamia", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"lion_mesopotamia", "main", kNames.enemy("lion"), {8, 260, 150}, "frames", ""},
  };
}

const PalmColors kPalm{kPalmTrunk, kPalmTrunkDark, kPalmLeaf, kPalmLeafLight, kDates, kInk};
const Masonry kMudBrick{kBrickLit, kBrickShade, kJoint, kInk, 3};
const Masonry kBakedBrick{kBaked, kBakedShade, kJoint, kInk, 3};

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = sumerianCostume({Head::helmet, false, true, kFleece, kFleeceShade, kSkin, kSkinBack},
                                          axe({kShaft, kBronze, kBronzeLit}));
  t.drawSheet(sink, "soldier_mesopotamia", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 100, 240 - 3, u * 1.08, soldier, poses::march(i, 10)); });
  const Costume spearman = sumerianCostume({Head::longHair, true, false, kFleeceDun, kFleeceShade, kSkin, kSkinBack},
                                           spear({kShaft, kBronze, kLeatherDark}));
  t.drawSheet(sink, "spearman_mesopotamia", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 85, 210 - 3, u, spearman, poses::spearRest(i, 6)); });
  t.drawSheet(sink, "spearman_mesopotamia", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u, spearman, poses::spearThrow(i)); });
  t.drawSheet(sink, "spearman_mesopotamia", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 34, 7, 10, 1.5, kBronze, kInk);
    limb(cr, {246, 9}, {256, 9}, 8, kLeatherDark, 1, kInk);
  });
  const BowColors bowColors{kBowWood, kString};
  const Sumerian archer{Head::shaven, false, false, kFleece, kFleeceShade, kSkinBack, mix(kSkinBack, kInk, 0.2)};
  t.drawSheet(sink, "archer_mesopotamia", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u, sumerianCostume(archer, bow(bowColors, 0)), p);
  });
  t.drawSheet(sink, "archer_mesopotamia", "shoot", [&](cairo_t* cr, int i) {
    const double s = i / 12.0, pull = s < 0.7 ? s / 0.7 : 1 - (s - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u, sumerianCostume(archer, bow(bowColors, pull)), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_mesopotamia", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 14, 4, 3, 1, kBronze, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kFleeceShade, 0.6, kInk);
  });
  const LionLook lion{kLion, kLionBack, kLionBelly, kMane, kManeDark, kMaw, kFang, kEye, kInk};
  t.drawSheet(sink, "lion_mesopotamia", "main", [&](cairo_t* cr, int i) { lionFrame(cr, i, 8, lion); });
}

// A mud brick lying on its side, w × h, seen a little from above.
void brick(cairo_t* cr, double x, double by, double w, double h, double tilt, Rgba face) {
  cairo_save(cr);
  cairo_translate(cr, x, by);
  cairo_rotate(cr, tilt);
  cairo_rectangle(cr, -w / 2, -h, w, h);
  fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, face}, {1, mix(face, kInk, 0.25)}}), kInk, 3);
  polygon(cr, {{-w / 2, -h}, {-w / 2 + h * 0.3, -h - h * 0.25}, {w / 2 + h * 0.3, -h - h * 0.25}, {w / 2, -h}});
  fillStroke(cr, mix(face, kSiltLit, 0.4), kInk, 3);
  cairo_restore(cr);
}

// A stele of black basalt with a rounded top, like Hammurabi's: at the top the king stands before
// the seated sun god, below it the laws in cuneiform.
void lawStele(cairo_t* cr, double cx, double by, double w, double h) {
  const Rgba carve = hex(0x8E867C), deep = hex(0x201C18);
  cairo_move_to(cr, cx - w / 2, by);
  cairo_line_to(cr, cx - w * 0.46, by - h * 0.8);
  cairo_curve_to(cr, cx - w * 0.42, by - h * 1.02, cx + w * 0.42, by - h * 1.02, cx + w * 0.46, by - h * 0.8);
  cairo_line_to(cr, cx + w / 2, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, hex(0x5A544E)}, {0.5, hex(0x3E3a36)},
                                                                          {1, hex(0x26231F)}}),
                     kInk, 4);
  const double top = by - h * 0.95, band = by - h * 0.66;  // the relief's field
  // The god on his throne at the right, rays at his shoulders, a rod and ring held out.
  const double gx = cx + w * 0.18;
  cairo_rectangle(cr, gx - w * 0.06, band - h * 0.1, w * 0.16, h * 0.1);
  setColor(cr, carve);
  cairo_fill(cr);
  polygon(cr, {{gx - w * 0.1, band - h * 0.1}, {gx + w * 0.1, band - h * 0.1}, {gx + w * 0.06, top + h * 0.1},
               {gx - w * 0.08, top + h * 0.1}});
  cairo_fill(cr);
  ellipse(cr, gx - w * 0.01, top + h * 0.07, w * 0.07, h * 0.03);
  cairo_fill(cr);
  polygon(cr, {{gx - w * 0.08, top + h * 0.05}, {gx + w * 0.06, top + h * 0.05}, {gx, top + h * 0.005}});  // horned crown
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    cairo_move_to(cr, gx + w * 0.04, top + h * (0.11 + k * 0.02));
    cairo_line_to(cr, gx + w * 0.14, top + h * (0.09 + k * 0.025));
  }
  strokeColor(cr, carve, 2);
  limb(cr, {gx - w * 0.06, top + h * 0.16}, {gx - w * 0.16, top + h * 0.15}, 3, carve, 0, carve);
  cairo_arc(cr, gx - w * 0.18, top + h * 0.15, w * 0.03, 0, 2 * kPi);
  strokeColor(cr, carve, 2);
  // The king standing at the left, one hand raised to his mouth in prayer.
  const double kx = cx - w * 0.2;
  ellipse(cr, kx, top + h * 0.09, w * 0.06, h * 0.025);
  setColor(cr, carve);
  cairo_fill(cr);
  polygon(cr, {{kx - w * 0.08, top + h * 0.12}, {kx + w * 0.07, top + h * 0.12}, {kx + w * 0.09, band},
               {kx - w * 0.1, band}});
  cairo_fill(cr);
  limb(cr, {kx + w * 0.04, top + h * 0.14}, {kx + w * 0.07, top + h * 0.1}, 3, carve, 0, carve);
  cairo_move_to(cr, cx - w * 0.44, band + 3);
  cairo_line_to(cr, cx + w * 0.44, band + 3);
  strokeColor(cr, deep, 2.5);
  Rng r(14);
  cuneiform(cr, cx - w * 0.38, band + 10, w * 0.76, by - band - 18, r, carve);
}

void props(const Sink& sink) {
  Rng rng(1212);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: broken mud bricks half sunk in silt
    Canvas c(220, 170);
    brick(c.cr, 110, 150, 150 - 16 * k, 54 - 4 * k, k % 2 ? -0.07 : 0.05, k == 2 ? kBaked : kBrick);
    if (k % 2 == 0) brick(c.cr, 100 + 20 * k, 100, 90 - 10 * k, 38, -0.1, kBrickLit);
    ellipse(c.cr, 110, 164, 106, 10);
    setColor(c.cr, kSilt);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: bricks, a jar, a tablet, a reed bundle, a millstone
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 4) {  // a painted storage jar
      cairo_move_to(cr, 70, 104);
      cairo_curve_to(cr, 38, 90, 44, 40, 72, 30);
      cairo_line_to(cr, 98, 30);
      cairo_curve_to(cr, 126, 40, 132, 90, 100, 104);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(44, 0, 126, 0, {{0, kClayLit}, {1, kClayShade}}), kInk, 3);
      for (double y : {52.0, 64.0}) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, 120, y);
      }
      strokeColor(cr, kBitumen, 3);
      cairo_rectangle(cr, 70, 20, 30, 12);
      fillStroke(cr, kClay, kInk, 3);
    } else if (k == 5) {  // a clay tablet leaning on a brick
      brick(cr, 110, 104, 90, 30, 0, kBrick);
      Rng r(55);
      cairo_save(cr);
      cairo_translate(cr, 60, 104);
      cairo_rotate(cr, -0.25);
      clayTablet(cr, -30, -80, 60, 80, r);
      cairo_restore(cr);
    } else if (k == 6) {  // a bundle of cut reed tied twice
      for (int s = 0; s < 9; ++s) limb(cr, {22, 80 + s * 2.0}, {150, 70 + s * 2.5}, 6, mix(kReedDry, kPlume, s / 8.0), 1,
                                       kInk);
      for (double x : {60.0, 112.0}) limb(cr, {x, 66}, {x + 2, 96}, 5, kLeatherDark, 1, kInk);
    } else if (k == 7) {  // a round quern stone
      ellipse(cr, 85, 80, 60, 24);
      fillStroke(cr, hex(0x7A726A), kInk, 3);
      ellipse(cr, 85, 72, 60, 24);
      fillGradientStroke(cr, linearGradient(25, 0, 145, 0, {{0, hex(0xA8A096)}, {1, hex(0x6E665E)}}), kInk, 3);
      ellipse(cr, 85, 72, 10, 5);
      fillStroke(cr, hex(0x3A342E), kInk, 2);
    } else if (k < 2) {
      brick(cr, 85, 104, 120 - 20 * k, 40, 0.03 - 0.06 * k, k ? kBaked : kBrick);
      brick(cr, 80 + 10 * k, 62, 90, 34, -0.05, kBrickLit);
    } else {
      rock(cr, rng, 85, 106, 62 - 6 * k, 48 - 4 * k, mix(kBrick, kSiltShade, k / 4.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a stele of laws; 130 × 320.
    Canvas c(130, 320);
    lawStele(c.cr, 65, 316, 110, 300);
    sink.save(c, kNames.totem());
  }
  {  // Platform: baked bricks laid in bitumen; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kBrickLit}, {0.45, kBaked}, {1, kBakedShade}}));
    for (double y : {18.0, 30.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kBitumen, 2.5);
    for (int row = 0; row < 3; ++row)
      for (double x = (row % 2) * 16; x < 256; x += 32) {
        cairo_move_to(cr, x, 6 + row * 12);
        cairo_line_to(cr, x, 18 + row * 12);
      }
    strokeColor(cr, kBitumen, 1.5);
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a reed marsh of the river, 1499 × 340, the water line at 175 and the floor at 305; the
  // water body spans 185 to 1328, reed beds standing at both ends.
  {
    const int W = 1499, H = 340;
    const double wl = 175;
    Canvas c(W, H);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 150, wl);
    cairo_curve_to(cr, 190, wl + 80, 200, 300, 320, 306);
    cairo_line_to(cr, 1200, 306);
    cairo_curve_to(cr, 1310, 300, 1320, wl + 80, 1360, wl);
    cairo_close_path(cr);
    fillGradient(cr, linearGradient(0, wl, 0, 310, {{0, kRiverTop}, {0.4, kRiver}, {1, kRiverDeep}}));
    Rng r(31);
    for (int k = 0; k < 34; ++k) {
      const double x = r.range(280, 1230), y = r.range(wl + 8, wl + 90);
      ellipse(cr, x, y, r.range(10, 28), r.range(2, 3.5));
      setColor(cr, k % 3 ? kRiverRipple : kRiverGlint);
      cairo_fill(cr);
    }
    for (int k = 0; k < 36; ++k) {
      const double x = k < 18 ? r.range(130, 300) : r.range(1210, 1380), top = r.range(10, 90);
      plumedReed(cr, {x, wl + 24}, {x + r.range(-26, 26), top}, 4.5, mix(kReedDark, kReed, r.uniform()), kPlume);
    }
    for (int k = 0; k < 5; ++k) {  // a few stalks out in the water
      const double x = r.range(420, 1100);
      plumedReed(cr, {x, wl + 10}, {x + r.range(-10, 10), wl - r.range(60, 110)}, 3.5, kReedDark, kPlumeLight);
    }
    sink.save(c, kNames.moor());
  }
  {  // The slope: a tell, the mound of an old town, with bricks showing; its top at (388, 174).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 388, topY = 174;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kSiltLit}, {0.5, kSilt}, {1, kSiltShade}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    for (int row = 0; row < 3; ++row)  // the stump of an old wall
      for (int b = 0; b < 5 - row; ++b) brick(cr, 300 + b * 46 + row * 23, kSlopeH - 70 - row * 22, 44, 20, 0, kBrick);
    for (int k = 0; k < 5; ++k) {
      cairo_move_to(cr, 140 + k * 22, kSlopeH - 24 - k * 26);
      cairo_curve_to(cr, 300, kSlopeH - 50 - k * 28, 520, kSlopeH - 50 - k * 28, 680 - k * 22, kSlopeH - 24 - k * 26);
      strokeColor(cr, kCrack, 2);
    }
    cairo_restore(cr);
    Rng r(9);
    for (int k = 0; k < 6; ++k) {
      const double x = 170 + k * 95 + r.range(-20, 20), y = kSlopeH - r.range(8, 40);
      brick(cr, x, y, r.range(26, 40), r.range(12, 16), r.range(-0.3, 0.3), k % 2 ? kBaked : kBrick);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {
    Canvas c(440, 760);
    datePalmTree(c.cr, 210, 756, 660, 0.1, true, kPalm);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // Three palms of a grove.
    Canvas c(520, 720);
    datePalmTree(c.cr, 150, 716, 430, -0.2, false, kPalm);
    datePalmTree(c.cr, 360, 716, 470, 0.18, false, kPalm);
    datePalmTree(c.cr, 260, 716, 600, 0.02, true, kPalm);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A tamarisk: a knotted trunk and a feathery grey-green crown.
    Canvas c(360, 620);
    cairo_t* cr = c.cr;
    limb(cr, {180, 616}, {170, 380}, 28, kBark, 3, kInk);
    limb(cr, {172, 420}, {90, 300}, 15, kBark, 3, kInk);
    limb(cr, {174, 400}, {270, 290}, 15, kBark, 3, kInk);
    Rng r(6);
    leafBlobs(cr, r, {{80, 280, 60}, {150, 230, 70}, {230, 240, 68}, {290, 290, 54}, {180, 180, 60}, {120, 320, 50},
                      {250, 330, 46}},
              0.8, kTamarisk, kTamariskLight, kInk, 3);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a reed house by a palm,
// the exit the gate of a Sumerian temple.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    datePalmTree(c.cr, 560, 460, 400, -0.1, true, kPalm);
    reedHouse(c.cr, 300, 456, 480, 300);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    templeGate(c.cr, 320, 458, 600, 420);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a reed pole with a woollen banner; the star of Ishtar for the finish, the crescent for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 30}, 12, kShaft, 3, kInk);
    cairo_arc(cr, 40, 22, 12, 0, 2 * kPi);
    fillStroke(cr, kBronze, kInk, 3);
    cairo_move_to(cr, 46, 60);
    cairo_line_to(cr, 270, 60);
    cairo_line_to(cr, 270, 220);
    cairo_line_to(cr, 158, 250);
    cairo_line_to(cr, 46, 220);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kBandRed : kLapis, kInk, 4);
    for (double x = 52; x < 268; x += 10) {  // the woollen fringe
      cairo_move_to(cr, x, 222 + (x < 158 ? (x - 46) / 112 * 28 : (270 - x) / 112 * 28));
      cairo_line_to(cr, x, 234 + (x < 158 ? (x - 46) / 112 * 28 : (270 - x) / 112 * 28));
    }
    strokeColor(cr, kFleece, 3);
    if (k == 1) star(cr, {158, 140}, 62, kGold);
    else crescent(cr, {158, 132}, 60, hex(0xEDE6D2));
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a great clay tablet in a frame of baked brick, drawn at half its 1672 × 941 box. Its
// writing area (416, 220, 600, 540 of the box) stays plain smooth clay for the dark text.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 20, 10, 796, 451, 18);
  fillGradientStroke(cr, linearGradient(0, 10, 0, 461, {{0, kBaked}, {1, kBakedShade}}), kInk, 5);
  for (double x = 40; x < 800; x += 38) {  // glazed rosettes along the frame
    for (double y : {26.0, 445.0}) {
      cairo_arc(cr, x, y, 8, 0, 2 * kPi);
      fillStroke(cr, kGlaze, kInk, 1.5);
    }
  }
  roundedRect(cr, 56, 44, 724, 383, 40);
  fillGradientStroke(cr, linearGradient(56, 44, 780, 427, {{0, kClayLit}, {0.5, kClay}, {1, kClayShade}}), kInk, 4);
  // The plain writing field, a smoother slip of clay, with cuneiform columns either side.
  roundedRect(cr, 196, 98, 324, 294, 16);
  fillStroke(cr, hex(0xE6CFA2), mix(kClayShade, kInk, 0.3), 2);
  Rng r(41);
  cuneiform(cr, 80, 70, 100, 340, r, kWedge);
  cuneiform(cr, 540, 70, 220, 340, r, kWedge);
  star(cr, {358, 72}, 20, kGold);
  sink.save(c, kNames.exam());
}

// The scroll: a small clay tablet.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(8);
  clayTablet(c.cr, 24, 14, 64, 96, r);
  sink.save(c, kNames.scroll());
}

// Far: a hazy sky, the flat plain and a city with its ziggurat on the horizon.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 300, 180, 70, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 300, 180, 50, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  ridge(cr, 482, {{2, 6, 0.6}, {5, 3, 2.0}}, kBackdropH);
  setColor(cr, kFarPlainShade);
  cairo_fill(cr);
  const Masonry far{kFarCity, kFarCityShade, kFarCourse, kFarCityShade, 0};
  ziggurat(cr, 860, 488, 240, 150, 3, far);
  wall(cr, 640, 760, 490, 30, far, 0);
  wall(cr, 960, 1100, 490, 26, far, 0);
  for (double x : {700.0, 1030.0}) {  // towers of the city wall
    cairo_rectangle(cr, x, 450, 26, 40);
    setColor(cr, kFarCityShade);
    cairo_fill(cr);
  }
  Rng r(3);
  for (int k = 0; k < 14; ++k) {  // far palm groves
    const double x = r.range(0, kBackdropW), h = r.range(30, 56);
    if (std::abs(x - 860) < 280) continue;
    wrapped(kBackdropW, [&](double o) {
      limb(cr, {x + o, 494}, {x + o + 2, 494 - h}, 3, kFarPalm, 0, kFarPalm);
      for (int f = 0; f < 6; ++f) {
        const double a = -kPi + f * kPi / 5;
        cairo_move_to(cr, x + o + 2, 494 - h);
        cairo_curve_to(cr, x + o + 2 + std::cos(a) * h * 0.2, 494 - h - 6, x + o + 2 + std::cos(a) * h * 0.35,
                       494 - h + 2, x + o + 2 + std::cos(a) * h * 0.4, 494 - h + h * 0.2);
      }
      strokeColor(cr, kFarPalm, 3);
    });
  }
  ridge(cr, 500, {{3, 5, 1.3}, {7, 2, 0.4}}, kBackdropH);
  setColor(cr, kFarPlain);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: the Euphrates between green banks with palm groves, reed houses and a mud-brick temple
// on the far bank; below the ground line a dark gulf (seen in pits).
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 432, {{2, 6, 0.3}, {6, 3, 1.0}}, kBackdropH);
  setColor(cr, kFields);
  cairo_fill(cr);
  ziggurat(cr, 1100, 462, 280, 170, 3, kMudBrick);
  cairo_rectangle(cr, 1070, 276, 60, 18);  // the shrine on top
  fillStroke(cr, kGlaze, kInk, 3);
  for (double x : {300.0, 560.0}) reedHouse(cr, x, 464, 90, 56);
  Rng r(2);
  for (int k = 0; k < 18; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(70, 120), lean = r.range(-0.15, 0.15);
    // Crowns of fine fronds keep off the seam, where the tiles' columns are compared.
    if (std::abs(x - 1100) < 170 || x < 80 || x > kBackdropW - 80) continue;
    wrapped(kBackdropW, [&](double o) { datePalmTree(cr, x + o, 466, h, lean, false, kPalm); });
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
  {  // a reed boat on the river
    const double bx = 760, byy = 500;
    cairo_move_to(cr, bx - 60, byy - 14);
    cairo_curve_to(cr, bx - 40, byy + 6, bx + 40, byy + 6, bx + 60, byy - 14);
    cairo_curve_to(cr, bx + 30, byy - 2, bx - 30, byy - 2, bx - 60, byy - 14);
    fillStroke(cr, kReedDry, kInk, 2);
    limb(cr, {bx + 10, byy - 4}, {bx + 30, byy - 44}, 2.5, kShaft, 0.8, kInk);
  }
  ridge(cr, 532, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // the near bank
  setColor(cr, kFieldsDark);
  cairo_fill(cr);
  for (int k = 0; k < 60; ++k) {  // reeds along the near bank
    const double x = r.range(0, kBackdropW), h = r.range(30, 64), bend = r.range(-8, 8);
    wrapped(kBackdropW, [&](double o) { plumedReed(cr, {x + o, 542}, {x + o + bend, 542 - h}, 2, kReed, kPlume); });
  }
  ridge(cr, 566, {{2, 8, 1.1}, {5, 5, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the silt plain
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kSiltLit}, {1, kSilt}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: cracked silt over layers of river clay. Row 262.5 (350 of 1024) is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kSilt}, {0.25, kSiltShade}, {1, kSiltDark}}));
  for (int k = 0; k < 5; ++k) {  // layers of flood clay
    const double y = gl + 90 + k * 76;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 5, 0.9 * k}, {9, 2, 1.0}}));
    strokeColor(cr, mix(kSiltDeep, kSiltShade, 0.4), 3);
  }
  Rng r(3);
  for (int k = 0; k < 60; ++k) {  // potsherds and brick bits in the clay
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 24);
    const Rgba col = k % 3 ? mix(kBrick, kSiltDeep, r.uniform()) : mix(kBaked, kSiltDeep, r.uniform() * 0.5);
    wrapped(kBackdropW, [&](double o) {
      polygon(cr, {{x + o, y}, {x + o + w, y + 2}, {x + o + w * 0.8, y + w * 0.5}, {x + o + 2, y + w * 0.45}});
      setColor(cr, col);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 20);  // the dry crust on top
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 18 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kSiltLit);
  cairo_fill(cr);
  for (int k = 0; k < 40; ++k) {  // the crust's cracks
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o, gl + 1);
      cairo_line_to(cr, x + o + 4, gl + 8);
      cairo_line_to(cr, x + o + 1, gl + 15);
      strokeColor(cr, kCrack, 1.5);
    });
  }
  for (int k = 0; k < 50; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), k % 2 ? kDryGrass : kGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

// Frame i of 9 of the middle layer's fire: a flame on a small mud-brick altar on the far bank, 50 × 50.
void altarFire(cairo_t* cr, int i) {
  Rng r(500 + i);
  flames(cr, r, 2 * kPi * i / 9, {25, 28}, 0.7, {kFlameOuter, kFlameMid, kFlameCore});
  cairo_rectangle(cr, 13, 28, 24, 20);
  fillGradientStroke(cr, linearGradient(13, 0, 37, 0, {{0, kBrickLit}, {1, kBrickShade}}), kInk, 1.5);
  for (double y : {34.0, 41.0}) {
    cairo_move_to(cr, 13, y);
    cairo_line_to(cr, 37, y);
  }
  strokeColor(cr, kJoint, 1);
  cairo_rectangle(cr, 10, 25, 30, 4);
  fillStroke(cr, kBaked, kInk, 1.2);
}

void drawAll(const Sink& sink) {
  enemies(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  // The reed: five stalks fanned by the rig, the last a clump of blades at the root.
  plantRig(sink, art::kReed, {{9.98, 168.58}, {1.97, 145.14}, {1.97, 140.55}, {9.22, 169.34}, {-0.87, 150.1}}, 40,
           [](cairo_t* cr, int k, int, Pt root, Pt tip) {
             if (k < 4) {
               plumedReed(cr, root, tip, 9, k % 2 ? kReed : kReedDark, k % 2 ? kPlume : kPlumeLight);
               return;
             }
             for (int b = -3; b <= 3; ++b) {  // a tuft of blades
               const Pt e{tip.x + b * 26, tip.y + std::abs(b) * 40};
               cairo_move_to(cr, root.x - 6, root.y);
               cairo_curve_to(cr, root.x + b * 4, root.y - 80, e.x - b * 6, e.y + 40, e.x, e.y);
               cairo_curve_to(cr, e.x - b * 10, e.y + 60, root.x + b * 8, root.y - 60, root.x + 6, root.y);
               cairo_close_path(cr);
               fillStroke(cr, b % 2 ? kReed : kReedDark, kInk, 2);
             }
           },
           "{\"skeleton\": {\"zoom\": 1}}\n");
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  sink.sheet(kNames.bgMidFire(), {9, 50, 50}, altarFire);
  EarthStyle earth{kSilt, kSiltShade, kSiltDark, kBrick, kSiltDeep, kBrickShade, kSiltLit, kDryGrass, kInk, 5601, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"mesopotamia", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::mesopotamia
