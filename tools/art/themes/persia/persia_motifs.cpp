#include "tools/art/themes/persia/persia_motifs.h"

#include <cmath>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/persia/persia_palette.h"

namespace orvanta::art::persia {

using namespace content_gen;
using namespace palette;

namespace {

// Curled hair gathered in a bunch at the nape, under any headgear.
void nape(cairo_t* cr, const Joints& j) {
  const double u = j.u, r = j.headR;
  ellipse(cr, -r * 0.75, 6 * u, 11 * u, 13 * u);
  fillStroke(cr, kBeard, j.ink, j.rim);
  for (int k = 0; k < 3; ++k) {
    cairo_arc(cr, -r * 0.8, (k * 7 - 2) * u, 3 * u, 0, 2 * kPi);
    strokeColor(cr, kBeardCurl, 1.4 * u);
  }
}

// The soft felt hood: a mass over the crown and the back of the head, its tip bent forward.
void hoodBack(cairo_t* cr, const Joints& j, Rgba felt) {
  const double u = j.u, r = j.headR;
  cairo_move_to(cr, 6 * u, -r - 2 * u);
  cairo_curve_to(cr, -r - 8 * u, -r - 6 * u, -r - 12 * u, 10 * u, -r - 8 * u, 30 * u);
  cairo_line_to(cr, 0, 30 * u);
  cairo_curve_to(cr, -2 * u, 16 * u, 0, 4 * u, 6 * u, -2 * u);
  cairo_close_path(cr);
  fillStroke(cr, felt, j.ink, j.rim);
}

}  // namespace

Costume persianCostume(const Dress& d, Weapon weapon) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kBeard, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  // Soft leather shoes tied at the ankle.
  c.feet = [](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 17 * u * std::cos(fa), an.y + 17 * u * std::sin(fa) * 0.4 + 3 * u};
    limb(cr, {an.x - 3 * u, an.y + 2 * u}, toe, 11 * u, kShoe, j.rim * 0.8, j.ink);
  };
  // A belted tunic with a woven border at the hem, flaring over the trousers.
  c.dress = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, rim = j.rim, top = -j.torso - 5 * u, hem = d.longTunic ? 56 * u : 36 * u;
    cairo_move_to(cr, -18 * u, top + 8 * u);
    cairo_curve_to(cr, -18 * u, top - 2 * u, 18 * u, top - 2 * u, 19 * u, top + 8 * u);
    cairo_line_to(cr, 20 * u, -10 * u);
    cairo_line_to(cr, 27 * u, hem);
    cairo_curve_to(cr, 10 * u, hem + 4 * u, -10 * u, hem + 4 * u, -27 * u, hem);
    cairo_line_to(cr, -20 * u, -10 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-27 * u, 0, 27 * u, 0, {{0, d.tunicShade}, {0.45, d.tunic}, {1, d.tunic}}),
                       j.ink, rim);
    for (int k = 0; k < 5; ++k) {  // folds of the skirt
      const double x = -16 * u + k * 8 * u;
      cairo_move_to(cr, x * 0.8, -4 * u);
      cairo_line_to(cr, x * 1.2, hem - 6 * u);
    }
    strokeColor(cr, mix(d.tunicShade, j.ink, 0.3), 1.2 * u);
    cairo_move_to(cr, -26 * u, hem - 4 * u);
    cairo_curve_to(cr, -10 * u, hem, 10 * u, hem, 26 * u, hem - 4 * u);
    strokeColor(cr, d.border, 4 * u);
    cairo_move_to(cr, 4 * u, top + 2 * u);  // the opening of the collar
    cairo_line_to(cr, 10 * u, top + 18 * u);
    strokeColor(cr, d.border, 3 * u);
    roundedRect(cr, -21 * u, -14 * u, 42 * u, 7 * u, 2 * u);
    fillStroke(cr, d.belt, j.ink, rim * 0.8);
    cairo_arc(cr, 6 * u, -10.5 * u, 3 * u, 0, 2 * kPi);
    fillStroke(cr, kGold, j.ink, rim * 0.5);
  };
  c.hairBack = [d](cairo_t* cr, const Joints& j) {
    if (d.head == Headgear::hood) hoodBack(cr, j, d.hat);
    else nape(cr, j);
  };
  // A full curled beard along the jaw and a moustache.
  c.chin = [](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, -4 * u, 4 * u);
    cairo_curve_to(cr, -2 * u, 20 * u, 4 * u, 32 * u, 14 * u, 33 * u);
    cairo_line_to(cr, r * 0.95, 30 * u);
    cairo_curve_to(cr, r * 0.95, 22 * u, r * 0.9, 14 * u, r * 0.82, 10 * u);
    cairo_curve_to(cr, 10 * u, 12 * u, 4 * u, 8 * u, -4 * u, 4 * u);
    cairo_close_path(cr);
    fillStroke(cr, kBeard, j.ink, j.rim * 0.8);
    for (int row = 0; row < 3; ++row)
      for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, (3 + k * 6 + row * 1.5) * u, (16 + row * 6) * u, 2.2 * u, 0, 2 * kPi);
        strokeColor(cr, kBeardCurl, 1.2 * u);
      }
    cairo_move_to(cr, 8 * u, 10 * u);
    cairo_curve_to(cr, 12 * u, 8 * u, 16 * u, 8 * u, r * 0.9, 11 * u);
    strokeColor(cr, kBeard, 3.4 * u);
  };
  c.headgear = [d](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    if (d.head == Headgear::hood) {
      cairo_move_to(cr, -r - 4 * u, 6 * u);
      cairo_curve_to(cr, -r - 6 * u, -r - 4 * u, -6 * u, -r - 14 * u, 10 * u, -r - 12 * u);
      cairo_curve_to(cr, 18 * u, -r - 10 * u, 22 * u, -r - 4 * u, 18 * u, -r + 2 * u);  // the tip bent forward
      cairo_curve_to(cr, r * 0.9, -10 * u, r * 0.9, -8 * u, r * 0.85, -7 * u);
      cairo_line_to(cr, 2 * u, -8 * u);
      cairo_curve_to(cr, -6 * u, -6 * u, -8 * u, 4 * u, -r - 4 * u, 6 * u);
      fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, d.hatShade}, {1, d.hat}}), j.ink, j.rim);
      // The flap from the ear down under the chin.
      cairo_move_to(cr, -4 * u, -2 * u);
      cairo_curve_to(cr, -6 * u, 14 * u, -2 * u, 26 * u, 6 * u, 30 * u);
      strokeColor(cr, d.hatShade, 7 * u);
      return;
    }
    if (d.head == Headgear::tiara) {  // a fluted felt tiara, widening upward
      polygon(cr, {{-r - 1 * u, -4 * u}, {r * 0.9, -6 * u}, {r * 1.05, -r - 18 * u}, {-r - 4 * u, -r - 16 * u}});
      fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, d.hatShade}, {0.6, d.hat}, {1, d.hat}}), j.ink, j.rim);
      for (int k = 1; k < 7; ++k) {
        const double t = k / 7.0;
        cairo_move_to(cr, -r - 1 * u + t * (r * 1.9 + 1 * u), -5 * u);
        cairo_line_to(cr, -r - 4 * u + t * (r * 2.05 + 4 * u), -r - 16 * u);
      }
      strokeColor(cr, d.hatShade, 1.3 * u);
      return;
    }
    cairo_move_to(cr, -r - 2 * u, -4 * u);  // hair under a plain band
    cairo_curve_to(cr, -r, -r - 6 * u, r * 0.6, -r - 8 * u, r * 0.92, -8 * u);
    cairo_line_to(cr, 0, -9 * u);
    cairo_close_path(cr);
    fillStroke(cr, kBeard, j.ink, j.rim);
    cairo_move_to(cr, -r - 2 * u, -6 * u);
    cairo_curve_to(cr, -8 * u, -14 * u, 8 * u, -15 * u, r * 0.95, -10 * u);
    strokeColor(cr, d.hat, 4.5 * u);
  };
  return c;
}

