#include "tools/art/kit/costume_greek.h"

#include <cmath>

#include "tools/art/kit/strokes.h"

namespace orvanta::art {

using namespace content_gen;

namespace {

void curlDisc(cairo_t* cr, double x, double y, double r, const HairColors& c, Rgba ink, double rim) {
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  fillStroke(cr, c.hair, ink, rim);
  cairo_arc(cr, x, y, r * 0.5, -2.4, 0.4);
  strokeColor(cr, c.shine, rim * 0.8);
}

// The helmet's outline in head coordinates: neck guard, dome, nose guard, cheek guard to the jaw.
void helmetShape(cairo_t* cr, double u, double r) {
  cairo_move_to(cr, -r - 8 * u, 19 * u);
  cairo_curve_to(cr, -r - 3 * u, 10 * u, -r - 5 * u, -6 * u, -r - 1 * u, -12 * u);
  cairo_curve_to(cr, -r + 6 * u, -r - 6 * u, 8 * u, -r - 7 * u, r * 0.8, -r + 2 * u);
  cairo_curve_to(cr, r + 3 * u, -12 * u, r + 5 * u, -8 * u, r + 5 * u, -4 * u);
  cairo_line_to(cr, r + 6 * u, 7 * u);  // the nose guard
  cairo_line_to(cr, r + 1 * u, 8 * u);
  cairo_line_to(cr, r - 1 * u, 11 * u);
  cairo_curve_to(cr, r + 2 * u, 15 * u, r + 2 * u, 19 * u, r - 1 * u, 22 * u);  // the cheek guard
  cairo_curve_to(cr, 10 * u, 23 * u, 2 * u, 22 * u, -3 * u, 19 * u);
  cairo_line_to(cr, -5 * u, 11 * u);  // the cut between cheek and neck
  cairo_curve_to(cr, -9 * u, 14 * u, -13 * u, 19 * u, -r - 2 * u, 22 * u);
  cairo_close_path(cr);
}

void eyeHole(cairo_t* cr, double u, double r) {
  cairo_move_to(cr, 3 * u, -4 * u);
  cairo_curve_to(cr, 7 * u, -9 * u, 14 * u, -9 * u, r + 1 * u, -5 * u);
  cairo_curve_to(cr, 15 * u, 1 * u, 8 * u, 1 * u, 3 * u, -4 * u);
  cairo_close_path(cr);
}

}  // namespace

HeadPiece corinthianHelmet(MetalColors b, CrestColors crest) {
  return [b, crest](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    // The crest on its holder, its tail falling down the nape.
    auto crestShape = [&] {
      cairo_move_to(cr, 12 * u, -r - 3 * u);
      cairo_curve_to(cr, 10 * u, -r - 20 * u, -14 * u, -r - 24 * u, -r - 10 * u, -r - 12 * u);
      cairo_curve_to(cr, -r - 20 * u, -r - 2 * u, -r - 22 * u, 6 * u, -r - 18 * u, 22 * u);
      cairo_curve_to(cr, -r - 12 * u, 8 * u, -r - 6 * u, -r + 2 * u, -8 * u, -r - 4 * u);
      cairo_curve_to(cr, -2 * u, -r - 6 * u, 6 * u, -r - 6 * u, 12 * u, -r - 3 * u);
      cairo_close_path(cr);
    };
    crestShape();
    fillGradientStroke(cr, linearGradient(0, -r - 24 * u, 0, 20 * u, {{0, crest.hair}, {1, crest.shade}}), j.ink,
                       j.rim);
    cairo_save(cr);
    crestShape();
    cairo_clip(cr);
    for (int k = 0; k < 9; ++k) {  // the combed horsehair
      const double t = k / 8.0;
      cairo_move_to(cr, 10 * u - t * (r + 14 * u), -r - 6 * u - 12 * u * std::sin(t * kPi * 0.8));
      cairo_curve_to(cr, 6 * u - t * (r + 20 * u), -r - 16 * u, -r - 10 * u - t * 6 * u, -r - 10 * u + t * 14 * u,
                     -r - 16 * u, -r + 6 * u + t * 26 * u);
    }
    strokeColor(cr, crest.shade, 1.4 * u);
    cairo_restore(cr);
    helmetShape(cr, u, r);
    fillGradientStroke(cr, linearGradient(-r, -r, r, r * 0.6, {{0, b.dark}, {0.5, b.metal}, {0.75, b.lit}, {1, b.metal}}),
                       j.ink, j.rim);
    // The eye hole shows the face's eye; the brow's ridge arches over it.
    eyeHole(cr, u, r);
    fillStroke(cr, mix(j.skin, j.ink, 0.45), j.ink, j.rim * 0.8);
    cairo_arc(cr, 11 * u, -3.5 * u, 2.4 * u, 0, 2 * kPi);
    setColor(cr, hex(0xF4EEDC));
    cairo_fill(cr);
    cairo_arc(cr, 11.5 * u, -3.5 * u, 1.4 * u, 0, 2 * kPi);
    setColor(cr, j.ink);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -7 * u);
    cairo_curve_to(cr, 6 * u, -13 * u, 16 * u, -13 * u, r + 4 * u, -7 * u);
    strokeColor(cr, b.dark, 2 * u);
    // A raised band round the rim and a glint on the dome.
    cairo_move_to(cr, -r - 7 * u, 17 * u);
    cairo_curve_to(cr, -r - 3 * u, 6 * u, -r - 3 * u, -6 * u, -r + 1 * u, -11 * u);
    strokeColor(cr, b.lit, 1.6 * u);
    cairo_move_to(cr, -8 * u, -r - 1 * u);
    cairo_curve_to(cr, -2 * u, -r - 4 * u, 6 * u, -r - 4 * u, 12 * u, -r + 1 * u);
    strokeColor(cr, b.lit, 2.4 * u);
    roundedRect(cr, -10 * u, -r - 7 * u, 18 * u, 5 * u, 2 * u);  // the crest's holder
    fillStroke(cr, crest.holder, j.ink, j.rim * 0.7);
  };
}

