// The Persia theme: the terrace of the royal city with its columns and bull capitals, stairways
// with reliefs of marching guards, the royal road across the plain, blue mountains with snow and
// walled gardens of cypress and pomegranate; men in trousers and belted long-sleeved tunics, felt
// hoods or fluted tiaras, with wicker shields, axes, bows and the guards' spears; the leopard; and
// the wagon the hero can ride. The hero stays the Egyptian boy of the chapter.
#include <cmath>

#include "tools/art/beasts/wolf.h"
#include "tools/art/kit/architecture.h"
#include "tools/art/kit/garb.h"
#include "tools/art/kit/landscape.h"
#include "tools/art/kit/nature.h"
#include "tools/art/kit/poses.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/kit/theme.h"
#include "tools/art/themes/persia/persia_motifs.h"
#include "tools/art/themes/persia/persia_palette.h"

namespace orvanta::art::persia {
namespace {

using namespace content_gen;
using namespace palette;

const ThemeNames kNames{"persia"};
const char* const kCart = "cart_persian";

// The wagon's frame: its deck outline (the game's, in these frame pixels) runs over the cabin's
// roof at 240, down its sloping front to the open bed at 340 and on to the bed's front at 325.
constexpr int kCartW = 800, kCartH = 500, kCartFrames = 4;

const Theme& theme();
std::vector<SheetRow> sheetTable() {
  return {
      {"soldier_persia", "main", kNames.enemy("soldier"), {10, 240, 240}, "frames", ""},
      {"spearman_persia", "idle", kNames.enemy("spearman", "idle"), {6, 170, 210}, "idleFrames", ""},
      {"spearman_persia", "throw", kNames.enemy("spearman", "throw"), {9, 230, 210}, "throwFrames", ""},
      {"spearman_persia", "spear", kNames.enemy("spearman", "spear"), {1, 300, 18}, "", ""},
      {"archer_persia", "wait", kNames.enemy("archer", "wait"), {4, 200, 210}, "idleFrames", ""},
      {"archer_persia", "shoot", kNames.enemy("archer", "shoot"), {13, 200, 210}, "shootFrames", ""},
      {"archer_persia", "arrow", kNames.enemy("archer", "arrow"), {1, 120, 12}, "", ""},
      {"leopard_persia", "main", kNames.enemy("leopard"), {8, 240, 140}, "frames", ""},
      {kCart, "main", "cart_persian.png", {kCartFrames, kCartW, kCartH}, "frames", ""},
  };
}

// The foot soldier in a felt hood, the guard in a fluted tiara and a long tunic, the archer in a
// red hood with a quiver.
const Dress kSoldierDress{.head = Headgear::hood, .tunic = kIndigo, .tunicShade = kIndigoShade, .border = kSaffron,
                          .belt = kBelt, .hat = kFelt, .hatShade = kFeltShade, .longTunic = false};
const Dress kGuardDress{.head = Headgear::tiara, .tunic = kSaffron, .tunicShade = kSaffronShade, .border = kPurple,
                        .belt = kPurpleShade, .hat = kTiara, .hatShade = kTiaraShade, .longTunic = true};
const Dress kArcherDress{.head = Headgear::hood, .tunic = kMadder, .tunicShade = kMadderShade, .border = kFelt,
                         .belt = kBelt, .hat = kFeltRed, .hatShade = kMadderShade, .longTunic = false};

Garb shielded(Garb g, double u) {
  g.shield = [u](cairo_t* cr, const Joints&, Pt hand) { wickerShield(cr, u, hand, 34 * u, 74 * u); };
  return g;
}

void enemies(const Sink& sink) {
  const Theme& t = theme();
  const double u = 0.72;
  const Costume soldier = persianCostume(kSoldierDress, battleAxe());
  const Garb soldierGarb = shielded(persianGarb(kIndigo, kIndigoShade, kFelt, kFeltShade, kSaffron), u * 1.08);
  t.drawSheet(sink, "soldier_persia", "main", [&](cairo_t* cr, int i) {
    Pose p = poses::march(i, 10);
    p.armB = 0.9 + 0.1 * std::sin(2 * kPi * i / 10), p.elbowB = 0.9;  // the shield held forward
    drawGarbedFigure(cr, 95, 240 - 3, u * 1.08, soldier, soldierGarb, p);
  });
  const Costume guard = persianCostume(kGuardDress, immortalSpear(160));
  const Garb guardGarb = persianGarb(kSaffron, kSaffronShade, kPurple, kPurpleShade, kSaffron);
  t.drawSheet(sink, "spearman_persia", "idle", [&](cairo_t* cr, int i) {
    Pose p = poses::spearRest(i, 6);
    p.armB = 0.7, p.elbowB = 1.0;
    drawGarbedFigure(cr, 80, 210 - 3, u, guard, shielded(guardGarb, u), p);
  });
  t.drawSheet(sink, "spearman_persia", "throw",
              [&](cairo_t* cr, int i) { drawGarbedFigure(cr, 124, 210 - 3, u, guard, guardGarb, poses::spearThrow(i)); });
  t.drawSheet(sink, "spearman_persia", "spear", [](cairo_t* cr, int) {
    limb(cr, {16, 9}, {262, 9}, 5, kShaft, 1.5, kInk);
    bladeHead(cr, {262, 9}, {1, 0}, 30, 6, 9, 1.5, kIronLit, kInk);
    cairo_arc(cr, 12, 9, 7, 0, 2 * kPi);
    fillStroke(cr, kGold, kInk, 1.5);
  });
  const BowColors bowColors{kBowWood, kString};
  Costume archer = persianCostume(kArcherDress, Weapon{});
  const auto tunic = archer.dress;
  archer.dress = [tunic](cairo_t* cr, const Joints& j) {  // the quiver slung at the back
    const double u = j.u;
    cairo_save(cr);
    cairo_rotate(cr, -0.35);
    roundedRect(cr, -22 * u, -j.torso - 4 * u, 13 * u, 62 * u, 4 * u);
    fillStroke(cr, kQuiver, j.ink, j.rim);
    for (int k = 0; k < 3; ++k) {
      limb(cr, {(-19 + 4 * k) * u, -j.torso - 4 * u}, {(-21 + 4 * k) * u, -j.torso - 16 * u}, 3 * u, kFletch,
           0.8 * u, j.ink);
    }
    cairo_restore(cr);
    tunic(cr, j);
  };
  const Garb archerGarb = persianGarb(kMadder, kMadderShade, kIndigo, kIndigoShade, kFelt);
  t.drawSheet(sink, "archer_persia", "wait", [&](cairo_t* cr, int i) {
    Pose p = poses::shootBow(0, 13);
    p.lift = -1 - std::sin(2 * kPi * i / 4), p.headTilt = 0.03 * std::sin(2 * kPi * i / 4);
    Costume look = archer;
    look.weapon = bow(bowColors, 0);
    drawGarbedFigure(cr, 90, 210 - 3, u, look, archerGarb, p);
  });
  t.drawSheet(sink, "archer_persia", "shoot", [&](cairo_t* cr, int i) {
    const double s = i / 12.0, pull = s < 0.7 ? s / 0.7 : 1 - (s - 0.7) / 0.3;  // as the pose draws
    Costume look = archer;
    look.weapon = bow(bowColors, pull);
    drawGarbedFigure(cr, 90, 210 - 3, u, look, archerGarb, poses::shootBow(i, 13));
  });
  t.drawSheet(sink, "archer_persia", "arrow", [](cairo_t* cr, int) {
    limb(cr, {6, 6}, {104, 6}, 2.5, kShaft, 1, kInk);
    bladeHead(cr, {104, 6}, {1, 0}, 12, 4, 4, 1, kBronze, kInk);
    for (double y : {2.0, 10.0}) limb(cr, {6, y}, {20, 6}, 2, kFletch, 0.6, kInk);
  });
  // The leopard: the kit's gallop in tawny fur, spotted with rosettes that ride with the body.
  const CanineLook leopard{kLeopard, kLeopardBack, kLeopardBelly, kLeopardSaddle, kMaw, kFang, kEye, kInk, 0.7};
  t.drawSheet(sink, "leopard_persia", "main", [&](cairo_t* cr, int i) {
    cairo_push_group(cr);
    canineFrame(cr, i, 8, leopard);
    cairo_pattern_t* body = cairo_pop_group(cr);
    cairo_set_source(cr, body);
    cairo_paint(cr);
    const double bob = 4 * std::sin(4 * kPi * i / 8);
    cairo_push_group(cr);
    Rng r(61);
    for (int k = 0; k < 34; ++k) {
      const double x = r.range(30, 190), y = r.range(44, 96) + bob;
      if (x > 176 && y < 70) continue;  // keep the face clear
      cairo_arc(cr, x, y, r.range(2.6, 4.2), 0, 2 * kPi);
      strokeColor(cr, kRosette, 2.2);
    }
    cairo_pattern_t* spots = cairo_pop_group(cr);
    cairo_set_source(cr, spots);
    cairo_mask(cr, body);
    cairo_pattern_destroy(spots);
    cairo_pattern_destroy(body);
  });
}

// The wagon: a cabin of cedar with a flat roof at the back, an open bed in front, four spoked
// wheels with iron studs that turn a quarter of a spoke's angle each frame.
void cart(const Sink& sink) {
  theme().drawSheet(sink, kCart, "main", [](cairo_t* cr, int i) {
    const double bedY = 340, chassis = 372;
    // Draught pole and the far wheels.
    limb(cr, {700, chassis - 6}, {792, chassis - 30}, 9, kCedarDark, 2, kInk);
    auto wheel = [&](double cx, double cy, double r, bool far) {
      const Rgba wood = far ? kCedarDark : kCedar;
      cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
      fillStroke(cr, mix(wood, kInk, 0.3), kInk, 3);
      const double turn = (2 * kPi / 8) * i / kCartFrames;
      for (int k = 0; k < 8; ++k) {
        const double a = turn + 2 * kPi * k / 8;
        limb(cr, {cx, cy}, {cx + std::cos(a) * r * 0.86, cy + std::sin(a) * r * 0.86}, 7, wood, 1.5, kInk);
      }
      cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * kPi);
      strokeColor(cr, wood, 8);
      cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
      strokeColor(cr, kIron, 6);
      for (int k = 0; k < 12; ++k) {
        const double a = turn + 2 * kPi * k / 12;
        cairo_arc(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 3, 0, 2 * kPi);
        fillStroke(cr, kIronLit, kInk, 1);
      }
      cairo_arc(cr, cx, cy, r * 0.2, 0, 2 * kPi);
      fillStroke(cr, far ? kGoldDark : kGold, kInk, 2.5);
    };
    wheel(236, kCartH - 78, 72, true);
    wheel(616, kCartH - 78, 72, true);
    // The bed and the chassis.
    cairo_rectangle(cr, 30, bedY, 748, chassis - bedY);
    fillGradientStroke(cr, linearGradient(0, bedY, 0, chassis, {{0, kCedar}, {1, kCedarDark}}), kInk, 4);
    for (double x = 90; x < 770; x += 60) {
      cairo_move_to(cr, x, bedY + 4);
      cairo_line_to(cr, x, chassis - 4);
    }
    strokeColor(cr, mix(kCedarDark, kInk, 0.3), 2);
    // The front of the bed rises a little toward the pole, as the deck does.
    polygon(cr, {{505, bedY}, {770, bedY - 15}, {778, bedY - 15}, {778, bedY + 4}, {505, bedY + 4}});
    fillStroke(cr, kCedar, kInk, 3);
    // The cabin: panels under a roof at 240, its front sloping down to the bed.
    polygon(cr, {{35, 240}, {430, 245}, {505, bedY}, {35, bedY}});
    fillGradientStroke(cr, linearGradient(0, 240, 0, bedY, {{0, kPurple}, {1, kPurpleShade}}), kInk, 4);
    cairo_rectangle(cr, 30, 236, 404, 14);
    fillStroke(cr, kGold, kInk, 3);
    cairo_save(cr);
    polygon(cr, {{35, 250}, {430, 250}, {505, bedY}, {35, bedY}});
    cairo_clip(cr);
    for (double x = 60; x < 420; x += 90) {  // lattice windows between gilded posts
      cairo_rectangle(cr, x, 266, 56, 48);
      fillStroke(cr, kDoorDark, kInk, 3);
      for (int k = 1; k < 4; ++k) {
        cairo_move_to(cr, x + 14 * k, 266);
        cairo_line_to(cr, x + 14 * k, 314);
        cairo_move_to(cr, x, 266 + 12 * k);
        cairo_line_to(cr, x + 56, 266 + 12 * k);
      }
      strokeColor(cr, kGoldDark, 2);
      limb(cr, {x + 73, 252}, {x + 73, bedY}, 8, kGold, 2, kInk);
    }
    cairo_restore(cr);
    for (double x = 60; x < 400; x += 44) rosette(cr, {x, 328}, 7, kGold, kMadder);
    // The near wheels.
    wheel(210, kCartH - 74, 72, false);
    wheel(590, kCartH - 74, 72, false);
  });
}

const Masonry kTerrace{kStoneLit, kStoneShade, kJoint, kInk, 3};

void props(const Sink& sink) {
  Rng rng(2016);
  for (int k = 0; k < 4; ++k) {  // pit-edge stones: dressed blocks of the terrace, half sunk
    Canvas c(220, 170);
    cairo_t* cr = c.cr;
    const double w = 150 - 14 * k, h = 120 - 10 * k;
    cairo_save(cr);
    cairo_translate(cr, 110, 166);
    cairo_rotate(cr, (k % 2 ? -0.07 : 0.05));
    cairo_rectangle(cr, -w / 2, -h, w, h);
    fillGradientStroke(cr, linearGradient(-w / 2, 0, w / 2, 0, {{0, kStoneLit}, {1, kStoneShade}}), kInk, 4);
    if (k == 0) procession(cr, -w / 2 + 10, -h + 14, w - 20, h * 0.55, kStone, kStoneShade);
    if (k == 2) rosette(cr, {0, -h / 2}, h * 0.3, kStoneShade, kStoneDark);
    cairo_restore(cr);
    ellipse(cr, 110, 166, 108, 12);
    setColor(cr, kEarth);
    cairo_fill(cr);
    sink.save(c, kNames.edgeStone(k + 1));
  }
  for (int k = 0; k < 8; ++k) {  // decorative stones: rocks, a drum, a bull's head, glazed bricks, a jar
    Canvas c(170, 110);
    cairo_t* cr = c.cr;
    if (k == 4) {  // a fallen fluted drum
      ellipse(cr, 122, 70, 20, 34);
      fillStroke(cr, kStoneShade, kInk, 3);
      cairo_rectangle(cr, 42, 36, 80, 68);
      fillGradient(cr, linearGradient(0, 36, 0, 104, {{0, kStoneLit}, {1, kStoneShade}}));
      for (double y = 46; y < 100; y += 11) {
        cairo_move_to(cr, 42, y);
        cairo_line_to(cr, 122, y);
      }
      strokeColor(cr, kJoint, 2);
      ellipse(cr, 42, 70, 20, 34);
      fillStroke(cr, kStone, kInk, 3);
      cairo_move_to(cr, 42, 36);
      cairo_line_to(cr, 122, 36);
      cairo_move_to(cr, 42, 104);
      cairo_line_to(cr, 122, 104);
      strokeColor(cr, kInk, 3);
    } else if (k == 5) {  // one bull broken from a capital
      cairo_save(cr);
      cairo_rectangle(cr, 36, 0, 134, 110);
      cairo_clip(cr);
      bullCapital(cr, {30, 106}, 200, kStoneLit, kStoneShade);
      cairo_restore(cr);
    } else if (k == 6) {  // glazed bricks in a heap
      const Rgba glaze[] = {kGlazeBlue, kGlazeTurq, kGlazeGold, kGlazeBlue, kGlazeWhite};
      const double bx[] = {22, 72, 44, 96, 62}, byy[] = {78, 78, 48, 74, 22};
      for (int b = 0; b < 5; ++b) {
        roundedRect(cr, bx[b], byy[b], 50, 28, 3);
        fillStroke(cr, glaze[b], kInk, 3);
      }
    } else if (k == 7) {  // a storage jar
      cairo_move_to(cr, 70, 106);
      cairo_curve_to(cr, 42, 92, 46, 42, 72, 30);
      cairo_line_to(cr, 98, 30);
      cairo_curve_to(cr, 124, 42, 128, 92, 100, 106);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(44, 0, 126, 0, {{0, kBrick}, {1, kBrickShade}}), kInk, 3);
      cairo_rectangle(cr, 70, 20, 30, 12);
      fillStroke(cr, kBrickShade, kInk, 3);
      cairo_move_to(cr, 56, 62);
      cairo_curve_to(cr, 80, 70, 90, 70, 114, 62);
      strokeColor(cr, kGlazeBlue, 5);
    } else {
      rock(cr, rng, 85, 106, 72 - 6 * k, 58 - 5 * k, mix(kStone, kEarthShade, k / 4.0), kInk);
    }
    sink.save(c, kNames.stoneId(k + 1) + ".png");
  }
  {  // Totem: a standing column of the terrace with its bull capital; 130 × 320.
    Canvas c(130, 320);
    bullColumn(c.cr, 65, 318, 40, 292, kStoneLit, kStoneShade, kInk, 3);
    sink.save(c, kNames.totem());
  }
  {  // Platform: a grey stone beam with a band of glazed rosettes; 256 × 48.
    Canvas c(256, 48);
    cairo_t* cr = c.cr;
    cairo_rectangle(cr, 0, 6, 256, 36);
    fillGradient(cr, linearGradient(0, 6, 0, 42, {{0, kStoneLit}, {0.4, kStone}, {1, kStoneShade}}));
    cairo_rectangle(cr, 0, 14, 256, 18);
    setColor(cr, kGlazeBlue);
    cairo_fill(cr);
    for (double x = 16; x < 256; x += 32) rosette(cr, {x, 23}, 8, kGlazeWhite, kGlazeGold);
    for (double y : {6.0, 42.0}) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 256, y);
    }
    strokeColor(cr, kInk, 3);
    sink.save(c, kNames.platform());
  }
  // The moor: a garden pool with reeds and irises at its ends.
  moor(sink, kNames.moor(), {kPoolTop, kPool, kPoolDeep, kPoolRipple, kPoolGlint, 16}, [](cairo_t* cr, Rng& r) {
    const double wl = kMoorWaterLine;
    for (int k = 0; k < 28; ++k) {
      const double x = k < 14 ? r.range(60, 220) : r.range(650, 820);
      const double top = r.range(170, 290), bend = r.range(-16, 16);
      reedStalk(cr, x, wl, top, bend, mix(kReedDark, kReed, r.uniform()));
      if (k % 4 == 1) {  // an iris in flower
        const Pt f{x + bend, top + 6};
        for (int p = 0; p < 3; ++p) {
          const double a = -kPi / 2 + (p - 1) * 1.1;
          ellipse(cr, f.x + std::cos(a) * 7, f.y + std::sin(a) * 7, 6, 6);
          fillStroke(cr, kIris, kInk, 1.2);
        }
      }
    }
    for (int k = 0; k < 5; ++k) {  // floating petals
      ellipse(cr, r.range(260, 620), wl + r.range(6, 40), 5, 2);
      setColor(cr, kBlossom);
      cairo_fill(cr);
    }
  });
  {  // The slope: a mound faced with stone, its stair treads along the top and a relief of guards;
     // its top at (388, 174).
    Canvas c(kSlopeW, kSlopeH);
    cairo_t* cr = c.cr;
    const double topX = 388, topY = 174;
    slopeOutline(cr, topX, topY, 0, true);
    fillGradientStroke(cr, linearGradient(0, topY, 0, kSlopeH, {{0, kStoneLit}, {0.5, kStone}, {1, kStoneShade}}), kInk,
                       4);
    cairo_save(cr);
    slopeOutline(cr, topX, topY, 0, true);
    cairo_clip(cr);
    for (double y = topY + 16; y < kSlopeH; y += 20) {  // courses of dressed stone
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, kSlopeW, y);
      for (double x = (int(y) / 20 % 2) * 35; x < kSlopeW; x += 70) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 20);
      }
    }
    strokeColor(cr, kJoint, 2);
    slopeOutline(cr, topX, topY, -14, false);  // the treads: a lighter band just under the surface
    strokeColor(cr, kStoneLit, 14);
    const double dash[] = {3, 19};
    cairo_set_dash(cr, dash, 2, 0);
    slopeOutline(cr, topX, topY, -8, false);
    strokeColor(cr, kStoneShade, 14);
    cairo_set_dash(cr, nullptr, 0, 0);
    procession(cr, 210, 250, 400, 56, kStone, kStoneShade);
    for (double x = 196; x < 640; x += 28) rosette(cr, {x, 318}, 9, kStoneShade, kStoneDark);
    cairo_restore(cr);
    sink.save(c, kNames.slope());
  }
}

