#include "tools/art/themes/rome/rome_motifs.h"

#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/rome/rome_palette.h"

namespace orvanta::art::rome {

using namespace content_gen;
using namespace palette;

void umbrellaPine(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double crownY = by - h * 0.8, crownW = h * 0.7;
  // A tall bare trunk leaning a little, forking under the crown.
  const Pt base{x, by}, fork{x + h * 0.05, crownY + h * 0.06};
  taperedLimb(cr, base, fork, h * 0.065, h * 0.04, kPineBark, h * 0.006, kInk);
  for (int side : {-1, 1}) {
    taperedLimb(cr, fork, {fork.x + side * crownW * 0.32, crownY - h * 0.02}, h * 0.035, h * 0.015, kPineBark,
                h * 0.005, kInk);
  }
  cairo_move_to(cr, x - h * 0.01, by - h * 0.05);  // the bark's plates
  cairo_line_to(cr, x + h * 0.02, crownY + h * 0.2);
  strokeColor(cr, kPineBarkDark, h * 0.006);
  // The flat, broad crown: a layer of dark blobs under a lit top.
  std::vector<Blob> under, top;
  for (int k = 0; k < 11; ++k) {
    const double t = k / 10.0 - 0.5, arch = (0.25 - t * t) * h * 0.14;
    under.push_back({x + t * crownW, crownY + h * 0.03 - arch * 0.5, h * r.range(0.075, 0.095)});
    top.push_back({x + t * crownW * 0.85, crownY - h * 0.04 - arch, h * r.range(0.07, 0.09)});
  }
  leafBlobs(cr, r, under, 0.6, kPineDark, kPine, kInk, h * 0.006);
  leafBlobs(cr, r, top, 0.6, kPine, kPineLit, kInk, h * 0.006);
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  auto shape = [&] {
    cairo_move_to(cr, x, by - h);
    cairo_curve_to(cr, x + w * 0.35, by - h * 0.8, x + w * 0.6, by - h * 0.35, x + w * 0.35, by - h * 0.04);
    cairo_line_to(cr, x - w * 0.35, by - h * 0.04);
    cairo_curve_to(cr, x - w * 0.6, by - h * 0.35, x - w * 0.35, by - h * 0.8, x, by - h);
    cairo_close_path(cr);
  };
  limb(cr, {x, by}, {x, by - h * 0.1}, w * 0.12, kPineBark, std::max(1.0, w * 0.02), kInk);
  shape();
  fillGradientStroke(cr, linearGradient(x - w / 2, 0, x + w / 2, 0, {{0, kCypressLit}, {0.5, kCypress}, {1, kCypressDark}}),
                     kInk, std::max(1.0, w * 0.025));
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  for (int k = 1; k < 14; ++k) {  // tufts of foliage as short upward strokes
    const double y = by - h * k / 14.0;
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, x + s * w * 0.1, y);
      cairo_curve_to(cr, x + s * w * 0.25, y - h * 0.02, x + s * w * 0.3, y - h * 0.04, x + s * w * 0.38, y - h * 0.06);
    }
  }
  strokeColor(cr, kCypressDark, std::max(1.0, w * 0.03));
  cairo_restore(cr);
}

void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  // A short twisted trunk splitting into two leaning stems.
  const Pt split{x + h * 0.02, by - h * 0.34};
  cairo_move_to(cr, x - h * 0.1, by);
  cairo_curve_to(cr, x - h * 0.02, by - h * 0.1, x - h * 0.08, by - h * 0.24, split.x - h * 0.05, split.y);
  cairo_line_to(cr, split.x + h * 0.05, split.y);
  cairo_curve_to(cr, x + h * 0.02, by - h * 0.2, x + h * 0.1, by - h * 0.08, x + h * 0.12, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(x - h * 0.1, 0, x + h * 0.12, 0, {{0, kOliveBark}, {1, kOliveBarkDark}}), kInk,
                     h * 0.008);
  cairo_move_to(cr, x - h * 0.03, by - h * 0.04);  // the twist of the bark
  cairo_curve_to(cr, x + h * 0.04, by - h * 0.14, x - h * 0.04, by - h * 0.22, x + h * 0.01, by - h * 0.32);
  strokeColor(cr, kOliveBarkDark, h * 0.008);
  for (int side : {-1, 1})
    taperedLimb(cr, split, {split.x + side * h * 0.2, split.y - h * 0.22}, h * 0.05, h * 0.02, kOliveBark, h * 0.006,
                kInk);
  std::vector<Blob> crown;
  for (int k = 0; k < 16; ++k)
    crown.push_back({x + r.range(-0.36, 0.36) * h, by - h * 0.6 + r.range(-0.13, 0.1) * h, h * r.range(0.09, 0.13)});
  leafBlobs(cr, r, crown, 0.7, kOliveDark, kOliveLit, kInk, h * 0.006);
  for (const Blob& b : crown) {  // the fruit
    cairo_arc(cr, b.x + b.r * 0.3, b.y + b.r * 0.2, h * 0.008, 0, 2 * kPi);
    setColor(cr, hex(0x3A3030));
    cairo_fill(cr);
  }
}

