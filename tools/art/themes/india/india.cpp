// The India theme: the Ganges valley in the monsoon, green jungle over red earth, the snows of the
// Himalayas far off, stupas, a pillar of Ashoka, elephants on the river bank; men of the Maurya
// times in white dhotis with dyed sashes and great knotted turbans, broad swords, spears and long
// bamboo bows; the tiger. Its levels are played by "player_egypt", whose pictures are Egypt's.
#include <cmath>

#include "tools/art/kit/architecture.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/india/india_motifs.h"
#include "tools/art/themes/india/india_palette.h"

namespace orvanta::art::india {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"india"};

// Men 210 high at 0.72 as Egypt's; the archer's frames are taller for his bow, which is as tall as
// he is, with his feet on their bottom as theirs.
const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {"soldier_india", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_india", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_india", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_india", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_india", "wait", kNames.enemy("archer", "wait"), {4, 200, 240}, "idleFrames", ""},
      {"archer_india", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 240}, "shootFrames", ""},
      {"archer_india", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"tiger_india", "main", kNames.enemy("tiger"), {8, 280, 150}, "frames", ""},
  };
}

const Dhoti kSoldierDress{.head = Head::turban, .turban = kMadder, .sash = kSaffron, .scarf = kNone, .gold = true,
                          .skin = kSkin, .skinBack = kSkinBack};
const Dhoti kSpearDress{.head = Head::turban, .turban = kCotton, .sash = kIndigo, .scarf = kSaffron, .gold = false,
                        .skin = kSkin, .skinBack = kSkinBack};
const Dhoti kArcherDress{.head = Head::bun, .turban = kCotton, .sash = kMadder, .scarf = kCottonShade, .gold = false,
                         .skin = kSkinBack, .skinBack = mix(kSkinBack, kInk, 0.2)};

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = dhotiCostume(kSoldierDress, broadSword({kWood, kIron, kIronLit}));
  t.drawSheet(sink, "soldier_india", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 100, 240 - 3, u * 1.08, soldier, poses::march(i, 10)); });
  const Costume spearman = dhotiCostume(kSpearDress, spear({kShaft, kIron, kMadder}));
  t.drawSheet(sink, "spearman_india", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 85, 210 - 3, u, spearman, poses::spearRest(i, 6)); });
  t.drawSheet(sink, "spearman_india", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u, spearman, poses::spearThrow(i)); });
  t.drawSheet(sink, "spearman_india", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 34, 6, 10, 1.5, kIron, kInk);
    limb(cr, {246, 9}, {256, 9}, 8, kMadder, 1, kInk);
  });
  t.drawSheet(sink, "archer_india", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 80, 240 - 3, u, dhotiCostume(kArcherDress, longBow(0)), p);
  });
  t.drawSheet(sink, "archer_india", "shoot", [&](cairo_t* cr, int i) {
    const double t = i / 12.0, pull = t < 0.7 ? t / 0.7 : 1 - (t - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 80, 240 - 3, u, dhotiCostume(kArcherDress, longBow(i < 9 ? pull : 0)), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_india", "arrow", [](cairo_t* cr, int) {  // a cane arrow with an iron head
    limb(cr, {6, 6}, {104, 6}, 2.5, kBamboo, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 14, 4, 3, 1, kIron, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kFletch, 0.6, kInk);
  });
  t.drawSheet(sink, "tiger_india", "main", [](cairo_t* cr, int i) { tigerFrame(cr, i, 8); });
}

const Masonry kRedStone{kSandstoneLit, kSandstoneShade, kJoint, kInk, 3};
const Masonry kBrickWork{kBrick, kBrickShade, kJoint, kInk, 3};

// A mossy boulder of laterite, rw × rh, on the base line by.
void mossyRock(cairo_t* cr, Rng& rng, double cx, double by, double rw, double rh) {
  rock(cr, rng, cx, by, rw, rh, kRock, kInk);
  for (int k = 0; k < 5; ++k) {
    const double x = cx + rng.range(-0.6, 0.6) * rw;
    const double y = by - rh * (0.9 - 0.5 * std::abs(x - cx) / rw);
    ellipse(cr, x, y, rng.range(0.1, 0.2) * rw, rng.range(3, 6));
    setColor(cr, mix(kGrassDark, kGrass, rng.uniform()));
    cairo_fill(cr);
  }
}

