#include "tools/art/themes/phoenicia/phoenicia_motifs.h"

#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/phoenicia/phoenicia_palette.h"

namespace orvanta::art::phoenicia {

using namespace content_gen;
using namespace palette;

namespace {

// The cap's cone over the head: its brim across the brow, its point leaning back.
void cone(cairo_t* cr, const Joints& j, double height, double lean) {
  const double u = j.u, r = j.headR;
  cairo_move_to(cr, -r - 3 * u, -1 * u);
  cairo_curve_to(cr, -r - 2 * u, -r - height * 0.4 * u, lean * u - 6 * u, -r - height * 0.9 * u, lean * u,
                 -r - height * u);
  cairo_curve_to(cr, lean * u + 8 * u, -r - height * 0.8 * u, r, -r * 0.7, r * 0.95, -7 * u);
  cairo_curve_to(cr, 4 * u, -11 * u, -10 * u, -6 * u, -r - 3 * u, -1 * u);
  cairo_close_path(cr);
}

}  // namespace

Costume tunicCostume(const Tunic& t, Weapon weapon) {
  Costume c;
  c.skin = t.skin, c.skinBack = t.skinBack, c.hair = t.beard, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  // A closed leather shoe with a slightly turned-up toe.
  c.feet = [](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 17 * u * std::cos(fa), an.y + 17 * u * std::sin(fa) * 0.4 + 1 * u};
    limb(cr, {an.x - 3 * u, an.y + 2 * u}, toe, 10 * u, kShoe, j.rim * 0.8, j.ink);
    limb(cr, toe, {toe.x + 4 * u, toe.y - 3 * u}, 5 * u, kShoe, j.rim * 0.6, j.ink);
  };
  // A tunic from the shoulders to above the knee, a purple hem and stripe, a belt.
  c.dress = [t](cairo_t* cr, const Joints& j) {
    const double u = j.u, rim = j.rim, top = -j.torso - 4 * u;
    auto body = [&] {
      cairo_move_to(cr, -15 * u, top + 6 * u);
      cairo_curve_to(cr, -12 * u, top - 1 * u, 12 * u, top - 1 * u, 16 * u, top + 6 * u);
      cairo_line_to(cr, 20 * u, -10 * u);
      cairo_line_to(cr, 26 * u, 36 * u);
      cairo_curve_to(cr, 8 * u, 39 * u, -8 * u, 39 * u, -25 * u, 36 * u);
      cairo_line_to(cr, -19 * u, -10 * u);
      cairo_close_path(cr);
    };
    if (t.quiver) {  // on the back, slanting up behind the shoulder
      limb(cr, {-14 * u, -18 * u}, {-30 * u, top - 6 * u}, 11 * u, kLeather, rim * 0.8, j.ink);
      for (int k = 0; k < 3; ++k) {
        const Pt nock{-32 * u + k * 4 * u, top - 16 * u - k * 2 * u};
        limb(cr, {-29 * u + k * 3 * u, top - 4 * u}, nock, 2 * u, kShaft, 0.5 * u, j.ink);
        limb(cr, nock, {nock.x - 2 * u, nock.y - 5 * u}, 3.5 * u, t.trim, 0.5 * u, j.ink);
      }
    }
    body();
    fillGradientStroke(cr, linearGradient(-25 * u, 0, 26 * u, 0, {{0, t.clothShade}, {0.45, t.cloth}, {1, t.cloth}}),
                       j.ink, rim);
    cairo_save(cr);
    body();
    cairo_clip(cr);
    cairo_rectangle(cr, -30 * u, 27 * u, 60 * u, 14 * u);  // the purple hem
    setColor(cr, t.trim);
    cairo_fill(cr);
    for (double x = -22; x < 24; x += 7) {
      cairo_arc(cr, x * u, 31.5 * u, 1.6 * u, 0, 2 * kPi);
      setColor(cr, kWool);
      cairo_fill(cr);
    }
    cairo_move_to(cr, 6 * u, top);  // a stripe from the shoulder down
    cairo_line_to(cr, 10 * u, 30 * u);
    strokeColor(cr, t.trim, 5 * u);
    cairo_move_to(cr, -4 * u, top + 1 * u);  // the neck's trim
    cairo_curve_to(cr, 0, top + 7 * u, 8 * u, top + 7 * u, 12 * u, top + 1 * u);
    strokeColor(cr, t.trim, 4 * u);
    cairo_restore(cr);
    roundedRect(cr, -20 * u, -13 * u, 41 * u, 7 * u, 2 * u);
    fillStroke(cr, t.belt, j.ink, rim * 0.8);
  };
  // Thick curled hair to the nape.
  c.hairBack = [t](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, 6 * u, -r - 1 * u);
    cairo_curve_to(cr, -r - 6 * u, -r - 2 * u, -r - 8 * u, 10 * u, -r + 2 * u, 20 * u);
    cairo_curve_to(cr, -10 * u, 22 * u, -4 * u, 10 * u, 0, 0);
    cairo_close_path(cr);
    fillStroke(cr, t.beard, j.ink, j.rim);
    for (int k = 0; k < 3; ++k) {
      cairo_arc(cr, -r - 1 * u + k * 3 * u, 4 * u + k * 6 * u, 3 * u, 0, 2 * kPi);
      strokeColor(cr, kBeardShine, 1.2 * u);
    }
  };
  // A full beard from ear to a rounded point below the chin, curls along it, a moustache.
  c.chin = [t](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, -4 * u, 2 * u);
    cairo_curve_to(cr, -6 * u, 16 * u, 2 * u, 30 * u, 14 * u, 33 * u);
    cairo_curve_to(cr, 20 * u, 30 * u, 22 * u, 20 * u, r * 0.9, 10 * u);
    cairo_curve_to(cr, 14 * u, 14 * u, 8 * u, 8 * u, 4 * u, 2 * u);
    cairo_close_path(cr);
    fillStroke(cr, t.beard, j.ink, j.rim);
    for (int k = 0; k < 4; ++k) {
      cairo_move_to(cr, -1 * u + k * 4 * u, 14 * u + k * 4 * u);
      cairo_line_to(cr, 2 * u + k * 4 * u, 18 * u + k * 4 * u);
    }
    strokeColor(cr, kBeardShine, 1.4 * u);
    cairo_move_to(cr, 9 * u, 10.5 * u);
    cairo_curve_to(cr, 13 * u, 8 * u, 17 * u, 8.5 * u, 19 * u, 11 * u);
    strokeColor(cr, t.beard, 3.5 * u);
  };
  c.headgear = [t](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    if (t.cap == Cap::band) {
      cairo_move_to(cr, -r - 2 * u, -2 * u);
      cairo_curve_to(cr, -r, -r - 8 * u, r * 0.6, -r - 6 * u, r * 0.95, -8 * u);
      cairo_curve_to(cr, 6 * u, -11 * u, -8 * u, -6 * u, -r - 2 * u, -2 * u);
      fillStroke(cr, t.beard, j.ink, j.rim);
      cairo_move_to(cr, -r - 2 * u, -3 * u);
      cairo_curve_to(cr, -8 * u, -12 * u, 8 * u, -13 * u, r * 0.95, -9 * u);
      strokeColor(cr, t.capColor, 4.5 * u);
      return;
    }
    const bool helmet = t.cap == Cap::helmet;
    cone(cr, j, helmet ? 22 : 27, helmet ? -2 : -9);
    if (helmet)
      fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, kBronzeDark}, {0.45, kBronzeLit}, {1, kBronze}}), j.ink,
                         j.rim);
    else
      fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, mix(t.capColor, kInk, 0.25)}, {0.5, t.capColor}, {1, t.capColor}}),
                         j.ink, j.rim);
    cairo_move_to(cr, -r - 3 * u, -2 * u);  // the brim
    cairo_curve_to(cr, -10 * u, -8 * u, 4 * u, -12 * u, r * 0.95, -7 * u);
    strokeColor(cr, helmet ? kBronzeDark : t.trim, 4 * u);
  };
  return c;
}

