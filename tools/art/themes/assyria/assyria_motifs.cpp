#include "tools/art/themes/assyria/assyria_motifs.h"

#include <cmath>

#include "tools/art/kit/strokes.h"
#include "tools/art/themes/assyria/assyria_palette.h"

namespace orvanta::art::assyria {

using namespace content_gen;
using namespace palette;

Costume assyrianCostume(const Assyrian& a, Weapon weapon) {
  Costume c;
  c.skin = kSkin, c.skinBack = kSkinBack, c.hair = kBeard, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  c.feet = bootFoot(kLeather, kLace);
  c.dress = [a](cairo_t* cr, const Joints& j) {
    const double u = j.u;
    if (a.shield) roundShield(cr, j, {-22 * u, -j.torso * 0.55}, 30, {kShieldFace, kShieldRim, kBronzeLit});
    if (a.armour) {
      scaleShirt(cr, j, {kIron, kIronLit, a.tunic, a.tunicShade, kLeatherDark, 40});
      return;
    }
    const double top = -j.torso - 4 * u;  // a fringed tunic to the knee with a sash
    cairo_move_to(cr, -17 * u, top + 6 * u);
    cairo_curve_to(cr, -17 * u, top - 2 * u, 17 * u, top - 2 * u, 17 * u, top + 6 * u);
    cairo_line_to(cr, 24 * u, 46 * u);
    cairo_line_to(cr, -23 * u, 46 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-23 * u, 0, 24 * u, 0, {{0, a.tunicShade}, {0.45, a.tunic}, {1, a.tunic}}),
                       j.ink, j.rim);
    for (double x = -22 * u; x < 24 * u; x += 3 * u) {
      cairo_move_to(cr, x, 46 * u);
      cairo_line_to(cr, x + 0.5 * u, 53 * u);
    }
    strokeColor(cr, kWool, 1.4 * u);
    cairo_move_to(cr, -18 * u, top + 10 * u);  // the sash across the chest
    cairo_line_to(cr, 16 * u, -10 * u);
    strokeColor(cr, kWool, 5 * u);
    roundedRect(cr, -21 * u, -14 * u, 42 * u, 7 * u, 2 * u);
    fillStroke(cr, kLeatherDark, j.ink, j.rim * 0.8);
  };
  c.hairBack = curledHair({kBeard, kBeardShine});
  c.chin = curledBeard({kBeard, kBeardShine}, 1.5);
  c.headgear = a.helmet ? conicalHelmet({kIron, kIronLit, kIronDark}) : hairWithBand({kBeard, kBeardShine}, kTunicRed);
  return c;
}

Weapon ironSword() {
  return [](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    limb(cr, at(-12 * u, 0), at(8 * u, 0), 6 * u, kBronze, 1.4 * u, j.ink);
    limb(cr, at(8 * u, -8 * u), at(8 * u, 8 * u), 4 * u, kBronze, 1.2 * u, j.ink);  // the guard
    const Pt b0 = at(10 * u, -4 * u), b1 = at(62 * u, -3 * u), tip = at(74 * u, 0), b2 = at(62 * u, 3 * u),
             b3 = at(10 * u, 4 * u);
    polygon(cr, {b0, b1, tip, b2, b3});
    fillStroke(cr, kIron, j.ink, 1.5 * u);
    cairo_move_to(cr, at(12 * u, 0).x, at(12 * u, 0).y);
    cairo_line_to(cr, at(64 * u, 0).x, at(64 * u, 0).y);
    strokeColor(cr, kIronLit, 1.6 * u);
    cairo_arc(cr, at(-13 * u, 0).x, at(-13 * u, 0).y, 4 * u, 0, 2 * kPi);  // the pommel
    fillStroke(cr, kBronzeLit, j.ink, 1.2 * u);
  };
}

