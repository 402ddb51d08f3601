// The darkages theme: the Roman West in the fifth century, after the legions left. A broken
// aqueduct striding across misty fields, the old paved road overgrown with grass, a small town
// behind its patched walls on a hill, a monastery church among the trees, and the forest coming
// back over everything; grey stone stained with moss, dark wet earth, oaks, firs and dead birches.
// The game lays its own fog over this theme, so the backdrops stay clear enough to read through
// it. The goth rider of level 53 is its boss.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/art/bosses/goth_rider.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/darkages/darkages_gates.h"
#include "tools/art/themes/darkages/darkages_palette.h"

namespace orvanta::art::darkages {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"darkages"};

const Theme& theme();
std::vector<SheetRow> sheetTable() {
  auto n = [](int frames) { return SheetSize{frames, kGothRiderFrame.fw, kGothRiderFrame.fh}; };
  return {
      {"boss_goth_rider", "main", "goth_rider.png", n(kGothRiderWalkFrames), "walkFrames", "hitFrame"},
      {"boss_goth_rider", "run", "goth_rider_run.png", n(kGothRiderRunFrames), "runFrames", "hitFrame"},
      {"boss_goth_rider", "shot", "goth_rider_shot.png", n(kGothRiderShotFrames), "shotFrames", "hitFrame"},
      {"boss_goth_rider", "death", "goth_rider_death.png", n(kGothRiderDeathFrames), "deathFrames", "hitFrame"},
      {"boss_goth_rider", "axe", "goth_rider_axe.png", SheetSize{1, 96, 96}, "", ""},
  };
}

const Masonry kWall{kStone, kStoneShade, kJoint, kInk, 3};

// Moss clinging to the top of a shape: soft blobs along the line from a to b.
void mossAlong(cairo_t* cr, Rng& r, Pt a, Pt b, double size) {
  const int n = std::max(2, int(std::hypot(b.x - a.x, b.y - a.y) / size));
  for (int k = 0; k <= n; ++k) {
    const double t = double(k) / n;
    ellipse(cr, a.x + (b.x - a.x) * t + r.range(-2, 2), a.y + (b.y - a.y) * t + r.range(-1, 2), size * r.range(0.5, 0.9),
            size * r.range(0.3, 0.5));
    setColor(cr, mix(kMoss, kMossLit, r.uniform()));
    cairo_fill(cr);
  }
}

// A squared block of grey stone standing on by, tilted, with a chipped corner and moss on top.
void block(cairo_t* cr, Rng& r, double cx, double by, double w, double h, double tilt) {
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  cairo_rotate(cr, tilt);
  cairo_move_to(cr, -w / 2, 0);
  cairo_line_to(cr, -w / 2, -h + 10);
  cairo_line_to(cr, -w / 2 + 14, -h);
  cairo_line_to(cr, w / 2 - 24, -h);
  cairo_line_to(cr, w / 2 - 10, -h + 16);
  cairo_line_to(cr, w / 2, -h + 14);
  cairo_line_to(cr, w / 2, 0);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kStone}, {0.6, kStone}, {1, kStoneShade}}), kInk, 4);
  cairo_move_to(cr, -w / 2 + 8, -h * 0.45);
  cairo_line_to(cr, -w / 2 + w * 0.3, -h * 0.5);
  cairo_line_to(cr, -w / 2 + w * 0.38, -h * 0.3);
  strokeColor(cr, kStoneDark, 2);
  mossAlong(cr, r, {-w / 2 + 12, -h + 2}, {w / 2 - 26, -h + 2}, 12);
  cairo_restore(cr);
}

// A milestone of the old road: a round pillar with its worn-out inscription lines.
void milestone(cairo_t* cr, Rng& r, double cx, double by, double w, double h) {
  cairo_move_to(cr, cx - w / 2, by);
  cairo_line_to(cr, cx - w / 2, by - h + w * 0.25);
  cairo_curve_to(cr, cx - w / 2, by - h - w * 0.05, cx + w / 2, by - h - w * 0.05, cx + w / 2, by - h + w * 0.25);
  cairo_line_to(cr, cx + w / 2, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kStone}, {0.45, kStone}, {1, kStoneShade}}),
                     kInk, 3);
  for (int k = 0; k < 4; ++k) {  // letters worn to scratches
    const double y = by - h * 0.72 + k * h * 0.09;
    for (double x = cx - w * 0.32; x < cx + w * 0.3; x += w * 0.11) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + r.range(2, w * 0.07), y + r.range(-1, 1));
    }
  }
  strokeColor(cr, kStoneDark, 2);
  mossAlong(cr, r, {cx - w * 0.4, by - h + w * 0.05}, {cx + w * 0.2, by - h}, 9);
}

