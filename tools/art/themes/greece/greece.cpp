// The Greece theme: the Bronze Age kingdoms of the heroes' myths: citadels of cyclopean blocks
// with the lion gate and the king's hall on the hill, olive groves, cypresses and oaks on red earth,
// the Aegean with its islands and snow-capped Olympus in the clouds. Its people serve every Greek
// theme: the hero "player_greek", a boy in a short chiton with a short sword of his own (so no
// other hero's sword stands in for it); heavy foot soldiers in crested bronze helmets, linen
// corselets and greaves behind big round painted shields, with swords or thrusting spears;
// lighter archers in felt caps; and the harpy.
#include <array>
#include <cmath>
#include <vector>

#include "tools/art/beasts/harpy.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/costume_greek.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/greece/greece_motifs.h"
#include "tools/art/themes/greece/greece_palette.h"

namespace orvanta::art::greece {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"greece"};
const char* const kHero = "player_greek";

// The hero's frames are the Egyptian boy's (220 × 300, his swing 340 wide); men 210 high at 0.72.
const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {kHero, "run", ThemeNames::hero("greek"), {10, 220, 300}, "runFrames", ""},
      {kHero, "stay", ThemeNames::hero("greek", "stay"), {4, 220, 300}, "stayFrames", ""},
      {kHero, "jump", ThemeNames::hero("greek", "jump"), {4, 220, 300}, "jumpFrames", ""},
      {kHero, "fall", ThemeNames::hero("greek", "fall"), {2, 220, 300}, "fallFrames", ""},
      {kHero, "runAway", ThemeNames::hero("greek", "run_away"), {30, 220, 300}, "runAwayFrames", ""},
      {kHero, "attack", ThemeNames::hero("greek", "attack"), {6, 340, 300}, "attackFrames", ""},
      {"soldier_greece", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_greece", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_greece", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_greece", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_greece", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_greece", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_greece", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"harpy_greece", "main", kNames.enemy("harpy"), {kHarpyFrames, kHarpyFrameW, kHarpyFrameH}, "frames", ""},
  };
}

const MetalColors kBronzeMetal{kBronze, kBronzeLit, kBronzeDark};
const SwordColors kSword{kLeatherDark, kBronze, kBronzeLit};
const HairColors kDarkHair{kHair, kHairShine};

// The hero: dark curls under a white band, a crimson chiton with a black woven border, sandals
// strapped up the ankle, and his short sword.
Costume heroCostume() {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.feet = strappedSandal(kSole, kStrap);
  c.dress = [](cairo_t* cr, const Joints& j) {
    chiton(cr, j, {kCrimson, kCrimsonShade, kBorderBlack, kLeather, 24});
  };
  c.headgear = curlyHair(kDarkHair, kWool);
  c.weapon = xiphos(kSword);
  return c;
}

// A heavy foot soldier: the chiton under a linen corselet, greaves, the closed helmet, and the
// shield on the far arm, drawn before the body so the near arm and leg pass in front of it.
// shieldArm() bends the far arm so that its hand stays behind the shield.
struct Hoplite {
  Rgba chitonCloth, chitonShade;
  CrestColors crest;
  HoplonColors shield;
};
Costume hopliteCostume(const Hoplite& h, Weapon weapon, bool shield) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.feet = greavedFoot(kBronzeMetal, kSole);
  c.dress = [h, shield](cairo_t* cr, const Joints& j) {
    if (shield) hoplon(cr, j, {30 * j.u, -40 * j.u}, 42, h.shield);
    chiton(cr, j, {h.chitonCloth, h.chitonShade, kBorderBlack, kLeather, 26});
    linenCorselet(cr, j, {kLinen, kLinenShade, h.chitonCloth, kBronzeLit});
  };
  c.chin = trimmedBeard(kDarkHair);
  c.headgear = corinthianHelmet(kBronzeMetal, h.crest);
  c.weapon = std::move(weapon);
  return c;
}

const Hoplite kSwordsman{kCrimson, kCrimsonShade, {kCrestRed, kCrestRedShade, kBronzeDark},
                         {kShieldBlack, kShieldBlackLit, kBronze, kBronzeLit, kShieldOchre, ShieldSign::star}};