// A fallen post of a stone railing with its lens-shaped sockets, lying, w long.
void railingPost(cairo_t* cr, double cx, double by, double w, double h) {
  cairo_rectangle(cr, cx - w / 2, by - h, w, h);
  fillGradientStroke(cr, linearGradient(0, by - h, 0, by, {{0, kSandstoneLit}, {1, kSandstoneShade}}), kInk, 3);
  for (int k = 1; k <= 3; ++k) {
    ellipse(cr, cx - w / 2 + w * k / 4, by - h / 2, w * 0.06, h * 0.28);
    fillStroke(cr, kSandstoneShade, kInk, 2);
  }
  cairo_arc(cr, cx, by - h / 2, h * 0.22, 0, 2 * kPi);
  fillStroke(cr, kSandstone, kInk, 2);
  lotus(cr, {cx, by - h * 0.32}, h * 0.4);
}

void props(const Sink& sink) {
  Rng rng(1717);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: mossy laterite boulders, one a railing post
    Canvas c(220, 170);
    if (k == 2) {
      railingPost(c.cr, 110, 164, 170, 70);
    } else {
      mossyRock(c.cr, rng, 110, 166, 96 - 10 * k, 110 - 14 * k);
    }
    ellipse(c.cr, 110, 166, 108, 8);
    setColor(c.cr, kGrassDark);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, a water pot, a railing post, a stone wheel
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 5) {  // a round clay water pot with a painted band
      cairo_move_to(cr, 62, 104);
      cairo_curve_to(cr, 20, 96, 24, 40, 70, 34);
      cairo_line_to(cr, 100, 34);
      cairo_curve_to(cr, 146, 40, 150, 96, 108, 104);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(24, 0, 146, 0, {{0, kClayLit}, {0.5, kBrick}, {1, kBrickShade}}), kInk, 3);
      cairo_move_to(cr, 32, 62);
      cairo_curve_to(cr, 60, 70, 110, 70, 138, 62);
      strokeColor(cr, kCotton, 4);
      cairo_rectangle(cr, 68, 22, 34, 14);
      fillStroke(cr, kBrick, kInk, 3);
    } else if (k == 6) {
      railingPost(cr, 85, 104, 140, 50);
    } else if (k == 7) {  // a stone wheel half sunk
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, 170, 100);
      cairo_clip(cr);
      cairo_arc(cr, 85, 90, 56, 0, 2 * kPi);
      fillStroke(cr, kSandstone, kInk, 3);
      wheel(cr, {85, 90}, 44, kSandstoneShade, kInk);
      cairo_restore(cr);
      cairo_move_to(cr, 20, 100);
      cairo_line_to(cr, 150, 100);
      strokeColor(cr, kInk, 3);
    } else {
      mossyRock(cr, rng, 85, 106, 72 - 6 * k, 60 - 6 * k);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a pillar of Ashoka with its lion; 130 × 320.
    Canvas c(130, 320);
    ashokaPillar(c.cr, 65, 316, 120, 306);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a raft of bamboo stems lashed together; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    for (int row = 0; row < 2; ++row) {
      const double y = 15 + row * 17;
      limb(cr, {6, y}, {250, y}, 17, row ? kBambooDark : kBamboo, 2.5, kInk);
      for (double x = 30 + row * 18; x < 250; x += 52) {
        cairo_move_to(cr, x, y - 7);
        cairo_line_to(cr, x, y + 7);
      }
      strokeColor(cr, kBambooNode, 2.5);
    }
    for (double x : {20.0, 128.0, 236.0}) limb(cr, {x, 6}, {x, 42}, 6, kThatchDark, 1.5, kInk);
    sink.save(c, kNames.platform());
  }
  // The moor: a monsoon pool with lotus and rushes.
  moor(sink, kNames.moor(), {kRiverTop, kRiver, kRiverDeep, kRiverRipple, kRiverGlint, 17}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 24; ++k) {
      const double x = k < 12 ? r.range(70, 210) : r.range(670, 810);
      reedStalk(cr, x, wl, r.range(170, 280), r.range(-20, 20), mix(kGrassDark, kGrass, r.uniform()));
    }
    for (int k = 0; k < 7; ++k) {
      const double x = 250 + k * 62 + r.range(-12, 12);
      ellipse(cr, x, wl + 3, 26, 6);
      fillStroke(cr, kLotusPad, kInk, 1.5);
      if (k % 2 == 0) {
        limb(cr, {x + 6, wl + 2}, {x + 6, wl - 16}, 3, kGrassDark, 0.8, kInk);
        lotus(cr, {x + 6, wl - 14}, 40);
      }
    }
  });
  {  // The generic slope: a green hill over red earth, its top at (391, 158).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 391, topY = 158;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kLaterite}, {0.5, kLateriteShade}, {1, kLateriteDeep}}),
                       kInk, 4);
    slopeOutline(cr, topX, topY, 6, false);
    strokeColor(cr, kGrass, 14);
    slopeOutline(cr, topX, topY, 10, false);
    strokeColor(cr, kGrassLit, 4);
    Rng r(9);
    for (int k = 0; k < 12; ++k) {
      const double x = r.range(150, 670), y = r.range(topY + 70, kSlopeH - 16);
      rock(cr, r, x, y, r.range(10, 24), r.range(7, 15), kSandstone, kInk);
    }
    for (int k = 0; k < 14; ++k) {
      const double x = 60 + k * 50 + r.range(-10, 10);
      const double t = std::abs(x - topX) / 400;
      grassTuft(cr, r, x, topY + 12 + (kSlopeH - topY - 20) * t * t, r.range(10, 18), kGrassDark);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // The banyan: a broad crown on its pillars of roots.
    Canvas c(560, 700);
    banyan(c.cr, 280, 696, 520, 640, 3);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // The peepal, the tree of the Buddha's awakening.
    Canvas c(440, 740);
    peepal(c.cr, 220, 736, 720, 5);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A clump of bamboo.
    Canvas c(300, 760);
    bamboo(c.cr, 150, 756, 700, 6, 7);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a village house of
// mud and thatch, the exit the carved doorway of a cave hall cut into a rock hill.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    bamboo(cr, 560, 460, 400, 4, 11);
    cairo_rectangle(cr, 130, 250, 340, 210);
    fillGradientStroke(cr, linearGradient(130, 0, 470, 0, {{0, kPlaster}, {1, kPlasterShade}}), kInk, 4);
    cairo_rectangle(cr, 130, 420, 340, 40);  // a red-washed plinth
    fillStroke(cr, kLaterite, kInk, 3);
    polygon(cr, {{90, 262}, {300, 120}, {510, 262}});  // the thatch
    fillGradientStroke(cr, linearGradient(0, 120, 0, 262, {{0, kThatch}, {1, kThatchDark}}), kInk, 4);
    for (int k = 0; k < 14; ++k) {
      cairo_move_to(cr, 300 + (k - 6.5) * 8, 130);
      cairo_line_to(cr, 300 + (k - 6.5) * 30, 258);
    }
    strokeColor(cr, mix(kThatchDark, kInk, 0.3), 2);
    cairo_rectangle(cr, 255, 310, 90, 150);
    fillStroke(cr, kDoorDark, kInk, 4);
    cairo_rectangle(cr, 170, 310, 46, 40);
    fillStroke(cr, kDoorDark, kInk, 3);
    for (double x : {183.0, 193.0, 203.0}) limb(cr, {x, 312}, {x, 348}, 3, kWood, 1, kInk);
    for (int k = 0; k < 5; ++k) lotus(cr, {372 + k * 20.0, 300}, 16);  // painted over the door
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 10, 460);  // the rock hill
    cairo_curve_to(cr, 20, 220, 140, 60, 330, 50);
    cairo_curve_to(cr, 500, 50, 620, 200, 630, 460);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(0, 50, 0, 460, {{0, kRock}, {1, kRockShade}}), kInk, 4);
    Rng r(12);
    for (int k = 0; k < 8; ++k) {
      const double x = r.range(40, 600), y = r.range(140, 420);
      if (std::abs(x - 320) < 150) continue;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + r.range(-30, 30), y + r.range(20, 50));
      strokeColor(cr, kRockShade, 3);
    }
    // The carved facade: a horseshoe arch over the doorway, a frieze of elephants inside it.
    auto arch = [&](double hw, double top) {
      cairo_move_to(cr, 320 - hw, 460);
      cairo_line_to(cr, 320 - hw, top + hw);
      cairo_curve_to(cr, 320 - hw, top - hw * 0.35, 320 + hw, top - hw * 0.35, 320 + hw, top + hw);
      cairo_line_to(cr, 320 + hw, 460);
      cairo_close_path(cr);
    };
    arch(150, 110);
    fillGradientStroke(cr, linearGradient(170, 0, 470, 0, {{0, kSandstoneLit}, {1, kSandstoneShade}}), kInk, 4);
    arch(128, 126);
    fillStroke(cr, kSandstone, kInk, 3);
    for (int k = 0; k < 4; ++k) elephant(cr, 212 + k * 56, 226, 34, kSandstoneShade, kInk, 2);
    cairo_move_to(cr, 192, 232);
    cairo_line_to(cr, 448, 232);
    strokeColor(cr, kInk, 3);
    arch(96, 250);
    fillStroke(cr, kDoorDark, kInk, 4);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a bamboo pole with a cotton pennant; madder red with a golden wheel for the finish (no
// saffron-white-indigo, which reads as a modern national flag), green with the lotus for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 30}, 12, kBamboo, 3, kInk);
    for (double y = 90; y < 556; y += 70) {
      cairo_move_to(cr, 34, y);
      cairo_line_to(cr, 46, y);
    }
    strokeColor(cr, kBambooNode, 3);
    cairo_arc(cr, 40, 22, 11, 0, 2 * kPi);
    fillStroke(cr, kGold, kInk, 3);
    cairo_move_to(cr, 46, 60);
    cairo_curve_to(cr, 120, 40, 200, 90, 280, 70);
    cairo_line_to(cr, 240, 150);
    cairo_line_to(cr, 270, 230);
    cairo_curve_to(cr, 200, 250, 120, 200, 46, 230);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kMadder : kGrass, kInk, 4);
    cairo_rectangle(cr, 46, 62, 6, 166);
    setColor(cr, k == 1 ? kGold : kCotton);
    cairo_fill(cr);
    if (k == 1) {
      wheel(cr, {150, 148}, 48, kGold, kInk);
    } else {
      lotus(cr, {150, 196}, 110);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a frame of carved red sandstone round a leaf of plain palm, drawn at half its
// 1672 × 941 box. Its writing area (558, 197, 411, 588 of the box) stays one light colour.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 150, 10, 536, 451, 18);
  fillGradientStroke(cr, linearGradient(150, 0, 686, 0, {{0, kSandstoneLit}, {0.5, kSandstone}, {1, kSandstoneShade}}),
                     kInk, 5);
  for (double x : {150.0, 636.0}) {  // carved side posts: a wheel, lotuses, railing sockets
    cairo_rectangle(cr, x + 8, 30, 34, 411);
    fillStroke(cr, kSandstoneShade, kInk, 2);
    for (double y = 70; y < 420; y += 60) {
      ellipse(cr, x + 25, y, 10, 20);
      fillStroke(cr, kSandstone, kInk, 2);
    }
  }
  for (double x : {220.0, 616.0}) {
    wheel(cr, {x, 120}, 34, kSandstoneShade, kInk);
    lotus(cr, {x, 360}, 64);
  }
  for (double y : {22.0, 431.0}) {  // railing bands above and below the leaf
    cairo_rectangle(cr, 200, y, 436, 18);
    fillStroke(cr, kSandstoneShade, kInk, 2);
    for (double x = 212; x < 630; x += 24) {
      ellipse(cr, x, y + 9, 6, 5);
      setColor(cr, kSandstone);
      cairo_fill(cr);
    }
  }
  roundedRect(cr, 262, 58, 312, 356, 10);  // the leaf
  fillStroke(cr, kPlaster, kInk, 4);
  for (double y : {70.0, 402.0}) {  // its string holes, outside the writing
    cairo_arc(cr, 418, y, 4, 0, 2 * kPi);
    setColor(cr, kPlasterShade);
    cairo_fill(cr);
  }
  sink.save(c, kNames.exam());
}

