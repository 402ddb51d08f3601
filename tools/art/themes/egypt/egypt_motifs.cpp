#include "tools/art/themes/egypt/egypt_motifs.h"

#include <cmath>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/egypt/egypt_palette.h"

namespace orvanta::art::egypt {

using namespace content_gen;
using namespace palette;

namespace {

// The back of a headdress: from the crown down behind the ear to the shoulder line.
void backMass(cairo_t* cr, const Joints& j, Rgba fill) {
  const double u = j.u, r = j.headR;
  cairo_move_to(cr, 8 * u, -r - 2 * u);
  cairo_curve_to(cr, -r - 6 * u, -r - 4 * u, -r - 9 * u, 4 * u, -r - 7 * u, 24 * u);
  cairo_line_to(cr, -2 * u, 24 * u);
  cairo_curve_to(cr, -4 * u, 12 * u, -2 * u, 2 * u, 4 * u, -2 * u);
  cairo_close_path(cr);
  fillStroke(cr, fill, j.ink, j.rim);
}

// The top of a headdress with a straight edge across the brow.
void crown(cairo_t* cr, const Joints& j, Rgba fill) {
  const double u = j.u, r = j.headR;
  cairo_move_to(cr, -r - 4 * u, 2 * u);
  cairo_curve_to(cr, -r - 2 * u, -r - 8 * u, 6 * u, -r - 10 * u, r * 0.95, -9 * u);
  cairo_line_to(cr, r * 0.9, -6 * u);
  cairo_line_to(cr, 2 * u, -7 * u);
  cairo_curve_to(cr, -6 * u, -6 * u, -12 * u, -2 * u, -r - 4 * u, 2 * u);
  fillStroke(cr, fill, j.ink, j.rim);
}

}  // namespace

Costume linenCostume(const Linen& l, Weapon weapon) {
  Costume c;
  c.skin = l.skin, c.skinBack = l.skinBack, c.hair = kWig, c.ink = kInk, c.mouth = kLips;
  c.weapon = std::move(weapon);
  // A bare foot on a papyrus sandal.
  c.feet = [](cairo_t* cr, const Joints& j, Pt an, double fa) {
    const double u = j.u;
    const Pt toe{an.x + 16 * u * std::cos(fa), an.y + 16 * u * std::sin(fa) * 0.4 + 2 * u};
    limb(cr, {an.x - 3 * u, an.y + 6 * u}, {toe.x + 2 * u, toe.y + 4 * u}, 3 * u, kSandal, 0.8 * u, j.ink);
    limb(cr, {an.x - 2 * u, an.y + 1 * u}, toe, 9 * u, j.skin, j.rim * 0.8, j.ink);
  };
  // Bare chest, a pleated white kilt with a flared apron, a belt, a broad collar.
  c.dress = [l](cairo_t* cr, const Joints& j) {
    const double u = j.u, rim = j.rim, top = -j.torso - 4 * u;
    roundedRect(cr, -17 * u, top, 34 * u, j.torso * 0.78, 14 * u);
    fillStroke(cr, j.skin, j.ink, rim);
    cairo_move_to(cr, -20 * u, -8 * u);
    cairo_line_to(cr, 19 * u, -8 * u);
    cairo_line_to(cr, 25 * u, 30 * u);
    cairo_line_to(cr, -24 * u, 30 * u);
    cairo_close_path(cr);
    fillGradientStroke(cr, linearGradient(-24 * u, 0, 25 * u, 0, {{0, kLinenShade}, {0.4, kLinen}, {1, kLinen}}),
                       j.ink, rim);
    for (int k = 0; k < 6; ++k) {  // pleats
      const double x = -16 * u + k * 6 * u;
      cairo_move_to(cr, x, -4 * u);
      cairo_line_to(cr, x + 1.5 * u + k * 0.6 * u, 28 * u);
    }
    strokeColor(cr, kPleat, 1.2 * u);
    polygon(cr, {{2 * u, -6 * u}, {14 * u, -6 * u}, {20 * u, 31 * u}, {4 * u, 31 * u}});  // the apron
    fillStroke(cr, l.apron, j.ink, rim * 0.8);
    roundedRect(cr, -21 * u, -12 * u, 42 * u, 7 * u, 2 * u);
    fillStroke(cr, l.belt, j.ink, rim * 0.8);
    if (!l.collar) return;
    const Rgba bands[] = {kGold, kLapis, kTurquoise, kGold};
    for (int b = 3; b >= 0; --b) {
      ellipse(cr, 2 * u, top + 4 * u, (15 + 3 * b) * u, (9 + 3.2 * b) * u);
      fillStroke(cr, bands[b], j.ink, rim * 0.6);
    }
  };
  c.hairBack = [l](cairo_t* cr, const Joints& j) {
    if (l.head == Headdress::khat) {
      backMass(cr, j, kKhatBlue);
      cairo_save(cr);
      backMass(cr, j, kKhatBlue);
      cairo_clip(cr);
      for (double y = -30; y < 30; y += 6) {  // the headcloth's stripes
        cairo_move_to(cr, -40 * j.u, y * j.u);
        cairo_line_to(cr, 10 * j.u, (y + 4) * j.u);
      }
      strokeColor(cr, kKhatWhite, 2.4 * j.u);
      cairo_restore(cr);
    } else if (l.head == Headdress::wig) {
      backMass(cr, j, kWig);
    } else {
      backMass(cr, j, kWig);
    }
  };
  c.headgear = [l](cairo_t* cr, const Joints& j) {
    const double u = j.u, r = j.headR;
    if (l.head == Headdress::khat) {
      crown(cr, j, kKhatBlue);
      cairo_move_to(cr, -r - 3 * u, 0);
      cairo_curve_to(cr, -8 * u, -8 * u, 6 * u, -9 * u, r * 0.95, -7 * u);
      strokeColor(cr, kKhatWhite, 3.2 * u);
      return;
    }
    crown(cr, j, kWig);
    cairo_move_to(cr, -10 * u, -r + 2 * u);
    cairo_curve_to(cr, -2 * u, -r - 2 * u, 8 * u, -r - 1 * u, 14 * u, -r + 6 * u);
    strokeColor(cr, kWigShine, 2 * u);
    if (l.head == Headdress::band) {
      cairo_move_to(cr, -r - 3 * u, -2 * u);
      cairo_curve_to(cr, -8 * u, -11 * u, 8 * u, -12 * u, r * 0.95, -8 * u);
      strokeColor(cr, l.headband, 4.5 * u);
    }
  };
  return c;
}

void papyrusStalk(cairo_t* cr, Pt root, Pt tip, double width, Rgba stalk, Rgba head) {
  const double len = std::hypot(tip.x - root.x, tip.y - root.y);
  const Pt d{(tip.x - root.x) / len, (tip.y - root.y) / len}, n{-d.y, d.x};
  const Pt neck{tip.x - d.x * len * 0.16, tip.y - d.y * len * 0.16};
  limb(cr, root, neck, width, stalk, width * 0.25, kInk);
  // The umbel: a wide fan of thin rays drooping outward, each ending in a tuft.
  for (int k = -8; k <= 8; ++k) {
    const double a = k * 0.09, r = len * 0.24 * (1 - std::abs(k) * 0.025);
    auto dir = [&](double ang) { return Pt{d.x * std::cos(ang) - n.x * std::sin(ang), d.y * std::cos(ang) - n.y * std::sin(ang)}; };
    const Pt m = dir(a * 0.8), e = dir(a * 1.25);
    const Pt mid{neck.x + m.x * r * 0.6, neck.y + m.y * r * 0.6}, end{neck.x + e.x * r, neck.y + e.y * r};
    cairo_move_to(cr, neck.x, neck.y);
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, end.x, end.y);
    strokeColor(cr, mix(head, stalk, std::abs(k) / 12.0), std::max(1.0, width * 0.22));
    ellipse(cr, end.x, end.y, width * 0.55, width * 0.55);
    setColor(cr, mix(head, stalk, 0.25));
    cairo_fill(cr);
  }
  polygon(cr, {{neck.x + n.x * width, neck.y + n.y * width}, {neck.x - d.x * width * 2.5, neck.y - d.y * width * 2.5},
               {neck.x - n.x * width, neck.y - n.y * width}});
  fillStroke(cr, kPapyrusDark, kInk, width * 0.2);
}