Garb persianGarb(Rgba cloth, Rgba clothShade, Rgba trousers, Rgba trousersShade, Rgba cuff) {
  Garb g;
  g.sleeve = cloth, g.sleeveBack = clothShade, g.trouser = trousers, g.trouserBack = trousersShade, g.cuff = cuff;
  return g;
}

Weapon immortalSpear(double length) {
  return [length](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u, L = length * u;
    const Pt butt{h.x - d.x * L * 0.53, h.y - d.y * L * 0.53}, tip{h.x + d.x * L * 0.47, h.y + d.y * L * 0.47};
    limb(cr, butt, tip, 5 * u, kShaft, 1.5 * u, j.ink);
    bladeHead(cr, tip, d, 26 * u, 6 * u, 8 * u, 1.5 * u, kIronLit, j.ink);
    cairo_arc(cr, butt.x, butt.y, 7 * u, 0, 2 * kPi);  // the golden pomegranate
    fillStroke(cr, kGold, j.ink, 1.5 * u);
    polygon(cr, {{butt.x - d.x * 6 * u - d.y * 4 * u, butt.y - d.y * 6 * u + d.x * 4 * u},
                 {butt.x - d.x * 12 * u, butt.y - d.y * 12 * u},
                 {butt.x - d.x * 6 * u + d.y * 4 * u, butt.y - d.y * 6 * u - d.x * 4 * u}});
    fillStroke(cr, kGoldDark, j.ink, 1.2 * u);
  };
}

