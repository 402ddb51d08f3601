// The Rome theme: the city on its hills by the Tiber, the Forum with its temples under red-tiled
// roofs, aqueduct arches striding over the plain, umbrella pines, cypresses and olives, the
// Apennines beyond. Its people: the hero "player_rome", a free-born boy in a white tunic with the
// golden amulet at his throat and a short sword of his own, and "player_rome_spear", the same boy
// carrying javelins while he has them; legionaries in banded iron armour and cheek-guarded helmets
// behind tall curved shields, light javelin men under wolf pelts, auxiliary archers in mail and
// pointed helmets; and the wolf of the Italian hills.
#include <array>
#include <cmath>
#include <vector>

#include "tools/art/beasts/wolf.h"
#include "tools/art/kit/costume_roman.h"
#include "tools/art/kit/figure.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/rome/rome_motifs.h"
#include "tools/art/themes/rome/rome_palette.h"

namespace orvanta::art::rome {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"rome"};
const char* const kHero = "player_rome";
const char* const kHeroSpear = "player_rome_spear";

// The hero's frames are the other heroes' (220 × 300, his strikes 340 wide); men 210 high at 0.72.
const Theme& theme();
std::vector<SheetRow> sheetTable() {
  std::vector<SheetRow> rows;
  for (const std::string hero : {"rome", "rome_spear"}) {
    const std::string id = "player_" + hero;
    rows.push_back({id, "run", ThemeNames::hero(hero), {10, 220, 300}, "runFrames", ""});
    rows.push_back({id, "stay", ThemeNames::hero(hero, "stay"), {4, 220, 300}, "stayFrames", ""});
    rows.push_back({id, "jump", ThemeNames::hero(hero, "jump"), {4, 220, 300}, "jumpFrames", ""});
    rows.push_back({id, "fall", ThemeNames::hero(hero, "fall"), {2, 220, 300}, "fallFrames", ""});
    rows.push_back({id, "runAway", ThemeNames::hero(hero, "run_away"), {30, 220, 300}, "runAwayFrames", ""});
    rows.push_back({id, "attack", ThemeNames::hero(hero, "attack"), {6, 340, 300}, "attackFrames", ""});
  }
  rows.push_back({kHeroSpear, "attack2", ThemeNames::hero("rome_spear", "jab"), {4, 340, 300}, "attack2Frames", ""});
  const std::vector<SheetRow> enemies = {
      {"soldier_rome", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_rome", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_rome", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_rome", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_rome", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_rome", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_rome", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"wolf_rome", "main", kNames.enemy("wolf"), {8, 240, 140}, "frames", ""},
  };
  rows.insert(rows.end(), enemies.begin(), enemies.end());
  return rows;
}

const MetalColors kIronMetal{kIron, kIronLit, kIronDark};
const SwordColors kSword{kLeatherDark, kIron, kIronLit};
const PilumColors kPilum{kShaft, kIronDark, kIronLit, kLeatherDark};
const HairColors kDarkHair{kHair, kHairShine};

// The hero: cropped dark hair, the golden amulet, a white tunic with two narrow purple stripes and
// a red cord belt, hobnailed boots; his short sword, or a javelin while he carries them.
Costume heroCostume(Weapon weapon) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.feet = caligae(kLeather, kSole);
  c.dress = [](cairo_t* cr, const Joints& j) { tunica(cr, j, {kWhiteWool, kWhiteWoolShade, kPurple, kRedWool, 22}); };
  c.headgear = boyHairWithAmulet(kDarkHair, kGold, kCord);
  c.weapon = std::move(weapon);
  return c;
}

// A legionary: a red tunic under banded iron armour, the helmet with its plume, hobnailed boots,
// and the tall shield on the far arm, drawn before the body so the near arm and leg pass in front.
// shieldArm() bends the far arm so that its hand stays behind the shield.
Costume legionaryCostume() {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.feet = caligae(kLeather, kSole);
  c.dress = [](cairo_t* cr, const Joints& j) {
    scutum(cr, j, {28 * j.u, -30 * j.u}, 50, 116, {kShieldRed, kShieldRedShade, kBrass, kBrass, kIron, kIronLit});
    tunica(cr, j, {kRedWool, kRedWoolShade, kRedWoolShade, Rgba{0, 0, 0, 0}, 24});
    bandedArmour(cr, j, {kIronMetal, kLeatherDark, kBrass});
  };
  c.hairBack = croppedHair(kDarkHair);
  c.headgear = galea({kIronMetal, kBrass, kPlume, kPlumeShade});
  c.weapon = gladius(kSword);
  return c;
}

