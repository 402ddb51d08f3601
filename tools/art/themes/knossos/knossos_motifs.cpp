// The Knossos theme's motifs, drawn with the kit's strokes in the theme's colours.
#include "tools/art/themes/knossos/knossos_motifs.h"

#include <cmath>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/palms.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/knossos/knossos_palette.h"

namespace orvanta::art::knossos {

using namespace content_gen;
using namespace palette;

double minoanColumn(cairo_t* cr, double cx, double by, double h, double topW, double rim) {
  const double footW = topW * 0.74, capH = topW * 0.55, slabH = topW * 0.3, baseH = topW * 0.14;
  const double shaftTop = by - h + capH + slabH, shaftBottom = by - baseH;
  // The shaft: wider at the top, as the palace's wooden columns stood (the trunks upside down).
  polygon(cr, {{cx - topW / 2, shaftTop}, {cx + topW / 2, shaftTop}, {cx + footW / 2, shaftBottom},
               {cx - footW / 2, shaftBottom}});
  fillGradientStroke(cr, linearGradient(cx - topW / 2, 0, cx + topW / 2, 0,
                                        {{0, kOxRedShade}, {0.3, kOxRedLit}, {0.6, kOxRed}, {1, kOxRedShade}}),
                     kInk, rim);
  // The round cushion capital and the square slab above it.
  ellipse(cr, cx, shaftTop - capH / 2 + 2, topW * 0.78, capH / 2);
  fillGradientStroke(cr, linearGradient(0, shaftTop - capH, 0, shaftTop, {{0, kCapitalLit}, {1, kCapital}}), kInk, rim);
  cairo_rectangle(cr, cx - topW * 0.8, by - h, topW * 1.6, slabH);
  fillStroke(cr, kCapital, kInk, rim);
  cairo_move_to(cr, cx - topW * 0.62, shaftTop - capH * 0.55);  // the band round the cushion
  cairo_line_to(cr, cx + topW * 0.62, shaftTop - capH * 0.55);
  strokeColor(cr, kOchre, std::max(1.0, topW * 0.06));
  // The stone base disk.
  cairo_rectangle(cr, cx - footW * 0.75, shaftBottom, footW * 1.5, baseH);
  fillStroke(cr, kGypsumShade, kInk, rim);
  return by - h;
}

void horns(cairo_t* cr, double cx, double by, double w, Rgba fill, Rgba shade, double rim) {
  const double h = w * 0.62, base = w * 0.2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, by);
  cairo_line_to(cr, cx - w / 2, by - base);
  cairo_curve_to(cr, cx - w * 0.5, by - h * 0.7, cx - w * 0.46, by - h, cx - w * 0.38, by - h);  // the left horn
  cairo_curve_to(cr, cx - w * 0.34, by - h * 0.7, cx - w * 0.3, by - base * 1.6, cx - w * 0.12, by - base * 1.4);
  cairo_curve_to(cr, cx - w * 0.04, by - base * 1.35, cx + w * 0.04, by - base * 1.35, cx + w * 0.12,
                 by - base * 1.4);
  cairo_curve_to(cr, cx + w * 0.3, by - base * 1.6, cx + w * 0.34, by - h * 0.7, cx + w * 0.38, by - h);
  cairo_curve_to(cr, cx + w * 0.46, by - h, cx + w * 0.5, by - h * 0.7, cx + w / 2, by - base);
  cairo_line_to(cr, cx + w / 2, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, fill}, {1, shade}}), kInk, rim);
}

void doubleAxe(cairo_t* cr, Pt c, double s, double rim) {
  limb(cr, {c.x, c.y + s * 0.55}, {c.x, c.y - s * 0.45}, s * 0.06, kWood, rim * 0.6, kInk);
  for (int side : {-1, 1}) {
    const double x0 = c.x + side * s * 0.04, x1 = c.x + side * s * 0.36;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, c.y - s * 0.06);
    cairo_curve_to(cr, x0 + side * s * 0.12, c.y - s * 0.1, x1 - side * s * 0.06, c.y - s * 0.3, x1, c.y - s * 0.28);
    cairo_curve_to(cr, x1 - side * s * 0.08, c.y - s * 0.1, x1 - side * s * 0.08, c.y + s * 0.1, x1, c.y + s * 0.28);
    cairo_curve_to(cr, x1 - side * s * 0.06, c.y + s * 0.3, x0 + side * s * 0.12, c.y + s * 0.1, x0, c.y + s * 0.06);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(c.x, c.y - s * 0.3, c.x, c.y + s * 0.3, {{0, kBronzeLit}, {1, kBronze}}),
                       kInk, rim);
  }
}