void templeFront(cairo_t* cr, double cx, double by, double w, double h, int columns, double rim) {
  const double podium = h * 0.22, colH = h * 0.5, entab = h * 0.08, ped = h * 0.2;
  const double x0 = cx - w / 2;
  // The podium with its stair up the front.
  cairo_rectangle(cr, x0, by - podium, w, podium);
  fillGradientStroke(cr, linearGradient(0, by - podium, 0, by, {{0, kTravertine}, {1, kTravertineShade}}), kInk, rim);
  const int steps = 5;
  for (int k = 0; k < steps; ++k) {
    const double y = by - podium * (k + 1) / steps, inset = w * 0.12 + k * w * 0.015;
    cairo_rectangle(cr, x0 + inset, y, w - 2 * inset, podium / steps);
    fillStroke(cr, k % 2 ? kTravertineLit : kTravertine, kInk, rim * 0.5);
  }
  // The columns, fluted, with their capitals.
  const double top = by - podium - colH, cw = w / (columns * 2.0);
  cairo_rectangle(cr, x0 + cw * 0.5, top, w - cw, colH);  // the shade of the porch behind
  setColor(cr, kMarbleShade);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - cw * 0.6, top + colH * 0.2, cw * 1.2, colH * 0.8);  // the door into the hall
  setColor(cr, kDoorDark);
  cairo_fill(cr);
  for (int k = 0; k < columns; ++k) {
    const double x = x0 + cw * (0.5 + 2 * k) + cw * 0.5;
    cairo_rectangle(cr, x - cw * 0.4, top + colH * 0.06, cw * 0.8, colH * 0.9);
    fillGradientStroke(cr, linearGradient(x - cw * 0.4, 0, x + cw * 0.4, 0, {{0, kMarble}, {1, kMarbleShade}}), kInk,
                       rim * 0.6);
    for (double f : {-0.2, 0.0, 0.2}) {
      cairo_move_to(cr, x + f * cw, top + colH * 0.1);
      cairo_line_to(cr, x + f * cw, top + colH * 0.94);
    }
    strokeColor(cr, kMarbleShade, std::max(0.6, rim * 0.3));
    cairo_rectangle(cr, x - cw * 0.55, top, cw * 1.1, colH * 0.07);  // the capital
    fillStroke(cr, kMarble, kInk, rim * 0.5);
    cairo_rectangle(cr, x - cw * 0.5, top + colH * 0.96, cw, colH * 0.04);  // the base
    fillStroke(cr, kMarble, kInk, rim * 0.5);
  }
  // The entablature and the pediment under the tiled roof's edge.
  cairo_rectangle(cr, x0 - w * 0.02, top - entab, w * 1.04, entab);
  fillGradientStroke(cr, linearGradient(0, top - entab, 0, top, {{0, kMarble}, {1, kMarbleShade}}), kInk, rim * 0.7);
  polygon(cr, {{x0 - w * 0.04, top - entab}, {cx, top - entab - ped}, {x0 + w * 1.04, top - entab}});
  fillStroke(cr, kMarble, kInk, rim * 0.7);
  polygon(cr, {{x0 + w * 0.06, top - entab - ped * 0.1}, {cx, top - entab - ped * 0.8}, {x0 + w * 0.94, top - entab - ped * 0.1}});
  setColor(cr, kMarbleShade);
  cairo_fill(cr);
  cairo_move_to(cr, x0 - w * 0.06, top - entab + rim);
  cairo_line_to(cr, cx, top - entab - ped - rim * 1.5);
  cairo_line_to(cr, x0 + w * 1.06, top - entab + rim);
  strokeColor(cr, kTile, std::max(2.0, h * 0.03));
}

