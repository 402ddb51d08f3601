#include "tools/art/themes/mesopotamia/mesopotamia_motifs.h"

#include <cmath>

#include "tools/art/kit/strokes.h"
#include "tools/art/themes/mesopotamia/mesopotamia_palette.h"

namespace orvanta::art::mesopotamia {

using namespace content_gen;
using namespace palette;

Costume sumerianCostume(const Sumerian& s, Weapon weapon) {
  Costume c;
  c.skin = s.skin, c.skinBack = s.skinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  c.feet = sandalFoot(kLeather);
  c.dress = [s](cairo_t* cr, const Joints& j) {
    const double u = j.u, top = -j.torso - 4 * u;
    if (s.cloak) {  // the cloak's far edge hangs behind the back
      polygon(cr, {{-20 * u, top + 6 * u}, {-8 * u, top}, {-6 * u, 10 * u}, {-26 * u, 14 * u}});
      fillStroke(cr, s.skirtShade, j.ink, j.rim);
    }
    roundedRect(cr, -17 * u, top, 34 * u, j.torso * 0.8, 14 * u);
    fillStroke(cr, j.skin, j.ink, j.rim);
    fleeceSkirt(cr, j, s.skirt, s.skirtShade, 46);
    roundedRect(cr, -21 * u, -13 * u, 42 * u, 6 * u, 2 * u);
    fillStroke(cr, kLeatherDark, j.ink, j.rim * 0.8);
    if (s.cloak) {  // over the chest from the far shoulder, spotted with tufts
      cairo_move_to(cr, -16 * u, top + 2 * u);
      cairo_curve_to(cr, 0, top - 2 * u, 14 * u, top + 4 * u, 18 * u, top + 14 * u);
      cairo_line_to(cr, 10 * u, -16 * u);
      cairo_line_to(cr, -18 * u, -14 * u);
      cairo_close_path(cr);
      fillStroke(cr, s.skirt, j.ink, j.rim);
      for (int k = 0; k < 7; ++k) {
        ellipse(cr, (-12 + (k % 3) * 9) * u, top + (12 + (k / 3) * 14) * u, 2.2 * u, 3 * u);
        setColor(cr, s.skirtShade);
        cairo_fill(cr);
      }
    }
  };
  if (s.head == Head::longHair) c.hairBack = curledHair({kHair, kHairShine});
  if (s.beard) c.chin = curledBeard({kHair, kHairShine}, 1.1);
  c.headgear = [s](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    if (s.head == Head::shaven) {
      shavenHead(kStubble)(cr, j);
    } else if (s.head == Head::longHair) {
      hairWithBand({kHair, kHairShine}, kBandRed)(cr, j);
    } else {  // a round copper helmet coming down over the ears and the nape
      cairo_move_to(cr, -r - 5 * u, 8 * u);
      cairo_curve_to(cr, -r - 6 * u, -r - 10 * u, r + 2 * u, -r - 10 * u, r * 0.98, -5 * u);
      cairo_line_to(cr, 4 * u, -6 * u);
      cairo_line_to(cr, 2 * u, 8 * u);
      cairo_close_path(cr);
      fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, kBronzeDark}, {0.5, kBronzeLit}, {1, kBronze}}), j.ink,
                         j.rim);
      cairo_move_to(cr, -r - 2 * u, -4 * u);
      cairo_curve_to(cr, -6 * u, -14 * u, 8 * u, -14 * u, r * 0.9, -8 * u);
      strokeColor(cr, kBronzeDark, 1.6 * u);
      ellipse(cr, -4 * u, 3 * u, 3.5 * u, 3.5 * u);  // the ear hole
      fillStroke(cr, kBronzeDark, j.ink, 0.8 * u);
    }
  };
  return c;
}