void dolphin(cairo_t* cr, Pt c, double len, int dir, double rim) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_scale(cr, dir * len / 200.0, len / 200.0);
  // The body: a curved spindle from the beak (right) to the tail (left), back up.
  cairo_new_path(cr);
  cairo_move_to(cr, 100, 4);
  cairo_curve_to(cr, 88, -6, 70, -26, 30, -28);
  cairo_curve_to(cr, -20, -30, -60, -12, -84, 6);
  cairo_curve_to(cr, -60, 2, -20, 10, 30, 12);
  cairo_curve_to(cr, 60, 13, 84, 10, 100, 4);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, -28, 0, 12, {{0, kBlueShade}, {0.55, kBlue}, {0.56, kOchre}, {1, kPlaster}}),
                     kInk, rim);
  // Fins and the tail's two flukes.
  polygon(cr, {{20, -26}, {4, -50}, {-6, -24}});
  fillStroke(cr, kBlueShade, kInk, rim);
  polygon(cr, {{30, 10}, {14, 30}, {8, 10}});
  fillStroke(cr, kBlue, kInk, rim);
  polygon(cr, {{-80, 4}, {-104, -16}, {-96, 6}, {-106, 24}});
  fillStroke(cr, kBlueShade, kInk, rim);
  cairo_arc(cr, 76, -6, 3.5, 0, 2 * kPi);
  setColor(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

namespace {

// A bull in the flying gallop of the frescoes, facing right in the box (x, y, w, h): forelegs
// stretched ahead, hind legs behind, the head low with long horns sweeping forward and up.
void bull(cairo_t* cr, double x, double y, double w, double h, double rim) {
  auto P = [&](double u, double v) { return Pt{x + u * w, y + v * h}; };
  auto leg = [&](Pt hip, Pt knee, Pt hoof) {
    taperedLimb(cr, hip, knee, w * 0.07, w * 0.045, kSkinRed, rim, kInk);
    taperedLimb(cr, knee, hoof, w * 0.045, w * 0.028, kSkinRed, rim, kInk);
    ellipse(cr, hoof.x, hoof.y, w * 0.02, h * 0.025);
    fillStroke(cr, kInk, kInk, rim * 0.5);
  };
  leg(P(0.3, 0.62), P(0.16, 0.74), P(0.02, 0.8));   // the hind legs, thrown back
  leg(P(0.26, 0.6), P(0.1, 0.68), P(0.0, 0.7));
  leg(P(0.7, 0.62), P(0.84, 0.7), P(0.98, 0.66));   // the forelegs, reaching ahead
  leg(P(0.74, 0.6), P(0.9, 0.62), P(1.0, 0.56));
  // The tail lashing up behind.
  cairo_move_to(cr, P(0.22, 0.42).x, P(0.22, 0.42).y);
  cairo_curve_to(cr, P(0.12, 0.3).x, P(0.12, 0.3).y, P(0.1, 0.12).x, P(0.1, 0.12).y, P(0.04, 0.1).x, P(0.04, 0.1).y);
  strokeColor(cr, kInk, rim * 1.6);
  // The body: a deep chest and shoulder hump narrowing to the haunch.
  cairo_new_path(cr);
  const Pt a = P(0.22, 0.44);
  cairo_move_to(cr, a.x, a.y);
  const Pt c1 = P(0.34, 0.34), c2 = P(0.56, 0.3), b = P(0.72, 0.3);
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
  const Pt c3 = P(0.8, 0.3), c4 = P(0.82, 0.64), d = P(0.72, 0.66);
  cairo_curve_to(cr, c3.x, c3.y, c4.x, c4.y, d.x, d.y);
  const Pt c5 = P(0.56, 0.72), c6 = P(0.36, 0.68), e = P(0.26, 0.64);
  cairo_curve_to(cr, c5.x, c5.y, c6.x, c6.y, e.x, e.y);
  const Pt c7 = P(0.18, 0.6), c8 = P(0.18, 0.48);
  cairo_curve_to(cr, c7.x, c7.y, c8.x, c8.y, a.x, a.y);
  cairo_close_path(cr);
  fillStroke(cr, kSkinRed, kInk, rim);
  for (int k = 0; k < 4; ++k) {  // white dapples
    const Pt q = P(0.34 + 0.1 * k, 0.44 + 0.06 * (k % 2));
    ellipse(cr, q.x, q.y, w * 0.035, h * 0.05);
    setColor(cr, kPlaster);
    cairo_fill(cr);
  }
  // The head, lowered forward from the shoulders, and the horns.
  cairo_new_path(cr);
  const Pt n0 = P(0.74, 0.32), n1 = P(0.9, 0.36), n2 = P(0.92, 0.5), n3 = P(0.76, 0.5);
  cairo_move_to(cr, n0.x, n0.y);
  cairo_curve_to(cr, P(0.82, 0.3).x, P(0.82, 0.3).y, n1.x, n1.y - h * 0.02, n1.x, n1.y);
  cairo_line_to(cr, n2.x, n2.y);
  cairo_curve_to(cr, P(0.86, 0.54).x, P(0.86, 0.54).y, P(0.8, 0.52).x, P(0.8, 0.52).y, n3.x, n3.y);
  cairo_close_path(cr);
  fillStroke(cr, kSkinRed, kInk, rim);
  for (double off : {0.0, 0.03}) {
    const Pt h0 = P(0.84 + off, 0.34), h1 = P(0.9 + off, 0.12), h2 = P(0.98 + off, 0.1);
    cairo_move_to(cr, h0.x, h0.y);
    cairo_curve_to(cr, h0.x + w * 0.02, h0.y - h * 0.12, h1.x, h1.y, h2.x, h2.y);
    strokeColor(cr, kInk, rim + w * 0.02);
    cairo_move_to(cr, h0.x, h0.y);
    cairo_curve_to(cr, h0.x + w * 0.02, h0.y - h * 0.12, h1.x, h1.y, h2.x, h2.y);
    strokeColor(cr, kPlaster, w * 0.018);
  }
  const Pt eye = P(0.86, 0.4);
  cairo_arc(cr, eye.x, eye.y, std::max(1.0, w * 0.01), 0, 2 * kPi);
  setColor(cr, kInk);
  cairo_fill(cr);
}

}  // namespace

void bullLeapPanel(cairo_t* cr, double x, double y, double w, double h, double rim) {
  cairo_rectangle(cr, x, y, w, h);
  fillStroke(cr, kBlueLit, kInk, rim);
  const double b = h * 0.08;
  // The frame: bands of ochre, red and blue.
  for (int k = 0; k < 3; ++k) {
    const Rgba band = k == 0 ? kOchre : k == 1 ? kOxRed : kBlue;
    cairo_rectangle(cr, x + k * b / 3, y + k * b / 3, w - 2 * k * b / 3, h - 2 * k * b / 3);
    strokeColor(cr, band, b / 3);
  }
  cairo_save(cr);
  cairo_rectangle(cr, x + b, y + b, w - 2 * b, h - 2 * b);
  cairo_clip(cr);
  const double ix = x + b, iy = y + b, iw = w - 2 * b, ih = h - 2 * b;
  bull(cr, ix + iw * 0.04, iy + ih * 0.22, iw * 0.9, ih * 0.78, rim * 0.7);
  // The vaulting youth: upside down over the bull's back, hands towards the horns, legs in the air.
  const Pt hands{ix + iw * 0.58, iy + ih * 0.44}, hips{ix + iw * 0.44, iy + ih * 0.16};
  const Rgba youth = kSkinRed, girl = kSkinPale;
  limb(cr, hands, {ix + iw * 0.52, iy + ih * 0.3}, iw * 0.018, youth, rim * 0.5, kInk);
  limb(cr, {ix + iw * 0.52, iy + ih * 0.3}, hips, iw * 0.03, youth, rim * 0.6, kInk);
  limb(cr, hips, {ix + iw * 0.32, iy + ih * 0.06}, iw * 0.022, youth, rim * 0.5, kInk);
  limb(cr, hips, {ix + iw * 0.36, iy + ih * 0.02}, iw * 0.022, youth, rim * 0.5, kInk);
  cairo_arc(cr, ix + iw * 0.56, iy + ih * 0.36, iw * 0.024, 0, 2 * kPi);
  fillStroke(cr, kInk, kInk, rim * 0.5);
  // A girl in front catching the horns, and one behind with raised arms.
  const Pt front{ix + iw * 0.96, iy + ih * 0.2}, back{ix + iw * 0.12, iy + ih * 0.14};
  for (const Pt& p : {front, back}) {
    limb(cr, {p.x, p.y}, {p.x, p.y + ih * 0.24}, iw * 0.024, girl, rim * 0.6, kInk);
    limb(cr, {p.x, p.y + ih * 0.02}, {p.x + (p.x > hands.x ? -1 : 1) * iw * 0.06, p.y - ih * 0.06}, iw * 0.014, girl,
         rim * 0.5, kInk);
    cairo_arc(cr, p.x, p.y - ih * 0.04, iw * 0.02, 0, 2 * kPi);
    fillStroke(cr, girl, kInk, rim * 0.6);
  }
  cairo_restore(cr);
}

void spiralBand(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba line) {
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, ground);
  cairo_fill(cr);
  const double r = h * 0.36, step = h * 1.1, cy = y + h / 2;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (double cx = x + step / 2; cx < x + w + step; cx += step) {
    cairo_new_path(cr);
    for (int k = 0; k <= 40; ++k) {  // a spiral winding in
      const double a = k * 0.3, rr = r * (1 - k / 48.0);
      const double px = cx + std::cos(a) * rr, py = cy + std::sin(a) * rr;
      if (k == 0) cairo_move_to(cr, px, py);
      else cairo_line_to(cr, px, py);
    }
    strokeColor(cr, line, std::max(1.0, h * 0.08));
    cairo_move_to(cr, cx + r, cy);  // the running line to the next spiral
    cairo_curve_to(cr, cx + step / 2, cy + r * 1.2, cx + step / 2, cy - r * 1.2, cx + step - r, cy);
    strokeColor(cr, line, std::max(1.0, h * 0.08));
  }
  cairo_restore(cr);
  cairo_rectangle(cr, x, y, w, h);
  strokeColor(cr, kInk, std::max(1.0, h * 0.06));
}

