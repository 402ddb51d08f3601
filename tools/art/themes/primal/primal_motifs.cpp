/*
 * Paints the theme's own pictures and dresses its human figures in fur. The costume builder draws
 * nothing itself: it returns a set of callbacks that the figure code runs later for a given pose,
 * with measures scaled by the figure's unit. The picture painters make a canvas, draw from back to
 * front with the shared palette and save it to the sink under a name, while the camp fire draws
 * one frame into a context it is given. Nothing is shared between calls, and the random generators
 * have fixed seeds, so layout depends on the order of drawing and on the coordinates alone.
 */
#include "tools/art/themes/primal/primal_motifs.h"

#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/primal/primal_palette.h"

namespace orvanta::art::primal {

using namespace content_gen;
using namespace palette;

// The callbacks capture the furs by value, so the costume may outlive the argument it was built
// from. Within them lengths are multiples of u or of the joints' own sizes, and a bare pixel
// number would not scale with the figure.
Costume furCostume(const Furs& f, Weapon weapon) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = f.hair, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  // Fur wrap of the foot: a rounded boot pointing forward.
  c.feet = [f](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    // The toe lies 17 units from the ankle along the foot's angle, with the vertical part cut to
    // 0.4 so the boot tilts less than the foot: level gives 2 units down, straight down gives 8.8.
    Pt toe{an.x + 17 * u * std::cos(fa), an.y + 17 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, {an.x - 3 * u, an.y + 2 * u}, toe, 12 * u, f.furDark, j.rim, j.ink);
  };
  // A fur tunic with a jagged hem over a bare chest, one shoulder bare, a rope belt.
  c.dress = [f](cairo_t* cr, const Joints& j) {
    const double u = j.u, rim = j.rim, top = -j.torso - 4 * u;
    // Bare skin goes down first over the upper torso; the fur then covers it except at the front
    // shoulder, where its edge slants away.
    roundedRect(cr, -17 * u, top, 34 * u, j.torso * 0.6, 14 * u);
    fillStroke(cr, j.skin, j.ink, rim);
    cairo_move_to(cr, -19 * u, top + 6 * u);
    cairo_curve_to(cr, -12 * u, top - 4 * u, 4 * u, top - 2 * u, 12 * u, top + 10 * u);  // over the far shoulder
    cairo_line_to(cr, 20 * u, top + 34 * u);
    cairo_line_to(cr, 22 * u, 22 * u);
    const int teeth = 6;
    for (int i = 0; i <= teeth; ++i) {
      // Walks the hem from x = 22 to -22 units in six steps of about 7.3. Odd points drop to 30
      // and even ones stay at 22, which makes three teeth; an even count is needed for the hem to
      // end high on both sides.
      const double x = 22 * u - i * (44 * u / teeth);
      const double y = (i % 2 ? 30 : 22) * u;
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, -20 * u, top + 20 * u);
    cairo_close_path(cr);
    fillStroke(cr, f.fur, j.ink, rim);
    setColor(cr, f.spots);
    // Each entry is x, y and size in units. The ellipse is 1.3 times as wide as high, so {-8, -50,
    // 4} becomes 5.2 by 4. The colour set above holds for all the spots.
    const double spots[][3] = {{-8, -50, 4}, {6, -30, 5}, {-10, -12, 4.5}, {10, 4, 4}, {-4, 14, 3.5}, {12, -56, 3}};
    for (auto& s : spots) {
      ellipse(cr, s[0] * u, s[1] * u, s[2] * u * 1.3, s[2] * u);
      cairo_fill(cr);
    }
    // The belt is drawn after the spots so that it crosses over them.
    cairo_move_to(cr, -21 * u, -4 * u);
    cairo_line_to(cr, 22 * u, -2 * u);
    strokeColor(cr, kRope, 4.5 * u);
  };
  c.hairBack = [f](cairo_t* cr, const Joints& j) {
    const double u = j.u, headR = j.headR;
    cairo_move_to(cr, 4 * u, -headR - 3 * u);
    cairo_curve_to(cr, -20 * u, -headR - 8 * u, -headR - 12 * u, -4 * u, -headR - 6 * u, 18 * u);
    cairo_curve_to(cr, -headR, 24 * u, -8 * u, 12 * u, -2 * u, 4 * u);
    cairo_close_path(cr);
    fillStroke(cr, f.hair, j.ink, j.rim);
  };
  // The chin callback is set only for bearded furs; otherwise it stays as Costume creates it.
  if (f.beard)
    c.chin = [f](cairo_t* cr, const Joints& j) {
      const double u = j.u;
      cairo_move_to(cr, -4 * u, 6 * u);
      cairo_curve_to(cr, 2 * u, 28 * u, 16 * u, 26 * u, j.headR * 0.9, 12 * u);
      cairo_line_to(cr, 10 * u, 12 * u);
      cairo_close_path(cr);
      fillStroke(cr, f.hair, j.ink, j.rim);
    };
  // Hair on top, and the headband with its loose ends.
  c.headgear = [f](cairo_t* cr, const Joints& j) {
    const double u = j.u, headR = j.headR;
    cairo_move_to(cr, -headR - 2 * u, -2 * u);
    cairo_curve_to(cr, -headR, -headR - 10 * u, 8 * u, -headR - 12 * u, headR * 0.9, -10 * u);
    // This curve returns to the starting point, so the cap of hair is already a closed shape
    // without cairo_close_path.
    cairo_curve_to(cr, 8 * u, -14 * u, -8 * u, -12 * u, -headR - 2 * u, -2 * u);
    fillStroke(cr, f.hair, j.ink, j.rim);
    // Everything after this line belongs to the band, so anything meant for all heads has to go
    // above it.
    if (!f.headband) return;
    cairo_move_to(cr, -headR - 1 * u, -6 * u);
    cairo_curve_to(cr, -6 * u, -16 * u, 10 * u, -17 * u, headR * 0.95, -11 * u);
    strokeColor(cr, f.band, 6 * u);
    cairo_move_to(cr, -headR, -6 * u);
    cairo_curve_to(cr, -headR - 10 * u, -4 * u, -headR - 14 * u, 4 * u, -headR - 20 * u, 6 * u);
    // No colour is set for the loose ends: they take the one left in the context by the band, with
    // a line of 4 units instead of 6.
    cairo_set_line_width(cr, 4 * u);
    cairo_stroke(cr);
  };
  return c;
}

