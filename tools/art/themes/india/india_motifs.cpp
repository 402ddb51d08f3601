#include "tools/art/themes/india/india_motifs.h"

#include <cmath>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/india/india_palette.h"

namespace orvanta::art::india {

using namespace content_gen;
using namespace palette;

namespace {

// A point along a direction d from p, and off it along its normal n.
Pt along(Pt p, Pt d, double a, double side) { return {p.x + d.x * a - d.y * side, p.y + d.y * a + d.x * side}; }

// A blade of a long leaf from `from` arching out to `to`, w wide at its widest.
void leafBlade(cairo_t* cr, Pt from, Pt ctrl, Pt to, double w, Rgba fill, Rgba ink) {
  const double len = std::hypot(to.x - from.x, to.y - from.y);
  if (len < 1) return;
  const Pt n{-(to.y - from.y) / len * w / 2, (to.x - from.x) / len * w / 2};
  cairo_move_to(cr, from.x, from.y);
  cairo_curve_to(cr, ctrl.x + n.x, ctrl.y + n.y, ctrl.x + n.x, ctrl.y + n.y, to.x, to.y);
  cairo_curve_to(cr, ctrl.x - n.x, ctrl.y - n.y, ctrl.x - n.x, ctrl.y - n.y, from.x, from.y);
  cairo_close_path(cr);
  fillStroke(cr, fill, ink, std::max(1.0, w * 0.12));
}

}  // namespace

Costume dhotiCostume(const Dhoti& d, Weapon weapon) {
  Costume c;
  c.skin = d.skin, c.skinBack = d.skinBack, c.hair = kHair, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  // Bare feet.
  c.feet = [](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 16 * u * std::cos(fa), an.y + 16 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, {an.x - 2 * u, an.y + 1 * u}, toe, 9 * u, j.skin, j.rim * 0.8, j.ink);
  };
  // A bare chest (or a cloth across it), the dhoti's drape and its pleated front, the sash.
  c.dress = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, rim = j.rim, top = -j.torso - 4 * u;
    roundedRect(cr, -17 * u, top, 34 * u, j.torso * 0.8, 14 * u);
    fillStroke(cr, j.skin, j.ink, rim);
    if (d.gold) {
      cairo_arc(cr, 4 * u, top + 2 * u, 13 * u, 0.4, 2.6);
      strokeColor(cr, kGold, 2.6 * u);
    }
    if (d.scarf.a > 0) {  // from the far shoulder across the chest to the near hip
      polygon(cr, {{-17 * u, top + 6 * u}, {-6 * u, top}, {19 * u, -22 * u}, {17 * u, -10 * u}, {6 * u, -12 * u}});
      fillStroke(cr, d.scarf, j.ink, rim * 0.8);
      cairo_move_to(cr, -10 * u, top + 6 * u);
      cairo_line_to(cr, 12 * u, -16 * u);
      strokeColor(cr, mix(d.scarf, j.ink, 0.3), 1.2 * u);
    }
    cairo_move_to(cr, -20 * u, -10 * u);
    cairo_line_to(cr, 19 * u, -10 * u);
    cairo_curve_to(cr, 25 * u, 8 * u, 29 * u, 30 * u, 26 * u, 50 * u);
    cairo_line_to(cr, -23 * u, 47 * u);
    cairo_curve_to(cr, -27 * u, 28 * u, -24 * u, 4 * u, -20 * u, -10 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-24 * u, 0, 25 * u, 0, {{0, kCottonShade}, {0.45, kCotton}, {1, kCotton}}),
                       j.ink, rim);
    for (int k = 0; k < 4; ++k) {  // the drape's folds
      cairo_move_to(cr, -18 * u + k * 4 * u, -4 * u);
      cairo_curve_to(cr, -12 * u + k * 6 * u, 12 * u, -6 * u + k * 8 * u, 26 * u, -4 * u + k * 9 * u, 46 * u);
    }
    strokeColor(cr, kFold, 1.3 * u);
    // The pleated end tucked in at the front.
    polygon(cr, {{6 * u, -8 * u}, {15 * u, -8 * u}, {19 * u, 54 * u}, {12 * u, 57 * u}, {5 * u, 54 * u}});
    fillStroke(cr, kCotton, j.ink, rim * 0.8);
    for (double x : {9.0, 12.0, 15.0}) {
      cairo_move_to(cr, x * u, -4 * u);
      cairo_line_to(cr, (x + 2) * u, 54 * u);
    }
    strokeColor(cr, kFold, 1.1 * u);
    roundedRect(cr, -21 * u, -15 * u, 42 * u, 8 * u, 3 * u);
    fillStroke(cr, d.sash, j.ink, rim * 0.8);
    limb(cr, {-16 * u, -9 * u}, {-19 * u, 14 * u}, 5 * u, d.sash, rim * 0.6, j.ink);
  };
  c.hairBack = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    ellipse(cr, -r * 0.55, 2 * u, 9 * u, 12 * u);  // hair at the nape
    fillStroke(cr, kHair, j.ink, j.rim);
    if (d.head == Head::turban) {
      ellipse(cr, -6 * u, -r * 0.5, r + 5 * u, r * 0.66);
      fillStroke(cr, mix(d.turban, j.ink, 0.18), j.ink, j.rim);
    } else {
      cairo_arc(cr, -r * 0.5, -r * 0.95, 9 * u, 0, 2 * kPi);  // the bun
      fillStroke(cr, kHair, j.ink, j.rim);
    }
  };
  c.chin = [](cairo_t* cr, const Joints& j) {
    const double u = j.u;
    cairo_move_to(cr, 9 * u, 12 * u);
    cairo_line_to(cr, 16 * u, 11 * u);
    strokeColor(cr, kLips, 2 * u);
  };
  c.headgear = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    ellipse(cr, -3 * u, 2 * u, 4 * u, 6 * u);  // the ear and its ring
    fillStroke(cr, j.skin, j.ink, j.rim * 0.7);
    if (d.gold) {
      cairo_arc(cr, -3 * u, 11 * u, 4 * u, 0, 2 * kPi);
      strokeColor(cr, kGold, 2.2 * u);
    }
    if (d.head == Head::bun) {
      cairo_move_to(cr, -r - 3 * u, 4 * u);
      cairo_curve_to(cr, -r - 2 * u, -r - 8 * u, 6 * u, -r - 8 * u, r * 0.9, -8 * u);
      cairo_line_to(cr, 4 * u, -9 * u);
      cairo_curve_to(cr, -6 * u, -8 * u, -12 * u, -2 * u, -r - 3 * u, 4 * u);
      fillStroke(cr, kHair, j.ink, j.rim);
      return;
    }
    // The wrapped turban: a broad roll over the brow and the crown, a big knot above the forehead.
    cairo_move_to(cr, -r - 5 * u, -2 * u);
    cairo_curve_to(cr, -r - 6 * u, -r - 14 * u, r * 0.8, -r - 14 * u, r + 3 * u, -8 * u);
    cairo_curve_to(cr, r * 0.5, -5 * u, -r * 0.4, -6 * u, -r - 5 * u, -2 * u);
    cairo_close_path(cr);
    fillStroke(cr, d.turban, j.ink, j.rim);
    for (int k = 0; k < 3; ++k) {  // the wraps
      cairo_move_to(cr, -r - 2 * u, (-5 - 6 * k) * u);
      cairo_curve_to(cr, -6 * u, (-9 - 8 * k) * u, 6 * u, (-10 - 7 * k) * u, r + 1 * u, (-10 - 4 * k) * u);
    }
    strokeColor(cr, mix(d.turban, j.ink, 0.35), 1.4 * u);
    ellipse(cr, 6 * u, -r - 9 * u, 10 * u, 8 * u);
    fillStroke(cr, mix(d.turban, kCotton, 0.2), j.ink, j.rim);
    cairo_move_to(cr, 0, -r - 9 * u);
    cairo_curve_to(cr, 4 * u, -r - 14 * u, 9 * u, -r - 14 * u, 12 * u, -r - 8 * u);
    strokeColor(cr, mix(d.turban, j.ink, 0.35), 1.4 * u);
  };
  return c;
}