void plumedReed(cairo_t* cr, Pt root, Pt tip, double width, Rgba stalk, Rgba plume) {
  const double len = std::hypot(tip.x - root.x, tip.y - root.y);
  const Pt d{(tip.x - root.x) / len, (tip.y - root.y) / len}, n{-d.y, d.x};
  auto at = [&](double t, double side) { return Pt{root.x + d.x * len * t + n.x * side, root.y + d.y * len * t + n.y * side}; };
  const Pt neck = at(0.78, 0);
  limb(cr, root, neck, width, stalk, width * 0.25, kInk);
  for (double t : {0.2, 0.42}) {  // two blades leaving the stalk
    const double side = t < 0.3 ? 1 : -1;
    const Pt a = at(t, 0), m = at(t + 0.14, side * len * 0.12), e = at(t + 0.3, side * len * 0.22);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, m.x, m.y, m.x, m.y, e.x, e.y);
    cairo_curve_to(cr, at(t + 0.12, side * len * 0.05).x, at(t + 0.12, side * len * 0.05).y, a.x, a.y, a.x, a.y);
    fillStroke(cr, mix(stalk, kInk, 0.1), kInk, width * 0.18);
  }
  // The plume: a drooping spindle of feathery strands.
  for (int k = -5; k <= 5; ++k) {
    const Pt a = at(0.76 + 0.02 * std::abs(k), 0), e = at(1.0 - 0.015 * std::abs(k), k * width * 0.9 + width * 1.5);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, e.x, e.y);
  }
  strokeColor(cr, plume, std::max(1.2, width * 0.5));
  cairo_move_to(cr, neck.x, neck.y);
  cairo_line_to(cr, tip.x + n.x * width * 1.5, tip.y + n.y * width * 1.5);
  strokeColor(cr, mix(plume, kInk, 0.35), std::max(1.0, width * 0.3));
}

void reedHouse(cairo_t* cr, double cx, double by, double w, double h) {
  const double x0 = cx - w / 2, x1 = cx + w / 2;
  // The barrel roof: arches of reed bundles from front to back, seen from the side as a vault.
  auto vault = [&] {
    cairo_move_to(cr, x0, by);
    cairo_line_to(cr, x0, by - h * 0.45);
    cairo_curve_to(cr, x0, by - h * 1.05, x1, by - h * 1.05, x1, by - h * 0.45);
    cairo_line_to(cr, x1, by);
    cairo_close_path(cr);
  };
  vault();
  fillGradientStroke(cr, linearGradient(x0, 0, x1, 0, {{0, kReedDry}, {0.6, kPlume}, {1, mix(kPlume, kInk, 0.3)}}), kInk,
                     3);
  cairo_save(cr);
  vault();
  cairo_clip(cr);
  for (int k = 1; k < 9; ++k) {  // the ribs of bundled reed
    const double x = x0 + w * k / 9;
    cairo_move_to(cr, x, by);
    cairo_line_to(cr, x, by - h);
    strokeColor(cr, mix(kPlume, kInk, 0.35), 5);
    for (double y = by - 12; y > by - h; y -= 22) {
      cairo_move_to(cr, x - 5, y);
      cairo_line_to(cr, x + 5, y - 4);
    }
    strokeColor(cr, kInk, 1.5);
  }
  for (double y = by - h * 0.2; y > by - h; y -= h * 0.16) {  // mats tied across
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
  }
  strokeColor(cr, mix(kReedDry, kInk, 0.2), 1.5);
  cairo_restore(cr);
  // The front's two tall bundled pillars and the arched doorway.
  for (double x : {x0 + w * 0.3, x0 + w * 0.7}) {
    taperedLimb(cr, {x, by}, {x, by - h * 0.9}, 18, 10, kReedDry, 2.5, kInk);
    ellipse(cr, x, by - h * 0.9 - 8, 9, 12);
    fillStroke(cr, kPlume, kInk, 2);
  }
  cairo_move_to(cr, cx - w * 0.13, by);
  cairo_line_to(cr, cx - w * 0.13, by - h * 0.35);
  cairo_curve_to(cr, cx - w * 0.13, by - h * 0.62, cx + w * 0.13, by - h * 0.62, cx + w * 0.13, by - h * 0.35);
  cairo_line_to(cr, cx + w * 0.13, by);
  cairo_close_path(cr);
  fillStroke(cr, kDoorDark, kInk, 3);
}