void datePalm(cairo_t* cr, double x, double by, double h, double lean, bool dates) {
  const Pt top{x + lean * h, by - h};
  const Pt c1{x, by - h * 0.4}, c2{x + lean * h * 0.5, by - h * 0.8};
  taperedCurve(cr, {x, by}, c1, c2, top, h * 0.075, h * 0.05);
  fillGradientStroke(cr, linearGradient(x - h * 0.05, 0, x + h * 0.05, 0, {{0, kPalmTrunk}, {1, kPalmTrunkDark}}), kInk,
                     3);
  for (int k = 1; k < 16; ++k) {  // the rings of old leaf bases
    const Pt p = bezierAt({x, by}, c1, c2, top, k / 16.0);
    const double w = h * (0.075 - 0.025 * k / 16.0) * 0.5;
    cairo_move_to(cr, p.x - w, p.y - 3);
    cairo_line_to(cr, p.x + w, p.y + 3);
  }
  strokeColor(cr, kPalmTrunkDark, 2.5);
  if (dates)
    for (int s : {-1, 1}) {
      for (int k = 0; k < 7; ++k) {
        ellipse(cr, top.x + s * (8 + (k % 3) * 6), top.y + 14 + (k / 3) * 8, 4.5, 5.5);
        fillStroke(cr, kDates, kInk, 1.2);
      }
    }
  const double L = h * 0.42;
  const double angles[] = {-2.9, -2.5, -2.0, -1.5, -1.1, -0.6, -0.25, -1.8, -1.3};
  for (int f = 0; f < 9; ++f) {
    const double a = angles[f];
    const Pt end{top.x + std::cos(a) * L, top.y + std::sin(a) * L * 0.55 + L * 0.35};
    const Pt mid{top.x + std::cos(a) * L * 0.55, top.y + std::sin(a) * L * 0.6 - L * 0.05};
    const Rgba leaf = mix(kPalmLeaf, kPalmLeafLight, f / 8.0);
    for (int i = 1; i <= 12; ++i) {  // leaflets along the frond
      const double t = i / 13.0;
      const Pt q = bezierAt(top, mid, mid, end, t);
      const double l = L * 0.16 * (1 - t * 0.6);
      for (int s : {-1, 1}) {
        cairo_move_to(cr, q.x, q.y);
        cairo_line_to(cr, q.x + s * l * 0.35, q.y + l);
      }
    }
    strokeColor(cr, leaf, 3);
    cairo_move_to(cr, top.x, top.y);
    cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, end.x, end.y);
    strokeColor(cr, mix(leaf, kInk, 0.3), 3.5);
  }
}