Weapon broadSword(SwordColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    limb(cr, along(h, d, -12 * u, 0), along(h, d, 10 * u, 0), 6 * u, c.grip, 1.4 * u, j.ink);
    const Pt pommel = along(h, d, -14 * u, 0);
    cairo_arc(cr, pommel.x, pommel.y, 4.5 * u, 0, 2 * kPi);
    fillStroke(cr, kGold, j.ink, 1.2 * u);
    limb(cr, along(h, d, 11 * u, -9 * u), along(h, d, 11 * u, 9 * u), 4 * u, c.grip, 1.2 * u, j.ink);
    // A wide blade, widening a little toward a short point.
    polygon(cr, {along(h, d, 13 * u, -5 * u), along(h, d, 58 * u, -6.5 * u), along(h, d, 70 * u, 0),
                 along(h, d, 58 * u, 6.5 * u), along(h, d, 13 * u, 5 * u)});
    fillStroke(cr, c.blade, j.ink, 1.5 * u);
    const Pt f0 = along(h, d, 15 * u, 0), f1 = along(h, d, 56 * u, 0);
    cairo_move_to(cr, f0.x, f0.y);
    cairo_line_to(cr, f1.x, f1.y);
    strokeColor(cr, c.edge, 1.6 * u);
  };
}