HeadPiece curlyHair(HairColors c, Rgba band) {
  return [c, band](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    auto mass = [&] {
      cairo_move_to(cr, -r - 3 * u, 10 * u);
      cairo_curve_to(cr, -r - 6 * u, -r - 4 * u, 6 * u, -r - 12 * u, r * 0.95, -9 * u);
      cairo_line_to(cr, r * 0.85, -6 * u);
      cairo_curve_to(cr, 6 * u, -9 * u, -2 * u, -6 * u, -5 * u, 1 * u);
      cairo_curve_to(cr, -7 * u, 6 * u, -8 * u, 10 * u, -r - 3 * u, 10 * u);
      cairo_close_path(cr);
    };
    mass();
    fillStroke(cr, c.hair, j.ink, j.rim);
    // Curls along the crown's edge and over the ear.
    for (int k = 0; k < 9; ++k) {
      const double a = kPi * (0.95 + 0.75 * k / 8.0);
      curlDisc(cr, std::cos(a) * (r + 1 * u), std::sin(a) * (r + 1 * u) - 1 * u, 3.8 * u, c, j.ink, 0.9 * u);
    }
    for (double y : {-2.0, 5.0}) curlDisc(cr, -r, y * u, 3.6 * u, c, j.ink, 0.9 * u);
    curlDisc(cr, r * 0.7, -r * 0.62, 3.4 * u, c, j.ink, 0.9 * u);
    ellipse(cr, -5 * u, 4 * u, 3 * u, 4.5 * u);  // the ear
    fillStroke(cr, j.skin, j.ink, j.rim * 0.6);
    cairo_move_to(cr, -r - 3 * u, -3 * u);
    cairo_curve_to(cr, -8 * u, -12 * u, 8 * u, -14 * u, r * 0.95, -9 * u);
    strokeColor(cr, band, 3.6 * u);
  };
}