Weapon straightSword(StraightSwordColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    limb(cr, at(-11 * u, 0), at(9 * u, 0), 6 * u, c.grip, 1.4 * u, j.ink);
    cairo_arc(cr, at(-12 * u, 0).x, at(-12 * u, 0).y, 4 * u, 0, 2 * kPi);  // the pommel
    fillStroke(cr, c.blade, j.ink, 1.2 * u);
    // A leaf blade: narrow at the guard, widest two thirds out, to a point.
    const Pt p0 = at(11 * u, -3 * u), p1 = at(52 * u, -5.5 * u), tip = at(74 * u, 0), q1 = at(52 * u, 5.5 * u),
             q0 = at(11 * u, 3 * u);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_line_to(cr, q1.x, q1.y);
    cairo_line_to(cr, q0.x, q0.y);
    cairo_close_path(cr);
    fillStroke(cr, c.blade, j.ink, 1.5 * u);
    const Pt m0 = at(14 * u, 0), m1 = at(66 * u, 0);
    cairo_move_to(cr, m0.x, m0.y);
    cairo_line_to(cr, m1.x, m1.y);
    strokeColor(cr, c.edge, 1.6 * u);
    limb(cr, at(10 * u, -10 * u), at(10 * u, 10 * u), 5 * u, c.blade, 1.3 * u, j.ink);  // the guard
  };
}