Weapon longBow(double draw) {
  return [draw](cairo_t* cr, const Joints& j, Pt h, Pt) {
    const double u = j.u, half = 100 * u, pull = (8 + 64 * draw) * u;
    auto bowPath = [&] {
      cairo_move_to(cr, h.x + 2 * u, h.y - half);
      cairo_curve_to(cr, h.x + 18 * u, h.y - half * 0.55, h.x + 14 * u, h.y - 8 * u, h.x + 8 * u, h.y);
      cairo_curve_to(cr, h.x + 14 * u, h.y + 8 * u, h.x + 18 * u, h.y + half * 0.55, h.x + 2 * u, h.y + half);
    };
    bowPath();
    strokeColor(cr, j.ink, 7 * u);
    bowPath();
    strokeColor(cr, kBamboo, 4 * u);
    for (double t : {0.18, 0.36, 0.64, 0.82}) {  // the bamboo's nodes
      const double y = h.y - half + 2 * half * t, x = h.x + 2 * u + 14 * u * std::sin(kPi * t) * 0.95;
      cairo_move_to(cr, x - 3 * u, y);
      cairo_line_to(cr, x + 3 * u, y);
    }
    strokeColor(cr, kBambooNode, 2 * u);
    cairo_move_to(cr, h.x + 2 * u, h.y - half);
    cairo_line_to(cr, h.x + 2 * u - pull, h.y);
    cairo_line_to(cr, h.x + 2 * u, h.y + half);
    strokeColor(cr, kString, 1.2 * u);
    if (draw > 0.05) {  // the nocked arrow
      limb(cr, {h.x + 2 * u - pull, h.y}, {h.x + 30 * u, h.y}, 2 * u, kBamboo, 0.6 * u, j.ink);
      bladeHead(cr, {h.x + 30 * u, h.y}, {1, 0}, 9 * u, 3 * u, 2 * u, 0.8 * u, kIron, j.ink);
    }
  };
}