HeadPiece feltCap(HairColors hair, Rgba felt, Rgba feltShade) {
  const HeadPiece curls = curlyHair(hair, hair.hair);
  return [curls, felt, feltShade](cairo_t* cr, const Joints& j) {
    curls(cr, j);
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, -r - 4 * u, -2 * u);
    cairo_curve_to(cr, -r - 4 * u, -r - 14 * u, 4 * u, -r - 18 * u, r * 0.95, -8 * u);
    cairo_curve_to(cr, 8 * u, -11 * u, -8 * u, -8 * u, -r - 4 * u, -2 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-r, 0, r, 0, {{0, feltShade}, {0.6, felt}, {1, felt}}), j.ink, j.rim);
    cairo_move_to(cr, -r - 2 * u, -6 * u);
    cairo_curve_to(cr, -8 * u, -13 * u, 6 * u, -14 * u, r * 0.85, -10 * u);
    strokeColor(cr, feltShade, 1.6 * u);
  };
}

HeadPiece trimmedBeard(HairColors c) {
  return [c](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    cairo_move_to(cr, -3 * u, 4 * u);
    cairo_curve_to(cr, -2 * u, 14 * u, 6 * u, 21 * u, r * 0.78, 19 * u);
    cairo_curve_to(cr, r * 0.95, 17 * u, r * 0.98, 12 * u, r * 0.9, 9 * u);
    cairo_curve_to(cr, 12 * u, 13 * u, 6 * u, 12 * u, 2 * u, 5 * u);
    cairo_close_path(cr);
    fillStroke(cr, c.hair, j.ink, j.rim * 0.8);
    cairo_move_to(cr, 8 * u, 12 * u);
    cairo_line_to(cr, 17 * u, 11 * u);
    strokeColor(cr, j.ink, 1.4 * u);
    for (int k = 0; k < 4; ++k) curlDisc(cr, (1 + 4 * k) * u, (13 + 1.5 * k) * u, 2.4 * u, c, j.ink, 0.6 * u);
  };
}

void chiton(cairo_t* cr, const Joints& j, const Chiton& c) {
  const double u = j.u, top = -j.torso - 4 * u, hem = c.hem * u;
  auto shape = [&] {
    cairo_move_to(cr, -15 * u, top);
    cairo_curve_to(cr, -6 * u, top - 3 * u, 6 * u, top - 3 * u, 15 * u, top);
    cairo_curve_to(cr, 20 * u, top + 20 * u, 18 * u, -20 * u, 19 * u, -10 * u);
    cairo_line_to(cr, 25 * u, hem);
    cairo_curve_to(cr, 8 * u, hem + 3 * u, -8 * u, hem + 3 * u, -24 * u, hem);
    cairo_line_to(cr, -20 * u, -10 * u);
    cairo_curve_to(cr, -20 * u, -30 * u, -21 * u, top + 20 * u, -15 * u, top);
    cairo_close_path(cr);
  };
  shape();
  fillGradientStroke(cr, linearGradient(-24 * u, 0, 25 * u, 0, {{0, c.shade}, {0.45, c.cloth}, {1, c.cloth}}), j.ink,
                     j.rim);
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  for (int k = 0; k < 5; ++k) {  // folds falling from the belt
    const double x = -15 * u + k * 7.5 * u;
    cairo_move_to(cr, x, -6 * u);
    cairo_line_to(cr, x + (k - 2) * 1.2 * u, hem - 2 * u);
  }
  strokeColor(cr, c.shade, 1.3 * u);
  cairo_rectangle(cr, -30 * u, hem - 5 * u, 60 * u, 8 * u);  // the border
  setColor(cr, c.border);
  cairo_fill(cr);
  for (double x = -24 * u; x < 26 * u; x += 6 * u) {  // a running key woven into it
    cairo_move_to(cr, x, hem - 1 * u);
    cairo_line_to(cr, x, hem - 4 * u);
    cairo_line_to(cr, x + 3 * u, hem - 4 * u);
    cairo_line_to(cr, x + 3 * u, hem - 2 * u);
  }
  strokeColor(cr, c.cloth, 1 * u);
  cairo_restore(cr);
  roundedRect(cr, -21 * u, -13 * u, 42 * u, 6 * u, 2 * u);
  fillStroke(cr, c.belt, j.ink, j.rim * 0.8);
}