void cuneiform(cairo_t* cr, double x, double y, double w, double h, Rng& rng, Rgba color) {
  const double row = std::max(8.0, h / std::max(1.0, std::round(h / 18)));
  const double s = row * 0.42;
  for (double ry = y + row * 0.5; ry < y + h; ry += row) {
    cairo_move_to(cr, x, ry + row * 0.48);
    cairo_line_to(cr, x + w, ry + row * 0.48);
    strokeColor(cr, mix(color, kNone, 0.5), std::max(0.6, s * 0.1));
    for (double cx = x + s; cx < x + w - s; cx += s * rng.range(1.2, 2.2)) {
      const int kind = int(rng.range(0, 3));
      if (kind == 0) {  // a vertical wedge: a triangle head and a tail
        polygon(cr, {{cx - s * 0.35, ry - s * 0.5}, {cx + s * 0.35, ry - s * 0.5}, {cx, ry - s * 0.1}});
        setColor(cr, color);
        cairo_fill(cr);
        cairo_move_to(cr, cx, ry - s * 0.2);
        cairo_line_to(cr, cx, ry + s * 0.6);
      } else if (kind == 1) {  // a horizontal wedge
        polygon(cr, {{cx - s * 0.5, ry - s * 0.3}, {cx - s * 0.5, ry + s * 0.3}, {cx - s * 0.1, ry}});
        setColor(cr, color);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.2, ry);
        cairo_line_to(cr, cx + s * 0.6, ry);
      } else {  // a corner wedge
        polygon(cr, {{cx - s * 0.3, ry - s * 0.3}, {cx + s * 0.3, ry - s * 0.1}, {cx - s * 0.1, ry + s * 0.3}});
        setColor(cr, color);
        cairo_fill(cr);
        continue;
      }
      strokeColor(cr, color, std::max(0.8, s * 0.14));
    }
  }
}

void clayTablet(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  roundedRect(cr, x, y, w, h, std::min(w, h) * 0.14);
  fillGradientStroke(cr, linearGradient(x, y, x + w, y + h, {{0, kClayLit}, {0.6, kClay}, {1, kClayShade}}), kInk,
                     std::max(1.5, w * 0.02));
  const double m = std::min(w, h) * 0.1;
  cuneiform(cr, x + m, y + m, w - 2 * m, h - 2 * m, rng, kWedge);
}

void star(cairo_t* cr, Pt c, double r, Rgba fill) {
  for (int k = 0; k < 16; ++k) {
    const double a = -kPi / 2 + k * kPi / 8, rr = k % 2 ? r * 0.42 : r;
    if (k == 0) cairo_move_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
    else cairo_line_to(cr, c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
  }
  cairo_close_path(cr);
  fillStroke(cr, fill, kInk, std::max(1.5, r * 0.05));
  cairo_arc(cr, c.x, c.y, r * 0.2, 0, 2 * kPi);
  fillStroke(cr, mix(fill, kInk, 0.25), kInk, std::max(1.0, r * 0.03));
}

void crescent(cairo_t* cr, Pt c, double r, Rgba fill) {
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, r, 0.15 * kPi, 0.85 * kPi + kPi);
  cairo_arc_negative(cr, c.x, c.y - r * 0.35, r * 0.82, 0.85 * kPi + kPi - 0.1, 0.15 * kPi + 0.1);
  cairo_close_path(cr);
  fillStroke(cr, fill, kInk, std::max(1.5, r * 0.06));
}