Weapon battleAxe() {
  return [](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    const Pt head{h.x + d.x * 62 * u, h.y + d.y * 62 * u};
    limb(cr, {h.x - d.x * 14 * u, h.y - d.y * 14 * u}, {head.x + d.x * 6 * u, head.y + d.y * 6 * u}, 5 * u, kShaft,
         1.5 * u, j.ink);
    // The blade on one side of the haft, a spike on the other.
    polygon(cr, {{head.x + n.x * 3 * u - d.x * 5 * u, head.y + n.y * 3 * u - d.y * 5 * u},
                 {head.x + n.x * 24 * u - d.x * 10 * u, head.y + n.y * 24 * u - d.y * 10 * u},
                 {head.x + n.x * 26 * u + d.x * 10 * u, head.y + n.y * 26 * u + d.y * 10 * u},
                 {head.x + n.x * 3 * u + d.x * 5 * u, head.y + n.y * 3 * u + d.y * 5 * u}});
    fillStroke(cr, kIron, j.ink, 1.5 * u);
    polygon(cr, {{head.x - n.x * 3 * u - d.x * 4 * u, head.y - n.y * 3 * u - d.y * 4 * u},
                 {head.x - n.x * 16 * u, head.y - n.y * 16 * u},
                 {head.x - n.x * 3 * u + d.x * 4 * u, head.y - n.y * 3 * u + d.y * 4 * u}});
    fillStroke(cr, kIronLit, j.ink, 1.2 * u);
  };
}