void cedar(cairo_t* cr, Rng& rng, double x, double by, double h, double spread) {
  taperedCurve(cr, {x, by}, {x - 4, by - h * 0.4}, {x + 6, by - h * 0.7}, {x + 2, by - h * 0.97}, h * 0.075, h * 0.02);
  fillGradientStroke(cr, linearGradient(x - h * 0.04, 0, x + h * 0.04, 0, {{0, kCedarBark}, {1, mix(kCedarBark, kInk, 0.4)}}),
                     kInk, 3);
  // Tiers spreading flat, widest low, each carried on a branch.
  const int tiers = 5;
  for (int i = 0; i < tiers; ++i) {
    const double y = by - h * (0.32 + 0.15 * i), w = spread * (1 - 0.16 * i);
    const double shift = rng.range(-0.12, 0.12) * w;
    for (int s : {-1, 1}) limb(cr, {x, y + h * 0.05}, {x + s * w * 0.6 + shift, y + 4}, h * 0.018, kCedarBark, 2, kInk);
    std::vector<Blob> blobs;
    const int n = 5 + (tiers - i);
    for (int k = 0; k < n; ++k) {
      const double t = (k + 0.5) / n * 2 - 1;
      blobs.push_back({x + shift + t * w * 0.75, y - rng.range(0, h * 0.03), w * rng.range(0.3, 0.38)});
    }
    leafBlobs(cr, rng, blobs, 0.42, kCedarNeedle, kCedarNeedleLit, kInk, 2.5);
  }
}

void oliveTree(cairo_t* cr, Rng& rng, double x, double by, double h) {
  // Two strands twisting round each other, then three limbs.
  for (int s : {-1, 1}) {
    taperedCurve(cr, {x + s * h * 0.05, by}, {x - s * h * 0.08, by - h * 0.15}, {x + s * h * 0.06, by - h * 0.3},
                 {x - s * h * 0.02, by - h * 0.42}, h * 0.08, h * 0.05);
    fillGradientStroke(cr, linearGradient(x - h * 0.1, 0, x + h * 0.1, 0, {{0, kOliveBark}, {1, mix(kOliveBark, kInk, 0.35)}}),
                       kInk, 3);
  }
  const Pt fork{x, by - h * 0.42};
  const Pt ends[] = {{x - h * 0.2, by - h * 0.68}, {x + h * 0.03, by - h * 0.8}, {x + h * 0.21, by - h * 0.65}};
  for (const Pt& e : ends) taperedLimb(cr, fork, e, h * 0.05, h * 0.02, kOliveBark, 2.5, kInk);
  std::vector<Blob> blobs;
  for (const Pt& e : ends) blobs.push_back({e.x, e.y - h * 0.02, h * 0.12});  // the crown hides the limbs' ends
  for (int k = 0; k < 18; ++k) {
    const double a = rng.range(-kPi, 0), r = rng.range(0.05, 0.3) * h;
    blobs.push_back({x + std::cos(a) * r, by - h * 0.68 + std::sin(a) * r * 0.7, h * rng.range(0.09, 0.13)});
  }
  leafBlobs(cr, rng, blobs, 0.7, kOlive, kOliveLit, kInk, 2.5);
  for (int k = 0; k < 18; ++k) {  // the fruit
    ellipse(cr, x + rng.range(-0.36, 0.36) * h, by - h * rng.range(0.6, 0.85), 3.5, 4.5);
    setColor(cr, kOliveFruit);
    cairo_fill(cr);
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  limb(cr, {x, by}, {x, by - h * 0.1}, w * 0.18, kCedarBark, 2.5, kInk);
  auto flame = [&] {
    cairo_move_to(cr, x, by - h);
    cairo_curve_to(cr, x + w * 0.45, by - h * 0.75, x + w * 0.6, by - h * 0.3, x + w * 0.35, by - h * 0.06);
    cairo_curve_to(cr, x + w * 0.1, by - h * 0.02, x - w * 0.1, by - h * 0.02, x - w * 0.35, by - h * 0.06);
    cairo_curve_to(cr, x - w * 0.6, by - h * 0.3, x - w * 0.45, by - h * 0.75, x, by - h);
    cairo_close_path(cr);
  };
  flame();
  fillGradientStroke(cr, linearGradient(x - w * 0.5, 0, x + w * 0.5, 0, {{0, kCypressLit}, {0.6, kCypress}, {1, mix(kCypress, kInk, 0.3)}}),
                     kInk, 3);
  cairo_save(cr);
  flame();
  cairo_clip(cr);
  for (double y = by - h * 0.9; y < by - h * 0.08; y += h * 0.06) {  // sprays of scale leaves
    const double side = std::fmod(y, 2 * h * 0.06) < h * 0.06 ? -1 : 1;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + side * w * 0.15, y + h * 0.02, x + side * w * 0.3, y + h * 0.02, x + side * w * 0.4,
                   y + h * 0.05);
    strokeColor(cr, mix(kCypress, kInk, 0.35), 2.5);
  }
  cairo_restore(cr);
}