void glazedGate(cairo_t* cr, double cx, double by, double w, double h) {
  const double tw = w * 0.3, th = h, gh = h * 0.78;
  auto bricks = [&](double x0, double y0, double x1, double y1) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    fillGradient(cr, linearGradient(x0, 0, x1, 0, {{0, kGlazeLit}, {0.7, kGlaze}, {1, mix(kGlaze, kInk, 0.3)}}));
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    int row = 0;
    for (double y = y1; y > y0; y -= 12, ++row) {
      cairo_move_to(cr, x0, y);
      cairo_line_to(cr, x1, y);
      for (double x = x0 + (row % 2) * 12; x < x1; x += 24) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 12);
      }
    }
    strokeColor(cr, hex(0x1A3260, 0.5), 1.2);
    cairo_restore(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    strokeColor(cr, kInk, 3);
    for (double x = x0; x + 16 <= x1 + 0.5; x += 28) {  // stepped merlons
      polygon(cr, {{x, y0}, {x, y0 - 10}, {x + 5, y0 - 10}, {x + 5, y0 - 18}, {x + 11, y0 - 18}, {x + 11, y0 - 10},
                   {x + 16, y0 - 10}, {x + 16, y0}});
      fillStroke(cr, kGlazeLit, kInk, 2);
    }
  };
  bricks(cx - w / 2 + tw, by - gh, cx + w / 2 - tw, by);
  bricks(cx - w / 2, by - th, cx - w / 2 + tw, by);
  bricks(cx + w / 2 - tw, by - th, cx + w / 2, by);
  // Yellow beasts striding along the towers and a band of rosettes.
  for (double tx : {cx - w / 2 + tw / 2, cx + w / 2 - tw / 2})
    for (double y : {by - th * 0.72, by - th * 0.42}) {
      const double s = tw * 0.34;
      ellipse(cr, tx, y, s, s * 0.36);
      setColor(cr, kGlazeYellow);
      cairo_fill(cr);
      ellipse(cr, tx + s * 0.95, y - s * 0.3, s * 0.26, s * 0.22);
      cairo_fill(cr);
      for (double lx : {-0.7, -0.35, 0.4, 0.75}) limb(cr, {tx + lx * s, y}, {tx + lx * s, y + s * 0.6}, s * 0.12,
                                                          kGlazeYellow, 0, kGlazeYellow);
      cairo_move_to(cr, tx - s, y - s * 0.1);
      cairo_curve_to(cr, tx - s * 1.3, y - s * 0.3, tx - s * 1.3, y - s * 0.6, tx - s * 1.1, y - s * 0.7);
      strokeColor(cr, kGlazeYellow, s * 0.08);
    }
  for (double x = cx - w / 2 + tw + 14; x < cx + w / 2 - tw - 10; x += 28) {
    cairo_arc(cr, x, by - gh + 22, 8, 0, 2 * kPi);
    fillStroke(cr, kFleece, kInk, 1.2);
    cairo_arc(cr, x, by - gh + 22, 3, 0, 2 * kPi);
    setColor(cr, kGlazeYellow);
    cairo_fill(cr);
  }
  const double dw = w * 0.22;
  cairo_move_to(cr, cx - dw / 2, by);
  cairo_line_to(cr, cx - dw / 2, by - gh * 0.5);
  cairo_arc(cr, cx, by - gh * 0.5, dw / 2, kPi, 2 * kPi);
  cairo_line_to(cr, cx + dw / 2, by);
  cairo_close_path(cr);
  fillStroke(cr, kDoorDark, kInk, 3);
  cairo_arc(cr, cx, by - gh * 0.5, dw / 2 + 6, kPi, 2 * kPi);
  strokeColor(cr, kGlazeYellow, 5);
}