void wickerShield(cairo_t* cr, double u, Pt hand, double w, double h) {
  const double x = hand.x - w * 0.5, y = hand.y - h * 0.55;
  roundedRect(cr, x, y, w, h, 6 * u);
  fillGradientStroke(cr, linearGradient(x, 0, x + w, 0, {{0, kWickerDark}, {0.5, kWicker}, {1, kWickerDark}}), kInk,
                     2.4 * u);
  cairo_save(cr);
  roundedRect(cr, x, y, w, h, 6 * u);
  cairo_clip(cr);
  for (double yy = y + 6 * u; yy < y + h; yy += 7 * u) {  // the woven rows
    cairo_move_to(cr, x, yy);
    for (double xx = x; xx <= x + w; xx += 6 * u) cairo_line_to(cr, xx, yy + ((int((xx - x) / (6 * u)) % 2) ? 2 : -2) * u);
  }
  strokeColor(cr, kWickerRim, 1.3 * u);
  cairo_restore(cr);
  roundedRect(cr, x + 3 * u, y + 3 * u, w - 6 * u, h - 6 * u, 4 * u);
  strokeColor(cr, kWickerRim, 2.5 * u);
}

void rosette(cairo_t* cr, Pt c, double r, Rgba petal, Rgba heart) {
  for (int k = 0; k < 12; ++k) {
    const double a = 2 * kPi * k / 12;
    ellipse(cr, c.x + std::cos(a) * r * 0.58, c.y + std::sin(a) * r * 0.58, r * 0.3, r * 0.3);
    setColor(cr, petal);
    cairo_fill(cr);
  }
  cairo_arc(cr, c.x, c.y, r * 0.32, 0, 2 * kPi);
  setColor(cr, heart);
  cairo_fill(cr);
}

void bullCapital(cairo_t* cr, Pt at, double s, Rgba body, Rgba shade) {
  const double rim = std::max(1.5, s * 0.02), h = s * 0.42;
  for (int side : {-1, 1}) {
    // P(x, y): x outward from the middle in widths, y up from the bottom in heights.
    auto P = [&](double x, double y) { return Pt{at.x + side * x * s, at.y - y * h}; };
    auto to = [&](double x, double y) { const Pt q = P(x, y); cairo_line_to(cr, q.x, q.y); };
    auto curve = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
      const Pt a = P(x1, y1), b = P(x2, y2), c = P(x3, y3);
      cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y);
    };
    // The kneeling forepart facing outward: back, head, muzzle, dewlap, a folded foreleg.
    const Pt o = P(0, 0.2);
    cairo_move_to(cr, o.x, o.y);
    to(0, 0.95);
    curve(0.18, 1.0, 0.3, 1.0, 0.37, 0.95);
    to(0.47, 0.93);
    curve(0.53, 0.82, 0.55, 0.64, 0.5, 0.56);
    to(0.42, 0.58);
    curve(0.38, 0.5, 0.36, 0.4, 0.35, 0.3);
    to(0.37, 0.12);
    to(0.47, 0.05);
    to(0.47, 0.0);
    to(0.3, 0.0);
    to(0.26, 0.16);
    to(0.08, 0.2);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(at.x, 0, P(0.55, 0).x, 0, {{0, shade}, {1, body}}), kInk, rim);
    const Pt e = P(0.45, 0.8), n = P(0.515, 0.63);
    cairo_arc(cr, e.x, e.y, rim * 1.3, 0, 2 * kPi);
    setColor(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, n.x, n.y, rim * 0.8, 0, 2 * kPi);
    cairo_fill(cr);
    // A short horn curving up and out, and the ear behind it.
    const Pt h0 = P(0.42, 0.94), h1 = P(0.43, 1.12), h2 = P(0.5, 1.2), h3 = P(0.55, 1.16);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, h0.x, h0.y);
      cairo_curve_to(cr, h1.x, h1.y, h2.x, h2.y, h3.x, h3.y);
      strokeColor(cr, pass ? kGold : kInk, pass ? rim * 1.6 : rim * 3.4);
    }
    const Pt a = P(0.38, 0.93), b = P(0.3, 1.02), c = P(0.35, 0.86);
    polygon(cr, {a, b, c});
    fillStroke(cr, shade, kInk, rim * 0.7);
    for (int k = 0; k < 3; ++k) {  // the curled hair of the neck
      const Pt q = P(0.2 + k * 0.05, 0.78 - k * 0.1);
      cairo_arc(cr, q.x, q.y, s * 0.018, 0, 2 * kPi);
      strokeColor(cr, shade, rim * 0.6);
    }
  }
}

void bullColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim) {
  const double capH = w * 1.5, baseH = w * 0.7, shaftTop = by - h + capH;
  // The bell base.
  cairo_move_to(cr, cx - w * 0.95, by);
  cairo_curve_to(cr, cx - w * 0.9, by - baseH * 0.6, cx - w * 0.55, by - baseH * 0.9, cx - w * 0.5, by - baseH);
  cairo_line_to(cr, cx + w * 0.5, by - baseH);
  cairo_curve_to(cr, cx + w * 0.55, by - baseH * 0.9, cx + w * 0.9, by - baseH * 0.6, cx + w * 0.95, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w, 0, cx + w, 0, {{0, lit}, {1, shade}}), ink, rim);
  // The fluted shaft.
  cairo_rectangle(cr, cx - w * 0.42, shaftTop, w * 0.84, by - baseH - shaftTop);
  fillGradientStroke(cr, linearGradient(cx - w * 0.42, 0, cx + w * 0.42, 0, {{0, lit}, {0.6, mix(lit, shade, 0.4)}, {1, shade}}),
                     ink, rim);
  for (int k = 1; k < 6; ++k) {
    const double x = cx - w * 0.42 + k * w * 0.84 / 6;
    cairo_move_to(cr, x, shaftTop + rim);
    cairo_line_to(cr, x, by - baseH - rim);
  }
  strokeColor(cr, mix(shade, ink, 0.25), std::max(1.0, rim * 0.5));
  // Volutes and the bulls.
  cairo_rectangle(cr, cx - w * 0.55, shaftTop - w * 0.18, w * 1.1, w * 0.18);
  fillStroke(cr, shade, ink, rim);
  bullCapital(cr, {cx, shaftTop - w * 0.18}, w * 2.6, lit, shade);
}