// A cave in a rock mound: picture 640 × 460, the mouth's floor at the bottom. The exit cave is a
// painted sanctuary; the start cave has the camp fire outside.
void cave(const Sink& sink, const std::string& name, bool exit) {
  Canvas c(640, 460);
  cairo_t* cr = c.cr;
  // The two caves get different seeds, so their scattered rocks differ although the mound is the
  // same.
  Rng r(exit ? 12 : 11);
  cairo_move_to(cr, 10, 460);
  cairo_curve_to(cr, 20, 300, 110, 120, 260, 70);
  cairo_curve_to(cr, 360, 40, 470, 90, 540, 170);
  cairo_curve_to(cr, 600, 240, 630, 360, 632, 460);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, 60, 0, 460, {{0, kMoundTop}, {0.5, kMoundMid}, {1, kMoundFoot}}), kInk, 5);
  // Moss on top.
  cairo_move_to(cr, 90, 190);
  cairo_curve_to(cr, 150, 110, 240, 70, 330, 60);
  cairo_curve_to(cr, 420, 60, 490, 110, 530, 160);
  strokeColor(cr, kMoss, 14);
  // Rocks are strewn without regard to the mouth. The mouth is filled afterwards and covers those
  // in its way, so this loop must stay ahead of it.
  for (int k = 0; k < 12; ++k)
    rock(cr, r, r.range(80, 560), r.range(180, 440), r.range(16, 36), r.range(10, 24), kCaveRock, kInk);
  // The mouth: dark, deeper inside.
  cairo_move_to(cr, 200, 460);
  cairo_curve_to(cr, 190, 330, 250, 220, 320, 215);
  cairo_curve_to(cr, 390, 220, 450, 330, 440, 460);
  cairo_close_path(cr);
  const auto dark = radialGradient(320, 400, 20, 320, 380, 200,
                                   {{0, exit ? kMouthGlow : kMouthDeep}, {0.6, kMouthMid}, {1, kMouthRim}});
  fillGradientStroke(cr, dark, kInk, 6);
  const Pt hands[] = {{140, 300}, {500, 290}, {470, 230}};
  // The exit shows all three hands, the start cave only the first, at (140, 300).
  for (int k = 0; k < (exit ? 3 : 1); ++k) handPrint(cr, hands[k], 12, 14, 10, 24, 5, kOchreRed85, kInk);
  if (exit) {
    // A painted bison over the mouth.
    cairo_save(cr);
    // The bison is drawn round its own origin. Its feet reach row 186, above the mouth's top at
    // 215, and the restore below brings back picture coordinates for the stones.
    cairo_translate(cr, 320, 150);
    ellipse(cr, 0, 0, 44, 22);
    strokeColor(cr, kCharcoal, 5);
    for (double x : {-28.0, -12.0, 16.0, 30.0}) limb(cr, {x, 16}, {x + 2, 36}, 4, kCharcoal, 0, kInk);
    ellipse(cr, 48, -6, 12, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // These two stones sit at the mouth's lower corners, x = 200 and 440, and are drawn after it to
  // hide where its outline meets the floor.
  rock(cr, r, 190, 460, 40, 34, kCaveRock, kInk);
  rock(cr, r, 452, 460, 44, 30, kCaveRock, kInk);
  if (!exit) {
    // Crossed logs in a ring of stones; the level file's flames rise from (112, 432).
    limb(cr, {86, 446}, {138, 430}, 10, kWood, 2.5, kInk);
    limb(cr, {88, 430}, {140, 446}, 10, kWoodDark, 2.5, kInk);
    for (int k = 0; k < 7; ++k) {
      // Seven stones 11.5 apart run from x = 78 to 147, centred on 112.5, under the flames' x of
      // 112. If the hearth moves, logs, stones, glow and the level's flames must move together.
      const double x = 78 + k * 11.5;
      ellipse(cr, x, 452, 7, 5);
      fillStroke(cr, kHearthStone, kInk, 2);
    }
    glow(cr, c.w, c.h, 14, kFireGlow, [](cairo_t* m) {
      ellipse(m, 112, 440, 30, 10);
      cairo_fill(m);
    });
  }
  sink.save(c, name);
}

// A pole with a hide banner; 300 × 560, the pole's foot at the bottom left quarter. A sun for the
// finish under a skull, an eye for the exam under feathers.
void flag(const Sink& sink, const std::string& name, Rgba banner, bool exam) {
  Canvas c(300, 560);
  cairo_t* cr = c.cr;
  limb(cr, {40, 556}, {40, 30}, 14, kWood, 3, kInk);
  if (exam) {
    for (int k = 0; k < 3; ++k) {
      cairo_save(cr);
      cairo_translate(cr, 40, 36);
      // Fans the feathers by -0.5, 0 and 0.5 radians about (40, 36). Each ellipse is centred 30
      // above that point with a half length of 30, so the quills meet there. Save and restore stop
      // the turns from adding up.
      cairo_rotate(cr, -0.5 + k * 0.5);
      ellipse(cr, 0, -30, 9, 30);
      fillStroke(cr, k == 1 ? kBone : kFeatherBlue, kInk, 3);
      cairo_restore(cr);
    }
  } else {
    // The skull is drawn after the pole and covers its upper end at row 30.
    ellipse(cr, 40, 24, 22, 18);
    fillStroke(cr, kSkull, kInk, 3);
    for (double x : {32.0, 48.0}) {
      cairo_arc(cr, x, 22, 5, 0, 2 * kPi);
      setColor(cr, kInk);
      cairo_fill(cr);
    }
  }
  limb(cr, {40, 70}, {270, 80}, 6, kWoodDark, 2, kInk);
  // The first two points are the top edge; the rest go back from right to left, dipping and rising
  // to make a torn hem. The emblem's x of 154 is the middle between 46 and 262.
  polygon(cr, {{46, 76}, {262, 84}, {256, 200}, {232, 230}, {208, 206}, {180, 240}, {150, 212}, {120, 244}, {92, 214},
               {66, 236}, {46, 220}});
  fillStroke(cr, banner, kInk, 4);
  if (exam) {
    ellipse(cr, 154, 148, 46, 26);
    fillStroke(cr, kBone, kInk, 4);
    cairo_arc(cr, 154, 148, 14, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, 154, 150, 30, 0, 2 * kPi);
    fillStroke(cr, kGold, kInk, 4);
    // The rays' 38 and 50 both lie beyond the disc's radius of 30, which leaves a ring of hide
    // between sun and rays.
    rays(cr, {154, 150}, 10, 38, 50, 5, kGold, 1.5, kInk);
  }
  sink.save(c, name);
}

// A carved pole with two faces and a horned top; 130 × 320.
void totem(const Sink& sink, const std::string& name) {
  Canvas c(130, 320);
  cairo_t* cr = c.cr;
  roundedRect(cr, 35, 40, 60, 278, 8);
  fillGradientStroke(cr, linearGradient(35, 0, 95, 0, {{0, kTotemShade}, {0.4, kTotemLit}, {1, kTotemDark}}), kInk,
                     3.5);
  hornPair(cr, 65, {{{40, 48}, {10, 40}, {4, 16}, {14, 4}, {22, 24}, {34, 30}, {52, 36}}}, kHorn, 3, kInk);
  for (int f = 0; f < 2; ++f) {
    // The faces start at rows 80 and 190. One face ends with its last groove at y + 70, row 150
    // for the first, so 110 apart they do not touch.
    const double y = 80 + f * 110;
    // Eyes, nose and mouth in red and white ochre.
    for (double x : {52.0, 78.0}) {
      ellipse(cr, x, y, 9, 7);
      fillStroke(cr, kBone, kInk, 2.5);
      cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
      setColor(cr, kInk);
      cairo_fill(cr);
    }
    polygon(cr, {{65, y + 6}, {58, y + 26}, {72, y + 26}});
    fillStroke(cr, kBronzeDark, kInk, 2);
    roundedRect(cr, 46, y + 36, 38, 12, 5);
    fillStroke(cr, kOchreRed, kInk, 2.5);
    for (int k = 0; k < 4; ++k) {
      cairo_move_to(cr, 40, y + 58 + k * 4);
      cairo_line_to(cr, 90, y + 58 + k * 4);
    }
    strokeColor(cr, kCarving, 2);
  }
  sink.save(c, name);
}

// A dark stone slab, stretched by the game over its 1672 × 941 box and drawn at half that size.
// Its writing area (340, 270, 800, 440 of the box) is a smooth darker field for gold text.
void examSkin(const Sink& sink, const std::string& name) {
  Canvas c(836, 471);
  cairo_t* cr = c.cr;
  Rng r(41);
  cairo_move_to(cr, 60, 40);
  // The slab is traced clockwise with jittered edges: 8 steps of 89.5 take the top from 60 to 776,
  // and 4 of 97.75 take the side from 40 to 431. The later loops begin one step in, so no corner
  // is visited twice.
  for (int k = 1; k <= 8; ++k) cairo_line_to(cr, 60 + k * 89.5, 40 + r.range(-12, 8));
  for (int k = 1; k <= 4; ++k) cairo_line_to(cr, 776 + r.range(-8, 10), 40 + k * 97.75);
  for (int k = 7; k >= 0; --k) cairo_line_to(cr, 60 + k * 89.5, 431 + r.range(-8, 12));
  for (int k = 3; k >= 1; --k) cairo_line_to(cr, 60 + r.range(-10, 8), 40 + k * 97.75);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, 30, 0, 440, {{0, kSlate}, {1, kSlateDark}}), kInk, 6);
  // The writing area halves to (170, 135, 400, 220). The field is 8 px larger on all four sides,
  // so text that fills the area does not touch the rim.
  roundedRect(cr, 162, 127, 416, 236, 18);
  fillStroke(cr, kWritingField, kWritingRim, 3);
  // Signs painted around it: red hands and ochre suns.
  for (Pt at : {Pt{110, 110}, Pt{700, 380}}) handPrint(cr, at, 14, 16, 12, 28, 6, kOchreRed80, kInk);
  // The suns take the two corners the hands leave free, all of them outside the writing field.
  for (auto [x, y] : std::vector<Pt>{{700, 110}, {110, 380}}) {
    cairo_arc(cr, x, y, 18, 0, 2 * kPi);
    strokeColor(cr, kOchreSun, 5);
    rays(cr, {x, y}, 8, 24, 32, 4, kOchreSun, 0, kInk);
  }
  sink.save(c, name);
}