void hieroglyphs(cairo_t* cr, double x, double y, double w, double h, Rng& rng) {
  const double s = h * 0.8;
  for (double cx = x + s * 0.6; cx < x + w - s * 0.4; cx += s * 1.15) {
    const double cy = y + h / 2;
    switch (int(rng.range(0, 6))) {
      case 0:  // water: a zigzag
        cairo_move_to(cr, cx - s / 2, cy);
        for (int k = 1; k <= 6; ++k) cairo_line_to(cr, cx - s / 2 + k * s / 6, cy + (k % 2 ? -s * 0.12 : s * 0.12));
        strokeColor(cr, kPaintBlue, std::max(1.5, s * 0.08));
        break;
      case 1:  // the ankh
        ellipse(cr, cx, cy - s * 0.22, s * 0.14, s * 0.18);
        strokeColor(cr, kPaintBlack, std::max(1.5, s * 0.08));
        cairo_move_to(cr, cx - s * 0.24, cy);
        cairo_line_to(cr, cx + s * 0.24, cy);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy + s * 0.42);
        strokeColor(cr, kPaintBlack, std::max(1.5, s * 0.08));
        break;
      case 2:  // a bird
        ellipse(cr, cx, cy + s * 0.05, s * 0.28, s * 0.16);
        setColor(cr, kPaintBlack);
        cairo_fill(cr);
        cairo_arc(cr, cx + s * 0.26, cy - s * 0.16, s * 0.1, 0, 2 * kPi);
        cairo_fill(cr);
        limb(cr, {cx, cy + s * 0.18}, {cx + s * 0.02, cy + s * 0.42}, s * 0.05, kPaintBlack, 0, kPaintBlack);
        break;
      case 3:  // a reed leaf
        cairo_move_to(cr, cx - s * 0.05, cy + s * 0.42);
        cairo_curve_to(cr, cx - s * 0.2, cy, cx, cy - s * 0.3, cx + s * 0.12, cy - s * 0.44);
        cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.1, cx + s * 0.08, cy + s * 0.2, cx - s * 0.05, cy + s * 0.42);
        setColor(cr, kPaintGreen);
        cairo_fill(cr);
        break;
      case 4:  // the sun
        cairo_arc(cr, cx, cy, s * 0.22, 0, 2 * kPi);
        setColor(cr, kPaintRed);
        cairo_fill(cr);
        break;
      default:  // a loaf and a mouth
        cairo_arc(cr, cx, cy + s * 0.1, s * 0.22, kPi, 2 * kPi);
        setColor(cr, kPaintBlue);
        cairo_fill(cr);
        ellipse(cr, cx, cy + s * 0.3, s * 0.28, s * 0.07);
        setColor(cr, kPaintRed);
        cairo_fill(cr);
    }
  }
}