// Ivy hanging from `top`: a wandering stem with heart-shaped leaves, `len` long.
void ivy(cairo_t* cr, Rng& r, Pt top, double len) {
  Pt p = top;
  cairo_move_to(cr, p.x, p.y);
  std::vector<Pt> leaves;
  for (double d = 0; d < len; d += 14) {
    p = {p.x + r.range(-6, 6), p.y + 14};
    cairo_line_to(cr, p.x, p.y);
    leaves.push_back(p);
  }
  strokeColor(cr, kOakDark, 2);
  for (const Pt& l : leaves) {
    for (int s : {-1, 1}) {
      ellipse(cr, l.x + s * 6, l.y + r.range(-2, 2), 6, 4.5);
      fillStroke(cr, mix(kOakDark, kOak, r.uniform()), kInk, 1);
    }
  }
}

void props(const Sink& sink) {
  Rng rng(5201);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: blocks of a fallen wall, half sunk and mossy
    Canvas c(220, 170);
    block(c.cr, rng, 110, 166, 150 - 14 * k, 116 - 10 * k, k % 2 ? -0.07 : 0.05);
    ellipse(c.cr, 110, 166, 108, 12);
    setColor(c.cr, kEarthDeep);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 2) {  // a milestone of the empty road, leaning
      cairo_save(cr);
      cairo_translate(cr, 85, 106);
      cairo_rotate(cr, 0.12);
      milestone(cr, rng, 0, 0, 44, 96);
      cairo_restore(cr);
    } else if (k == 3) {  // a drum of a fallen column, moss over it
      ellipse(cr, 122, 72, 18, 32);
      fillStroke(cr, kStoneShade, kInk, 3);
      cairo_rectangle(cr, 42, 40, 80, 64);
      fillGradient(cr, linearGradient(0, 40, 0, 104, {{0, kStone}, {1, kStoneShade}}));
      cairo_move_to(cr, 42, 40);
      cairo_line_to(cr, 122, 40);
      cairo_move_to(cr, 42, 104);
      cairo_line_to(cr, 122, 104);
      strokeColor(cr, kInk, 3);
      ellipse(cr, 42, 72, 18, 32);
      fillStroke(cr, kStone, kInk, 3);
      mossAlong(cr, rng, {48, 40}, {118, 40}, 10);
    } else if (k == 4) {  // a stone trough of a farm, cracked
      polygon(cr, {{22, 56}, {148, 56}, {140, 104}, {30, 104}});
      fillGradientStroke(cr, linearGradient(22, 0, 148, 0, {{0, kStone}, {1, kStoneShade}}), kInk, 3);
      ellipse(cr, 85, 60, 58, 7);
      fillStroke(cr, kPool, kInk, 2);
      cairo_move_to(cr, 92, 66);
      cairo_line_to(cr, 98, 82);
      cairo_line_to(cr, 92, 100);
      strokeColor(cr, kStoneDark, 2);
    } else if (k == 5) {  // broken roof tiles and a pot in the grass
      for (int t = 0; t < 4; ++t) {
        cairo_save(cr);
        cairo_translate(cr, 40 + t * 30, 98 - (t % 2) * 6);
        cairo_rotate(cr, -0.3 + t * 0.22);
        cairo_rectangle(cr, -18, -8, 36, 12);
        fillStroke(cr, t % 2 ? kBrick : kRoofTile, kInk, 2);
        cairo_restore(cr);
      }
      for (int g = 0; g < 6; ++g) grassTuft(cr, rng, rng.range(20, 150), 106, rng.range(14, 26), kGrass);
    } else if (k == 6) {  // a stone head of a statue, broken from its body
      ellipse(cr, 85, 68, 34, 38);
      fillGradientStroke(cr, linearGradient(50, 0, 120, 0, {{0, kStone}, {1, kStoneShade}}), kInk, 3);
      cairo_move_to(cr, 116, 56);  // the nose, chipped
      cairo_line_to(cr, 124, 72);
      cairo_line_to(cr, 114, 76);
      strokeColor(cr, kInk, 3);
      cairo_move_to(cr, 96, 56);
      cairo_line_to(cr, 110, 56);
      cairo_move_to(cr, 100, 88);
      cairo_line_to(cr, 112, 88);
      strokeColor(cr, kStoneDark, 3);
      for (int c2 = 0; c2 < 6; ++c2) {  // curls of the hair
        cairo_arc(cr, 60 + c2 * 8, 38 - std::sin(c2 * 0.6) * 4, 6, 0, 2 * kPi);
        fillStroke(cr, kStoneShade, kInk, 1.5);
      }
      mossAlong(cr, rng, {56, 100}, {112, 104}, 10);
    } else {
      rock(cr, rng, 85, 106, 72 - 7 * k, 58 - 6 * k, mix(kStoneShade, kEarth, k / 8.0), kInk);
      mossAlong(cr, rng, {85.0 - 40 + 3 * k, 106 - (58 - 6 * k) * 0.8}, {85 + 20, 106 - (58 - 6 * k) * 0.9}, 8);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a milestone of the old road standing alone, ivy up its side; 130 × 320.
    Canvas c(130, 320);
    milestone(c.cr, rng, 65, 316, 76, 290);
    ivy(c.cr, rng, {40, 60}, 200);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a stone lintel fallen across, moss and grass on it; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 8, 256, 34);
    fillGradient(cr, linearGradient(0, 8, 0, 42, {{0, kStone}, {0.5, kStone}, {1, kStoneShade}}));
    for (double x = 40; x < 256; x += 64) {
      cairo_move_to(cr, x, 8);
      cairo_line_to(cr, x + 4, 42);
    }
    strokeColor(cr, kJoint, 2);
    for (double y : {8.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    mossAlong(cr, rng, {4, 8}, {252, 8}, 10);
    sink.save(c, kNames.platform());
  }
  // The moor: a marsh where a field was, rushes and cotton grass in dark water.
  moor(sink, kNames.moor(), {kPoolTop, kPool, kPoolDeep, kPoolRipple, kPoolGlint, 52}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 30; ++k) {
      const double x = k < 15 ? r.range(60, 240) : r.range(620, 820);
      reedStalk(cr, x, wl, r.range(180, 280), r.range(-18, 18), mix(kReedDark, kReed, r.uniform()));
    }
    for (int k = 0; k < 10; ++k) {  // cotton grass: white tufts on thin stems
      const double x = r.range(260, 620), top = wl - r.range(40, 90);
      cairo_move_to(cr, x, wl);
      cairo_line_to(cr, x + 3, top);
      strokeColor(cr, kReedDark, 2);
      cairo_arc(cr, x + 3, top, 6, 0, 2 * kPi);
      fillStroke(cr, hex(0xF0F0E8), kInk, 1);
    }
    for (int k = 0; k < 3; ++k) {  // a rotten post of an old fence
      const double x = 300 + k * 110;
      cairo_rectangle(cr, x, wl - 70 + k * 12, 14, 80 - k * 12);
      fillStroke(cr, kTimber, kInk, 2);
    }
  });
  {  // The slope: a grassy hill the old road climbs, its paving broken and overgrown; top at (397, 156).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 397, topY = 156;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kGrass}, {0.3, kEarth}, {1, kEarthDeep}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    Rng r(5202);
    for (int k = 0; k < 26; ++k) {  // the road's slabs along the hillside, some missing
      if (k % 5 == 3) continue;
      const double x = 40 + k * 29;
      const double y = topY + 12 + std::abs(x - topX) * 0.42 + r.range(-3, 3);
      roundedRect(cr, x, y, 26, 12, 3);
      fillStroke(cr, mix(kPaving, kPavingShade, r.uniform()), kInk, 1.5);
    }
    for (int k = 0; k < 12; ++k) {
      const double x = r.range(60, 760), y = r.range(topY + 70, kSlopeH - 30);
      ellipse(cr, x, y, r.range(12, 26), r.range(6, 10));
      setColor(cr, mix(kPebble, kEarthDeep, r.uniform()));
      cairo_fill(cr);
    }
    cairo_restore(cr);
    slopeOutline(cr, topX, topY, 0, false);
    strokeColor(cr, kInk, 4);
    for (int k = 0; k < 22; ++k) {  // grass and bracken along the top line
      const double x = r.range(20, 800);
      const double y = topY + std::abs(x - topX) * 0.55;
      if (y > kSlopeH - 10) continue;
      grassTuft(cr, r, x, y + 4, r.range(12, 22), k % 3 ? kGrassLit : kBracken);
    }
    sink.save(c, kNames.slope());
  }
}