void tigerFrame(cairo_t* cr, int i, int n) {
  const double ph = 2 * kPi * i / n;
  const Rgba ink = kInk;
  const double bob = 3 * std::sin(2 * ph);
  const double by = 72 + bob;  // the body's midline
  auto legAt = [&](double hx, double hy, double a, double knee, Rgba col, bool front) {
    Pt d1 = dirDown(a), d2 = dirDown(a + (front ? knee : -knee));
    const double L1 = 34, L2 = 34;
    Pt k{hx + L1 * d1.x, hy + L1 * d1.y};
    Pt f{k.x + L2 * d2.x, k.y + L2 * d2.y};
    if (f.y > 142) {
      const double dy = f.y - 142;
      k.y -= dy * 0.5, f.y = 142;
    }
    taperedLimb(cr, {hx, hy}, k, 22, 15, col, 2, ink);
    taperedLimb(cr, k, f, 15, 12, col, 2, ink);
    ellipse(cr, f.x + 4, f.y - 2, 9, 6);
    fillStroke(cr, col, ink, 2);
  };
  const double sB = std::sin(ph), sF = std::sin(ph + 2.2);
  legAt(84, by + 4, -0.7 * sB + 0.1, 0.6, kTigerBack, false);
  legAt(186, by + 6, 0.65 * sF, 0.5, kTigerBack, true);
  // The long tail, curling up at its end, ringed.
  const Pt t0{66, by - 12}, t1{34, by - 6 - 8 * sB}, t2{18, by + 20}, t3{8, by - 10 + 6 * sB};
  taperedCurve(cr, t0, t1, t2, t3, 11, 7);
  fillStroke(cr, kTiger, ink, 2);
  for (double t : {0.3, 0.5, 0.7, 0.9}) {
    const Pt p = bezierAt(t0, t1, t2, t3, t);
    ellipse(cr, p.x, p.y, 3, 5);
    setColor(cr, kStripe);
    cairo_fill(cr);
  }
  // The body: a deep chest, a long low back.
  auto body = [&] {
    cairo_move_to(cr, 62, by - 16);
    cairo_curve_to(cr, 96, by - 30, 160, by - 34, 196, by - 24);
    cairo_curve_to(cr, 216, by - 14, 214, by + 24, 192, by + 28);
    cairo_curve_to(cr, 150, by + 28, 110, by + 22, 76, by + 20);
    cairo_curve_to(cr, 56, by + 16, 50, by - 6, 62, by - 16);
    cairo_close_path(cr);
  };
  body();
  fillStroke(cr, kTiger, ink, 2.4);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  cairo_move_to(cr, 90, by + 22);  // the white belly
  cairo_curve_to(cr, 130, by + 10, 170, by + 10, 200, by + 16);
  cairo_line_to(cr, 200, by + 40);
  cairo_line_to(cr, 90, by + 40);
  cairo_close_path(cr);
  setColor(cr, kTigerWhite);
  cairo_fill(cr);
  for (int k = 0; k < 9; ++k) {  // stripes: dark wedges from the back downward
    const double x = 72 + k * 15.5, w = 4.5 - (k % 2);
    cairo_move_to(cr, x - w, by - 40);
    cairo_curve_to(cr, x - 4, by - 16, x + 6, by - 6, x + 2, by + 10 - (k % 3) * 4);
    cairo_curve_to(cr, x + 8, by - 8, x + 4, by - 20, x + w, by - 40);
    cairo_close_path(cr);
    setColor(cr, kStripe);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  legAt(90, by + 6, 0.7 * sB + 0.1, 0.6, kTiger, false);
  legAt(192, by + 8, -0.65 * sF, 0.5, kTiger, true);
  // Stripes on the near legs' tops.
  for (double x : {86.0, 96.0}) {
    cairo_move_to(cr, x, by + 8);
    cairo_line_to(cr, x + 4, by + 18);
    strokeColor(cr, kStripe, 3);
  }
  // The head: round, a broad muzzle, white cheeks, round ears.
  const double hx = 226, hy = by - 22 + 2 * std::sin(2 * ph + 1);
  for (double ex : {-10.0, 8.0}) {
    cairo_arc(cr, hx + ex, hy - 20, 8, 0, 2 * kPi);
    fillStroke(cr, ex < 0 ? kTigerBack : kTiger, ink, 2);
    cairo_arc(cr, hx + ex, hy - 19, 3.5, 0, 2 * kPi);
    setColor(cr, kStripe);
    cairo_fill(cr);
  }
  ellipse(cr, hx, hy, 26, 23);
  fillStroke(cr, kTiger, ink, 2.4);
  ellipse(cr, hx + 6, hy + 12, 20, 10);  // cheek ruff
  fillStroke(cr, kTigerWhite, ink, 1.6);
  ellipse(cr, hx + 22, hy + 5, 12, 10);  // muzzle
  fillStroke(cr, kTigerWhite, ink, 1.8);
  polygon(cr, {{hx + 29, hy - 2}, {hx + 37, hy - 1}, {hx + 33, hy + 4}});
  fillStroke(cr, kMaw, ink, 1.2);
  polygon(cr, {{hx + 16, hy + 12}, {hx + 34, hy + 10}, {hx + 28, hy + 20}});  // the open jaw
  fillStroke(cr, kMaw, ink, 1.4);
  setColor(cr, kFang);
  polygon(cr, {{hx + 28, hy + 10}, {hx + 30, hy + 15}, {hx + 32, hy + 10}});
  cairo_fill(cr);
  for (double a : {-0.5, 0.0, 0.5}) {  // face stripes
    cairo_move_to(cr, hx - 4 + 8 * a, hy - 20);
    cairo_line_to(cr, hx - 2 + 6 * a, hy - 10);
  }
  for (double y : {-2.0, 6.0}) {
    cairo_move_to(cr, hx - 24, hy + y);
    cairo_line_to(cr, hx - 12, hy + y + 2);
  }
  strokeColor(cr, kStripe, 3);
  ellipse(cr, hx + 12, hy - 7, 4.5, 3.5);
  fillStroke(cr, kEye, ink, 1.4);
  cairo_arc(cr, hx + 13, hy - 7, 1.6, 0, 2 * kPi);
  setColor(cr, ink);
  cairo_fill(cr);
}

void stupa(cairo_t* cr, double cx, double by, double w, Rgba dome, Rgba shade, Rgba ink, double rim) {
  const double terrace = w * 0.1, rx = w * 0.4, ry = w * 0.34;
  // The parasol on its pole over the square railing.
  const double top = by - terrace - ry;
  limb(cr, {cx, top}, {cx, top - w * 0.22}, w * 0.018, shade, rim * 0.6, ink);
  for (int k = 0; k < 3; ++k) {
    const double y = top - w * (0.1 + 0.055 * k), hw = w * (0.085 - 0.02 * k);
    ellipse(cr, cx, y, hw, w * 0.012);
    fillStroke(cr, dome, ink, rim * 0.6);
  }
  cairo_rectangle(cr, cx - w * 0.07, top - w * 0.07, w * 0.14, w * 0.08);
  fillStroke(cr, shade, ink, rim * 0.7);
  cairo_move_to(cr, cx - rx, by - terrace);
  cairo_curve_to(cr, cx - rx, by - terrace - ry * 1.33, cx + rx, by - terrace - ry * 1.33, cx + rx, by - terrace);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - rx, 0, cx + rx, 0, {{0, mix(dome, kCotton, 0.3)}, {0.55, dome}, {1, shade}}),
                     ink, rim);
  // The terrace with its railing of posts and three bars.
  cairo_rectangle(cr, cx - w / 2, by - terrace, w, terrace);
  fillStroke(cr, shade, ink, rim);
  for (double x = cx - w / 2 + w * 0.03; x < cx + w / 2; x += w * 0.05) {
    cairo_move_to(cr, x, by - terrace + 2);
    cairo_line_to(cr, x, by - 2);
  }
  for (int k = 1; k <= 3; ++k) {
    cairo_move_to(cr, cx - w / 2, by - terrace + terrace * k / 4);
    cairo_line_to(cr, cx + w / 2, by - terrace + terrace * k / 4);
  }
  strokeColor(cr, mix(shade, ink, 0.4), std::max(1.0, rim * 0.5));
}