// The scroll: a bundle of palm leaves between two wooden boards, tied with a red cord.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  cairo_t* cr = c.cr;
  cairo_translate(cr, 56, 62);
  cairo_rotate(cr, -0.9);
  roundedRect(cr, -50, -14, 100, 6, 2);
  fillStroke(cr, kWood, kInk, 2);
  for (int k = 0; k < 3; ++k) {
    roundedRect(cr, -48, -8 + k * 5, 96, 5, 1.5);
    fillStroke(cr, mix(kPlaster, kThatch, k * 0.2), kInk, 1.2);
  }
  roundedRect(cr, -50, 7, 100, 6, 2);
  fillStroke(cr, kWood, kInk, 2);
  for (double x = -36; x < 36; x += 6) {  // lines of letters on the edge of the top leaf
    cairo_move_to(cr, x, -6.5);
    cairo_line_to(cr, x + 3, -6.5);
  }
  strokeColor(cr, kInk, 1);
  limb(cr, {0, -18}, {0, 17}, 3, kMadder, 1, kInk);
  limb(cr, {0, 17}, {8, 30}, 2, kMadder, 0.8, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: a monsoon sky with towering clouds, the snows of the Himalayas, blue foothills.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.7, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  Rng r(17);
  for (int k = 0; k < 7; ++k) {  // clouds
    const double x = k * kBackdropW / 7.0 + r.range(-40, 40), y = r.range(110, 250), s = r.range(0.7, 1.2);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y + 30 * s, 120 * s, 26 * s);
      setColor(cr, kCloudShade);
      cairo_fill(cr);
      for (int b = 0; b < 5; ++b) {
        cairo_arc(cr, x + o + (b - 2) * 42 * s, y - std::sin(b * 0.8) * 20 * s, (40 - std::abs(b - 2) * 6) * s, 0,
                  2 * kPi);
        setColor(cr, b % 2 ? kCloud : mix(kCloud, kCloudShade, 0.3));
        cairo_fill(cr);
      }
    });
  }
  // The mountains, their snowfields clipped to them.
  const Wave peaks{{3, 46, 0.3}, {7, 28, 1.1}, {13, 16, 2.0}, {23, 7, 0.5}, {41, 3, 1.7}};
  ridge(cr, 400, peaks, kBackdropH);
  fillGradient(cr, linearGradient(0, 300, 0, 520, {{0, kMountain}, {1, kMountainDark}}));
  cairo_save(cr);
  ridge(cr, 400, peaks, kBackdropH);
  cairo_clip(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, kBackdropW, 0);
  for (int x = kBackdropW; x >= 0; x -= 8) cairo_line_to(cr, x, 392 + wave(x, {{11, 10, 0.7}, {29, 6, 2.1}}));
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 320, 0, 410, {{0, kSnow}, {1, kSnowShade}}));
  cairo_restore(cr);
  ridge(cr, 470, {{2, 16, 0.9}, {5, 10, 0.2}, {11, 4, 1.5}}, kBackdropH);
  setColor(cr, kFoothill);
  cairo_fill(cr);
  ridge(cr, 510, {{3, 10, 2.2}, {8, 5, 0.6}, {19, 2.5, 1.0}}, kBackdropH);
  setColor(cr, kFoothillNear);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: the Ganges between jungle banks, a stupa on the far bank, elephants on the bank; below the