// An oak: a thick crooked trunk and a broad crown of leaf clusters.
void oak(cairo_t* cr, Rng& r, double x, double by, double h) {
  const double w = h * 0.09;
  taperedCurve(cr, {x, by}, {x - w, by - h * 0.2}, {x + w, by - h * 0.35}, {x - w * 0.3, by - h * 0.55}, w * 1.6, w * 0.7);
  fillGradientStroke(cr, linearGradient(x - w, 0, x + w, 0, {{0, kBark}, {1, kBarkDark}}), kInk, 3);
  for (int s : {-1, 1}) {
    limb(cr, {x - w * 0.2, by - h * 0.5}, {x + s * h * 0.28, by - h * 0.72}, w * 0.45, kBark, 3, kInk);
  }
  // A broad round crown: an outer ring of leaf clusters round the branches' ends, an inner ring
  // and a heart.
  std::vector<Blob> crown;
  const double cy = by - h * 0.6;
  for (int ring = 0; ring < 2; ++ring) {
    const int n = ring == 0 ? 14 : 8;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * kPi * k / n + ring * 0.3;
      const double rx = h * (ring == 0 ? 0.28 : 0.15), ry = h * (ring == 0 ? 0.21 : 0.11);
      crown.push_back({x + std::cos(a) * rx + r.range(-8, 8), cy + std::sin(a) * ry + r.range(-6, 6),
                       h * r.range(0.08, 0.12)});
    }
  }
  crown.push_back({x, cy - h * 0.02, h * 0.14});
  leafBlobs(cr, r, crown, 0.8, kOakDark, kOakLit, kInk, 3);
}