void lamassu(cairo_t* cr, double cx, double by, double h, bool mirrored) {
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  if (mirrored) cairo_scale(cr, -1, 1);
  const double s = h / 100;  // drawn on a 100-high grid, the plinth's foot at the origin
  const Rgba ink = kInk;
  cairo_rectangle(cr, -44 * s, -8 * s, 88 * s, 8 * s);  // the plinth
  fillStroke(cr, kGypsumShade, ink, 2);
  // Four legs in profile (the fifth leg the carvers gave it shows from the front).
  for (double x : {-34.0, -24.0, 18.0, 28.0}) {
    cairo_rectangle(cr, (x - 4) * s, -40 * s, 8 * s, 32 * s);
    fillGradientStroke(cr, linearGradient((x - 4) * s, 0, (x + 4) * s, 0, {{0, kGypsumLit}, {1, kGypsumShade}}), ink, 2);
    cairo_rectangle(cr, (x - 5) * s, -12 * s, 10 * s, 4 * s);  // hooves
    fillStroke(cr, kGypsumShade, ink, 1.5);
  }
  // The body.
  roundedRect(cr, -40 * s, -62 * s, 76 * s, 26 * s, 10 * s);
  fillGradientStroke(cr, linearGradient(0, -62 * s, 0, -36 * s, {{0, kGypsumLit}, {1, kGypsum}}), ink, 2.5);
  // The wing: rows of long feathers sweeping back and up.
  cairo_move_to(cr, 24 * s, -58 * s);
  cairo_curve_to(cr, 0, -80 * s, -30 * s, -92 * s, -46 * s, -96 * s);
  cairo_line_to(cr, -40 * s, -60 * s);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, -96 * s, 0, -58 * s, {{0, kGypsumLit}, {1, kGypsum}}), ink, 2.5);
  for (int k = 1; k < 7; ++k) {
    const double t = k / 7.0;
    cairo_move_to(cr, (24 - 64 * t) * s, (-58 - 20 * t) * s);
    cairo_line_to(cr, (-40 + 4 * t) * s, (-60 - 34 * t) * s + 8 * s);
  }
  strokeColor(cr, kRelief, 1.5);
  for (int k = 0; k < 4; ++k) {  // curled hair on the belly and flank
    for (int i = 0; i < 6; ++i) {
      cairo_arc(cr, (-30 + i * 10) * s, (-40 - k * 0.2) * s, 2 * s, 0, 2 * kPi);
      strokeColor(cr, kRelief, 1.2);
    }
  }
  // The tail.
  cairo_move_to(cr, -40 * s, -58 * s);
  cairo_curve_to(cr, -48 * s, -54 * s, -48 * s, -40 * s, -46 * s, -30 * s);
  strokeColor(cr, ink, 3);
  // Chest, neck and the bearded head in a horned crown.
  roundedRect(cr, 24 * s, -76 * s, 16 * s, 40 * s, 6 * s);
  fillStroke(cr, kGypsum, ink, 2.5);
  ellipse(cr, 38 * s, -82 * s, 9 * s, 10 * s);
  fillStroke(cr, kGypsumLit, ink, 2.5);
  cairo_move_to(cr, 46 * s, -84 * s);  // nose
  cairo_line_to(cr, 50 * s, -78 * s);
  cairo_line_to(cr, 46 * s, -77 * s);
  strokeColor(cr, ink, 2);
  cairo_arc(cr, 42 * s, -84 * s, 1.2 * s, 0, 2 * kPi);
  setColor(cr, ink);
  cairo_fill(cr);
  // The long square beard of curls.
  cairo_rectangle(cr, 32 * s, -76 * s, 14 * s, 22 * s);
  fillStroke(cr, kRelief, ink, 2);
  for (double y = -74; y < -55; y += 4)
    for (double x = 34; x < 46; x += 4) {
      cairo_arc(cr, x * s, y * s, 1.6 * s, 0, 2 * kPi);
      strokeColor(cr, kGypsumLit, 1);
    }
  // The tall crown with horns and feathered top.
  cairo_rectangle(cr, 30 * s, -104 * s, 16 * s, 16 * s);
  fillStroke(cr, kGypsumLit, ink, 2);
  for (double y : {-98.0, -93.0}) {
    cairo_move_to(cr, 30 * s, y * s);
    cairo_curve_to(cr, 38 * s, (y + 3) * s, 42 * s, (y - 1) * s, 46 * s, (y - 3) * s);
  }
  strokeColor(cr, ink, 1.5);
  cairo_restore(cr);
}