void pithos(cairo_t* cr, double cx, double by, double h, double rim) {
  const double w = h * 0.62;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w * 0.2, by);
  cairo_curve_to(cr, cx - w * 0.55, by - h * 0.3, cx - w * 0.6, by - h * 0.75, cx - w * 0.3, by - h * 0.9);
  cairo_line_to(cr, cx - w * 0.26, by - h);
  cairo_line_to(cr, cx + w * 0.26, by - h);
  cairo_line_to(cr, cx + w * 0.3, by - h * 0.9);
  cairo_curve_to(cr, cx + w * 0.6, by - h * 0.75, cx + w * 0.55, by - h * 0.3, cx + w * 0.2, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kClayLit}, {0.45, kClay}, {1, kClayShade}}),
                     kInk, rim);
  // Rope bands of raised knobs, as the great jars of the store rooms had.
  for (double t : {0.3, 0.5, 0.7}) {
    const double y = by - h * t, half = w * (0.5 - std::abs(t - 0.55) * 0.5);
    cairo_move_to(cr, cx - half, y);
    cairo_curve_to(cr, cx - half / 2, y + h * 0.02, cx + half / 2, y + h * 0.02, cx + half, y);
    strokeColor(cr, kClayShade, std::max(1.5, h * 0.025));
    for (int k = -3; k <= 3; ++k) {
      cairo_arc(cr, cx + k * half / 3.6, y + h * 0.012, std::max(1.2, h * 0.014), 0, 2 * kPi);
      fillStroke(cr, kClayLit, kInk, rim * 0.4);
    }
  }
  for (int side : {-1, 1}) {  // the handles
    cairo_arc(cr, cx + side * w * 0.4, by - h * 0.8, h * 0.05, 0, 2 * kPi);
    strokeColor(cr, kInk, std::max(2.0, h * 0.03));
  }
}