const Hoplite kSpearman{kBlueCloth, kBlueClothShade, {kCrestBlack, kCrestBlackShade, kBronzeDark},
                        {kShieldRed, kShieldRedShade, kBronze, kBronzeLit, kShieldBlack, ShieldSign::bull}};

Pose shieldArm(Pose p) {
  p.armB = -0.2, p.elbowB = 1.9;
  return p;
}

void heroes(const Sink& sink) {
  const Theme& t = theme();
  const double u = 1.05, gy = 300 - 3;
  const Costume look = heroCostume();
  auto draw = [&](const char* key, const std::function<Pose(int)>& pose) {
    t.drawSheet(sink, kHero, key, [&](cairo_t* cr, int i) { drawFigure(cr, 110, gy, u, look, pose(i)); });
  };
  draw("run", [](int i) { return poses::run(2 * kPi * i / 10); });
  draw("stay", [](int i) { return poses::breathe(i, 4); });
  draw("jump", [](int i) { return poses::jump(i % 2); });
  draw("fall", poses::fall);
  // Into the exit: a stride and a half at full strength, then fading.
  t.drawSheet(sink, kHero, "runAway", [&](cairo_t* cr, int i) {
    drawFigureFaded(cr, 110, gy, u, look, poses::run(2 * kPi * i / 10), i < 15 ? 1.0 : 1.0 - (i - 14) / 16.0);
  });
  t.drawSheet(sink, kHero, "attack", [&](cairo_t* cr, int i) {
    drawFigure(cr, 170, gy, u, look, poses::swing(i));
    if (i == 3) {
      cairo_arc(cr, 178, 150, 112, -1.9, 0.2);
      strokeColor(cr, kSwish, 6);
    }
  });
}

void soldiers(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume swordsman = hopliteCostume(kSwordsman, xiphos(kSword), true);
  t.drawSheet(sink, "soldier_greece", "main",
              [&](cairo_t* cr, int i) { drawFigure(cr, 96, 240 - 3, u * 1.08, swordsman, shieldArm(poses::march(i, 10))); });
  const SpearColors spearColors{kShaft, kBronze, kLeatherDark};
  const Costume spearman = hopliteCostume(kSpearman, doru(spearColors, kBronzeDark), true);
  t.drawSheet(sink, "spearman_greece", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 80, 210 - 3, u, spearman, shieldArm(poses::spearRest(i, 6))); });
  t.drawSheet(sink, "spearman_greece", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 124, 210 - 3, u, spearman, shieldArm(poses::spearThrow(i))); });
  t.drawSheet(sink, "spearman_greece", "spear", [](cairo_t* cr, int) {
    limb(cr, {22, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 32, 7, 8, 1.5, kBronze, kInk);
    bladeHead(cr, {22, 9}, {-1, 0}, 14, 3.5, 6, 1.2, kBronzeDark, kInk);
    limb(cr, {248, 9}, {256, 9}, 8, kLeatherDark, 1, kInk);
  });
}

// The archer: lighter, in a saffron chiton and a felt cap, barefoot on sandals, a quiver on his
// back and a short curved bow.
Costume archerCostume(double pull) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHairBrown, c.ink = kInk, c.mouth = kLips;
  c.feet = strappedSandal(kSole, kStrap);
  c.dress = [](cairo_t* cr, const Joints& j) {
    const double u = j.u;
    cairo_save(cr);  // the quiver slung at the back
    cairo_rotate(cr, -0.35);
    roundedRect(cr, -22 * u, -j.torso - 4 * u, 13 * u, 62 * u, 4 * u);
    fillStroke(cr, kQuiver, j.ink, j.rim);
    for (int k = 0; k < 3; ++k)
      limb(cr, {(-19 + 4 * k) * u, -j.torso - 4 * u}, {(-21 + 4 * k) * u, -j.torso - 16 * u}, 3 * u, kFletch,
           0.8 * u, j.ink);
    cairo_restore(cr);
    chiton(cr, j, {kSaffron, kSaffronShade, kCrimson, kLeatherDark, 20});
  };
  c.chin = trimmedBeard({kHairBrown, kHairBrownShine});
  c.headgear = feltCap({kHairBrown, kHairBrownShine}, kFelt, kFeltShade);
  c.weapon = bow({kBowWood, kString}, pull);
  return c;
}