void trees(const Sink& sink) {
  {  // A tall cypress.
    Canvas c(220, 760);
    cypress(c.cr, 110, 756, 740, 150);
    sink.save(c, kNames.treeId(1) + ".png");
  }
  {  // A pomegranate tree in fruit.
    Canvas c(460, 700);
    pomegranateTree(c.cr, 230, 696, 680, 77);
    sink.save(c, kNames.treeId(2) + ".png");
  }
  {  // A broad plane tree.
    Canvas c(520, 800);
    planeTree(c.cr, 260, 796, 780, 5);
    sink.save(c, kNames.treeId(3) + ".png");
  }
}

// Buildings, 640 × 460 with the doorway's floor at the bottom: the start is a garden pavilion of
// columns with bull capitals; the exit the great gate with bull reliefs either side of its door.
void buildings(const Sink& sink) {
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    cypress(cr, 560, 460, 400, 90);
    cairo_rectangle(cr, 60, 430, 440, 30);  // the stepped floor
    fillStroke(cr, kStone, kInk, 3);
    cairo_rectangle(cr, 110, 170, 340, 260);  // the back wall and its door
    fillGradientStroke(cr, linearGradient(0, 170, 0, 430, {{0, kBrick}, {1, kBrickShade}}), kInk, 3);
    cairo_rectangle(cr, 230, 290, 100, 140);
    fillStroke(cr, kDoorDark, kInk, 4);
    wingedRing(cr, {280, 250}, 120);
    for (double x : {90.0, 200.0, 360.0, 470.0}) bullColumn(cr, x, 430, 26, 250, kStoneLit, kStoneShade, kInk, 3);
    cairo_rectangle(cr, 40, 140, 480, 36);  // the roof beam
    fillStroke(cr, kCedar, kInk, 4);
    for (double x = 60; x < 520; x += 40) rosette(cr, {x, 158}, 10, kGold, kMadder);
    sink.save(c, kNames.caveStart());
  }
  {
    Canvas c(640, 460);
    cairo_t* cr = c.cr;
    wall(cr, 40, 600, 460, 380, kTerrace, 0);
    cairo_rectangle(cr, 30, 60, 580, 30);  // the cornice
    fillStroke(cr, kStoneShade, kInk, 4);
    for (double x = 50; x < 600; x += 32) rosette(cr, {x, 75}, 10, kStoneLit, kStoneDark);
    cairo_rectangle(cr, 250, 170, 140, 290);
    fillStroke(cr, kDoorDark, kInk, 5);
    for (int side : {-1, 1}) {  // the winged bulls guarding the door, facing out of the gate
      cairo_save(cr);
      cairo_translate(cr, 320 + side * 78, 0);
      cairo_scale(cr, side, 1);
      gateBull(cr, {0, 452}, 230, kStoneLit, kStoneShade);
      cairo_restore(cr);
    }
    wingedRing(cr, {320, 130}, 180);
    sink.save(c, kNames.caveExit());
  }
}