void ashokaPillar(cairo_t* cr, double cx, double by, double w, double h) {
  const double shaftTop = by - h * 0.66, rim = 3;
  // The polished shaft, narrowing upward.
  polygon(cr, {{cx - w * 0.2, by}, {cx - w * 0.14, shaftTop}, {cx + w * 0.14, shaftTop}, {cx + w * 0.2, by}});
  fillGradientStroke(cr, linearGradient(cx - w * 0.2, 0, cx + w * 0.2, 0,
                                        {{0, kSandstoneShade}, {0.3, kSandstoneLit}, {0.45, kPlaster}, {1, kSandstoneShade}}),
                     kInk, rim);
  cairo_move_to(cr, cx - w * 0.05, by - 8);
  cairo_line_to(cr, cx - w * 0.04, shaftTop + 8);
  strokeColor(cr, kPolish, 3);
  // The bell: an upturned lotus flaring down.
  const double bellTop = shaftTop - h * 0.09;
  cairo_move_to(cr, cx - w * 0.15, bellTop);
  cairo_curve_to(cr, cx - w * 0.17, bellTop + h * 0.05, cx - w * 0.32, shaftTop - 2, cx - w * 0.3, shaftTop);
  cairo_line_to(cr, cx + w * 0.3, shaftTop);
  cairo_curve_to(cr, cx + w * 0.32, shaftTop - 2, cx + w * 0.17, bellTop + h * 0.05, cx + w * 0.15, bellTop);
  cairo_close_path(cr);
  fillStroke(cr, kSandstone, kInk, rim);
  for (double k = -2; k <= 2; ++k) {  // the petals
    cairo_move_to(cr, cx + k * w * 0.06, bellTop + 2);
    cairo_line_to(cr, cx + k * w * 0.12, shaftTop - 2);
  }
  strokeColor(cr, kSandstoneShade, 2);
  // The abacus with a wheel on its face.
  const double abTop = bellTop - h * 0.05;
  cairo_rectangle(cr, cx - w * 0.24, abTop, w * 0.48, h * 0.05);
  fillStroke(cr, kSandstoneLit, kInk, rim);
  wheel(cr, {cx, abTop + h * 0.025}, h * 0.02, kSandstoneShade, kInk);
  // The lion seated on top, facing right: haunch, chest, maned head.
  const double s = w * 0.38, ly = abTop;
  ellipse(cr, cx - s * 0.45, ly - s * 0.45, s * 0.55, s * 0.45);  // haunch
  fillStroke(cr, kSandstone, kInk, rim);
  limb(cr, {cx + s * 0.35, ly - s * 0.6}, {cx + s * 0.42, ly - 2}, s * 0.24, kSandstone, rim * 0.8, kInk);
  ellipse(cr, cx + s * 0.2, ly - s * 1.05, s * 0.55, s * 0.62);  // mane
  fillStroke(cr, kSandstoneShade, kInk, rim);
  for (int k = 0; k < 7; ++k) {
    const double a = -2.6 + k * 0.55;
    cairo_move_to(cr, cx + s * 0.2 + std::cos(a) * s * 0.25, ly - s * 1.05 + std::sin(a) * s * 0.3);
    cairo_line_to(cr, cx + s * 0.2 + std::cos(a) * s * 0.5, ly - s * 1.05 + std::sin(a) * s * 0.56);
  }
  strokeColor(cr, mix(kSandstoneShade, kInk, 0.4), 1.5);
  ellipse(cr, cx + s * 0.55, ly - s * 1.1, s * 0.3, s * 0.26);  // face
  fillStroke(cr, kSandstone, kInk, rim * 0.8);
  cairo_arc(cr, cx + s * 0.6, ly - s * 1.18, s * 0.05, 0, 2 * kPi);
  setColor(cr, kInk);
  cairo_fill(cr);
}