void archers(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  t.drawSheet(sink, "archer_greece", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u, archerCostume(0), p);
  });
  t.drawSheet(sink, "archer_greece", "shoot", [&](cairo_t* cr, int i) {
    const double s = i / 12.0, pull = s < 0.7 ? s / 0.7 : 1 - (s - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u, archerCostume(pull), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_greece", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 13, 4, 4, 1, kBronze, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kFletch, 0.6, kInk);
  });
}

void harpies(const Sink& sink) {
  const HarpyLook look{kFeather, kFeatherDark, kFeatherLit, kWingTip, kHarpySkin, kHarpySkinShade, kHarpyHair,
                       kTalon, kTalonDark, kEyeGlow, kInk};
  theme().drawSheet(sink, "harpy_greece", "main", [&](cairo_t* cr, int i) { harpyFrame(cr, i, look); });
}

const BlockColors kCyclopean{kBlockLit, kBlock, kBlockShade, kJoint, kInk, 3};

void props(const Sink& sink) {
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: rough cyclopean blocks, half sunk
    Canvas c(220, 170);
    cairo_t* cr = c.cr;
    Rng r(2100 + k);
    const double w = 160 - 16 * k, h = 116 - 12 * k;
    cairo_save(cr);
    cairo_translate(cr, 110, 166);
    cairo_rotate(cr, k % 2 ? -0.06 : 0.05);
    cairo_move_to(cr, -w / 2, 0);
    cairo_line_to(cr, -w / 2 + r.range(0, 10), -h * r.range(0.7, 0.9));
    cairo_curve_to(cr, -w / 2 + 8, -h - 6, -w * 0.1, -h * r.range(0.96, 1.06), w * 0.1, -h);
    cairo_curve_to(cr, w * 0.3, -h * r.range(0.94, 1.04), w / 2 - 4, -h * 0.92, w / 2, -h * r.range(0.6, 0.8));
    cairo_line_to(cr, w / 2, 0);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-w / 2, -h, w / 2, 0, {{0, kBlockLit}, {0.5, kBlock}, {1, kBlockShade}}), kInk, 4);
    for (int l = 0; l < 3; ++l) {  // the tool marks of rough dressing
      cairo_move_to(cr, r.range(-0.35, 0.2) * w, -h * r.range(0.3, 0.8));
      cairo_rel_line_to(cr, r.range(8, 22), r.range(-4, 4));
    }
    strokeColor(cr, kBlockShade, 2.5);
    cairo_restore(cr);
    ellipse(cr, 110, 166, 108, 12);
    setColor(cr, kEarth);
    cairo_fill(cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  Rng rng(2101);
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, a jar, an amphora, a column's drum
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 3) {
      pithos(cr, 85, 108, 100);
    } else if (k == 4) {  // a fallen drum of a red column
      ellipse(cr, 122, 76, 16, 28);
      fillStroke(cr, kColumnRedShade, kInk, 3);
      cairo_rectangle(cr, 40, 48, 82, 56);
      fillGradient(cr, linearGradient(0, 48, 0, 104, {{0, kColumnRed}, {1, kColumnRedShade}}));
      cairo_move_to(cr, 40, 48);
      cairo_line_to(cr, 122, 48);
      cairo_move_to(cr, 40, 104);
      cairo_line_to(cr, 122, 104);
      strokeColor(cr, kInk, 3);
      ellipse(cr, 40, 76, 16, 28);
      fillStroke(cr, kLime, kInk, 3);
    } else if (k == 5) {
      amphora(cr, 22, 84, 118, 1.5);
    } else if (k == 6) {  // a squared block with a carved spiral
      polygon(cr, {{30, 106}, {34, 44}, {140, 38}, {144, 106}});
      fillGradientStroke(cr, linearGradient(30, 0, 144, 0, {{0, kLimeLit}, {1, kLimeShade}}), kInk, 3);
      for (double x : {62.0, 112.0}) {
        cairo_move_to(cr, x, 74);
        for (double a = 0; a < 4 * kPi; a += 0.2)
          cairo_line_to(cr, x + std::cos(a) * a * 1.6, 74 + std::sin(a) * a * 1.6);
        strokeColor(cr, kLimeShade, 2.5);
      }
    } else {
      const Rgba tone = k % 2 ? kLime : kBlock;
      rock(cr, rng, 85, 106, 76 - 4 * k, 60 - 4 * k, tone, kInk);
      for (int t = 0; t < 3; ++t) {  // wild thyme in the cracks
        Rng tr(static_cast<uint64_t>(k * 10 + t));
        grassTuft(cr, tr, 30 + 50 * t + tr.range(0, 20), 106, tr.range(10, 18), kGrass);
        cairo_arc(cr, 32 + 50 * t, 92, 3, 0, 2 * kPi);
        setColor(cr, kThyme);
        cairo_fill(cr);
      }
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a red column narrowing to its foot, on a stepped stone base; 130 × 320.
    Canvas c(130, 320);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 15, 296, 100, 22);
    fillStroke(cr, kLime, kInk, 3);
    downwardColumn(cr, 65, 298, 52, 290, kColumnRed, kColumnRedShade, kCapitalBlack, kInk, 3);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a dressed limestone beam with a key band along its face; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kLimeLit}, {0.4, kLime}, {1, kLimeShade}}));
    keyBand(cr, 0, 15, 256, 18, kColumnRed, kLimeLit);
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a spring pool with reeds and flowering oleanders at its ends.
  moor(sink, kNames.moor(), {kPoolTop, kPool, kPoolDeep, kPoolRipple, kPoolGlint, 21}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 26; ++k) {
      const double x = k < 13 ? r.range(60, 220) : r.range(650, 820);
      const double top = r.range(180, 290), bend = r.range(-16, 16);
      reedStalk(cr, x, wl, top, bend, mix(kReedDark, kReed, r.uniform()));
    }
    for (double x : {140.0, 740.0}) {  // oleander bushes in flower
      std::vector<Blob> blobs;
      for (int k = 0; k < 7; ++k) blobs.push_back({x + r.range(-60, 60), wl - r.range(30, 110), r.range(22, 32)});
      leafBlobs(cr, r, blobs, 0.9, kOliveDark, kGrass, kInk, 2.5);
      for (int k = 0; k < 14; ++k) {
        cairo_arc(cr, x + r.range(-70, 70), wl - r.range(30, 130), 5, 0, 2 * kPi);
        fillStroke(cr, kOleander, kInk, 1.2);
      }
    }
  });
  {  // The slope: a hill of red earth held by a cyclopean terrace wall, dry grass over its top,
     // which lies at (397, 156).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 397, topY = 156;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kEarthLit}, {0.5, kEarth}, {1, kEarthShade}}), kInk, 4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    cyclopeanWall(cr, 120, 700, kSlopeH, 110, kCyclopean, 77);
    slopeOutline(cr, topX, topY, -8, false);  // the grass over the top
    strokeColor(cr, kDryGrass, 12);
    cairo_restore(cr);
    Rng r(156);
    for (int k = 0; k < 16; ++k) {
      Rng t(static_cast<uint64_t>(k) * 13 + 1);
      const double x = 150 + k * 34 + t.range(-8, 8);
      const double y = x < topX ? topY + (topX - x) * (topX - x) / 900 : topY + (x - topX) * (x - topX) / 900;
      if (y < kSlopeH - 130) grassTuft(cr, t, x, y + 10, t.range(10, 18), kDryGrass);
    }
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // An old olive tree.
    Canvas c(560, 520);
    oliveTree(c.cr, 280, 516, 500, 21);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A tall cypress.
    Canvas c(220, 760);
    cypress(c.cr, 110, 756, 740, 150);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // An oak, the tree of Zeus.
    Canvas c(600, 720);
    oakTree(c.cr, 300, 716, 700, 22);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is the king's hall with
// its porch; the exit the citadel's lion gate between walls of cyclopean blocks.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cypress(c.cr, 585, 460, 380, 80);
    megaron(c.cr, 290, 460, 500, 400, 4);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    for (int side : {-1, 1}) {
      cairo_save(cr);
      const double inner = 320 + side * 150;
      cairo_rectangle(cr, side < 0 ? 10 : inner, 0, side < 0 ? inner - 10 : 630 - inner, 460);
      cairo_clip(cr);
      cyclopeanWall(cr, side < 0 ? 10 : inner - 20, side < 0 ? inner + 20 : 640, 460, 340, kCyclopean, side < 0 ? 5 : 6);
      cairo_restore(cr);
    }
    lionGate(cr, 320, 460, 380, 430, kCyclopean);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a pole with a bronze point; a black-glazed cloth with a golden laurel wreath for the finish
// (a gold ring on blue would read as a modern flag), a crimson one with Athena's owl for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 34}, 12, kShaft, 3, kInk);
    bladeHead(cr, {40, 30}, {0, -1}, 24, 8, 6, 3, kBronze, kInk);
    cairo_move_to(cr, 46, 60);
    cairo_curve_to(cr, 120, 40, 200, 90, 280, 70);
    cairo_line_to(cr, 270, 230);
    cairo_curve_to(cr, 200, 250, 120, 200, 46, 230);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kShieldBlack : kCrimson, kInk, 4);
    cairo_move_to(cr, 50, 222);
    cairo_curve_to(cr, 120, 194, 200, 244, 266, 222);
    strokeColor(cr, kWool, 6);
    if (k == 1) laurelWreath(cr, {160, 148}, 52, kGold, kInk);
    else owl(cr, {160, 150}, 110, kWool, kWoolShade, kInk);
    sink.save(c, kNames.flag(k));
  }
}