void gateBull(cairo_t* cr, Pt feet, double s, Rgba lit, Rgba shade) {
  const double rim = std::max(1.5, s * 0.012);
  auto P = [&](double x, double y) { return Pt{feet.x + x * s, feet.y - y * s}; };
  auto box = [&](double x0, double y0, double x1, double y1, Rgba fill) {
    const Pt a = P(x0, y1);
    cairo_rectangle(cr, a.x, a.y, (x1 - x0) * s, (y1 - y0) * s);
    fillStroke(cr, fill, kInk, rim);
  };
  // The wing sweeping up and back over the body.
  const Pt w0 = P(0.5, 0.66), w1 = P(0.3, 1.0), w2 = P(0.02, 1.02), w3 = P(0.04, 0.62);
  cairo_move_to(cr, w0.x, w0.y);
  cairo_curve_to(cr, w1.x, w1.y, w2.x, w2.y, w2.x, w2.y);
  cairo_line_to(cr, w3.x, w3.y);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(w2.x, 0, w0.x, 0, {{0, shade}, {1, lit}}), kInk, rim);
  for (int k = 1; k < 6; ++k) {
    const Pt a = P(0.04 + k * 0.005, 0.62 + k * 0.07), b = P(0.42 - k * 0.03, 0.7 + k * 0.05);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  strokeColor(cr, shade, rim);
  // Legs, the far pair darker; the body; the chest rising to the neck.
  box(0.1, 0, 0.2, 0.45, shade);
  box(0.5, 0, 0.6, 0.45, shade);
  box(0.02, 0, 0.13, 0.45, mix(lit, shade, 0.35));
  box(0.58, 0, 0.69, 0.45, mix(lit, shade, 0.35));
  for (double x : {0.02, 0.1, 0.5, 0.58}) box(x, 0, x + 0.11, 0.04, kStoneDark);
  const Pt b0 = P(0, 0.42), b1 = P(0, 0.68), b2 = P(0.56, 0.72), b3 = P(0.66, 0.9), b4 = P(0.8, 0.86), b5 = P(0.72, 0.4);
  cairo_move_to(cr, b0.x, b0.y);
  cairo_line_to(cr, b1.x, b1.y);
  cairo_line_to(cr, b2.x, b2.y);
  cairo_line_to(cr, b3.x, b3.y);
  cairo_line_to(cr, b4.x, b4.y);
  cairo_line_to(cr, b5.x, b5.y);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(b0.x, 0, b4.x, 0, {{0, shade}, {1, lit}}), kInk, rim);
  // The man's head: a long curled beard, the face, a tall crown with horns round it.
  box(0.7, 0.68, 0.86, 0.86, kStoneDark);
  for (int k = 0; k < 3; ++k) {
    const Pt a = P(0.71, 0.72 + k * 0.045), b = P(0.85, 0.72 + k * 0.045);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  strokeColor(cr, shade, rim);
  const Pt h = P(0.79, 0.93);
  ellipse(cr, h.x, h.y, 0.075 * s, 0.07 * s);
  fillStroke(cr, lit, kInk, rim);
  const Pt eye = P(0.82, 0.94);
  cairo_arc(cr, eye.x, eye.y, rim * 1.2, 0, 2 * kPi);
  setColor(cr, kInk);
  cairo_fill(cr);
  box(0.71, 0.98, 0.87, 1.12, lit);
  for (double y : {1.02, 1.07}) {
    const Pt a = P(0.71, y), b = P(0.87, y - 0.02);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  strokeColor(cr, shade, rim);
}

void procession(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba figure) {
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, ground);
  cairo_fill(cr);
  const double step = h * 0.55;
  for (double fx = x + step * 0.5; fx + step * 0.3 < x + w; fx += step) {
    const double s = h / 100, by = y + h * 0.94;
    polygon(cr, {{fx - 8 * s, by}, {fx - 11 * s, by - 50 * s}, {fx - 9 * s, by - 70 * s}, {fx + 9 * s, by - 70 * s},
                 {fx + 12 * s, by - 50 * s}, {fx + 10 * s, by}});  // the long robe
    setColor(cr, figure);
    cairo_fill(cr);
    cairo_arc(cr, fx + 1 * s, by - 78 * s, 8 * s, 0, 2 * kPi);  // head
    cairo_fill(cr);
    cairo_rectangle(cr, fx - 6 * s, by - 96 * s, 12 * s, 12 * s);  // tiara
    cairo_fill(cr);
    limb(cr, {fx + 12 * s, by + 0 * s}, {fx + 12 * s, by - 92 * s}, 2.5 * s, figure, 0, figure);  // spear
  }
  cairo_rectangle(cr, x, y, w, h);
  strokeColor(cr, mix(ground, kInk, 0.4), std::max(1.0, h * 0.03));
}

void wingedRing(cairo_t* cr, Pt c, double s) {
  const double rim = std::max(1.5, s * 0.012);
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, c.x + side * s * 0.1, c.y - s * 0.06 + k * s * 0.05);
      cairo_curve_to(cr, c.x + side * s * 0.28, c.y - s * 0.16 + k * s * 0.04, c.x + side * s * (0.46 - k * 0.06),
                     c.y - s * 0.14 + k * s * 0.05, c.x + side * s * (0.5 - k * 0.08), c.y - s * 0.04 + k * s * 0.05);
      cairo_line_to(cr, c.x + side * s * 0.1, c.y + s * 0.02 + k * s * 0.05);
      cairo_close_path(cr);
      fillStroke(cr, k == 1 ? kGlazeTurq : kGold, kInk, rim);
    }
  }
  // The tail of feathers below and the ring.
  polygon(cr, {{c.x - s * 0.08, c.y + s * 0.06}, {c.x + s * 0.08, c.y + s * 0.06}, {c.x + s * 0.14, c.y + s * 0.24},
               {c.x - s * 0.14, c.y + s * 0.24}});
  fillStroke(cr, kGold, kInk, rim);
  cairo_arc(cr, c.x, c.y, s * 0.09, 0, 2 * kPi);
  fillStroke(cr, kGlazeBlue, kInk, rim);
  cairo_arc(cr, c.x, c.y, s * 0.05, 0, 2 * kPi);
  fillStroke(cr, kGold, kInk, rim * 0.8);
}

