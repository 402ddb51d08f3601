// The Egypt theme: desert sand and limestone under a pale sky, the Nile with papyrus and palms,
// pyramids on the horizon; men in white linen with gold and lapis, bronze sickle swords, spears and
// bows; the jackal. Its hero is "player_egypt" (and "player_egypt_sword" once he has the sword).
#include <cmath>

#include "tools/art/beasts/wolf.h"
#include "tools/art/bosses/sphinx.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/egypt/egypt_motifs.h"
#include "tools/art/themes/egypt/egypt_palette.h"

namespace orvanta::art::egypt {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"egypt"};
const char* const kHero = "player_egypt";
const char* const kHeroSword = "player_egypt_sword";

// The hero's frames are the hunter's (220 × 300, his swing 340 wide); men 210 high at 0.72.
const Theme& theme();
std::vector<SheetRow> sheetTable() {
  std::vector<SheetRow> rows;
  for (const std::string hero : {"egypt", "egypt_sword"}) {
    const std::string id = "player_" + hero;
    rows.push_back({id, "run", ThemeNames::hero(hero), {10, 220, 300}, "runFrames", ""});
    rows.push_back({id, "stay", ThemeNames::hero(hero, "stay"), {4, 220, 300}, "stayFrames", ""});
    rows.push_back({id, "jump", ThemeNames::hero(hero, "jump"), {4, 220, 300}, "jumpFrames", ""});
    rows.push_back({id, "fall", ThemeNames::hero(hero, "fall"), {2, 220, 300}, "fallFrames", ""});
    rows.push_back({id, "runAway", ThemeNames::hero(hero, "run_away"), {30, 220, 300}, "runAwayFrames", ""});
  }
  rows.push_back({kHeroSword, "attack", ThemeNames::hero("egypt_sword", "attack"), {6, 340, 300}, "attackFrames", ""});
  const std::vector<SheetRow> enemies = {
      {"soldier_egypt", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_egypt", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_egypt", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_egypt", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_egypt", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_egypt", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_egypt", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"jackal_egypt", "main", kNames.enemy("jackal"), {8, 240, 140}, "frames", ""},
  };
  rows.insert(rows.end(), enemies.begin(), enemies.end());
  // The default shooter, the picture set of an archer without one of its own.
  const std::vector<SheetRow> nubian = {
      {"archer_nubia", "wait", "enemy_archer_nubia_wait.png", {4, 200, 210}, "idleFrames", ""},
      {"archer_nubia", "shoot", "enemy_archer_nubia_shoot.png", {13, 200, 210}, "shootFrames", ""},
      {"archer_nubia", "arrow", "enemy_archer_nubia_arrow.png", {1, 120, 12}, "", ""},
  };
  rows.insert(rows.end(), nubian.begin(), nubian.end());
  auto n = [](SheetSize s, int frames) { return SheetSize{frames, s.fw, s.fh}; };
  const std::vector<SheetRow> sphinx = {
      {"boss_sphinx", "main", "sphinx.png", n(kSphinxFrame, 10), "walkFrames", "hitFrame"},
      {"boss_sphinx", "run", "sphinx_run.png", n(kSphinxFrame, 8), "runFrames", "hitFrame"},
      {"boss_sphinx", "shot", "sphinx_shot.png", n(kSphinxFrame, kSphinxShotFrames), "shotFrames", "hitFrame"},
      {"boss_sphinx", "death", "sphinx_death.png", n(kSphinxFrame, 15), "deathFrames", "hitFrame"},
  };
  rows.insert(rows.end(), sphinx.begin(), sphinx.end());
  return rows;
}

const Linen kHeroLinen{.head = Headdress::wig, .collar = true, .apron = kLinen, .belt = kGold, .headband = kGold,
                       .skin = kSkin, .skinBack = kSkinBack};
const Linen kSoldierLinen{.head = Headdress::khat, .collar = false, .apron = kLeather, .belt = kLeatherDark,
                          .headband = kBandRed, .skin = kSkin, .skinBack = kSkinBack};
const Linen kSpearLinen{.head = Headdress::band, .collar = false, .apron = kLinenShade, .belt = kLeather,
                        .headband = kBandRed, .skin = kSkin, .skinBack = kSkinBack};
const Linen kArcherLinen{.head = Headdress::band, .collar = false, .apron = kLeather, .belt = kBandRed,
                         .headband = kLinen, .skin = kSkinBack, .skinBack = mix(kSkinBack, kInk, 0.2)};