void templeGate(cairo_t* cr, double cx, double by, double w, double h) {
  const double x0 = cx - w / 2, wallTop = by - h * 0.7;
  // The whitewashed mud-brick front, stepped in and out in buttresses and niches.
  cairo_rectangle(cr, x0, wallTop, w, h * 0.7);
  fillGradientStroke(cr, linearGradient(0, wallTop, 0, by, {{0, kFleece}, {1, kBrickLit}}), kInk, 3);
  const double bay = w / 12;
  for (int k = 0; k < 12; ++k) {
    if (k == 5 || k == 6) continue;  // the gate tower stands there
    const double bx = x0 + k * bay;
    cairo_rectangle(cr, bx + bay * 0.3, wallTop + 14, bay * 0.4, h * 0.7 - 26);
    setColor(cr, kBrickShade);
    cairo_fill(cr);
    cairo_rectangle(cr, bx + bay * 0.4, wallTop + 14, bay * 0.2, h * 0.7 - 26);
    setColor(cr, mix(kBrickShade, kInk, 0.35));
    cairo_fill(cr);
  }
  // A band of clay cones pressed into the wall, their painted heads in red, black and white zigzags.
  const double bandY = by - h * 0.28, cone = 7;
  cairo_rectangle(cr, x0, bandY - 3 * cone, w, 6 * cone);
  setColor(cr, kBrickLit);
  cairo_fill(cr);
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k * cone * 2 < w; ++k) {
      const int phase = (k + row) % 6;
      const Rgba head = phase < 2 ? kBandRed : phase < 4 ? kBitumen : kFleece;
      cairo_arc(cr, x0 + cone + k * cone * 2, bandY - 2 * cone + row * 2 * cone, cone * 0.8, 0, 2 * kPi);
      fillStroke(cr, head, kInk, 1);
    }
  cairo_rectangle(cr, x0, bandY - 3 * cone, w, 6 * cone);
  strokeColor(cr, kInk, 2);
  // The gate tower: taller, its doorway framed three times, each frame set deeper than the last.
  const double tw = bay * 2.6, top = by - h;
  cairo_rectangle(cr, cx - tw / 2, top, tw, h);
  fillGradientStroke(cr, linearGradient(cx - tw / 2, 0, cx + tw / 2, 0, {{0, kFleece}, {0.7, kBrickLit}, {1, kBrick}}),
                     kInk, 3);
  for (int k = 0; k < 3; ++k) {
    const double dw = tw * (0.78 - 0.14 * k), dh = h * (0.66 - 0.06 * k);
    cairo_rectangle(cr, cx - dw / 2, by - dh, dw, dh);
    fillStroke(cr, k == 2 ? kDoorDark : mix(kBrickShade, kInk, 0.2 * k), kInk, 3);
  }
  for (double y = top + 12; y < top + 40; y += 14) {  // bands under the tower's top
    cairo_rectangle(cr, cx - tw / 2, y, tw, 6);
    setColor(cr, kBandRed);
    cairo_fill(cr);
  }
  // Two posts of bound reeds, each looped at the top with a streamer: the goddess's sign.
  for (int side : {-1, 1}) {
    const double px = cx + side * (tw / 2 + 22), pt = by - h * 0.82;
    limb(cr, {px, by}, {px, pt + 30}, 12, kReedDry, 2.5, kInk);
    for (double y = pt + 50; y < by - 10; y += 34) {
      cairo_move_to(cr, px - 6, y);
      cairo_line_to(cr, px + 6, y + 4);
    }
    strokeColor(cr, kInk, 2);
    cairo_arc(cr, px, pt + 14, 16, 0, 2 * kPi);
    strokeColor(cr, kInk, 9);
    cairo_arc(cr, px, pt + 14, 16, 0, 2 * kPi);
    strokeColor(cr, kReedDry, 5);
    cairo_move_to(cr, px + side * 4, pt + 28);
    cairo_curve_to(cr, px + side * 20, pt + 40, px + side * 14, pt + 70, px + side * 30, pt + 90);
    strokeColor(cr, kInk, 6);
    cairo_move_to(cr, px + side * 4, pt + 28);
    cairo_curve_to(cr, px + side * 20, pt + 40, px + side * 14, pt + 70, px + side * 30, pt + 90);
    strokeColor(cr, kReedDry, 3);
  }
}

}  // namespace orvanta::art::mesopotamia