// A dead birch: a white trunk with black marks, broken at the top, a few bare branches.
void deadBirch(cairo_t* cr, Rng& r, double x, double by, double h) {
  const double w = h * 0.05;
  for (const auto& [y0, dx, dy] : {std::tuple{0.55, 0.22, 0.2}, std::tuple{0.7, -0.18, 0.16}, std::tuple{0.82, 0.14, 0.1}}) {
    limb(cr, {x, by - h * y0}, {x + h * dx, by - h * (y0 + dy)}, w * 0.35, kBirch, 2.5, kInk);
  }
  polygon(cr, {{x - w, by}, {x - w * 0.7, by - h * 0.9}, {x - w * 0.2, by - h}, {x + w * 0.3, by - h * 0.93},
               {x + w * 0.7, by - h * 0.96}, {x + w, by}});
  fillGradientStroke(cr, linearGradient(x - w, 0, x + w, 0, {{0, kBirch}, {1, mix(kBirch, kStoneShade, 0.6)}}), kInk, 3);
  for (int k = 0; k < 14; ++k) {  // the bark's dark marks
    const double y = by - r.range(0.05, 0.88) * h;
    cairo_move_to(cr, x - w * 0.8, y);
    cairo_line_to(cr, x - w * 0.8 + r.range(w * 0.4, w * 1.2), y + r.range(-2, 2));
  }
  strokeColor(cr, kInk, 3);
  ellipse(cr, x + w * 1.6, by - h * 0.45, w * 0.9, w * 0.45);  // a shelf fungus
  fillStroke(cr, kBracken, kInk, 2);
}