const Linen kNubianLinen{.head = Headdress::band, .collar = false, .apron = kLeather, .belt = kBandRed,
                         .headband = kBandRed, .skin = kNubianSkin, .skinBack = kNubianSkinBack};
const SwordColors kKhopesh{kLeatherDark, kBronze, kBronzeLit};
const SpearColors kBronzeSpear{kShaft, kBronze, kLeatherDark};

void heroes(const Sink& sink) {
  const Theme& t = theme();
  const double u = 1.05, gy = 300 - 3;
  for (const char* id : {kHero, kHeroSword}) {
    const bool armed = id == kHeroSword;
    const Costume look = linenCostume(kHeroLinen, armed ? sickleSword(kKhopesh) : Weapon{});
    auto draw = [&](const char* key, const std::function<Pose(int)>& pose) {
      t.drawSheet(sink, id, key, [&](cairo_t* cr, int i) { drawFigure(cr, 110, gy, u, look, pose(i)); });
    };
    draw("run", [](int i) { return poses::run(2 * kPi * i / 10); });
    draw("stay", [](int i) { return poses::breathe(i, 4); });
    draw("jump", [](int i) { return poses::jump(i % 2); });
    draw("fall", poses::fall);
    // Into the exit: a stride and a half at full strength, then fading.
    t.drawSheet(sink, id, "runAway", [&](cairo_t* cr, int i) {
      drawFigureFaded(cr, 110, gy, u, look, poses::run(2 * kPi * i / 10), i < 15 ? 1.0 : 1.0 - (i - 14) / 16.0);
    });
    if (armed)
      t.drawSheet(sink, id, "attack", [&](cairo_t* cr, int i) {
        drawFigure(cr, 170, gy, u, look, poses::swing(i));
        if (i == 3) {
          cairo_arc(cr, 178, 150, 112, -1.9, 0.2);
          strokeColor(cr, kSwish, 6);
        }
      });
  }
}

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = linenCostume(kSoldierLinen, sickleSword(kKhopesh));
  t.drawSheet(sink, "soldier_egypt", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 100, 240 - 3, u * 1.08, soldier, poses::march(i, 10)); });
  const Costume spearman = linenCostume(kSpearLinen, spear(kBronzeSpear));
  t.drawSheet(sink, "spearman_egypt", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 85, 210 - 3, u, spearman, poses::spearRest(i, 6)); });
  t.drawSheet(sink, "spearman_egypt", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u, spearman, poses::spearThrow(i)); });
  t.drawSheet(sink, "spearman_egypt", "spear", [](cairo_t* cr, int) {
    limb(cr, {8, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 34, 7, 10, 1.5, kBronze, kInk);
    limb(cr, {246, 9}, {256, 9}, 8, kLeatherDark, 1, kInk);
  });
  const BowColors bowColors{kBowWood, kString};
  t.drawSheet(sink, "archer_egypt", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u, linenCostume(kArcherLinen, bow(bowColors, 0)), p);
  });
  t.drawSheet(sink, "archer_egypt", "shoot", [&](cairo_t* cr, int i) {
    const double t = i / 12.0, pull = t < 0.7 ? t / 0.7 : 1 - (t - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u, linenCostume(kArcherLinen, bow(bowColors, pull)), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_egypt", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 14, 4, 3, 1, kBronze, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kBandRed, 0.6, kInk);
  });
  const CanineLook jackal{kJackal, kJackalBack, kJackalBelly, kJackalSaddle, kMaw, kFang, kEye, kInk, 1.25};
  t.drawSheet(sink, "jackal_egypt", "main", [&](cairo_t* cr, int i) { canineFrame(cr, i, 8, jackal); });
}

// The Nubian archer: dark skin, a short kilt with a leather apron, an ostrich feather in the hair
// band, and the long bow Nubia's archers were famed for.
Weapon longBow(BowColors c, double draw) {
  return [c, draw](cairo_t* cr, const Joints& j, Pt h, Pt) {
    const double u = j.u, half = 76 * u, pull = (8 + 70 * draw) * u;
    auto stave = [&] {
      cairo_move_to(cr, h.x - 2 * u, h.y - half);
      cairo_curve_to(cr, h.x + 10 * u, h.y - half * 0.75, h.x + 22 * u, h.y - half * 0.35, h.x + 22 * u, h.y);
      cairo_curve_to(cr, h.x + 22 * u, h.y + half * 0.35, h.x + 10 * u, h.y + half * 0.75, h.x - 2 * u, h.y + half);
    };
    stave();
    strokeColor(cr, j.ink, 7 * u);
    stave();
    strokeColor(cr, c.wood, 4 * u);
    cairo_move_to(cr, h.x - 2 * u, h.y - half);
    cairo_line_to(cr, h.x + 4 * u - pull, h.y);
    cairo_line_to(cr, h.x - 2 * u, h.y + half);
    strokeColor(cr, c.string, 1.2 * u);
  };
}