// The exam skin: a black-glazed frame with a red key band, like a painted vase, round a plain
// plaster tablet, drawn at half its 1672 × 941 box; the owl keeps watch beside the tablet. The
// writing area (458, 275, 586, 513 of the box) stays plain for the dark text.
void examSkin(const Sink& sink) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  roundedRect(cr, 24, 16, 788, 439, 18);
  fillGradientStroke(cr, linearGradient(0, 16, 0, 455, {{0, kGlaze}, {1, mix(kGlaze, kInk, 0.5)}}), kInk, 5);
  keyBand(cr, 44, 32, 748, 30, kClay, kGlaze);
  keyBand(cr, 44, 409, 748, 30, kClay, kGlaze);
  roundedRect(cr, 190, 80, 372, 320, 8);  // the tablet
  fillStroke(cr, kPlaster, kClay, 5);
  for (double y : {96.0, 378.0}) {  // its pegs, outside the writing
    for (double x : {206.0, 546.0}) {
      cairo_arc(cr, x, y, 5, 0, 2 * kPi);
      fillStroke(cr, kBronze, kInk, 1.5);
    }
  }
  downwardColumn(cr, 680, 392, 60, 180, kColumnRed, kColumnRedShade, kClay, kInk, 3);
  owl(cr, {680, 160}, 110, kClay, kClayShade, kInk);
  laurelWreath(cr, {110, 236}, 54, kLaurel, kInk);
  sink.save(c, kNames.exam());
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(21);
  const Sheet papyrus{kPapyrusLight, kPapyrus, kPapyrusShade, hex(0x9C8A5E, 0.35), kInk};
  parchment(c.cr, 28, 14, 56, 96, papyrus, r);
  keyBand(c.cr, 32, 30, 48, 10, kPapyrus, kClayShade);
  for (double y = 50; y < 90; y += 8) {  // lines of writing
    cairo_move_to(c.cr, 34, y);
    cairo_line_to(c.cr, 78 - (int(y) % 3) * 4, y);
  }
  strokeColor(c.cr, mix(kInk, kPapyrus, 0.4), 2);
  limb(c.cr, {22, 84}, {90, 84}, 5, kCrimson, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: a deep blue sky, the sun, Olympus with snow and a crown of cloud over blue
// ranges, and the Aegean with its islands at their feet.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 330, 150, 66, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 330, 150, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  ridge(cr, 400, {{2, 26, 0.3}, {5, 16, 1.6}, {11, 6, 0.9}}, kBackdropH);  // far ranges
  setColor(cr, kRangeFar);
  cairo_fill(cr);
  // Olympus: a broad massif with several summits under snow.
  auto massif = [&] {
    cairo_move_to(cr, 540, 500);
    cairo_curve_to(cr, 640, 420, 720, 350, 790, 330);
    cairo_curve_to(cr, 840, 300, 870, 250, 905, 222);
    cairo_line_to(cr, 935, 196);
    cairo_line_to(cr, 962, 222);
    cairo_line_to(cr, 1002, 168);
    cairo_line_to(cr, 1036, 204);
    cairo_line_to(cr, 1070, 186);
    cairo_line_to(cr, 1112, 236);
    cairo_curve_to(cr, 1160, 270, 1200, 300, 1250, 318);
    cairo_curve_to(cr, 1330, 350, 1400, 430, 1480, 500);
    cairo_close_path(cr);
  };
  massif();
  fillGradient(cr, linearGradient(900, 170, 1150, 480, {{0, kOlympus}, {1, kOlympusShade}}));
  cairo_save(cr);
  massif();
  cairo_clip(cr);
  cairo_move_to(cr, 860, 262);
  cairo_curve_to(cr, 900, 236, 920, 262, 950, 246);
  cairo_curve_to(cr, 980, 268, 1010, 236, 1040, 258);
  cairo_curve_to(cr, 1080, 236, 1120, 272, 1170, 282);
  cairo_line_to(cr, 1170, 150);
  cairo_line_to(cr, 860, 150);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 170, 0, 280, {{0, kSnow}, {1, kSnowShade}}));
  for (const auto& [x0, y0, x1, y1] : {std::array<double, 4>{1002, 172, 980, 250}, {935, 200, 920, 250},
                                       {1070, 190, 1090, 262}}) {  // shadowed gullies
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 - 4, y0 + 30, x1 + 6, y1 - 20, x1, y1);
    strokeColor(cr, kSnowShade, 4);
  }
  cairo_restore(cr);
  for (const auto& [x, y, r] : {std::array<double, 3>{800, 300, 30}, {860, 290, 36}, {930, 286, 32}, {1120, 288, 34},
                                {1180, 296, 38}, {1240, 306, 28}}) {  // a belt of cloud below the summits
    ellipse(cr, x, y, r * 1.5, r * 0.45);
    fillGradient(cr, linearGradient(0, y - r * 0.45, 0, y + r * 0.45, {{0, kCloud}, {1, kCloudShade}}));
  }
  ridge(cr, 450, {{3, 18, 1.1}, {7, 8, 0.2}}, kBackdropH);  // nearer blue hills
  setColor(cr, kRangeMid);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 478, kBackdropW, kBackdropH - 478);  // the sea
  fillGradient(cr, linearGradient(0, 478, 0, 560, {{0, kSeaLit}, {1, kSea}}));
  for (const auto& [x, w] : {std::array<double, 2>{180, 90}, {560, 140}, {1280, 110}})  // islands
    wrapped(kBackdropW, [&](double o) {
      cairo_move_to(cr, x + o - w, 486);
      cairo_curve_to(cr, x + o - w * 0.5, 470, x + o - w * 0.2, 458, x + o, 460);
      cairo_curve_to(cr, x + o + w * 0.4, 462, x + o + w * 0.6, 476, x + o + w, 486);
      cairo_close_path(cr);
      setColor(cr, kIsland);
      cairo_fill(cr);
    });
  Rng r(211);
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(492, 560);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, 14, 1.6);
      setColor(cr, kSeaGlint);
      cairo_fill(cr);
    });
  }
  sink.save(c, kNames.bgFar());
}