void ship(cairo_t* cr, double x, double wl, double s, int dir, Rgba sail, Rgba stripe) {
  cairo_save(cr);
  cairo_translate(cr, x, wl);
  cairo_scale(cr, dir, 1);
  const double rim = std::max(1.0, s * 0.012);
  // Mast, yard and a square sail with stripes.
  limb(cr, {0, -s * 0.08}, {0, -s * 0.7}, s * 0.025, kCedarDark, rim * 0.6, kInk);
  cairo_rectangle(cr, -s * 0.24, -s * 0.64, s * 0.48, s * 0.42);
  fillStroke(cr, sail, kInk, rim);
  for (int k = 1; k < 6; k += 2) {
    cairo_rectangle(cr, -s * 0.24 + k * s * 0.08, -s * 0.64, s * 0.08, s * 0.42);
    setColor(cr, stripe);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, -s * 0.24, -s * 0.64, s * 0.48, s * 0.42);
  strokeColor(cr, kInk, rim);
  limb(cr, {-s * 0.28, -s * 0.65}, {s * 0.28, -s * 0.65}, s * 0.02, kCedarDark, rim * 0.5, kInk);
  // Oars dipping in the sea.
  for (int k = 0; k < 5; ++k) {
    const double ox = -s * 0.22 + k * s * 0.1;
    cairo_move_to(cr, ox, -s * 0.09);
    cairo_line_to(cr, ox - s * 0.06, s * 0.05);
  }
  strokeColor(cr, kCedarDark, std::max(1.0, s * 0.012));
  // The hull: a high curved stern, a low belly and the prow rising to a horse's head.
  cairo_move_to(cr, -s * 0.5, -s * 0.28);
  cairo_curve_to(cr, -s * 0.46, -s * 0.08, -s * 0.36, 0, -s * 0.2, 0);
  cairo_line_to(cr, s * 0.25, 0);
  cairo_curve_to(cr, s * 0.38, 0, s * 0.44, -s * 0.08, s * 0.46, -s * 0.2);
  cairo_line_to(cr, s * 0.4, -s * 0.12);
  cairo_line_to(cr, -s * 0.38, -s * 0.12);
  cairo_curve_to(cr, -s * 0.42, -s * 0.14, -s * 0.45, -s * 0.2, -s * 0.5, -s * 0.28);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, -s * 0.2, 0, 0, {{0, kCedarLit}, {1, kHull}}), kInk, rim);
  ellipse(cr, s * 0.48, -s * 0.22, s * 0.04, s * 0.03);  // the horse's head
  fillStroke(cr, kCedar, kInk, rim);
  cairo_move_to(cr, s * 0.46, -s * 0.25);
  cairo_line_to(cr, s * 0.45, -s * 0.29);
  strokeColor(cr, kInk, rim);
  cairo_move_to(cr, -s * 0.36, -s * 0.06);
  cairo_line_to(cr, s * 0.34, -s * 0.06);
  strokeColor(cr, stripe, std::max(1.0, s * 0.015));
  cairo_restore(cr);
}