// Flags: a pole crowned by the king's golden bird; a purple cloth with the winged ring for the
// finish, a red one with a rosette for the exam.
void flags(const Sink& sink) {
  for (int k = 1; k <= 2; ++k) {
    Canvas c(300, 560);
    cairo_t* cr = c.cr;
    limb(cr, {40, 556}, {40, 46}, 12, kShaft, 3, kInk);
    // The bird with spread wings on top.
    polygon(cr, {{40, 16}, {8, 6}, {20, 30}, {40, 40}, {60, 30}, {72, 6}});
    fillStroke(cr, kGold, kInk, 3);
    cairo_arc(cr, 40, 14, 7, 0, 2 * kPi);
    fillStroke(cr, kGold, kInk, 2.5);
    cairo_move_to(cr, 46, 70);
    cairo_curve_to(cr, 120, 50, 200, 100, 280, 80);
    cairo_line_to(cr, 270, 240);
    cairo_curve_to(cr, 200, 260, 120, 210, 46, 240);
    cairo_close_path(cr);
    fillStroke(cr, k == 1 ? kPurple : kMadder, kInk, 4);
    cairo_move_to(cr, 52, 228);
    cairo_curve_to(cr, 120, 200, 200, 248, 266, 230);
    strokeColor(cr, kGold, 6);
    if (k == 1) wingedRing(cr, {160, 158}, 190);
    else rosette(cr, {160, 158}, 56, kGold, kGlazeTurq);
    sink.save(c, kNames.flag(k));
  }
}