namespace {
// Paints the shared disc and ring, then lets the callback draw on top. Nothing is clipped, so a
// callback has to keep its picture inside the ring itself.
void icon(const Sink& sink, const std::string& name, Rgba ring, const std::function<void(cairo_t*)>& draw) {
  Canvas c(128, 128);
  cairo_t* cr = c.cr;
  cairo_arc(cr, 64, 64, 58, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(54, 50, 6, 64, 64, 60, {{0, kIconLit}, {1, kIconDark}}), ring, 6);
  draw(cr);
  sink.save(c, name);
}
}  // namespace

void icons(const Sink& sink) {
  icon(sink, "player_icon_attak.png", kGold, [](cairo_t* cr) {
    // The hunter's club.
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    // The origin moves to the icon's centre before the turn, so the club rotates about the middle.
    // A negative angle is counter-clockwise on screen: the stone's tip lands near (34, 35), upper
    // left, while the spear below leans right.
    cairo_rotate(cr, -0.8);
    limb(cr, {0, 40}, {0, -10}, 10, kWood, 2.5, kInk);
    polygon(cr, {{-16, -8}, {-2, -42}, {16, -8}});
    fillStroke(cr, kIconFlint, kInk, 3);
    limb(cr, {-9, -6}, {9, -6}, 5, kLashing, 1.5, kInk);
    cairo_restore(cr);
  });
  icon(sink, "player_icon_attak2.png", kGold, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 64, 64);
    cairo_rotate(cr, 0.8);
    limb(cr, {0, 46}, {0, -24}, 6, kWood, 2, kInk);
    polygon(cr, {{0, -48}, {-10, -22}, {10, -22}});
    fillStroke(cr, kFlint, kInk, 2.5);
    cairo_restore(cr);
  });
  // The jump icons' arrow, pointing up.
  auto arrow = [](cairo_t* cr, Rgba fill) {
    polygon(cr, {{64, 22}, {96, 60}, {76, 60}, {76, 100}, {52, 100}, {52, 60}, {32, 60}});
    fillStroke(cr, fill, kInk, 3.5);
  };
  icon(sink, "player_icon_jump.png", kGold, [&](cairo_t* cr) { arrow(cr, kJumpGreen); });
  icon(sink, "player_icon_nojump.png", kNoRed, [&](cairo_t* cr) {
    arrow(cr, kDisabled);
    // The bar's ends lie about 51 from the centre, inside the ring's radius of 58, and it is drawn
    // after the arrow in order to cross it out.
    cairo_move_to(cr, 28, 28);
    cairo_line_to(cr, 100, 100);
    strokeColor(cr, kNoRed, 10);
  });
}