void brazier(cairo_t* cr, double cx, double top, double by, double rim) {
  const double h = by - top, w = std::max(30.0, h * 0.7);
  // Three splayed legs and a fluted stem under a wide bowl.
  for (int k : {-1, 0, 1}) limb(cr, {cx + k * w * 0.06, top + h * 0.3}, {cx + k * w * 0.42, by - 2}, w * 0.07, kBronzeDark, rim * 0.7, kInk);
  limb(cr, {cx, top + h * 0.18}, {cx, by - h * 0.25}, w * 0.12, kBronze, rim * 0.7, kInk);
  polygon(cr, {{cx - w / 2, top}, {cx + w / 2, top}, {cx + w * 0.2, top + h * 0.2}, {cx - w * 0.2, top + h * 0.2}});
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kBronzeLit}, {1, kBronzeDark}}), kInk, rim);
  ellipse(cr, cx, top, w / 2, w * 0.08);
  fillStroke(cr, hex(0x3A1A08), kInk, rim * 0.8);
}

void wallLamp(cairo_t* cr, double cx, double top, double rim) {
  const double w = 46;
  // The bracket from the wall and the bowl on it.
  limb(cr, {cx, top + 70}, {cx, top + 20}, 8, kBronzeDark, rim * 0.7, kInk);
  cairo_rectangle(cr, cx - 14, top + 62, 28, 16);
  fillStroke(cr, kBronzeDark, kInk, rim * 0.7);
  polygon(cr, {{cx - w / 2, top}, {cx + w / 2, top}, {cx + w * 0.16, top + 20}, {cx - w * 0.16, top + 20}});
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kBronzeLit}, {1, kBronzeDark}}), kInk, rim);
  ellipse(cr, cx, top, w / 2, 4);
  fillStroke(cr, hex(0x3A1A08), kInk, rim * 0.8);
}