// A light javelin man: a wolf's pelt over his helmet, an ochre tunic, a small round shield.
Costume javelinCostume() {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHairBrown, c.ink = kInk, c.mouth = kLips;
  c.feet = caligae(kLeather, kSole);
  c.dress = [](cairo_t* cr, const Joints& j) {
    roundShield(cr, j, {30 * j.u, -38 * j.u}, 34, {kShieldBlue, kBrass, kIron});
    tunica(cr, j, {kOchreWool, kOchreWoolShade, kOchreWoolShade, kLeatherDark, 22});
  };
  c.hairBack = croppedHair({kHairBrown, kHairBrownShine});
  c.headgear = peltHelmet({kIronMetal, kBrass, Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 0}}, kFur, kFurShade);
  c.weapon = pilum(kPilum);
  return c;
}

Pose shieldArm(Pose p) {
  p.armB = -0.2, p.elbowB = 1.9;
  return p;
}

// The javelin jab: drawn back low by the hip, then thrust level ahead; it strikes on frame 2.
Pose jab(int i) {
  struct K {
    double arm, elbow, lean, spear;
  };
  const K keys[4] = {{-0.2, 1.5, 0.02, 1.62}, {-0.55, 1.75, -0.06, 1.6}, {1.2, 0.12, 0.3, 1.62}, {0.6, 0.9, 0.16, 1.7}};
  const K& k = keys[i];
  Pose p;
  p.lean = k.lean;
  p.thighF = 0.5, p.kneeF = 0.3, p.thighB = -0.45, p.kneeB = 0.15;
  p.armF = k.arm, p.elbowF = k.elbow;
  p.armB = 0.9, p.elbowB = 0.7;
  p.holds = true;
  p.weaponAbs = k.spear;
  return p;
}

void heroSheets(const Sink& sink, const char* id, const Costume& carrying) {
  const Theme& t = theme();
  const double u = 1.05, gy = 300 - 3;
  auto draw = [&](const char* key, const std::function<Pose(int)>& pose) {
    t.drawSheet(sink, id, key, [&](cairo_t* cr, int i) { drawFigure(cr, 110, gy, u, carrying, pose(i)); });
  };
  draw("run", [](int i) { return poses::run(2 * kPi * i / 10); });
  draw("stay", [](int i) { return poses::breathe(i, 4); });
  draw("jump", [](int i) { return poses::jump(i % 2); });
  draw("fall", poses::fall);
  // Into the exit: a stride and a half at full strength, then fading.
  t.drawSheet(sink, id, "runAway", [&](cairo_t* cr, int i) {
    drawFigureFaded(cr, 110, gy, u, carrying, poses::run(2 * kPi * i / 10), i < 15 ? 1.0 : 1.0 - (i - 14) / 16.0);
  });
}