void scroll(const Sink& sink) {
  Canvas c(112, 124);
  Rng r(16);
  const Sheet leather{kEarthLit, kEarth, kEarthShade, hex(0x9C7E4E, 0.35), kInk};
  parchment(c.cr, 28, 14, 56, 96, leather, r);
  wedgeSigns(c.cr, 32, 36, 48, 40, kInk, r);
  limb(c.cr, {22, 84}, {90, 84}, 5, kPurple, 1.5, kInk);
  sink.save(c, kNames.scroll());
}

// Backdrops. Far: the blue mountains with snow over a haze, the sun.
void farLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  paintGradient(cr, linearGradient(0, 0, 0, kBackdropH * 0.66, {{0, kSkyTop}, {0.6, kSkyMid}, {1, kSkyHaze}}));
  glow(cr, c.w, c.h, 34, kSunGlow, [](cairo_t* m) {
    cairo_arc(m, 300, 170, 64, 0, 2 * kPi);
    cairo_fill(m);
  });
  cairo_arc(cr, 300, 170, 46, 0, 2 * kPi);
  setColor(cr, kSun);
  cairo_fill(cr);
  const Wave peaks{{3, 60, 0.4}, {7, 34, 1.7}, {13, 14, 0.2}, {19, 8, 2.2}};
  ridge(cr, 360, peaks, kBackdropH);
  setColor(cr, kMountFar);
  cairo_fill(cr);
  cairo_save(cr);  // snow on the high ground
  ridge(cr, 360, peaks, kBackdropH);
  cairo_clip(cr);
  ridge(cr, 360, peaks, kBackdropH);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, 330 + wave(x, {{5, 10, 0.9}, {17, 6, 0.3}}));
  cairo_line_to(cr, kBackdropW, 0);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, 240, 0, 340, {{0, kSnow}, {1, kSnowShade}}));
  cairo_restore(cr);
  ridge(cr, 430, {{2, 40, 2.1}, {5, 22, 0.6}, {11, 8, 1.4}}, kBackdropH);
  setColor(cr, kMountMid);
  cairo_fill(cr);
  ridge(cr, 490, {{3, 10, 1.0}, {8, 4, 0.3}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 480, 0, kBackdropH, {{0, kPlainFar}, {1, kPlain}}));
  sink.save(c, kNames.bgFar());
}