Costume nubianCostume(double draw) {
  Costume c = linenCostume(kNubianLinen, longBow({kBowWood, kString}, draw));
  const auto band = c.headgear;
  c.headgear = [band](cairo_t* cr, const Joints& j) {
    band(cr, j);
    const double u = j.u, r = j.headR;
    const Pt root{-0.45 * r, -r + 1 * u}, tip{-0.95 * r, -r - 30 * u};
    taperedCurve(cr, root, {root.x - 2 * u, root.y - 12 * u}, {tip.x + 4 * u, tip.y + 10 * u}, tip, 3 * u, 8 * u);
    fillStroke(cr, kLinen, j.ink, 1.6 * u);
    cairo_move_to(cr, root.x, root.y);
    cairo_curve_to(cr, root.x - 2 * u, root.y - 12 * u, tip.x + 4 * u, tip.y + 10 * u, tip.x, tip.y);
    strokeColor(cr, kLinenShade, 1.2 * u);
  };
  return c;
}

void nubianArcher(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  t.drawSheet(sink, "archer_nubia", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u, nubianCostume(0), p);
  });
  t.drawSheet(sink, "archer_nubia", "shoot", [&](cairo_t* cr, int i) {
    const double t = i / 12.0, pull = t < 0.7 ? t / 0.7 : 1 - (t - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u, nubianCostume(pull), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_nubia", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 14, 4, 3, 1, kBronze, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kLinen, 0.6, kInk);
  });
}

const Sheet kPapyrusSheet{kLimeLit, kLime, kSandLit, kFibre, kInk};
const Masonry kLimestone{kLimeLit, kLimeShade, kJoint, kInk, 3};
const Masonry kSandstoneBlocks{kSandstone, kSandstoneShade, kJoint, kInk, 3};