void linenCorselet(cairo_t* cr, const Joints& j, const Corselet& c) {
  const double u = j.u, top = -j.torso - 3 * u;
  // Two rows of strips round the hips, the back row first.
  for (int row = 0; row < 2; ++row) {
    const double y0 = -12 * u, y1 = (row == 0 ? 18 : 10) * u;
    for (double x = -21 * u + row * 3 * u; x < 21 * u; x += 7 * u) {
      roundedRect(cr, x, y0, 6.5 * u, y1 - y0, 1.5 * u);
      fillStroke(cr, row == 0 ? c.linenShade : c.linen, j.ink, j.rim * 0.6);
      cairo_move_to(cr, x + 1 * u, y1 - 3 * u);
      cairo_line_to(cr, x + 5.5 * u, y1 - 3 * u);
      strokeColor(cr, c.trim, 1.4 * u);
    }
  }
  auto body = [&] { roundedRect(cr, -19 * u, top, 39 * u, -top - 10 * u, 10 * u); };
  body();
  fillGradientStroke(cr, linearGradient(-19 * u, 0, 20 * u, 0, {{0, c.linenShade}, {0.5, c.linen}, {1, c.linen}}),
                     j.ink, j.rim);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  // The shoulder yoke laid over from the back and tied down on the chest.
  polygon(cr, {{-19 * u, top}, {8 * u, top}, {14 * u, top + 22 * u}, {4 * u, top + 24 * u}, {-19 * u, top + 14 * u}});
  fillStroke(cr, c.linen, j.ink, j.rim * 0.7);
  cairo_move_to(cr, -16 * u, top + 10 * u);
  cairo_line_to(cr, 8 * u, top + 19 * u);
  strokeColor(cr, c.trim, 2 * u);
  // The waist band with its studs.
  cairo_rectangle(cr, -20 * u, -30 * u, 40 * u, 9 * u);
  fillStroke(cr, c.trim, j.ink, j.rim * 0.6);
  for (double x = -15 * u; x < 19 * u; x += 7 * u) {
    cairo_arc(cr, x, -25.5 * u, 1.8 * u, 0, 2 * kPi);
    fillStroke(cr, c.stud, j.ink, 0.6 * u);
  }
  cairo_restore(cr);
  cairo_arc(cr, 11 * u, top + 22 * u, 2.4 * u, 0, 2 * kPi);  // the yoke's tie
  fillStroke(cr, c.stud, j.ink, 0.8 * u);
}