void pickups(const Sink& sink, const std::string& scrollName) {
  {  // Sword: a bronze leaf blade, point up.
    Canvas c(140, 200);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 70, 6);
    cairo_curve_to(cr, 92, 50, 88, 110, 78, 140);
    cairo_line_to(cr, 62, 140);
    // Mirrors the first curve about x = 70, with 52 and 48 answering 88 and 92. Change both sides
    // together or the blade becomes lopsided.
    cairo_curve_to(cr, 52, 110, 48, 50, 70, 6);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(50, 0, 90, 0, {{0, kBronze}, {0.5, kBronzeLit}, {1, kBronzeDark}}), kInk, 3);
    limb(cr, {40, 146}, {100, 146}, 10, kBronzeDark, 2.5, kInk);
    limb(cr, {70, 150}, {70, 182}, 12, kWoodDark, 2.5, kInk);
    cairo_arc(cr, 70, 188, 9, 0, 2 * kPi);
    fillStroke(cr, kBronze, kInk, 2.5);
    sink.save(c, "sword.png");
  }
  {  // Spear item: upright, flint point up.
    Canvas c(48, 400);
    cairo_t* cr = c.cr;
    limb(cr, {24, 60}, {24, 392}, 8, kWood, 2, kInk);
    bladeHead(cr, {24, 50}, {0, -1}, 46, 14, 16, 2.5, kFlint, kInk);
    // Drawn last, and thicker than the shaft, so the binding lies over the wood below the flint.
    limb(cr, {24, 62}, {24, 80}, 12, kBinding, 1.5, kInk);
    sink.save(c, "spear_item.png");
  }
  {  // Amulet: a fang and beads on a cord.
    Canvas c(128, 160);
    cairo_t* cr = c.cr;
    cairo_move_to(cr, 20, 20);
    cairo_curve_to(cr, 30, 80, 98, 80, 108, 20);
    strokeColor(cr, kWoodDark, 5);
    // The beads pair up about x = 64, the cord's middle: 30 with 98 and 44 with 84. They go on
    // after the cord, and the fang after them.
    const double beads[][2] = {{30, 52}, {44, 64}, {84, 64}, {98, 52}};
    for (auto& b : beads) {
      cairo_arc(cr, b[0], b[1], 8, 0, 2 * kPi);
      fillStroke(cr, kBead, kInk, 2.5);
    }
    cairo_move_to(cr, 52, 70);
    cairo_curve_to(cr, 50, 100, 58, 130, 70, 150);
    cairo_curve_to(cr, 80, 126, 80, 96, 76, 70);
    cairo_close_path(cr);
    fillStroke(cr, kBone, kInk, 3);
    cairo_move_to(cr, 58, 76);
    cairo_line_to(cr, 72, 76);
    strokeColor(cr, kWoodDark, 5);
    sink.save(c, "1_amulet.png");
  }
  {  // Scroll: a rolled hide tied with a cord.
    Canvas c(112, 124);
    cairo_t* cr = c.cr;
    roundedRect(cr, 24, 10, 64, 104, 10);
    fillGradientStroke(cr, linearGradient(24, 0, 88, 0, {{0, kHideShade}, {0.45, kHideLit}, {1, kHideDark}}), kInk, 3);
    for (double y : {10.0, 114.0}) {
      // The rolled ends sit on the body's top and bottom rows, 10 and 114, and stand out 4 px past
      // it on both sides.
      ellipse(cr, 56, y, 36, 8);
      fillStroke(cr, kHideEnd, kInk, 3);
    }
    setColor(cr, kOchreMark);
    for (int k = 0; k < 3; ++k) {
      // Three zigzags 22 rows apart, beginning at 36, 58 and 80. The colour set before the loop
      // serves them all, and the cord drawn afterwards passes over the marks.
      cairo_move_to(cr, 40, 36 + 22 * k);
      cairo_line_to(cr, 50, 30 + 22 * k);
      cairo_line_to(cr, 60, 38 + 22 * k);
      cairo_line_to(cr, 70, 30 + 22 * k);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    limb(cr, {22, 64}, {90, 64}, 5, kCord, 1.5, kInk);
    sink.save(c, scrollName);
  }
}

// The middle layer's fire sprite frame i of 9 (50 × 50, flames standing on the frame's bottom).
void campFire(cairo_t* cr, int i) {
  // Seeding by frame gives the nine frames different random numbers, yet the same ones on each
  // run.
  Rng r(100 + i);
  limb(cr, {14, 46}, {36, 42}, 4, kWoodDark, 1, kInk);
  limb(cr, {14, 42}, {36, 46}, 4, kWood, 1, kInk);
  // The phase makes one full turn in nine frames, so the last leads back into the first. The logs
  // above do not depend on i and hold still under the flames.
  flames(cr, r, 2 * kPi * i / 9, {25, 44}, 1, {kFlameOuter, kFlameMid, kFlameCore});
}

}  // namespace orvanta::art::primal