void heroes(const Sink& sink) {
  const Theme& t = theme();
  const double u = 1.05, gy = 300 - 3;
  const Costume sword = heroCostume(gladius(kSword));
  heroSheets(sink, kHero, sword);
  t.drawSheet(sink, kHero, "attack", [&](cairo_t* cr, int i) {
    drawFigure(cr, 170, gy, u, sword, poses::swing(i));
    if (i == 3) {
      cairo_arc(cr, 178, 150, 112, -1.9, 0.2);
      strokeColor(cr, kSwish, 6);
    }
  });
  // With javelins: the same boy, a javelin in his hand; the throw follows the spear throw's frames,
  // the javelin leaving his hand after frame 2, and the jab thrusts it level.
  const Costume spear = heroCostume(pilum(kPilum));
  heroSheets(sink, kHeroSpear, spear);
  static constexpr int kThrowKeys[6] = {0, 1, 2, 3, 5, 7};
  t.drawSheet(sink, kHeroSpear, "attack",
              [&](cairo_t* cr, int i) { drawFigure(cr, 150, gy, u, spear, poses::spearThrow(kThrowKeys[i])); });
  t.drawSheet(sink, kHeroSpear, "attack2", [&](cairo_t* cr, int i) {
    drawFigure(cr, 120, gy, u, spear, jab(i));
    if (i == 2) {
      for (double y : {148.0, 160.0}) {
        cairo_move_to(cr, 196, y);
        cairo_line_to(cr, 300, y - 4);
      }
      strokeColor(cr, kSwish, 4);
    }
  });
  {  // The thrown javelin, flat, its point to the right.
    Canvas c(320, 20);
    pilumFlat(c.cr, 6, 314, 10, 5, kPilum, kInk);
    sink.save(c, "player_rome_spear_throw.png");
  }
}

void soldiers(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume legionary = legionaryCostume();
  t.drawSheet(sink, "soldier_rome", "main", [&](cairo_t* cr, int i) {
    drawFigure(cr, 96, 240 - 3, u * 1.08, legionary, shieldArm(poses::march(i, 10)));
  });
  const Costume javelin = javelinCostume();
  t.drawSheet(sink, "spearman_rome", "idle",
              [&](cairo_t* cr, int i) { drawFigure(cr, 80, 210 - 3, u, javelin, shieldArm(poses::spearRest(i, 6))); });
  t.drawSheet(sink, "spearman_rome", "throw",
              [&](cairo_t* cr, int i) { drawFigure(cr, 124, 210 - 3, u, javelin, shieldArm(poses::spearThrow(i))); });
  t.drawSheet(sink, "spearman_rome", "spear", [](cairo_t* cr, int) { pilumFlat(cr, 14, 292, 9, 5, kPilum, kInk); });
}

// The auxiliary archer from the East: a pointed iron helmet, a mail shirt over a long green tunic,
// a quiver on his back and a curved composite bow.
Costume archerCostume(double pull) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kHairBrown, c.ink = kInk, c.mouth = kLips;
  c.feet = caligae(kLeather, kSole);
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
    tunica(cr, j, {kGreenWool, kGreenWoolShade, kGreenWoolShade, Rgba{0, 0, 0, 0}, 40});
    mailShirt(cr, j, kIronMetal);
    militaryBelt(cr, j, kLeatherDark, kBrass);
  };
  c.chin = curledBeard({kHairBrown, kHairBrownShine}, 0.5);
  c.headgear = conicalHelmet(kIronMetal);
  c.weapon = bow({kBowWood, kString}, pull);
  return c;
}

void archers(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  t.drawSheet(sink, "archer_rome", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    drawFigure(cr, 90, 210 - 3, u, archerCostume(0), p);
  });
  t.drawSheet(sink, "archer_rome", "shoot", [&](cairo_t* cr, int i) {
    const double s = i / 12.0, pull = s < 0.7 ? s / 0.7 : 1 - (s - 0.7) / 0.3;  // as the pose draws
    drawFigure(cr, 90, 210 - 3, u, archerCostume(pull), poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_rome", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 13, 4, 4, 1, kIron, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kFletch, 0.6, kInk);
  });
}

// The grey wolf of the Apennine woods.
void wolves(const Sink& sink) {
  const CanineLook wolf{hex(0x8A8072), hex(0x5E564C), hex(0xD2C8B4), hex(0x4A443C), hex(0x6A2A22), hex(0xF4EEDC),
                        hex(0xD8A030), kInk, 1.0};
  theme().drawSheet(sink, "wolf_rome", "main", [&](cairo_t* cr, int i) { canineFrame(cr, i, 8, wolf); });
}

void people(const Sink& sink) {
  heroes(sink);
  soldiers(sink);
  archers(sink);
  wolves(sink);
}

void drawAll(const Sink& sink) {
  people(sink);
  scenery(sink);
}

const Theme& theme() {
  static const Theme t{"rome", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::rome