void wheel(cairo_t* cr, Pt c, double r, Rgba color, Rgba ink) {
  for (int k = 0; k < 24; ++k) {
    const double a = 2 * kPi * k / 24;
    cairo_move_to(cr, c.x + std::cos(a) * r * 0.2, c.y + std::sin(a) * r * 0.2);
    cairo_line_to(cr, c.x + std::cos(a) * r * 0.9, c.y + std::sin(a) * r * 0.9);
  }
  strokeColor(cr, color, std::max(0.8, r * 0.05));
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  strokeColor(cr, ink, std::max(1.5, r * 0.16));
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  strokeColor(cr, color, std::max(1.0, r * 0.1));
  cairo_arc(cr, c.x, c.y, r * 0.2, 0, 2 * kPi);
  fillStroke(cr, color, ink, std::max(1.0, r * 0.05));
}

void lotus(cairo_t* cr, Pt c, double s) {
  const double rim = std::max(1.0, s * 0.03);
  for (int k = -2; k <= 2; ++k) {  // outer petals first, the middle one last
    const int side = k < 0 ? -1 : 1;
    const int m = std::abs(k);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, side * m * 0.38);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -s * 0.18, -s * 0.15, -s * 0.12, -s * 0.4, 0, -s * 0.5);
    cairo_curve_to(cr, s * 0.12, -s * 0.4, s * 0.18, -s * 0.15, 0, 0);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(0, 0, 0, -s * 0.5, {{0, kCotton}, {0.5, kLotus}, {1, kLotusDark}}), kInk, rim);
    cairo_restore(cr);
  }
}