// Middle: the terrace of the royal city against the hills, its stairway and columns; the royal
// road across the plain with cypresses; the fire altar burns at (1496, 461), where the game puts
// the fire's frames.
void middleLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  ridge(cr, 400, {{2, 14, 0.8}, {6, 6, 2.0}}, kBackdropH);  // the bare hill behind the city
  setColor(cr, kMountNear);
  cairo_fill(cr);
  // The terrace: a wall of great blocks with a double stair in its middle.
  const Masonry far{kTerraceFar, kTerraceFarShade, hex(0x7A7264, 0.4), kTerraceFarShade, 0};
  wall(cr, 180, 1160, 476, 70, far, 0);
  for (int side : {-1, 1}) {
    polygon(cr, {{640.0 + side * 20, 476}, {640.0 + side * 140, 476}, {640.0 + side * 60, 406}, {640.0 + side * 20, 406}});
    setColor(cr, kTerraceFarShade);
    cairo_fill(cr);
    for (int k = 0; k < 7; ++k) {
      cairo_move_to(cr, 640 + side * 20, 466 - k * 10);
      cairo_line_to(cr, 640 + side * (128 - k * 11), 466 - k * 10);
    }
    strokeColor(cr, kTerraceFar, 2);
  }
  // The hall on the terrace: rows of columns under a beam crowned with stepped merlons.
  for (int k = 0; k < 14; ++k) bullColumn(cr, 230 + k * 66, 406, 12, 150, kTerraceFar, kTerraceFarShade, kTerraceFarShade, 1.2);
  cairo_rectangle(cr, 206, 244, 906, 14);
  setColor(cr, kTerraceFarShade);
  cairo_fill(cr);
  for (double x = 210; x < 1104; x += 18) {
    polygon(cr, {{x, 244}, {x, 236}, {x + 3, 236}, {x + 3, 230}, {x + 9, 230}, {x + 9, 236}, {x + 12, 236}, {x + 12, 244}});
    setColor(cr, kTerraceFar);
    cairo_fill(cr);
  }
  // The plain, the royal road and the gardens along it.
  ridge(cr, 478, {{2, 3, 0.6}, {7, 2, 1.4}}, kBackdropH);
  fillGradient(cr, linearGradient(0, 478, 0, 640, {{0, kPlainFar}, {1, kPlain}}));
  cairo_rectangle(cr, 0, 520, kBackdropW, 16);
  fillGradient(cr, linearGradient(0, 520, 0, 536, {{0, kPaving}, {1, kPavingShade}}));
  Rng r(7);
  for (int k = 0; k < 26; ++k) {
    const double x = r.range(0, kBackdropW), h = r.range(60, 110);
    if (std::abs(x - 1496) < 60 || (x > 170 && x < 1170)) continue;
    wrapped(kBackdropW, [&](double o) { cypress(cr, x + o, 518, h, h * 0.22); });
  }
  for (int k = 0; k < 9; ++k) {  // orchards in front of the terrace
    const double x = 220 + k * 110 + r.range(-20, 20);
    leafBlobs(cr, r, {{x, 500, 14}, {x + 14, 494, 12}, {x - 12, 498, 11}}, 0.8, kLeaf, kLeafLit, kInk, 1.5);
  }
  fireAltar(cr, 1496, 459, 60);
  ridge(cr, 560, {{3, 6, 0.2}, {9, 3, 1.9}}, kBackdropH);  // the near plain
  fillGradient(cr, linearGradient(0, 550, 0, 660, {{0, kPlain}, {1, kEarth}}));
  cairo_rectangle(cr, 0, 640, kBackdropW, kBackdropH - 640);
  fillGradient(cr, linearGradient(0, 640, 0, kBackdropH, {{0, kChasmTop}, {0.25, kChasm}, {1, kChasmDeep}}));
  sink.save(c, kNames.bgMid());
}