void trees(const Sink& sink) {
  {
    Canvas c(560, 700);
    Rng r(52);
    oak(c.cr, r, 280, 696, 680);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A dark fir of the forest.
    Canvas c(300, 760);
    conifer(c.cr, 150, 756, 740, {kBarkDark, kFir, kFirLit, kInk});
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {
    Canvas c(300, 700);
    Rng r(53);
    deadBirch(c.cr, r, 140, 696, 660);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Flags: an ash pole with an iron point; the finish a red woollen banner with a woven border of
// lozenges and a spiral in the middle, the exam a blue one with a woven tree.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 40}, 12, kShaft, 3, kInk);
    bladeHead(cr, {40, 40}, {0, -1}, 30, 9, 4, 3, kIronLit, kInk);
    limb(cr, {40, 70}, {270, 70}, 6, kShaft, 2, kInk);  // the crossbar the cloth hangs from
    const Rgba cloth = k == 1 ? kWoolRed : kWoolBlue, shade = k == 1 ? kWoolRedShade : kWoolBlueShade;
    cairo_move_to(cr, 52, 74);
    cairo_line_to(cr, 262, 74);
    cairo_curve_to(cr, 268, 160, 258, 220, 266, 300);
    cairo_line_to(cr, 157, 270);
    cairo_line_to(cr, 48, 300);
    cairo_curve_to(cr, 56, 220, 46, 160, 52, 74);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(48, 0, 266, 0, {{0, cloth}, {0.7, cloth}, {1, shade}}), kInk, 4);
    for (double x = 66; x < 250; x += 24) {  // the woven border of lozenges
      polygon(cr, {{x, 92}, {x + 10, 84}, {x + 20, 92}, {x + 10, 100}});
      fillStroke(cr, kGold, kInk, 1.2);
    }
    if (k == 1) {  // a woven spiral
      cairo_move_to(cr, 157, 180);
      for (double a = 0; a < 5 * kPi; a += 0.1) cairo_line_to(cr, 157 + std::cos(a) * a * 3.4, 180 + std::sin(a) * a * 3.4);
      strokeColor(cr, kGold, 6);
    } else {  // a woven tree with its roots
      limb(cr, {157, 240}, {157, 130}, 8, kGold, 1.5, kInk);
      for (int s : {-1, 1}) {
        for (int b = 0; b < 3; ++b) limb(cr, {157, 210 - b * 28.0}, {157 + s * (46 - b * 10.0), 186 - b * 30.0}, 5, kGold, 1.2, kInk);
        limb(cr, {157, 240}, {157.0 + s * 30, 256}, 4, kGold, 1.2, kInk);
      }
    }
    for (int t = 0; t < 5; ++t) {  // tassels at the hem
      limb(cr, {70 + t * 44.0, 290 - std::abs(t - 2) * 10.0}, {70 + t * 44.0, 312 - std::abs(t - 2) * 10.0}, 4, kGold, 1, kInk);
    }
    sink.save(c, kNames.flag(k));
  }
}

// The scroll: a parchment roll with lines of Latin letters and a red seal on its cord.
void scroll(const Sink& sink) {
  Canvas c(112, 124);
  cairo_t* cr = c.cr;
  Rng r(52);
  parchment(cr, 28, 14, 56, 96, Sheet{kParchment, kParchmentShade, kParchmentShade, hex(0x8C7A5A, 0.35), kInk}, r);
  for (double y = 32; y < 82; y += 9) {  // rounded letters of a book hand
    for (double x = 35; x < 74; x += 6) {
      if (r.uniform() < 0.15) continue;
      if (r.uniform() < 0.5) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 2, y + 3, 2.2, 0, 2 * kPi);
      } else {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 5);
        cairo_line_to(cr, x + 3.5, y + 5);
      }
    }
  }
  strokeColor(cr, hex(0x2A1E14, 0.8), 1.1);
  limb(cr, {22, 84}, {90, 84}, 4, kShaft, 1.2, kInk);
  cairo_arc(cr, 56, 90, 8, 0, 2 * kPi);
  fillStroke(cr, kWoolRed, kInk, 1.5);
  sink.save(c, kNames.scroll());
}