void aqueduct(cairo_t* cr, double x0, double x1, double by, double h, double span, int tiers, double rim) {
  const double th = h / (tiers + 0.25);
  for (int t = 0; t < tiers; ++t) {
    const double b = by - t * th, top = b - th;
    cairo_rectangle(cr, x0, top, x1 - x0, th);
    fillGradient(cr, linearGradient(0, top, 0, b, {{0, kBrickLit}, {1, kBrick}}));
    for (double x = x0 + span * 0.18; x + span * 0.64 <= x1 + 1e-6; x += span) {  // the arches' openings
      const double w = span * 0.64, r = w / 2;
      cairo_move_to(cr, x, b);
      cairo_line_to(cr, x, top + th * 0.18 + r);
      cairo_arc(cr, x + r, top + th * 0.18 + r, r, kPi, 2 * kPi);
      cairo_line_to(cr, x + w, b);
      cairo_close_path(cr);
      setColor(cr, mix(kSkyMid, kHillFar, 0.35));
      cairo_fill_preserve(cr);
      strokeColor(cr, kBrickShade, rim * 0.8);
      cairo_arc(cr, x + r, top + th * 0.18 + r, r + rim * 1.2, kPi, 2 * kPi);  // the travertine arch ring
      strokeColor(cr, kTravertine, rim * 1.4);
    }
    cairo_rectangle(cr, x0, top, x1 - x0, th);
    strokeColor(cr, kInk, rim * 0.6);
  }
  const double ch = th * 0.25, top = by - tiers * th - ch;  // the water channel on top
  cairo_rectangle(cr, x0 - rim, top, x1 - x0 + 2 * rim, ch);
  fillStroke(cr, kTravertine, kInk, rim * 0.6);
}

void house(cairo_t* cr, double x, double by, double w, double h, Rgba wall, double rim) {
  const double roofH = h * 0.28, wallH = h - roofH;
  cairo_rectangle(cr, x, by - wallH, w, wallH);
  fillGradientStroke(cr, linearGradient(x, 0, x + w, 0, {{0, wall}, {1, mix(wall, kPlasterShade, 0.6)}}), kInk, rim);
  const int windows = std::max(1, int(w / (h * 0.35)));
  for (int k = 0; k < windows; ++k) {
    const double wx = x + w * (k + 0.5) / windows - h * 0.05;
    cairo_rectangle(cr, wx, by - wallH * 0.8, h * 0.1, h * 0.12);
    setColor(cr, kDoorDark);
    cairo_fill(cr);
  }
  polygon(cr, {{x - w * 0.05, by - wallH}, {x + w * 0.5, by - h}, {x + w * 1.05, by - wallH}});
  fillGradientStroke(cr, linearGradient(0, by - h, 0, by - wallH, {{0, kTileLit}, {1, kTileShade}}), kInk, rim);
  cairo_save(cr);
  polygon(cr, {{x - w * 0.05, by - wallH}, {x + w * 0.5, by - h}, {x + w * 1.05, by - wallH}});
  cairo_clip(cr);
  for (double tx = x - w * 0.05; tx < x + w * 1.05; tx += std::max(3.0, h * 0.06)) {  // rows of curved tiles
    cairo_move_to(cr, tx, by - wallH);
    cairo_line_to(cr, x + w * 0.5 + (tx - x - w * 0.5) * 0.2, by - h);
  }
  strokeColor(cr, kTileShade, std::max(0.6, rim * 0.5));
  cairo_restore(cr);
}

void tufaWall(cairo_t* cr, double x0, double x1, double by, double h, double rim, uint64_t seed) {
  Rng r(seed);
  const double course = std::max(8.0, h / 5.0), block = course * 2.0;
  cairo_rectangle(cr, x0, by - h, x1 - x0, h);
  fillGradient(cr, linearGradient(0, by - h, 0, by, {{0, kTufa}, {1, kTufaShade}}));
  int row = 0;
  for (double y = by; y > by - h + 1e-6; y -= course, ++row) {
    for (double x = x0 - (row % 2) * block / 2; x < x1; x += block) {
      const double bx = std::max(x, x0), bw = std::min(x + block, x1) - bx;
      if (bw <= 0) continue;
      cairo_rectangle(cr, bx, std::max(y - course, by - h), bw, std::min(course, y - (by - h)));
      setColor(cr, mix(kTufa, kTufaShade, r.range(0, 0.5)));
      cairo_fill_preserve(cr);
      strokeColor(cr, mix(kTufaShade, kInk, 0.4), rim * 0.5);
    }
  }
  cairo_rectangle(cr, x0, by - h, x1 - x0, h);
  strokeColor(cr, kInk, rim);
}