void clayTablet(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  cairo_new_path(cr);
  cairo_move_to(cr, x + w * 0.1, y + h * 0.08);
  cairo_curve_to(cr, x + w * 0.4, y - h * 0.02, x + w * 0.8, y, x + w * 0.94, y + h * 0.12);
  cairo_curve_to(cr, x + w * 1.02, y + h * 0.4, x + w, y + h * 0.8, x + w * 0.86, y + h * 0.94);
  cairo_curve_to(cr, x + w * 0.6, y + h * 1.02, x + w * 0.2, y + h, x + w * 0.06, y + h * 0.88);
  cairo_curve_to(cr, x - w * 0.02, y + h * 0.6, x, y + h * 0.2, x + w * 0.1, y + h * 0.08);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(x, y, x + w, y + h, {{0, kTablet}, {1, kTabletShade}}), kInk, 3);
  // Ruled lines with small signs: strokes, crosses and little frames.
  const int rows = 5;
  for (int r = 0; r < rows; ++r) {
    const double ly = y + h * (0.2 + 0.15 * r);
    cairo_move_to(cr, x + w * 0.14, ly + h * 0.06);
    cairo_line_to(cr, x + w * 0.86, ly + h * 0.06);
    strokeColor(cr, kTabletShade, 1.2);
    for (double sx = x + w * 0.18; sx < x + w * 0.8; sx += w * rng.range(0.1, 0.16)) {
      const int kind = int(rng.range(0, 3));
      if (kind == 0) {
        cairo_move_to(cr, sx, ly);
        cairo_line_to(cr, sx, ly + h * 0.05);
      } else if (kind == 1) {
        cairo_move_to(cr, sx - 3, ly);
        cairo_line_to(cr, sx + 3, ly + h * 0.05);
        cairo_move_to(cr, sx + 3, ly);
        cairo_line_to(cr, sx - 3, ly + h * 0.05);
      } else {
        cairo_rectangle(cr, sx - 3, ly, 6, h * 0.05);
      }
      strokeColor(cr, kInk, 1.4);
    }
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  limb(cr, {x, by}, {x, by - h * 0.12}, w * 0.12, kBarkDark, 2, kInk);
  cairo_new_path(cr);
  cairo_move_to(cr, x, by - h);
  cairo_curve_to(cr, x + w * 0.35, by - h * 0.8, x + w * 0.55, by - h * 0.35, x + w * 0.3, by - h * 0.06);
  cairo_curve_to(cr, x + w * 0.1, by - h * 0.02, x - w * 0.1, by - h * 0.02, x - w * 0.3, by - h * 0.06);
  cairo_curve_to(cr, x - w * 0.55, by - h * 0.35, x - w * 0.35, by - h * 0.8, x, by - h);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(x - w / 2, 0, x + w / 2, 0, {{0, kCypressLit}, {0.5, kCypress}, {1, kCypressDark}}),
                     kInk, 3);
  Rng r(uint64_t(x * 7 + h));
  for (int k = 0; k < 12; ++k) {  // tufts of foliage
    const double t = r.range(0.1, 0.9), half = w * 0.4 * std::sin(kPi * std::min(1.0, (1 - t) * 1.15));
    const double fx = x + r.range(-half, half), fy = by - h * t;
    cairo_move_to(cr, fx - w * 0.08, fy);
    cairo_curve_to(cr, fx - w * 0.02, fy - h * 0.03, fx + w * 0.02, fy - h * 0.03, fx + w * 0.08, fy);
    strokeColor(cr, kCypressDark, 2);
  }
}