// One arch of an aqueduct: piers w apart, h tall to the channel on top, from x; broken where
// `broken` (the channel and the arch's crown gone).
void aqueductSpan(cairo_t* cr, double x, double by, double w, double h, bool broken, Rgba lit, Rgba shade) {
  const double pier = w * 0.22, r = (w - pier) / 2;
  const double springY = by - h + r + h * 0.12;
  cairo_move_to(cr, x, by);
  cairo_line_to(cr, x, by - h);
  if (broken) {
    cairo_line_to(cr, x + pier * 0.8, by - h);
    cairo_line_to(cr, x + pier, springY - r * 0.4);
    cairo_line_to(cr, x + pier, by);
  } else {
    cairo_line_to(cr, x + w, by - h);
    cairo_line_to(cr, x + w, by);
    cairo_line_to(cr, x + pier / 2 + w - pier / 2, by);
    cairo_line_to(cr, x + w - pier / 2, springY);
    cairo_arc_negative(cr, x + w / 2, springY, r, 0, kPi);
    cairo_line_to(cr, x + pier / 2, by);
  }
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(x, 0, x + w, 0, {{0, lit}, {1, shade}}));
}

// Backdrops. Far: a low grey sky, the sun a pale disc in the mist, hills fading into haze with the
// dark line of the forest, and a broken aqueduct striding across the fields.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double horizon = 470;
  paintGradient(cr, linearGradient(0, 0, 0, horizon, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 50, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 420, 250, 80, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 420, 250, 40, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  Rng r(5203);
  for (int k = 0; k < 12; ++k) {  // heavy low clouds
    const double x = r.range(0, kBackdropW), y = r.range(60, 330), w = r.range(160, 320), h = r.range(18, 34);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, h);
      setColor(cr, hex(0xB4BCB4, 0.45));
      cairo_fill(cr);
    });
  }
  ridge(cr, horizon - 60, {{2, 26, 0.4}, {5, 10, 1.9}, {11, 4, 0.2}}, kBackdropH);  // far hills
  setColor(cr, mix(kHillFar, kSkyHaze, 0.45));
  cairo_fill(cr);
  ridge(cr, horizon - 20, {{3, 14, 2.2}, {7, 6, 0.7}, {17, 3, 1.1}}, kBackdropH);  // the forest's edge
  setColor(cr, mix(kForestFar, kSkyHaze, 0.35));
  cairo_fill(cr);
  for (int k = 0; k < 70; ++k) {  // treetops on that edge
    const double x = r.range(0, kBackdropW), y = horizon - 20 + wave(x, {{3, 14, 2.2}, {7, 6, 0.7}, {17, 3, 1.1}});
    const double rw = r.range(10, 18), rh = r.range(8, 14);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, rw, rh);
      setColor(cr, mix(kForestFar, kSkyHaze, 0.35));
      cairo_fill(cr);
    });
  }
  ridge(cr, horizon + 10, {{2, 6, 0.9}, {6, 3, 2.4}}, kBackdropH);  // the fields
  fillGradient(cr, linearGradient(0, horizon, 0, kBackdropH, {{0, mix(kHillMid, kSkyHaze, 0.4)}, {1, kHillMid}}));
  // The aqueduct across the fields, two spans fallen.
  const Rgba lit = mix(kFarStone, kSkyHaze, 0.3), shade = mix(kFarStoneShade, kSkyHaze, 0.3);
  for (int k = 0; k < 14; ++k) {
    const double x = 640 + k * 62;
    if (k == 5 || k == 6) {
      aqueductSpan(cr, x, horizon + 30, 62, 150 - k * 3, true, lit, shade);
      continue;
    }
    aqueductSpan(cr, x, horizon + 30, 62, 150 - k * 3, false, lit, shade);
  }
  for (int k = 0; k < 5; ++k) {  // rubble of the fallen spans
    ellipse(cr, 960 + k * 22, horizon + 28, 14, 6);
    setColor(cr, shade);
    cairo_fill(cr);
  }
  // Mist lying along the fields.
  for (int k = 0; k < 9; ++k) {
    const double x = r.range(0, kBackdropW), y = horizon + r.range(-10, 60), rw = r.range(200, 360), rh = r.range(14, 26);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, rw, rh);
      setColor(cr, kMist);
      cairo_fill(cr);
    });
  }
  sink.save(c, kNames.bgFar());
}