void letters(cairo_t* cr, double x, double y, double w, double h, Rng& rng, Rgba color) {
  // Each letter as strokes in a unit cell: aleph, bet, gimel, dalet, he, waw, mem, ayin, shin, taw.
  using Stroke = std::vector<Pt>;
  static const std::vector<std::vector<Stroke>> glyphs = {
      {{{0.8, 0.1}, {0.25, 0.45}, {0.8, 0.65}}, {{0.55, 0.15}, {0.55, 1.0}}},
      {{{0.35, 1.0}, {0.35, 0.1}, {0.75, 0.35}, {0.35, 0.5}}},
      {{{0.25, 1.0}, {0.55, 0.1}, {0.8, 0.45}}},
      {{{0.25, 0.1}, {0.8, 0.1}, {0.35, 0.7}, {0.25, 0.1}}},
      {{{0.75, 0.05}, {0.75, 1.0}}, {{0.75, 0.1}, {0.25, 0.1}}, {{0.75, 0.4}, {0.3, 0.4}}, {{0.75, 0.7}, {0.35, 0.7}}},
      {{{0.2, 0.05}, {0.5, 0.4}, {0.8, 0.05}}, {{0.5, 0.4}, {0.5, 1.0}}},
      {{{0.1, 0.3}, {0.3, 0.1}, {0.5, 0.3}, {0.7, 0.1}, {0.75, 1.0}}},
      {},
      {{{0.05, 0.2}, {0.28, 0.8}, {0.5, 0.3}, {0.72, 0.8}, {0.95, 0.2}}},
      {{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}},
  };
  const double s = h * 0.85, lw = std::max(1.2, s * 0.1);
  for (double cx = x + s * 0.1; cx + s <= x + w; cx += s * 1.1) {
    const size_t g = size_t(rng.range(0, double(glyphs.size()))) % glyphs.size();
    const double cy = y + (h - s) / 2;
    if (glyphs[g].empty()) {
      cairo_arc(cr, cx + s * 0.5, cy + s * 0.5, s * 0.3, 0, 2 * kPi);
    } else {
      for (const Stroke& st : glyphs[g]) {
        cairo_move_to(cr, cx + st[0].x * s, cy + st[0].y * s);
        for (size_t k = 1; k < st.size(); ++k) cairo_line_to(cr, cx + st[k].x * s, cy + st[k].y * s);
      }
    }
    strokeColor(cr, color, lw);
  }
}

void discAndCrescent(cairo_t* cr, Pt c, double s, Rgba color) {
  const double rim = std::max(1.5, s * 0.03);
  cairo_arc(cr, c.x, c.y + s * 0.12, s * 0.42, 0.15 * kPi, 0.85 * kPi);  // the crescent, horns up
  cairo_arc_negative(cr, c.x, c.y - s * 0.02, s * 0.36, 0.85 * kPi, 0.15 * kPi);
  cairo_close_path(cr);
  fillStroke(cr, color, kInk, rim);
  cairo_arc(cr, c.x, c.y - s * 0.05, s * 0.2, 0, 2 * kPi);
  fillStroke(cr, color, kInk, rim);
}

void dyeVat(cairo_t* cr, double cx, double by, double w) {
  const double h = w * 0.5;
  polygon(cr, {{cx - w / 2, by - h}, {cx + w / 2, by - h}, {cx + w * 0.42, by}, {cx - w * 0.42, by}});
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kLimeLit}, {1, kLimeShade}}), kInk, 3);
  ellipse(cr, cx, by - h, w / 2, h * 0.22);
  fillStroke(cr, kLime, kInk, 3);
  ellipse(cr, cx, by - h + 2, w * 0.42, h * 0.15);
  fillGradient(cr, radialGradient(cx - w * 0.1, by - h, 2, cx, by - h, w * 0.42, {{0, kPurpleLit}, {1, kPurpleDeep}}));
  cairo_move_to(cr, cx - w * 0.3, by - h * 0.7);  // the dye's stain down the side
  cairo_curve_to(cr, cx - w * 0.28, by - h * 0.45, cx - w * 0.25, by - h * 0.4, cx - w * 0.27, by - h * 0.3);
  strokeColor(cr, hex(0x7A1E5E, 0.6), 4);
}