// ground line a dark gulf (seen in pits). The fire altar burns on the bank at (1210, 461).
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 436, {{2, 8, 0.3}, {6, 4, 1.0}}, kBackdropH);
  setColor(cr, kFarJungle);
  cairo_fill(cr);
  Rng r(2);
  for (int k = 0; k < 26; ++k) {  // jungle crowns along the far bank
    const double x = k * kBackdropW / 26.0 + r.range(-20, 20), y = r.range(400, 430), s = r.range(24, 44);
    if (std::abs(x - 560) < 130) continue;
    wrapped(kBackdropW, [&](double o) {
      limb(cr, {x + o, 462}, {x + o, y}, 5, kBarkDark, 0, kBarkDark);
      for (int b = 0; b < 3; ++b) {
        cairo_arc(cr, x + o + (b - 1) * s * 0.6, y - (b == 1 ? s * 0.4 : 0), s * 0.6, 0, 2 * kPi);
        setColor(cr, mix(kJungleDark, kJungle, (k + b) % 3 / 2.0));
        cairo_fill(cr);
      }
    });
  }
  stupa(cr, 560, 464, 220, kPlaster, kPlasterShade, kInk, 2.5);
  for (double x : {140.0, 880.0}) elephant(cr, x, 466, 46, kElephant, kInk, 2);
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
  ridge(cr, 532, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // the near bank's rice fields
  setColor(cr, kFields);
  cairo_fill(cr);
  for (int k = 0; k < 60; ++k) {  // sugar cane along the near bank
    const double x = r.range(0, kBackdropW), h = r.range(34, 60);
    wrapped(kBackdropW, [&](double o) {
      caneStalk(cr, {x + o, 544}, {x + o + r.range(-8, 8), 544 - h}, 2.2, kCane, kCaneLeaf);
    });
  }
  ridge(cr, 566, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the red earth
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kGrass}, {0.4, kLaterite}, {1, kLateriteShade}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: red laterite under a band of monsoon grass. Row 262.5 (350 of 1024) is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kLaterite}, {0.25, kLateriteShade}, {1, kLateriteDark}}));
  for (int k = 0; k < 4; ++k) {  // strata
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{3.0 + k, 6, 0.7 * k}, {11, 2, 1.0}}));
    strokeColor(cr, mix(kLateriteDeep, kLateriteShade, 0.4), 3);
  }
  Rng r(3);
  for (int k = 0; k < 80; ++k) {  // nodules of the laterite
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(6, 16);
    const Rgba col = mix(kClayLit, kLateriteDeep, r.uniform());
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.6);
      setColor(cr, col);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 24);  // the grass on top
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 22 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2.5, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, gl - 6, 0, gl + 26, {{0, kGrassLit}, {0.5, kGrass}, {1, kGrassDark}}));
  for (int k = 0; k < 90; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), k % 2 ? kGrassDark : kGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

// The sugar cane's parts, from the rig's root each reaching out to twice its centre.
void sugarCane(const Sink& sink) {
  plantRig(sink, art::kSugarCane,
           {{-147.92, 201.76}, {-111.63, 147.08}, {-47.45, 218.16}, {112.53, 183.11}, {122.91, 103.74}, {-6.15, 65.72}},
           64,
           [](cairo_t* cr, int k, int, Pt root, Pt tip) {
             caneStalk(cr, root, tip, k == 5 ? 9 : 14, k % 2 ? kCane : kCaneDark, k % 2 ? kCaneLeaf : kCaneLeafDark);
           },
           "{\"skeleton\": {\"zoom\": 1}}\n");
}

void drawAll(const Sink& sink) {
  enemies(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  sugarCane(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  sink.sheet(kNames.bgMidFire(), {9, 50, 50}, fireAltar);
  EarthStyle earth{kLaterite, kLateriteShade, kLateriteDark, kClayLit, kLateriteDeep, kRock, kGrass, kGrassDark, kInk,
                   6401, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"india", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::india