// Near: packed earth over layered rock, with set stones of the road. Row 262.5 is the ground line.
void nearLayer(const Sink& sink) {
  Canvas c(kBackdropW, kBackdropH);
  cairo_t* cr = c.cr;
  const double gl = 262.5;
  cairo_rectangle(cr, 0, gl, kBackdropW, kBackdropH - gl);
  fillGradient(cr, linearGradient(0, gl, 0, kBackdropH, {{0, kEarth}, {0.25, kEarthShade}, {1, kEarthDark}}));
  for (int k = 0; k < 4; ++k) {  // strata
    const double y = gl + 110 + k * 90;
    cairo_move_to(cr, 0, y);
    for (int x = 0; x <= kBackdropW; x += 8) cairo_line_to(cr, x, y + wave(x, {{2.0 + k, 7, 0.5 * k}, {9, 2, 1.0}}));
    strokeColor(cr, mix(kEarthDeep, kEarthShade, 0.4), 3);
  }
  Rng r(16);
  for (int k = 0; k < 60; ++k) {
    const double x = r.range(0, kBackdropW), y = r.range(gl + 40, kBackdropH - 20), w = r.range(10, 26);
    wrapped(kBackdropW, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.5);
      setColor(cr, mix(kPebble, kEarthDeep, r.uniform()));
      cairo_fill(cr);
    });
  }
  cairo_move_to(cr, 0, gl + 22);  // the packed surface of the road
  for (int x = 0; x <= kBackdropW; x += 6) cairo_line_to(cr, x, gl + 20 + wave(x, {{24, 2, 0.0}, {61, 1.5, 1.0}}));
  cairo_line_to(cr, kBackdropW, gl - 4);
  for (int x = kBackdropW; x >= 0; x -= 6) cairo_line_to(cr, x, gl - 4 + wave(x, {{16, 2, 0.4}, {40, 1, 2.0}}));
  cairo_close_path(cr);
  setColor(cr, kEarthLit);
  cairo_fill(cr);
  for (int k = 0; k < 48; ++k) {  // set stones of the road
    const double x = k * 32.0;
    roundedRect(cr, x + 2, gl + 2, 28, 12, 3);
    setColor(cr, mix(kPaving, kPavingShade, (k * 7 % 5) / 5.0));
    cairo_fill(cr);
  }
  for (int k = 0; k < 40; ++k) {
    const double x = r.range(0, kBackdropW);
    wrapped(kBackdropW, [&](double o) {
      Rng t(static_cast<uint64_t>(k) * 37 + 5);
      grassTuft(cr, t, x + o, gl + 2, t.range(8, 16), kDryGrass);
    });
  }
  sink.save(c, kNames.bgNear());
}

void drawAll(const Sink& sink) {
  enemies(sink);
  cart(sink);
  props(sink);
  trees(sink);
  buildings(sink);
  flags(sink);
  scroll(sink);
  farLayer(sink);
  middleLayer(sink);
  nearLayer(sink);
  sink.sheet(kNames.bgMidFire(), {9, 50, 50}, altarFire);
  EarthStyle earth{kEarth, kEarthShade, kEarthDark, kPebble, kEarthDeep, kStone, kEarthLit, kDryGrass, kInk, 1601, {}};
  pitLip(sink, kNames.pitLeft(), false, earth);
  pitLip(sink, kNames.pitRight(), true, earth);
  groundStrip(sink, kNames.bgNear2(), earth);
}

const Theme& theme() {
  static const Theme t{"persia", sheetTable(), drawAll};
  return t;
}

const ThemeRegistration kRegistered(theme());

}  // namespace
}  // namespace orvanta::art::persia