void props(const Sink& sink) {
  Rng rng(2026);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: tumbled blocks half sunk in sand
    Canvas c(220, 170);
    const double w = 150 - 14 * k, h = 120 - 10 * k;
    cairo_save(c.cr);
    cairo_translate(c.cr, 110, 166);
    cairo_rotate(c.cr, (k % 2 ? -0.08 : 0.06));
    cairo_rectangle(c.cr, -w / 2, -h, w, h);
    fillGradientStroke(c.cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kSandstone}, {1, kSandstoneShade}}), kInk, 4);
    if (k == 1) hieroglyphs(c.cr, -w / 2 + 8, -h + 10, w - 16, 30, rng);
    cairo_restore(c.cr);
    ellipse(c.cr, 110, 166, 108, 12);
    setColor(c.cr, kSand);
    cairo_fill(c.cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: blocks, a jar, a column drum, a scarab
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 5) {  // a storage jar
      cairo_move_to(cr, 70, 104);
      cairo_curve_to(cr, 40, 90, 46, 40, 72, 28);
      cairo_line_to(cr, 98, 28);
      cairo_curve_to(cr, 124, 40, 130, 90, 100, 104);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(44, 0, 126, 0, {{0, kCarnelian}, {1, kBrickShade}}), kInk, 3);
      cairo_rectangle(cr, 70, 18, 30, 12);
      fillStroke(cr, kBrick, kInk, 3);
    } else if (k == 6) {  // a fallen column drum
      ellipse(cr, 120, 72, 20, 34);
      fillStroke(cr, kLimeShade, kInk, 3);
      cairo_rectangle(cr, 40, 38, 80, 68);
      fillGradient(cr, linearGradient(0, 38, 0, 106, {{0, kLimeLit}, {1, kLimeShade}}));
      ellipse(cr, 40, 72, 20, 34);
      fillStroke(cr, kLime, kInk, 3);
      cairo_move_to(cr, 40, 38);
      cairo_line_to(cr, 120, 38);
      cairo_move_to(cr, 40, 106);
      cairo_line_to(cr, 120, 106);
      strokeColor(cr, kInk, 3);
    } else if (k == 7) {  // a carved scarab
      ellipse(cr, 85, 76, 44, 30);
      fillStroke(cr, kTurquoise, kInk, 3);
      cairo_move_to(cr, 85, 48);
      cairo_line_to(cr, 85, 104);
      strokeColor(cr, kInk, 2.5);
      ellipse(cr, 130, 70, 12, 10);
      fillStroke(cr, kLapis, kInk, 2.5);
    } else {
      rock(cr, rng, 85, 106, 70 - 5 * k, 56 - 4 * k, mix(kSandstone, kLimeShade, k / 5.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // A round sandstone boulder.
    Canvas c(256, 256);
    cairo_arc(c.cr, 128, 128, 122, 0, 2 * kPi);
    fillGradientStroke(c.cr, radialGradient(92, 88, 10, 128, 128, 130, {{0, kSandLit}, {0.55, kSandstone}, {1, kSandDeep}}),
                       kInk, 5);
    Rng r(77);
    for (int k = 0; k < 7; ++k) {
      cairo_arc(c.cr, 128 + r.range(-70, 70), 128 + r.range(-70, 70), r.range(4, 9), 0, 2 * kPi);
      setColor(c.cr, kJoint);
      cairo_fill(c.cr);
    }
    sink.save(c, kNames.boulder());
  }
  {  // Totem: an obelisk with a column of signs; 130 × 320.
    Canvas c(130, 320);
    obelisk(c.cr, 65, 318, 58, 312, kLimestone, kGold);
    Rng r(5);
    for (double y = 80; y < 290; y += 34) hieroglyphs(c.cr, 50, y, 30, 30, r);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a limestone slab with a painted band; 256 × 48.
    Canvas c(256, 48);
    cairo_rectangle(c.cr, 0, 6, 256, 36);
    fillGradient(c.cr, linearGradient(0, 6, 0, 42, {{0, kLimeLit}, {0.4, kLime}, {1, kLimeShade}}));
    cairo_rectangle(c.cr, 0, 16, 256, 8);
    setColor(c.cr, kPaintBlue);
    cairo_fill(c.cr);
    for (double x = 0; x < 256; x += 32) {
      cairo_rectangle(c.cr, x + 12, 17, 8, 6);
      setColor(c.cr, kGold);
      cairo_fill(c.cr);
    }
    for (double y : {6.0, 42.0}) {
      cairo_move_to(c.cr, 0, y);
      cairo_line_to(c.cr, 256, y);
    }
    strokeColor(c.cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a Nile backwater, 1141 × 240, the water line at 76 and the floor at 200; the water
  // body spans 163 to 1018, with papyrus clumps at its ends and lotus pads on it.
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
    fillGradient(cr, linearGradient(0, wl, 0, 210, {{0, kNileTop}, {0.4, kNile}, {1, kNileDeep}}));
    Rng r(31);
    for (int k = 0; k < 26; ++k) {
      const double x = r.range(240, 930), y = r.range(wl + 8, wl + 70);
      ellipse(cr, x, y, r.range(10, 26), r.range(2, 3.5));
      setColor(cr, k % 3 ? kNileRipple : kNileGlint);
      cairo_fill(cr);
    }
    for (int k = 0; k < 6; ++k) {  // lotus pads and flowers
      const double x = r.range(300, 860);
      ellipse(cr, x, wl + 4, 22, 6);
      fillStroke(cr, kLotusPad, kInk, 1.5);
      if (k % 2 == 0) {
        polygon(cr, {{x - 8, wl}, {x - 4, wl - 16}, {x, wl - 4}, {x + 4, wl - 16}, {x + 8, wl}});
        fillStroke(cr, kLotus, kInk, 1.5);
      }
    }
    for (int k = 0; k < 24; ++k) {
      const double x = k < 12 ? r.range(110, 250) : r.range(930, 1070), top = r.range(2, 40);
      const Pt root{x, wl + 20}, tip{x + r.range(-24, 24), top};
      papyrusStalk(cr, root, tip, 4, mix(kPapyrusDark, kPapyrus, r.uniform()), kPapyrusHead);
    }
    sink.save(c, kNames.moor());
  }
  {  // The generic slope: a dune over buried blocks, its top at (410, 168).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 410, topY = 168;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kSandLit}, {0.5, kSand}, {1, kSandShade}}), kInk,
                       4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    for (int k = 0; k < 6; ++k) {  // wind ripples
      cairo_move_to(cr, 120 + k * 20, kSlopeH - 30 - k * 24);
      cairo_curve_to(cr, 300, kSlopeH - 60 - k * 26, 520, kSlopeH - 60 - k * 26, 700 - k * 20, kSlopeH - 30 - k * 24);
      strokeColor(cr, kRipple, 2.5);
    }
    cairo_restore(cr);
    Rng r(9);
    for (int k = 0; k < 7; ++k) {  // sandstone breaking through the sand
      const double x = 160 + k * 82 + r.range(-20, 20), y = kSlopeH - r.range(8, 50);
      rock(cr, r, x, y, r.range(14, 30), r.range(8, 18), kSandstone, kInk);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {
    Canvas c(420, 760);
    datePalm(c.cr, 200, 756, 640, 0.12, true);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // Two palms from one root.
    Canvas c(460, 700);
    datePalm(c.cr, 250, 696, 470, -0.28, false);
    datePalm(c.cr, 230, 696, 560, 0.14, true);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // An acacia: a forked trunk and a flat crown.
    Canvas c(300, 720);
    cairo_t* cr = c.cr;
    limb(cr, {150, 716}, {140, 420}, 26, kPalmTrunk, 3, kInk);
    limb(cr, {140, 440}, {70, 300}, 14, kPalmTrunk, 3, kInk);
    limb(cr, {142, 430}, {230, 310}, 14, kPalmTrunk, 3, kInk);
    Rng r(4);
    leafBlobs(cr, r, {{60, 300, 50}, {120, 280, 60}, {190, 285, 62}, {245, 300, 48}, {150, 260, 50}}, 0.45, kAcacia,
              kPalmLeafLight, kInk, 3);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a mud-brick house
// with a palm, the exit a temple gate with a dark doorway.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    datePalm(cr, 540, 460, 380, -0.1, true);
    wall(cr, 120, 480, 460, 220, {kBrick, kBrickShade, kJoint, kInk, 4}, 0);
    cairo_rectangle(cr, 110, 230, 380, 16);
    fillStroke(cr, kPalmTrunk, kInk, 3);
    cairo_rectangle(cr, 260, 300, 90, 160);
    fillStroke(cr, kDoorDark, kInk, 4);
    cairo_rectangle(cr, 170, 300, 44, 36);
    fillStroke(cr, kDoorDark, kInk, 3);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    gate(cr, 320, 460, 600, 400, kSandstoneBlocks, kDoorDark);
    Rng r(12);
    hieroglyphs(cr, 40, 140, 150, 40, r);
    hieroglyphs(cr, 450, 140, 150, 40, r);
    wingedSun(cr, {320, 118}, 200);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a cedar pole with a linen pennant; a winged sun for the finish, the eye for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 30}, 12, kShaft, 3, kInk);
    polygon(cr, {{28, 30}, {40, 6}, {52, 30}});
    fillStroke(cr, kGold, kInk, 3);
    cairo_move_to(cr, 46, 60);
    cairo_curve_to(cr, 120, 40, 200, 90, 280, 70);
    cairo_line_to(cr, 270, 230);
    cairo_curve_to(cr, 200, 250, 120, 200, 46, 230);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kLinen : kLapis, kInk, 4);
    cairo_rectangle(cr, 46, 62, 6, 166);
    setColor(cr, kBandRed);
    cairo_fill(cr);
    if (k == 1) wingedSun(cr, {160, 150}, 190);
    else eyeOfHorus(cr, {160, 150}, 120, kGold);
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a papyrus sheet on a gilded frame, drawn at half its 1672 × 941 box. Its writing
// area (400, 260, 600, 470 of the box) stays plain light papyrus for the dark brown text.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 30, 20, 776, 431, 16);
  fillGradientStroke(cr, linearGradient(0, 20, 0, 451, {{0, kGold}, {1, kGoldDark}}), kInk, 5);
  Rng r(41);
  parchment(cr, 70, 52, 696, 367, kPapyrusSheet, r);
  hieroglyphs(cr, 90, 70, 656, 44, r);
  hieroglyphs(cr, 90, 372, 656, 40, r);
  for (double x : {120.0, 716.0}) eyeOfHorus(cr, {x, 235}, 70, kPaintBlue);
  sink.save(c, kNames.exam());
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(8);
  parchment(c.cr, 28, 14, 56, 96, kPapyrusSheet, r);
  hieroglyphs(c.cr, 30, 40, 52, 24, r);
  limb(c.cr, {22, 82}, {90, 82}, 5, kBandRed, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: a pale sky, the sun, dunes and the pyramids on the horizon.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 1180, 200, 70, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 1180, 200, 50, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  ridge(cr, 470, {{2, 18, 0.6}, {5, 8, 2.0}}, kBackdropH);
  setColor(cr, kFarDuneShade);
  cairo_fill(cr);
  const Masonry far{kFarPyramidLit, kFarPyramidShade, kFarCourse, kFarPyramidShade, 0};
  pyramid(cr, 380, 486, 150, 190, far, 14, kGold);
  pyramid(cr, 610, 490, 120, 150, far, 12, kNone);
  pyramid(cr, 770, 492, 64, 80, far, 8, kNone);
  ridge(cr, 500, {{3, 12, 1.3}, {7, 5, 0.4}}, kBackdropH);
  setColor(cr, kFarDune);
  cairo_fill(cr);
  sink.save(c, kNames.bgFar());
}

// Middle: the Nile between green banks, palms and a temple on the far bank; below the ground line a
// dark gulf (seen in pits). The brazier burns beside the temple at (1210, 461).
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 430, {{2, 8, 0.3}, {6, 4, 1.0}}, kBackdropH);
  setColor(cr, kFarBank);
  cairo_fill(cr);
  temple(cr, 1120, 462, 260, 140, 4, kLimestone, kPaintBlue, false);
  Rng r(2);
  for (int k = 0; k < 16; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(70, 120);
    if (std::abs(x - 1120) < 160) continue;
    const double lean = r.range(-0.15, 0.15);  // drawn once, so the copies across the seam agree
    wrapped(kBackdropW, [&](double o) { datePalm(cr, x + o, 464, h, lean, false); });
  }
  cairo_rectangle(cr, 0, 470, kBackdropW, 60);  // the river
  fillGradient(cr, linearGradient(0, 470, 0, 530, {{0, kNileTop}, {1, kNile}}));
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(476, 524);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 18, 2);
      setColor(cr, kNileGlint);
      cairo_fill(cr);
    });
  }
  ridge(cr, 532, {{3, 4, 0.5}, {8, 2, 2.5}}, kBackdropH);  // the near bank's fields
  setColor(cr, kFields);
  cairo_fill(cr);
  for (int k = 0; k < 50; ++k) {  // papyrus along the near bank
    const double x = r.range(0, kBackdropW), h = r.range(30, 60), lean = r.range(-6, 6);
    wrapped(kBackdropW,
            [&](double o) { papyrusStalk(cr, {x + o, 540}, {x + o + lean, 540 - h}, 2, kPapyrus, kPapyrusHead); });
  }
  ridge(cr, 566, {{2, 10, 1.1}, {5, 6, 0.2}, {9, 3, 2.0}}, kBackdropH);  // then the desert's edge
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kFarDune}, {1, kSand}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: sand over layered rock. Row 262.5 (350 of 1024) is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kSand}, {0.25, kSandShade}, {1, kSandDark}}));
  for (int k = 0; k < 4; ++k) {  // strata
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{3.0 + k, 6, 0.7 * k}, {11, 2, 1.0}}));
    strokeColor(cr, mix(kSandDeep, kSandShade, 0.4), 3);
  }
  Rng r(3);
  for (int k = 0; k < 70; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 26);
    wrapped(kBackdropW, [&](double o) {
      cairo_rectangle(cr, x + o, y, w, w * 0.55);
      setColor(cr, mix(kSandstone, kSandDeep, r.uniform()));
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 22);  // the loose sand on top
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 20 + wave(x, {{24, 3, 0.0}, {61, 2, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2.5, 0.4}, {40, 1.5, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kSandLit);
  cairo_fill(cr);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 31 + 7);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), kDryGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  heroes(sink);
  enemies(sink);
  nubianArcher(sink);
  sphinxPictures(theme(), sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  plantRig(sink, art::kPapyrus, {{1.28, 88.71}, {1.28, 85.31}, {0, 86.59}}, 64,
           [](cairo_t* cr, int k, int, Pt root, Pt tip) {
             const Pt lean{tip.x + (k - 1) * 18, tip.y + 12};
             papyrusStalk(cr, root, lean, 7, k == 1 ? kPapyrus : kPapyrusDark, kPapyrusHead);
           },
           "{\"skeleton\": {\"zoom\": 1}}\n");
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  sink.sheet(kNames.bgMidFire(), {9, 50, 50}, brazier);
  EarthStyle earth{kSand, kSandShade, kSandDark, kSandstone, kSandDeep, kSandstone, kSandLit, kDryGrass, kInk, 5401, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"egypt", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::egypt