void cityGate(cairo_t* cr, double cx, double by, double w, double h, double rim) {
  tufaWall(cr, cx - w / 2, cx + w / 2, by, h, rim, 57);
  const double ow = w * 0.42, r = ow / 2, spring = by - h * 0.55;
  auto opening = [&](double grow) {
    cairo_move_to(cr, cx - r - grow, by);
    cairo_line_to(cr, cx - r - grow, spring);
    cairo_arc(cr, cx, spring, r + grow, kPi, 2 * kPi);
    cairo_line_to(cr, cx + r + grow, by);
    cairo_close_path(cr);
  };
  opening(w * 0.05);  // the arch ring of travertine voussoirs
  fillStroke(cr, kTravertine, kInk, rim);
  for (int k = 0; k <= 10; ++k) {
    const double a = kPi + kPi * k / 10;
    cairo_move_to(cr, cx + std::cos(a) * r, spring + std::sin(a) * r);
    cairo_line_to(cr, cx + std::cos(a) * (r + w * 0.05), spring + std::sin(a) * (r + w * 0.05));
  }
  strokeColor(cr, kTravertineShade, rim * 0.6);
  opening(0);
  fillGradientStroke(cr, linearGradient(0, spring - r, 0, by, {{0, kDoorDark}, {1, mix(kDoorDark, kEarthShade, 0.4)}}),
                     kInk, rim);
  for (int side : {-1, 1}) {  // the gate's leaves, swung open against the jambs
    polygon(cr, {{cx + side * r, by}, {cx + side * r, spring - r * 0.3}, {cx + side * r * 0.72, spring - r * 0.2},
                 {cx + side * r * 0.72, by}});
    fillStroke(cr, kWood, kInk, rim * 0.8);
    for (double y = spring; y < by; y += (by - spring) / 4) {
      cairo_move_to(cr, cx + side * r, y);
      cairo_line_to(cr, cx + side * r * 0.72, y);
    }
    strokeColor(cr, kWoodShade, rim * 0.8);
  }
  cairo_rectangle(cr, cx - w / 2 - w * 0.02, by - h - h * 0.06, w * 1.04, h * 0.08);  // the coping
  fillStroke(cr, kTravertine, kInk, rim);
}

void waxTablets(cairo_t* cr, double x, double y, double w, double h, double rim) {
  for (int k = 0; k < 2; ++k) {
    const double lx = x + k * w / 2;
    roundedRect(cr, lx, y, w / 2, h, rim * 2);
    fillGradientStroke(cr, linearGradient(lx, y, lx + w / 2, y + h, {{0, kWood}, {1, kWoodShade}}), kInk, rim);
    cairo_rectangle(cr, lx + w * 0.05, y + h * 0.1, w / 2 - w * 0.1, h * 0.8);
    fillStroke(cr, kWax, kInk, rim * 0.6);
    for (int l = 0; l < 4; ++l) {  // letters scratched into the wax
      const double ly = y + h * (0.25 + 0.17 * l);
      cairo_move_to(cr, lx + w * 0.09, ly);
      for (double t = 0; t < 1; t += 0.1)
        cairo_line_to(cr, lx + w * 0.09 + t * (w / 2 - w * 0.2), ly + ((int(t * 10) % 2) ? -h * 0.03 : 0));
      strokeColor(cr, kWaxLit, rim * 0.6);
    }
  }
  for (double t : {0.3, 0.7}) {  // the cords that hinge them
    cairo_arc(cr, x + w / 2, y + h * t, rim * 2, 0, 2 * kPi);
    fillStroke(cr, kCord, kInk, rim * 0.5);
  }
}

void laurelWreath(cairo_t* cr, Pt c, double r, Rgba leaf, Rgba ink) {
  for (int side : {-1, 1}) {
    for (int k = 0; k < 9; ++k) {
      const double a = kPi / 2 + side * (0.25 + k * 0.3);
      const Pt p{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
      cairo_save(cr);
      cairo_translate(cr, p.x, p.y);
      cairo_rotate(cr, a + side * 0.9);
      ellipse(cr, 0, 0, r * 0.2, r * 0.08);
      fillStroke(cr, leaf, ink, std::max(0.8, r * 0.025));
      cairo_restore(cr);
    }
  }
  cairo_arc(cr, c.x, c.y + r, r * 0.08, 0, 2 * kPi);  // the ribbon's knot
  fillStroke(cr, kRedWool, ink, std::max(0.8, r * 0.025));
}

}  // namespace orvanta::art::rome