void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  // A gnarled, twisted trunk splitting into two boughs.
  taperedCurve(cr, {x, by}, {x - h * 0.1, by - h * 0.15}, {x + h * 0.08, by - h * 0.3}, {x - h * 0.04, by - h * 0.48},
               h * 0.12, h * 0.05);
  fillStroke(cr, kBark, kInk, 3);
  taperedCurve(cr, {x + h * 0.01, by - h * 0.2}, {x + h * 0.1, by - h * 0.3}, {x + h * 0.12, by - h * 0.4},
               {x + h * 0.2, by - h * 0.52}, h * 0.06, h * 0.03);
  fillStroke(cr, kBark, kInk, 3);
  for (int k = 0; k < 5; ++k) {  // the bark's furrows
    const double t = 0.05 + 0.08 * k;
    cairo_move_to(cr, x - h * 0.03, by - h * t);
    cairo_curve_to(cr, x, by - h * (t + 0.03), x + h * 0.02, by - h * (t + 0.02), x + h * 0.03, by - h * (t + 0.05));
    strokeColor(cr, kBarkDark, 2);
  }
  // The silvery grey-green crown in loose clumps.
  std::vector<Blob> blobs;
  for (int k = 0; k < 16; ++k)
    blobs.push_back({x + r.range(-h * 0.34, h * 0.38), by - h * r.range(0.5, 0.92), h * r.range(0.1, 0.16)});
  leafBlobs(cr, r, blobs, 0.7, kOliveDark, kOliveLit, kInk, 2.5);
  for (int k = 0; k < 40; ++k) {  // narrow leaves showing their pale undersides
    const double lx = x + r.range(-h * 0.36, h * 0.4), ly = by - h * r.range(0.46, 0.94);
    const double a = r.range(-0.8, 0.8);
    cairo_move_to(cr, lx, ly);
    cairo_line_to(cr, lx + std::cos(a) * h * 0.03, ly + std::sin(a) * h * 0.03);
    strokeColor(cr, k % 3 ? kOliveLit : kPlaster, 2);
  }
}

void cretanPalm(cairo_t* cr, double x, double by, double h) {
  const PalmColors c{kPalmTrunk, kPalmTrunkDark, kPalmLeaf, kPalmLeafLit, kDates, kInk};
  datePalmTree(cr, x, by, h, 0.08, false, c);
}

}  // namespace orvanta::art::knossos