// A tower of a town wall: square, its top either crenellated or broken off.
void tower(cairo_t* cr, double cx, double by, double w, double h, bool broken, const Masonry& m) {
  if (broken) {
    polygon(cr, {{cx - w / 2, by}, {cx - w / 2, by - h}, {cx - w * 0.1, by - h * 0.86}, {cx + w * 0.15, by - h * 0.94},
                 {cx + w / 2, by - h * 0.7}, {cx + w / 2, by}});
    fillGradient(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, m.lit}, {1, m.shade}}));
  } else {
    wall(cr, cx - w / 2, cx + w / 2, by, h, m, w / 5);
  }
  cairo_rectangle(cr, cx - w * 0.1, by - h * 0.6, w * 0.2, h * 0.14);
  setColor(cr, m.ink);
  cairo_fill(cr);
}

// Middle: a small town behind its patched walls on a hill, a monastery church with its cells among
// the trees on the right, and dark woods between; the ground drops into the pits' dark below.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const Rgba ink = mix(kMidStoneShade, kInk, 0.6);
  const Masonry m{kMidStone, kMidStoneShade, hex(0x4A463A, 0.35), ink, 1.2};
  // The town's hill.
  cairo_move_to(cr, 80, 540);
  cairo_curve_to(cr, 160, 500, 220, 420, 300, 400);
  cairo_line_to(cr, 620, 396);
  cairo_curve_to(cr, 700, 420, 760, 500, 840, 540);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 396, 0, 540, {{0, kHillMid}, {1, mix(kHillMid, kForest, 0.5)}}));
  // The wall round the hilltop, patched with timber where it fell.
  wall(cr, 290, 630, 404, 56, m, 14);
  cairo_rectangle(cr, 420, 350, 50, 54);  // the breach closed with a palisade
  setColor(cr, mix(kSkyMid, kSkyHaze, 0.5));
  cairo_fill(cr);
  for (double x = 420; x < 470; x += 9) {
    polygon(cr, {{x, 404}, {x, 362}, {x + 4, 354}, {x + 8, 362}, {x + 8, 404}});
    fillStroke(cr, kTimber, ink, 1);
  }
  for (const auto& [x, w, h, broken] :
       {std::tuple{300.0, 44.0, 96.0, false}, std::tuple{400.0, 40.0, 80.0, true}, std::tuple{520.0, 46.0, 104.0, false},
        std::tuple{624.0, 40.0, 86.0, true}}) {
    tower(cr, x, 404, w, h, broken, m);
  }
  // Roofs inside: thatch and old tiles, and smoke from one hearth.
  for (const auto& [x, w, tile] : {std::tuple{340.0, 40.0, true}, std::tuple{480.0, 34.0, false}, std::tuple{570.0, 38.0, false}}) {
    polygon(cr, {{x - w / 2, 350}, {x, 326}, {x + w / 2, 350}});
    setColor(cr, tile ? kRoofTile : kThatch);
    cairo_fill(cr);
  }
  Rng r(5204);
  for (int k = 0; k < 6; ++k) {
    ellipse(cr, 482 + k * 9, 318 - k * 20, 8 + k * 3, 6 + k * 2);
    setColor(cr, hex(0xC8CCC4, 0.4 - k * 0.05));
    cairo_fill(cr);
  }
  // Woods round the hill.
  for (int k = 0; k < 34; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(50, 100);
    if (x > 260 && x < 660) continue;
    wrapped(kBackdropW, [&](double o) {
      conifer(cr, x + o, 540, h, {kForestDark, mix(kForest, kSkyMid, 0.25), mix(kForestLit, kSkyMid, 0.25), ink});
    });
  }
  // The monastery: a church with an apse and a row of cells, a wall round its garden.
  const double mx = 1140;
  cairo_rectangle(cr, mx - 150, 470, 300, 60);  // the garden wall
  fillStroke(cr, kMidStoneShade, ink, 1.2);
  cairo_rectangle(cr, mx - 90, 410, 150, 90);  // the church's nave
  fillGradientStroke(cr, linearGradient(mx - 90, 0, mx + 60, 0, {{0, kMidStone}, {1, kMidStoneShade}}), ink, 1.2);
  polygon(cr, {{mx - 100, 412}, {mx - 15, 372}, {mx + 70, 412}});
  fillStroke(cr, kRoofTile, ink, 1.2);
  cairo_arc(cr, mx + 60, 470, 30, -kPi / 2, kPi / 2);  // the apse
  fillStroke(cr, kMidStoneShade, ink, 1.2);
  for (double x = mx - 70; x < mx + 50; x += 30) {  // round-headed windows
    cairo_move_to(cr, x, 450);
    cairo_line_to(cr, x, 434);
    cairo_arc(cr, x + 5, 434, 5, kPi, 0);
    cairo_line_to(cr, x + 10, 450);
    cairo_close_path(cr);
    setColor(cr, ink);
    cairo_fill(cr);
  }
  cairo_arc(cr, mx - 15, 394, 6, 0, 2 * kPi);  // the round window of the gable
  setColor(cr, ink);
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {  // the cells
    const double x = mx - 150 + k * 24;
    cairo_rectangle(cr, x, 478, 20, 24);
    fillStroke(cr, kMidStone, ink, 1);
    polygon(cr, {{x - 2, 480}, {x + 10, 470}, {x + 22, 480}});
    fillStroke(cr, kThatch, ink, 1);
  }
  // The fields and the near ground.
  ridge(cr, 528, {{2, 5, 0.3}, {7, 3, 1.2}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 520, 0, 650, {{0, mix(kGrass, kSkyHaze, 0.25)}, {1, kGrass}}));
  for (int k = 0; k < 10; ++k) {  // oaks standing in the fields
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 17 + 5);
      limb(cr, {x + o, 560}, {x + o, 536}, 5, kBark, 1, ink);
      leafBlobs(cr, t, {{x + o, 522, 18}, {x + o + 15, 528, 13}, {x + o - 14, 529, 13}}, 0.75, kOakDark, kOakLit,
                mix(kOakDark, kInk, 0.2), 1.2);
    });
  }
  ridge(cr, 572, {{3, 6, 0.2}, {9, 3, 1.9}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 560, 0, 660, {{0, kGrass}, {1, kEarth}}));
  for (int k = 0; k < 5; ++k) {  // mist in the hollows
    const double x = r.range(0, kBackdropW), y = r.range(500, 560), rw = r.range(160, 260), rh = r.range(10, 18);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, rw, rh);
      setColor(cr, hex(0xD8DCD0, 0.4));
      cairo_fill(cr);
    });
  }
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: dark earth under grass, and the old road's paving slabs sunk and broken, weeds between
// them. Row 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthDeep}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // layers: the road's gravel bed, then clay
    const double y = gl + 60 + k * 100;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 6, 0.7 * k}, {11, 2, 1.0}}));
    strokeColor(cr, mix(kEarthDark, kEarth, 0.4), 3);
  }
  Rng r(5205);
  for (int k = 0; k < 80; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 30, kBackdropH - 20), w = r.range(6, 20);
    const Rgba col = mix(kPebble, kEarthDeep, r.uniform());
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.55);
      setColor(cr, col);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 20);  // the grassy surface
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 18 + wave(x, {{24, 2, 0.0}, {61, 1.5, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.4}, {40, 1, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kGrass);
  cairo_fill(cr);
  for (int k = 0; k < 32; ++k) {  // the road's slabs, some tilted, some gone
    if (k % 7 == 4 || k % 11 == 9) continue;
    const double x = k * 48.0, tilt = (k * 5 % 7 - 3) * 0.015;
    cairo_save(cr);
    cairo_translate(cr, x + 24, gl + 8);
    cairo_rotate(cr, tilt);
    roundedRect(cr, -21, -7, 42, 13, 3);
    setColor(cr, mix(kPaving, kPavingShade, (k * 7 % 5) / 5.0));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 43 + 11);
      grassTuft(cr, t, x + o, gl + 2, t.range(10, 20), k % 4 ? kGrassLit : kBracken);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  props(sink);
  trees(sink);
  gates(sink);
  flags(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kEarth, kEarthDeep, kEarthDark, kPebble, kEarthDeep, kStoneShade, kGrass, kGrassLit, kInk, 5206, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
  gothRiderPictures(theme(), sink);
}

const Theme& theme() {
  static const Theme t{"darkages", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::darkages