void hoplon(cairo_t* cr, const Joints& j, Pt c, double r, const HoplonColors& h) {
  const double u = j.u, R = r * u;
  cairo_arc(cr, c.x, c.y, R, 0, 2 * kPi);
  fillGradientStroke(cr, linearGradient(c.x - R, c.y - R, c.x + R, c.y + R, {{0, h.rimLit}, {0.6, h.rim}, {1, h.rim}}),
                     j.ink, j.rim);
  const double F = R * 0.82;
  cairo_arc(cr, c.x, c.y, F, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(c.x - F * 0.35, c.y - F * 0.35, F * 0.1, c.x, c.y, F,
                                        {{0, h.face}, {1, h.faceShade}}),
                     j.ink, j.rim * 0.7);
  cairo_arc(cr, c.x, c.y, R * 0.91, -2.6, -1.2);  // light along the rim
  strokeColor(cr, mix(h.rimLit, hex(0xFFFFFF), 0.4), 1.6 * u);
  const double s = F * 0.62;
  switch (h.mark) {
    case ShieldSign::none: break;
    case ShieldSign::star:
      rays(cr, c, 8, s * 0.22, s, 5 * u, h.sign, 0.8 * u, j.ink);
      cairo_arc(cr, c.x, c.y, s * 0.3, 0, 2 * kPi);
      fillStroke(cr, h.sign, j.ink, 0.8 * u);
      break;
    case ShieldSign::trident: {
      limb(cr, {c.x, c.y + s}, {c.x, c.y - s * 0.6}, 4 * u, h.sign, 0.8 * u, j.ink);
      cairo_move_to(cr, c.x - s * 0.5, c.y - s * 0.9);
      cairo_curve_to(cr, c.x - s * 0.5, c.y - s * 0.3, c.x + s * 0.5, c.y - s * 0.3, c.x + s * 0.5, c.y - s * 0.9);
      strokeColor(cr, j.ink, 6 * u);
      cairo_move_to(cr, c.x - s * 0.5, c.y - s * 0.9);
      cairo_curve_to(cr, c.x - s * 0.5, c.y - s * 0.3, c.x + s * 0.5, c.y - s * 0.3, c.x + s * 0.5, c.y - s * 0.9);
      strokeColor(cr, h.sign, 4 * u);
      for (double dx : {-0.5, 0.0, 0.5})
        bladeHead(cr, {c.x + s * dx, c.y - s * (dx == 0 ? 0.8 : 0.9)}, {0, -1}, 7 * u, 3.5 * u, 2 * u, 0.8 * u, h.sign,
                  j.ink);
      break;
    }
    case ShieldSign::crescent:
      cairo_arc(cr, c.x, c.y, s * 0.8, 0, 2 * kPi);
      cairo_arc_negative(cr, c.x + s * 0.35, c.y - s * 0.15, s * 0.68, 2 * kPi, 0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      fillStroke(cr, h.sign, j.ink, 0.8 * u);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      break;
    case ShieldSign::bull: {
      ellipse(cr, c.x, c.y + s * 0.15, s * 0.38, s * 0.5);
      fillStroke(cr, h.sign, j.ink, 0.8 * u);
      for (int side : {-1, 1}) {
        cairo_move_to(cr, c.x + side * s * 0.25, c.y - s * 0.25);
        cairo_curve_to(cr, c.x + side * s * 0.8, c.y - s * 0.3, c.x + side * s * 0.9, c.y - s * 0.7,
                       c.x + side * s * 0.6, c.y - s * 0.95);
        strokeColor(cr, j.ink, 6 * u);
        cairo_move_to(cr, c.x + side * s * 0.25, c.y - s * 0.25);
        cairo_curve_to(cr, c.x + side * s * 0.8, c.y - s * 0.3, c.x + side * s * 0.9, c.y - s * 0.7,
                       c.x + side * s * 0.6, c.y - s * 0.95);
        strokeColor(cr, h.sign, 4 * u);
        cairo_arc(cr, c.x + side * s * 0.16, c.y + s * 0.02, 1.8 * u, 0, 2 * kPi);
        setColor(cr, j.ink);
        cairo_fill(cr);
      }
      break;
    }
  }
}

namespace {
void sandalSole(cairo_t* cr, const Joints& j, Pt an, double fa, Rgba sole) {
  const double u = j.u;
  const Pt toe{an.x + 16 * u * std::cos(fa), an.y + 16 * u * std::sin(fa) * 0.4 + 2 * u};
  limb(cr, {an.x - 3 * u, an.y + 6 * u}, {toe.x + 2 * u, toe.y + 4 * u}, 3 * u, sole, 0.8 * u, j.ink);
  limb(cr, {an.x - 2 * u, an.y + 1 * u}, toe, 9 * u, j.skin, j.rim * 0.8, j.ink);
  cairo_move_to(cr, an.x + 5 * u, an.y - 1 * u);
  cairo_line_to(cr, an.x + 8 * u, an.y + 6 * u);
  strokeColor(cr, sole, 1.6 * u);
}
}  // namespace

std::function<void(cairo_t*, const Joints&, Pt, double)> greavedFoot(MetalColors b, Rgba sole) {
  return [b, sole](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    sandalSole(cr, j, an, fa, sole);
    const Pt d = dirDown(fa / 0.35);  // knee to ankle
    const Pt lo{an.x - d.x * 5 * u, an.y - d.y * 5 * u}, hi{an.x - d.x * 50 * u, an.y - d.y * 50 * u};
    taperedLimb(cr, hi, lo, 19 * u, 13 * u, b.metal, j.rim, j.ink);
    const Pt n{-d.y, d.x};  // a glint down the shin's front
    cairo_move_to(cr, hi.x - n.x * 4 * u - d.x * -4 * u, hi.y - n.y * 4 * u + d.y * 4 * u);
    cairo_line_to(cr, lo.x - n.x * 2.5 * u - d.x * 3 * u, lo.y - n.y * 2.5 * u - d.y * 3 * u);
    strokeColor(cr, b.lit, 2.2 * u);
    cairo_move_to(cr, hi.x + n.x * 5 * u + d.x * 8 * u, hi.y + n.y * 5 * u + d.y * 8 * u);  // the calf's swell
    cairo_line_to(cr, hi.x + n.x * 5 * u + d.x * 26 * u, hi.y + n.y * 5 * u + d.y * 26 * u);
    strokeColor(cr, b.dark, 1.6 * u);
  };
}

std::function<void(cairo_t*, const Joints&, Pt, double)> strappedSandal(Rgba sole, Rgba strap) {
  return [sole, strap](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    sandalSole(cr, j, an, fa, sole);
    const Pt d = dirDown(fa / 0.35), n{-d.y, d.x};
    for (int k = 0; k < 3; ++k) {  // straps crossing up the ankle
      const double a = (2 + 5 * k) * u;
      cairo_move_to(cr, an.x - d.x * a - n.x * 6 * u, an.y - d.y * a - n.y * 6 * u);
      cairo_line_to(cr, an.x - d.x * (a + 4 * u) + n.x * 6 * u, an.y - d.y * (a + 4 * u) + n.y * 6 * u);
    }
    strokeColor(cr, strap, 1.8 * u);
  };
}

Weapon xiphos(SwordColors c) {
  return [c](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const Pt n{-d.y, d.x};
    auto at = [&](double along, double side) { return Pt{h.x + d.x * along + n.x * side, h.y + d.y * along + n.y * side}; };
    // The leaf-shaped blade: narrow at the guard, widest two thirds along, then to the point.
    const Pt b0 = at(9 * u, 3 * u), b1 = at(40 * u, 5.5 * u), tip = at(64 * u, 0), b2 = at(40 * u, -5.5 * u),
             b3 = at(9 * u, -3 * u);
    cairo_move_to(cr, b0.x, b0.y);
    cairo_curve_to(cr, at(24 * u, 3 * u).x, at(24 * u, 3 * u).y, b1.x, b1.y, b1.x, b1.y);
    cairo_curve_to(cr, at(50 * u, 5 * u).x, at(50 * u, 5 * u).y, tip.x, tip.y, tip.x, tip.y);
    cairo_curve_to(cr, tip.x, tip.y, at(50 * u, -5 * u).x, at(50 * u, -5 * u).y, b2.x, b2.y);
    cairo_curve_to(cr, b2.x, b2.y, at(24 * u, -3 * u).x, at(24 * u, -3 * u).y, b3.x, b3.y);
    cairo_close_path(cr);
    fillStroke(cr, c.blade, j.ink, 1.5 * u);
    cairo_move_to(cr, at(10 * u, 0).x, at(10 * u, 0).y);  // the midrib
    cairo_line_to(cr, at(58 * u, 0).x, at(58 * u, 0).y);
    strokeColor(cr, c.edge, 1.4 * u);
    limb(cr, at(-9 * u, 0), at(5 * u, 0), 5 * u, c.grip, 1.2 * u, j.ink);
    limb(cr, at(7 * u, -9 * u), at(7 * u, 9 * u), 4 * u, c.blade, 1.2 * u, j.ink);  // the guard
    const Pt pommel = at(-11 * u, 0);
    cairo_arc(cr, pommel.x, pommel.y, 3.6 * u, 0, 2 * kPi);
    fillStroke(cr, c.blade, j.ink, 1.1 * u);
  };
}

Weapon doru(SpearColors c, Rgba spike) {
  return [c, spike](cairo_t* cr, const Joints& j, Pt h, Pt d) {
    const double u = j.u;
    const double back = 84 * u, front = 84 * u;
    const Pt s{h.x - d.x * back, h.y - d.y * back}, e{h.x + d.x * front, h.y + d.y * front};
    limb(cr, s, e, 6 * u, c.shaft, 1.6 * u, j.ink);
    bladeHead(cr, e, d, 30 * u, 7 * u, 6 * u, 1.8 * u, c.head, j.ink);
    bladeHead(cr, s, {-d.x, -d.y}, 14 * u, 3.5 * u, 6 * u, 1.4 * u, spike, j.ink);
    limb(cr, {e.x - d.x * 5 * u, e.y - d.y * 5 * u}, {e.x - d.x * 12 * u, e.y - d.y * 12 * u}, 8 * u, c.binding,
         1.2 * u, j.ink);
  };
}

}  // namespace orvanta::art