void wingedSun(cairo_t* cr, Pt c, double s) {
  for (int side : {-1, 1}) {
    for (int k = 0; k < 3; ++k) {  // three rows of feathers
      cairo_move_to(cr, c.x + side * s * 0.12, c.y - s * 0.05 + k * s * 0.07);
      cairo_curve_to(cr, c.x + side * s * 0.3, c.y - s * 0.14 + k * s * 0.05, c.x + side * s * (0.48 - k * 0.05),
                     c.y - s * 0.1 + k * s * 0.06, c.x + side * s * (0.5 - k * 0.07), c.y + k * s * 0.06);
      cairo_line_to(cr, c.x + side * s * 0.12, c.y + s * 0.04 + k * s * 0.07);
      cairo_close_path(cr);
      fillStroke(cr, k == 1 ? kLapis : (k ? kTurquoise : kGold), kInk, std::max(1.5, s * 0.012));
    }
  }
  cairo_arc(cr, c.x, c.y, s * 0.13, 0, 2 * kPi);
  fillStroke(cr, kCarnelian, kInk, std::max(2.0, s * 0.015));
}

void eyeOfHorus(cairo_t* cr, Pt c, double s, Rgba color) {
  const double w = std::max(2.0, s * 0.06);
  cairo_move_to(cr, c.x - s * 0.45, c.y);
  cairo_curve_to(cr, c.x - s * 0.2, c.y - s * 0.28, c.x + s * 0.2, c.y - s * 0.28, c.x + s * 0.45, c.y);
  cairo_curve_to(cr, c.x + s * 0.2, c.y + s * 0.18, c.x - s * 0.2, c.y + s * 0.18, c.x - s * 0.45, c.y);
  strokeColor(cr, color, w);
  cairo_arc(cr, c.x, c.y - s * 0.04, s * 0.11, 0, 2 * kPi);
  setColor(cr, color);
  cairo_fill(cr);
  cairo_move_to(cr, c.x - s * 0.45, c.y - s * 0.3);
  cairo_curve_to(cr, c.x - s * 0.1, c.y - s * 0.45, c.x + s * 0.2, c.y - s * 0.42, c.x + s * 0.5, c.y - s * 0.3);
  strokeColor(cr, color, w);
  cairo_move_to(cr, c.x - s * 0.05, c.y + s * 0.14);
  cairo_line_to(cr, c.x - s * 0.1, c.y + s * 0.5);
  cairo_move_to(cr, c.x + s * 0.15, c.y + s * 0.12);
  cairo_curve_to(cr, c.x + s * 0.2, c.y + s * 0.4, c.x + s * 0.45, c.y + s * 0.45, c.x + s * 0.42, c.y + s * 0.3);
  strokeColor(cr, color, w);
}

void brazier(cairo_t* cr, int i) {
  Rng r(300 + i);
  limb(cr, {17, 49}, {25, 36}, 3, kBronzeDark, 1, kInk);
  limb(cr, {33, 49}, {25, 36}, 3, kBronzeDark, 1, kInk);
  flames(cr, r, 2 * kPi * i / 9, {25, 31}, 0.75, {kFlameOuter, kFlameMid, kFlameCore});
  cairo_move_to(cr, 11, 30);
  cairo_curve_to(cr, 13, 40, 37, 40, 39, 30);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(11, 0, 39, 0, {{0, kBronzeLit}, {1, kBronzeDark}}), kInk, 1.5);
}

}  // namespace orvanta::art::egypt