void reliefSlab(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  cairo_rectangle(cr, x, y, w, h);
  fillGradientStroke(cr, linearGradient(x, 0, x + w, 0, {{0, kGypsumLit}, {1, kGypsum}}), kInk, 3);
  // A band of inscription across the middle.
  const double by = y + h * 0.46, bh = h * 0.1;
  cairo_rectangle(cr, x + 4, by, w - 8, bh);
  setColor(cr, mix(kGypsum, kRelief, 0.25));
  cairo_fill(cr);
  for (double cx = x + 10; cx < x + w - 10; cx += rng.range(6, 11)) {
    polygon(cr, {{cx - 2, by + bh * 0.25}, {cx + 2, by + bh * 0.25}, {cx, by + bh * 0.45}});
    setColor(cr, kRelief);
    cairo_fill(cr);
    cairo_move_to(cr, cx, by + bh * 0.4);
    cairo_line_to(cr, cx, by + bh * 0.8);
    strokeColor(cr, kRelief, 1);
  }
  // Marching figures above and below: heads, beards, tunics and spears in low relief.
  for (double row : {y + h * 0.06, y + h * 0.6}) {
    const double fh = h * 0.36;
    for (double fx = x + w * 0.15; fx < x + w - 8; fx += w * 0.26) {
      cairo_arc(cr, fx, row + fh * 0.14, fh * 0.09, 0, 2 * kPi);
      polygon(cr, {{fx - fh * 0.12, row + fh * 0.26}, {fx + fh * 0.12, row + fh * 0.26}, {fx + fh * 0.16, row + fh * 0.8},
                   {fx - fh * 0.14, row + fh * 0.8}});
      setColor(cr, mix(kGypsumShade, kGypsum, 0.3));
      cairo_fill(cr);
      polygon(cr, {{fx + fh * 0.02, row + fh * 0.18}, {fx + fh * 0.1, row + fh * 0.2}, {fx + fh * 0.06, row + fh * 0.36}});
      setColor(cr, kRelief);
      cairo_fill(cr);
      for (double lx : {-0.06, 0.07}) {
        cairo_move_to(cr, fx + lx * fh, row + fh * 0.8);
        cairo_line_to(cr, fx + lx * fh + fh * 0.04, row + fh * 0.98);
      }
      cairo_move_to(cr, fx + fh * 0.2, row + fh * 0.95);
      cairo_line_to(cr, fx + fh * 0.24, row);
      strokeColor(cr, kRelief, std::max(1.0, fh * 0.03));
    }
  }
  cairo_rectangle(cr, x, y, w, h);
  strokeColor(cr, kInk, 3);
}

void wingedDisc(cairo_t* cr, Pt c, double s) {
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, c.x + side * s * 0.1, c.y - s * 0.04 + k * s * 0.05);
      cairo_line_to(cr, c.x + side * s * (0.5 - k * 0.06), c.y - s * 0.08 + k * s * 0.06);
      cairo_line_to(cr, c.x + side * s * (0.46 - k * 0.06), c.y + s * 0.0 + k * s * 0.06);
      cairo_line_to(cr, c.x + side * s * 0.1, c.y + s * 0.04 + k * s * 0.05);
      cairo_close_path(cr);
      fillStroke(cr, k == 1 ? kPaintBlue : kGold, kInk, std::max(1.5, s * 0.01));
    }
  }
  // The tail of feathers below and the ring.
  polygon(cr, {{c.x - s * 0.06, c.y + s * 0.06}, {c.x + s * 0.06, c.y + s * 0.06}, {c.x + s * 0.1, c.y + s * 0.22},
               {c.x - s * 0.1, c.y + s * 0.22}});
  fillStroke(cr, kGold, kInk, std::max(1.5, s * 0.01));
  cairo_arc(cr, c.x, c.y, s * 0.1, 0, 2 * kPi);
  fillStroke(cr, kGold, kInk, std::max(2.0, s * 0.014));
  cairo_arc(cr, c.x, c.y, s * 0.055, 0, 2 * kPi);
  fillStroke(cr, kPaintRed, kInk, std::max(1.0, s * 0.008));
}

void cypress(cairo_t* cr, double x, double by, double h) {
  limb(cr, {x, by}, {x, by - h * 0.15}, h * 0.05, kBark, 2.5, kInk);
  cairo_move_to(cr, x, by - h);
  cairo_curve_to(cr, x + h * 0.1, by - h * 0.7, x + h * 0.13, by - h * 0.3, x + h * 0.05, by - h * 0.1);
  cairo_line_to(cr, x - h * 0.05, by - h * 0.1);
  cairo_curve_to(cr, x - h * 0.13, by - h * 0.3, x - h * 0.1, by - h * 0.7, x, by - h);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(x - h * 0.12, 0, x + h * 0.12, 0, {{0, kCypressLight}, {1, kCypress}}), kInk,
                     std::max(1.5, h * 0.005));
  for (int k = 1; k < 12; ++k) {  // tufts of foliage
    const double y = by - h * (0.12 + k * 0.07), half = h * 0.09 * std::sin(kPi * (0.12 + k * 0.07));
    cairo_move_to(cr, x - half, y);
    cairo_curve_to(cr, x - half * 0.3, y - h * 0.02, x + half * 0.3, y + h * 0.02, x + half, y - h * 0.01);
  }
  strokeColor(cr, mix(kCypress, kInk, 0.3), std::max(1.0, h * 0.004));
}

}  // namespace orvanta::art::assyria