void caneStalk(cairo_t* cr, Pt root, Pt tip, double width, Rgba cane, Rgba leaf) {
  const double len = std::hypot(tip.x - root.x, tip.y - root.y);
  const Pt d{(tip.x - root.x) / len, (tip.y - root.y) / len};
  const Pt top = along(root, d, len * 0.72, 0);
  limb(cr, root, top, width, cane, width * 0.2, kInk);
  for (int k = 1; k <= 9; ++k) {  // the joints
    const Pt p = along(root, d, len * 0.72 * k / 10, 0);
    const Pt a = along(p, d, 0, -width * 0.5), b = along(p, d, 0, width * 0.5);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  strokeColor(cr, kCaneNode, std::max(1.5, width * 0.22));
  // Long blades from the top joints, arching out to either side and drooping.
  for (int k = 0; k < 6; ++k) {
    const double at = len * (0.5 + 0.045 * k), side = (k % 2 ? 1 : -1) * len * (0.16 - 0.015 * k);
    const Pt from = along(root, d, at, 0);
    const Pt ctrl = along(root, d, at + len * 0.18, side * 0.8);
    const Pt to = along(root, d, at + len * 0.16, side * 1.5);
    leafBlade(cr, from, ctrl, to, width * 1.3, mix(leaf, kCaneLeafDark, (k % 3) / 3.0), kInk);
  }
  leafBlade(cr, top, along(root, d, len * 0.88, width), tip, width * 1.2, leaf, kInk);
}

void banyan(cairo_t* cr, double cx, double by, double w, double h, uint64_t seed) {
  Rng r(seed);
  const double crownY = by - h * 0.62;
  // Trunks: a thick main one and pillars of old roots.
  taperedLimb(cr, {cx, by}, {cx - w * 0.02, crownY}, w * 0.14, w * 0.1, kBark, 3, kInk);
  for (double dx : {-0.3, 0.27}) {
    taperedLimb(cr, {cx + w * dx, by}, {cx + w * dx * 0.9, crownY + h * 0.05}, w * 0.05, w * 0.04, kBarkDark, 3, kInk);
  }
  limb(cr, {cx, crownY + h * 0.08}, {cx - w * 0.35, crownY - h * 0.02}, w * 0.05, kBark, 3, kInk);
  limb(cr, {cx, crownY + h * 0.06}, {cx + w * 0.34, crownY - h * 0.03}, w * 0.05, kBark, 3, kInk);
  // A broad low crown.
  std::vector<Blob> blobs;
  for (int k = 0; k < 14; ++k) {
    const double t = k / 13.0;
    blobs.push_back({cx - w * 0.36 + w * 0.72 * t, crownY - h * 0.06 - std::sin(t * kPi) * h * 0.18 + r.range(-12, 12),
                     w * r.range(0.08, 0.11)});
  }
  for (int k = 0; k < 6; ++k)  // and a second, higher row filling the dome
    blobs.push_back({cx - w * 0.22 + w * 0.088 * k, crownY - h * 0.2 + r.range(-10, 10), w * r.range(0.09, 0.12)});
  for (int k = 0; k < 5; ++k)  // and a lower one under the arch
    blobs.push_back({cx - w * 0.2 + w * 0.1 * k, crownY - h * 0.07 + r.range(-8, 8), w * r.range(0.08, 0.1)});
  leafBlobs(cr, r, blobs, 0.8, kJungleDark, kJungleLit, kInk, 3);
  // Thin roots hanging from the crown.
  for (int k = 0; k < 16; ++k) {
    const double x = cx - w * 0.38 + w * 0.76 * r.uniform(), y0 = crownY + r.range(-6, 10);
    const double y1 = y0 + r.range(h * 0.12, h * 0.45);
    if (std::abs(x - cx) < w * 0.08) continue;
    cairo_move_to(cr, x, y0);
    cairo_curve_to(cr, x + r.range(-6, 6), (y0 + y1) / 2, x + r.range(-6, 6), y1, x + r.range(-4, 4), y1);
    strokeColor(cr, kRoot, 2.5);
  }
}

void peepal(cairo_t* cr, double cx, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double crownY = by - h * 0.6;
  taperedLimb(cr, {cx, by}, {cx + 4, crownY}, h * 0.08, h * 0.05, kBark, 3, kInk);
  limb(cr, {cx + 2, crownY + h * 0.1}, {cx - h * 0.16, crownY - h * 0.05}, h * 0.03, kBark, 3, kInk);
  limb(cr, {cx + 2, crownY + h * 0.08}, {cx + h * 0.17, crownY - h * 0.07}, h * 0.03, kBark, 3, kInk);
  std::vector<Blob> blobs;
  for (int k = 0; k < 11; ++k) {
    const double a = kPi + kPi * k / 10.0;
    blobs.push_back({cx + std::cos(a) * h * 0.19, crownY - h * 0.1 + std::sin(a) * h * 0.2, h * r.range(0.07, 0.09)});
  }
  blobs.push_back({cx, crownY - h * 0.14, h * 0.15});
  leafBlobs(cr, r, blobs, 0.95, kJungle, kJungleLit, kInk, 3);
  // The heart-shaped leaves with their long tips.
  for (int k = 0; k < 34; ++k) {
    const double a = r.range(0, 2 * kPi), d = std::sqrt(r.uniform()) * h * 0.2;
    const double x = cx + std::cos(a) * d * 1.1, y = crownY - h * 0.14 + std::sin(a) * d;
    const double s = r.range(7, 11);
    cairo_move_to(cr, x, y + s);
    cairo_curve_to(cr, x - s * 1.2, y, x - s * 0.6, y - s, x, y - s * 0.5);
    cairo_curve_to(cr, x + s * 0.6, y - s, x + s * 1.2, y, x, y + s);
    cairo_line_to(cr, x + 1, y + s * 1.8);
    fillStroke(cr, mix(kGrassLit, kJungleLit, r.uniform()), kInk, 1.2);
  }
}

void bamboo(cairo_t* cr, double cx, double by, double h, int stems, uint64_t seed) {
  Rng r(seed);
  for (int k = 0; k < stems; ++k) {
    const double x = cx + (k - (stems - 1) / 2.0) * 14 + r.range(-4, 4), lean = (k - (stems - 1) / 2.0) * 0.06;
    const double hh = h * r.range(0.78, 1.0);
    const Pt root{x, by}, tip{x + lean * hh, by - hh};
    const Rgba col = mix(kCane, kBamboo, r.uniform());
    limb(cr, root, tip, 10, col, 2.2, kInk);
    for (int j = 1; j < 12; ++j) {
      const Pt p{root.x + (tip.x - root.x) * j / 12, root.y + (tip.y - root.y) * j / 12};
      cairo_move_to(cr, p.x - 5, p.y);
      cairo_line_to(cr, p.x + 5, p.y);
      if (j > 5 && j % 2 == 0) {  // sprays of narrow leaves from the upper joints
        const int s = (j / 2 + k) % 2 ? 1 : -1;
        cairo_stroke(cr);
        for (int l = 0; l < 4; ++l) {
          const Pt to{p.x + s * r.range(22, 40), p.y + r.range(-8, 18)};
          leafBlade(cr, p, {(p.x + to.x) / 2, p.y - 6}, to, 6, mix(kJungleLit, kGrassLit, r.uniform()), kInk);
        }
      }
    }
    strokeColor(cr, kBambooNode, 2.2);
  }
}

void elephant(cairo_t* cr, double x, double by, double h, Rgba body, Rgba ink, double rim) {
  const double s = h / 100;
  auto P = [&](double px, double py) { return Pt{x + px * s, by - py * s}; };
  for (double lx : {12.0, 30.0, 70.0, 86.0}) {  // legs
    const Pt a = P(lx, 50), b = P(lx + 2, 0);
    limb(cr, a, b, 15 * s, lx == 30.0 || lx == 86.0 ? body : mix(body, ink, 0.2), rim, ink);
  }
  ellipse(cr, x + 50 * s, by - 62 * s, 50 * s, 34 * s);  // body
  fillStroke(cr, body, ink, rim);
  const Pt tail0 = P(1, 70), tail1 = P(-6, 34);
  cairo_move_to(cr, tail0.x, tail0.y);
  cairo_line_to(cr, tail1.x, tail1.y);
  strokeColor(cr, ink, rim * 1.2);
  ellipse(cr, x + 100 * s, by - 78 * s, 20 * s, 20 * s);  // head
  fillStroke(cr, body, ink, rim);
  const Pt t0 = P(112, 72), t1 = P(126, 40), t2 = P(116, 14), t3 = P(124, 6);
  taperedCurve(cr, t0, t1, t2, t3, 13 * s, 5 * s);
  fillStroke(cr, body, ink, rim);
  ellipse(cr, x + 90 * s, by - 74 * s, 12 * s, 17 * s);  // ear
  fillStroke(cr, mix(body, ink, 0.15), ink, rim);
}

void fireAltar(cairo_t* cr, int i) {
  Rng r(400 + i);
  flames(cr, r, 2 * kPi * i / 9, {25, 34}, 0.72, {kFlameOuter, kFlameMid, kFlameCore});
  // A square altar of fired bricks, stepped in.
  cairo_rectangle(cr, 10, 40, 30, 9);
  fillStroke(cr, kBrickShade, kInk, 1.5);
  cairo_rectangle(cr, 13, 33, 24, 8);
  fillStroke(cr, kBrick, kInk, 1.5);
  for (double x : {19.0, 25.0, 31.0}) {
    cairo_move_to(cr, x, 33);
    cairo_line_to(cr, x, 41);
  }
  strokeColor(cr, kJoint, 1);
}

}  // namespace orvanta::art::india
