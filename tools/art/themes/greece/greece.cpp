// The Greece theme: the Bronze Age kingdoms of the heroes' myths. Its people serve every Greek
// theme: the hero "player_greek", a boy in a short chiton with a short sword of his own (so no
// other hero's sword stands in for it); heavy foot soldiers in crested bronze helmets, linen
// corselets and greaves behind big round painted shields, with swords or thrusting spears;
// lighter archers in felt caps; and the harpy.
#include <cmath>

#include "tools/art/beasts/harpy.h"
#include "tools/art/kit/costume_greek.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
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
              [&](cairo_t* cr, int i) { drawFigure(cr, 115, 210 - 3, u, spearman, shieldArm(poses::spearThrow(i))); });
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

void drawAll(const Sink& sink) {
  heroes(sink);
  soldiers(sink);
  archers(sink);
  harpies(sink);
}

const Theme& theme() {
  static const Theme t{"greece", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::greece