// Middle: a citadel on its hill, walled with cyclopean blocks round the lion gate, the king's hall
// on top; a beehive tomb in its mound; olive groves and cypresses on the slopes below; a dark gulf
// below the ground line.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 470, {{2, 14, 0.5}, {5, 6, 2.1}}, kBackdropH);  // the coast's hills
  setColor(cr, kHillFar);
  cairo_fill(cr);
  // The citadel's hill.
  cairo_move_to(cr, 300, 500);
  cairo_curve_to(cr, 420, 430, 520, 372, 640, 366);
  cairo_curve_to(cr, 780, 362, 880, 420, 1020, 500);
  cairo_close_path(cr);
  setColor(cr, kHillNear);
  cairo_fill(cr);
  const BlockColors far{kFarWall, kFarWall, kFarWallShade, hex(0x6E6658, 0.6), kFarWallShade, 1};
  cairo_save(cr);  // the ring wall round the hilltop
  cairo_rectangle(cr, 440, 330, 420, 90);
  cairo_clip(cr);
  cyclopeanWall(cr, 440, 860, 418, 52, far, 31);
  cairo_restore(cr);
  lionGate(cr, 650, 418, 56, 62, far);
  megaron(cr, 650, 366, 110, 62, 1.2);
  {  // a beehive tomb: a grassy mound, its passage walled with blocks up to a door under a triangle
    const double tx = 1230, ty = 486;
    cairo_save(cr);
    cairo_rectangle(cr, tx - 100, ty - 50, 200, 52);
    cairo_clip(cr);
    ellipse(cr, tx, ty + 2, 96, 40);
    fillGradient(cr, linearGradient(0, ty - 40, 0, ty, {{0, kGrass}, {1, kHillNear}}));
    cairo_restore(cr);
    polygon(cr, {{tx - 26, ty + 2}, {tx - 13, ty - 6}, {tx + 13, ty - 6}, {tx + 26, ty + 2}});
    setColor(cr, kFarWallShade);
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 11, ty - 26, 22, 22);
    setColor(cr, kFarWall);
    cairo_fill(cr);
    polygon(cr, {{tx - 7, ty - 4}, {tx - 7, ty - 20}, {tx, ty - 30}, {tx + 7, ty - 20}, {tx + 7, ty - 4}});
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  Rng r(212);
  for (int k = 0; k < 30; ++k) {  // olive groves
    const double x = r.range(0, kBackdropW), y = r.range(470, 520);
    if ((x > 420 && x < 880 && y < 500) || std::abs(x - 1230) < 110) continue;
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) + 900);
      std::vector<Blob> b{{x + o, y - 10, 11}, {x + o + 10, y - 14, 9}, {x + o - 9, y - 12, 8}};
      limb(cr, {x + o, y}, {x + o, y - 8}, 3, kOliveBark, 1, kInk);
      leafBlobs(cr, t, b, 0.75, kOliveDark, kOlive, kInk, 1.2);
    });
  }
  for (int k = 0; k < 14; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(50, 90);
    if ((x > 420 && x < 880) || std::abs(x - 1230) < 110) continue;
    wrapped(kBackdropW, [&](double o) { cypress(cr, x + o, 506, h, h * 0.2); });
  }
  ridge(cr, 560, {{3, 6, 0.4}, {9, 3, 1.7}}, kBackdropH);  // the near fields
  fillGradient(cr, linearGradient(0, 548, 0, 660, {{0, kMaquis}, {1, kEarth}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: red earth over layered limestone, with white stones and dry grass. Row 262.5 is the
// ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // limestone beds
    const double y = gl + 120 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 6, 0.9 * k}, {10, 2, 0.4}}));
    strokeColor(cr, mix(kLimeShade, kEarthShade, 0.5), 4);
  }
  Rng r(213);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 24);
    const Rgba tone = mix(kPebble, kEarthDeep, r.uniform() * 0.6);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.55);
      setColor(cr, tone);
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 22);  // the trodden surface
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 20 + wave(x, {{24, 2, 0.3}, {61, 1.5, 1.2}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.6}, {40, 1, 2.2}}));
  cairo_close_path(cr);
  setColor(cr, kEarthLit);
  cairo_fill(cr);
  for (int k = 0; k < 46; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 41 + 3);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), k % 5 ? kDryGrass : kGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  heroes(sink);
  soldiers(sink);
  archers(sink);
  harpies(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  examSkin(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kPebble, kEarthDeep, kLime, kEarthLit, kDryGrass, kInk, 2101, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"greece", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::greece