void wedgeSigns(cairo_t* cr, double x, double y, double w, double h, Rgba color, Rng& rng) {
  const double line = std::max(8.0, h / 3);
  setColor(cr, color);
  for (double yy = y; yy + line * 0.8 <= y + h; yy += line) {
    for (double xx = x; xx < x + w - line * 0.4;) {
      const double s = line * rng.range(0.35, 0.55);
      if (rng.uniform() < 0.6) {  // a wedge lying down
        polygon(cr, {{xx, yy + line * 0.3}, {xx + s, yy + line * 0.4}, {xx, yy + line * 0.5}});
      } else {  // a wedge standing
        polygon(cr, {{xx, yy + line * 0.1}, {xx + s * 0.5, yy + line * 0.1}, {xx + s * 0.25, yy + line * 0.75}});
      }
      cairo_fill(cr);
      xx += s * rng.range(0.8, 1.3);
      if (rng.uniform() < 0.15) xx += line * 0.4;  // a word divider's gap
    }
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  limb(cr, {x, by}, {x, by - h * 0.12}, w * 0.12, kBarkDark, 2, kInk);
  cairo_move_to(cr, x, by - h);
  cairo_curve_to(cr, x + w * 0.35, by - h * 0.8, x + w * 0.55, by - h * 0.35, x + w * 0.3, by - h * 0.06);
  cairo_curve_to(cr, x + w * 0.1, by - h * 0.02, x - w * 0.1, by - h * 0.02, x - w * 0.3, by - h * 0.06);
  cairo_curve_to(cr, x - w * 0.55, by - h * 0.35, x - w * 0.35, by - h * 0.8, x, by - h);
  fillGradientStroke(cr, linearGradient(x - w * 0.5, 0, x + w * 0.5, 0, {{0, kCypressLit}, {0.5, kCypress}, {1, kCypressDark}}),
                     kInk, std::max(1.5, w * 0.03));
  for (int k = 1; k < 9; ++k) {  // the shaggy layers of foliage
    const double yy = by - h + h * k / 9.5, hw = w * 0.42 * std::sin(kPi * std::min(1.0, k / 8.0)) * 0.9;
    cairo_move_to(cr, x - hw, yy);
    cairo_curve_to(cr, x - hw * 0.3, yy - h * 0.025, x + hw * 0.3, yy + h * 0.015, x + hw, yy - h * 0.01);
    strokeColor(cr, kCypressDark, std::max(1.0, w * 0.025));
  }
}

void pomegranateTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  limb(cr, {x, by}, {x - h * 0.02, by - h * 0.32}, h * 0.06, kBark, 3, kInk);
  limb(cr, {x - h * 0.02, by - h * 0.3}, {x - h * 0.16, by - h * 0.5}, h * 0.035, kBark, 3, kInk);
  limb(cr, {x - h * 0.01, by - h * 0.32}, {x + h * 0.15, by - h * 0.5}, h * 0.035, kBark, 3, kInk);
  std::vector<Blob> blobs;
  for (int k = 0; k < 14; ++k)
    blobs.push_back({x + r.range(-0.2, 0.2) * h, by - h * r.range(0.45, 0.8), h * r.range(0.08, 0.12)});
  leafBlobs(cr, r, blobs, 0.85, kLeaf, kLeafLit, kInk, 3);
  for (int k = 0; k < 16; ++k) {  // ripe fruit and scarlet flowers
    const double fx = x + r.range(-0.24, 0.24) * h, fy = by - h * r.range(0.42, 0.8);
    cairo_arc(cr, fx, fy, h * 0.022, 0, 2 * kPi);
    fillStroke(cr, k % 3 ? kPomegranate : kBlossom, kInk, 2);
    polygon(cr, {{fx - h * 0.008, fy - h * 0.02}, {fx, fy - h * 0.034}, {fx + h * 0.008, fy - h * 0.02}});
    fillStroke(cr, kPomegranate, kInk, 1.2);
  }
}

void planeTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  // The pale mottled trunk, forking into boughs.
  limb(cr, {x, by}, {x + h * 0.02, by - h * 0.38}, h * 0.09, kPlaneBark, 3, kInk);
  limb(cr, {x + h * 0.02, by - h * 0.36}, {x - h * 0.18, by - h * 0.6}, h * 0.05, kPlaneBark, 3, kInk);
  limb(cr, {x + h * 0.02, by - h * 0.36}, {x + h * 0.2, by - h * 0.62}, h * 0.05, kPlaneBark, 3, kInk);
  for (int k = 0; k < 10; ++k) {
    ellipse(cr, x + r.range(-0.03, 0.04) * h, by - h * r.range(0.05, 0.36), h * 0.018, h * 0.03);
    setColor(cr, mix(kPlaneBark, kBarkDark, 0.45));
    cairo_fill(cr);
  }
  std::vector<Blob> blobs;
  for (int k = 0; k < 20; ++k)
    blobs.push_back({x + r.range(-0.2, 0.2) * h, by - h * r.range(0.5, 0.88), h * r.range(0.09, 0.12)});
  leafBlobs(cr, r, blobs, 0.75, kLeaf, kGrassLit, kInk, 3);
}

void fireAltar(cairo_t* cr, double cx, double top, double h) {
  const double w = h * 0.5;
  // A stepped top, a narrow shaft, a stepped foot: the altar as on the royal tombs.
  polygon(cr, {{cx - w * 0.6, top}, {cx + w * 0.6, top}, {cx + w * 0.45, top + h * 0.12}, {cx + w * 0.6, top + h * 0.12},
               {cx + w * 0.5, top + h * 0.24}, {cx - w * 0.5, top + h * 0.24}, {cx - w * 0.6, top + h * 0.12},
               {cx - w * 0.45, top + h * 0.12}});
  fillStroke(cr, kStoneLit, kInk, 2);
  cairo_rectangle(cr, cx - w * 0.28, top + h * 0.24, w * 0.56, h * 0.52);
  fillGradientStroke(cr, linearGradient(cx - w * 0.3, 0, cx + w * 0.3, 0, {{0, kStoneLit}, {1, kStoneShade}}), kInk, 2);
  polygon(cr, {{cx - w * 0.5, top + h * 0.76}, {cx + w * 0.5, top + h * 0.76}, {cx + w * 0.6, top + h * 0.88},
               {cx + w * 0.75, top + h * 0.88}, {cx + w * 0.75, top + h}, {cx - w * 0.75, top + h},
               {cx - w * 0.75, top + h * 0.88}, {cx - w * 0.6, top + h * 0.88}});
  fillStroke(cr, kStone, kInk, 2);
}

void altarFire(cairo_t* cr, int i) {
  Rng r(700 + i);
  flames(cr, r, 2 * kPi * i / 9, {25, 44}, 0.85, {kFlameOuter, kFlameMid, kFlameCore});
  cairo_move_to(cr, 9, 42);
  cairo_line_to(cr, 41, 42);
  cairo_line_to(cr, 37, 48);
  cairo_line_to(cr, 13, 48);
  cairo_close_path(cr);
  fillStroke(cr, kStoneLit, kInk, 1.5);
}

}  // namespace orvanta::art::persia