void amphora(cairo_t* cr, double cx, double by, double h, Rgba clay) {
  const double w = h * 0.34;
  for (int s : {-1, 1}) {
    cairo_move_to(cr, cx + s * w * 0.22, by - h * 0.86);
    cairo_curve_to(cr, cx + s * w * 0.6, by - h * 0.9, cx + s * w * 0.62, by - h * 0.78, cx + s * w * 0.5, by - h * 0.68);
    strokeColor(cr, kInk, h * 0.06);
    cairo_move_to(cr, cx + s * w * 0.22, by - h * 0.86);
    cairo_curve_to(cr, cx + s * w * 0.6, by - h * 0.9, cx + s * w * 0.62, by - h * 0.78, cx + s * w * 0.5, by - h * 0.68);
    strokeColor(cr, clay, h * 0.035);
  }
  cairo_move_to(cr, cx, by);
  cairo_curve_to(cr, cx - w * 0.2, by - h * 0.1, cx - w * 0.7, by - h * 0.4, cx - w * 0.5, by - h * 0.7);
  cairo_curve_to(cr, cx - w * 0.35, by - h * 0.8, cx - w * 0.18, by - h * 0.82, cx - w * 0.16, by - h * 0.95);
  cairo_line_to(cr, cx + w * 0.16, by - h * 0.95);
  cairo_curve_to(cr, cx + w * 0.18, by - h * 0.82, cx + w * 0.35, by - h * 0.8, cx + w * 0.5, by - h * 0.7);
  cairo_curve_to(cr, cx + w * 0.7, by - h * 0.4, cx + w * 0.2, by - h * 0.1, cx, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w * 0.6, 0, cx + w * 0.6, 0, {{0, mix(clay, kLimeLit, 0.3)}, {0.4, clay}, {1, mix(clay, kInk, 0.35)}}),
                     kInk, std::max(2.0, h * 0.025));
  cairo_rectangle(cr, cx - w * 0.2, by - h, w * 0.4, h * 0.06);
  fillStroke(cr, clay, kInk, std::max(1.5, h * 0.02));
}

void murex(cairo_t* cr, Pt c, double s, double angle) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, angle);
  for (int k = 0; k < 5; ++k) {  // spines along the body
    const double x = -s * 0.25 + k * s * 0.12;
    polygon(cr, {{x - s * 0.03, -s * 0.12}, {x, -s * 0.24}, {x + s * 0.03, -s * 0.12}});
    fillStroke(cr, kWoolShade, kInk, std::max(1.0, s * 0.03));
  }
  cairo_move_to(cr, -s * 0.4, 0);
  cairo_curve_to(cr, -s * 0.35, -s * 0.18, s * 0.05, -s * 0.2, s * 0.15, -s * 0.05);
  cairo_line_to(cr, s * 0.5, -s * 0.01);
  cairo_line_to(cr, s * 0.5, s * 0.02);
  cairo_line_to(cr, s * 0.15, s * 0.06);
  cairo_curve_to(cr, s * 0.02, s * 0.16, -s * 0.35, s * 0.15, -s * 0.4, 0);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, -s * 0.2, 0, s * 0.15, {{0, kWool}, {1, kWoolShade}}), kInk,
                     std::max(1.2, s * 0.035));
  for (int k = 1; k < 4; ++k) {  // the whorls
    cairo_move_to(cr, -s * 0.38 + k * s * 0.12, -s * 0.12);
    cairo_curve_to(cr, -s * 0.36 + k * s * 0.12, 0, -s * 0.36 + k * s * 0.12, s * 0.05, -s * 0.38 + k * s * 0.12,
                   s * 0.1);
  }
  strokeColor(cr, kPurple, std::max(1.0, s * 0.03));
  cairo_restore(cr);
}

}  // namespace orvanta::art::phoenicia
