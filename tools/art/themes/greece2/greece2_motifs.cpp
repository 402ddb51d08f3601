#include "tools/art/themes/greece2/greece2_motifs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/greece2/greece2_palette.h"

namespace orvanta::art::greece2 {

using namespace content_gen;
using namespace palette;

void doricColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba lit, Rgba shade, Rgba ink, double rim) {
  const double capH = h * 0.09, top = by - h + capH, tw = w * 0.8;
  polygon(cr, {{cx - w / 2, by}, {cx - tw / 2, top}, {cx + tw / 2, top}, {cx + w / 2, by}});
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, lit}, {0.55, lit}, {1, shade}}), ink, rim);
  for (int k = 1; k < 5; ++k) {  // the flutes, meeting in sharp edges
    const double f = k / 5.0 - 0.5;
    cairo_move_to(cr, cx + f * w, by - rim);
    cairo_line_to(cr, cx + f * tw, top + rim);
  }
  strokeColor(cr, mix(shade, ink, 0.25), std::max(1.0, rim * 0.6));
  // The echinus swelling out to the square abacus.
  cairo_move_to(cr, cx - tw / 2, top);
  cairo_curve_to(cr, cx - tw * 0.62, top - capH * 0.3, cx - w * 0.62, top - capH * 0.55, cx - w * 0.62, top - capH * 0.6);
  cairo_line_to(cr, cx + w * 0.62, top - capH * 0.6);
  cairo_curve_to(cr, cx + w * 0.62, top - capH * 0.55, cx + tw * 0.62, top - capH * 0.3, cx + tw / 2, top);
  cairo_close_path(cr);
  fillStroke(cr, lit, ink, rim);
  cairo_rectangle(cr, cx - w * 0.66, by - h, w * 1.32, capH * 0.4);
  fillStroke(cr, shade, ink, rim);
}

void doricTemple(cairo_t* cr, double cx, double by, double w, double h, int columns, Rgba lit, Rgba shade, Rgba ink,
                 double rim) {
  const double stepH = h * 0.05, pedH = h * 0.2, friezeH = h * 0.09, archH = h * 0.07;
  for (int s = 0; s < 3; ++s) {
    const double sw = w * (1 - 0.025 * s);
    cairo_rectangle(cr, cx - sw / 2, by - stepH * (s + 1), sw, stepH);
    fillStroke(cr, s % 2 ? shade : lit, ink, rim);
  }
  const double floor = by - 3 * stepH, entTop = by - h + pedH, colTop = entTop + friezeH + archH;
  cairo_rectangle(cr, cx - w * 0.42, colTop, w * 0.84, floor - colTop);  // the shadowed porch
  setColor(cr, mix(shade, ink, 0.55));
  cairo_fill(cr);
  const double cw = w * 0.86 / (columns * 1.8);
  for (int k = 0; k < columns; ++k) {
    const double x = cx - w * 0.43 + cw / 2 + k * (w * 0.86 - cw) / std::max(1, columns - 1);
    doricColumn(cr, x, floor, cw, floor - colTop, lit, shade, ink, rim);
  }
  cairo_rectangle(cr, cx - w * 0.47, colTop - archH, w * 0.94, archH);  // the architrave
  fillStroke(cr, lit, ink, rim);
  cairo_rectangle(cr, cx - w * 0.47, entTop, w * 0.94, friezeH);  // the frieze
  fillStroke(cr, lit, ink, rim);
  const int glyphs = columns * 2 - 1;
  const double gw = w * 0.94 / (glyphs * 2 + 1);
  for (int k = 0; k <= glyphs; ++k) {  // triglyphs over the columns and between them
    const double x = cx - w * 0.47 + k * 2 * gw;
    cairo_rectangle(cr, x, entTop, gw, friezeH);
    fillStroke(cr, kBlue, ink, rim * 0.7);
    for (int g = 1; g < 3; ++g) {
      cairo_move_to(cr, x + g * gw / 3, entTop + friezeH * 0.12);
      cairo_line_to(cr, x + g * gw / 3, entTop + friezeH * 0.9);
    }
    strokeColor(cr, kBlueShade, std::max(1.0, gw * 0.12));
    if (k < glyphs) {  // a red metope between
      cairo_rectangle(cr, x + gw, entTop, gw, friezeH);
      fillStroke(cr, mix(kRed, lit, 0.35), ink, rim * 0.7);
    }
  }
  polygon(cr, {{cx - w * 0.5, entTop}, {cx, by - h}, {cx + w * 0.5, entTop}});  // the pediment
  fillStroke(cr, lit, ink, rim);
  polygon(cr, {{cx - w * 0.42, entTop - pedH * 0.12}, {cx, by - h + pedH * 0.22}, {cx + w * 0.42, entTop - pedH * 0.12}});
  fillStroke(cr, kBlue, ink, rim * 0.7);
  for (double f : {-0.5, 0.5}) {  // the acroteria at the corners and the top
    cairo_arc(cr, cx + f * w, entTop - pedH * 0.12, pedH * 0.12, kPi, 2 * kPi);
    fillStroke(cr, kOchre, ink, rim * 0.7);
  }
  cairo_arc(cr, cx, by - h - pedH * 0.05, pedH * 0.14, kPi, 2 * kPi);
  fillStroke(cr, kOchre, ink, rim * 0.7);
}

void meander(cairo_t* cr, double x, double y, double w, double h, Rgba color) {
  const double u = h, lw = std::max(1.0, h * 0.12);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (double cx = x; cx < x + w; cx += u) {
    const Pt p[] = {{0, 1}, {0, 0.08}, {0.78, 0.08}, {0.78, 0.72}, {0.34, 0.72}, {0.34, 0.4}, {0.56, 0.4}};
    cairo_move_to(cr, cx + p[0].x * u, y + p[0].y * u - lw / 2);
    for (const Pt& q : p) cairo_line_to(cr, cx + q.x * u, y + q.y * u - (q.y > 0.99 ? lw / 2 : 0));
  }
  cairo_move_to(cr, x, y + h - lw / 2);
  cairo_line_to(cr, x + w, y + h - lw / 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  strokeColor(cr, color, lw);
  cairo_restore(cr);
}

namespace {

// Strokes of a letter in a box 0.7 wide and 1 high; a circle is {-1, r, cx, cy}.
using Stroke = std::vector<Pt>;
const std::vector<std::vector<Stroke>>& alphabet() {
  static const std::vector<std::vector<Stroke>> letters{
      {{{0, 1}, {0.35, 0}, {0.7, 1}}, {{0.16, 0.6}, {0.54, 0.6}}},                // alpha
      {{{0, 1}, {0.35, 0}, {0.7, 1}, {0, 1}}},                                      // delta
      {{{0.7, 0}, {0, 0}, {0, 1}, {0.7, 1}}, {{0, 0.5}, {0.5, 0.5}}},              // epsilon
      {{{0, 1}, {0, 0}, {0.6, 0}}},                                                 // gamma
      {{{0, 1}, {0.35, 0}, {0.7, 1}}},                                              // lambda
      {{{0, 1}, {0, 0}, {0.35, 0.6}, {0.7, 0}, {0.7, 1}}},                          // mu
      {{{0, 1}, {0, 0}, {0.7, 0}, {0.7, 1}}},                                       // pi
      {{{0.7, 0}, {0, 0}, {0.38, 0.5}, {0, 1}, {0.7, 1}}},                          // sigma
      {{{0, 0}, {0.7, 0}}, {{0.35, 0}, {0.35, 1}}},                                 // tau
      {{{0, 0}, {0, 1}}, {{0.66, 0}, {0, 0.55}}, {{0.2, 0.42}, {0.7, 1}}},          // kappa
      {{{0, 1}, {0, 0}, {0.7, 1}, {0.7, 0}}},                                       // nu
      {{{-1, 0.38}, {0.35, 0.5}}},                                                  // omicron
      {{{-1, 0.38}, {0.35, 0.5}}, {{0.2, 0.5}, {0.5, 0.5}}},                        // theta
  };
  return letters;
}

}  // namespace

void greekLetters(cairo_t* cr, double x, double y, double w, double h, Rng& rng, Rgba color) {
  const double gap = h * 0.35, lw = std::max(1.0, h * 0.11);
  const auto& abc = alphabet();
  for (double lx = x; lx + h * 0.7 <= x + w + 0.5; lx += h * 0.7 + gap) {
    const auto& letter = abc[size_t(rng.range(0, double(abc.size()) - 0.01))];
    for (const Stroke& s : letter) {
      if (s[0].x < 0) {
        ellipse(cr, lx + s[1].x * h, y + s[1].y * h, s[0].y * h * 0.92, s[0].y * h * 1.3);
      } else {
        cairo_move_to(cr, lx + s[0].x * h, y + s[0].y * h);
        for (size_t i = 1; i < s.size(); ++i) cairo_line_to(cr, lx + s[i].x * h, y + s[i].y * h);
      }
      strokeColor(cr, color, lw);
    }
  }
}

void blackFigureAmphora(cairo_t* cr, double cx, double by, double h) {
  const double w = h * 0.62, rim = std::max(1.5, h * 0.025);
  auto body = [&] {
    cairo_move_to(cr, cx - w * 0.2, by);
    cairo_curve_to(cr, cx - w * 0.2, by - h * 0.1, cx - w * 0.55, by - h * 0.3, cx - w * 0.5, by - h * 0.55);
    cairo_curve_to(cr, cx - w * 0.45, by - h * 0.72, cx - w * 0.2, by - h * 0.76, cx - w * 0.16, by - h * 0.8);
    cairo_line_to(cr, cx - w * 0.16, by - h * 0.94);
    cairo_line_to(cr, cx + w * 0.16, by - h * 0.94);
    cairo_line_to(cr, cx + w * 0.16, by - h * 0.8);
    cairo_curve_to(cr, cx + w * 0.2, by - h * 0.76, cx + w * 0.45, by - h * 0.72, cx + w * 0.5, by - h * 0.55);
    cairo_curve_to(cr, cx + w * 0.55, by - h * 0.3, cx + w * 0.2, by - h * 0.1, cx + w * 0.2, by);
    cairo_close_path(cr);
  };
  for (int s : {-1, 1}) {  // the handles from neck to shoulder
    cairo_move_to(cr, cx + s * w * 0.16, by - h * 0.88);
    cairo_curve_to(cr, cx + s * w * 0.42, by - h * 0.9, cx + s * w * 0.44, by - h * 0.8, cx + s * w * 0.36, by - h * 0.7);
    strokeColor(cr, kInk, h * 0.07);
    cairo_move_to(cr, cx + s * w * 0.16, by - h * 0.88);
    cairo_curve_to(cr, cx + s * w * 0.42, by - h * 0.9, cx + s * w * 0.44, by - h * 0.8, cx + s * w * 0.36, by - h * 0.7);
    strokeColor(cr, kGlaze, h * 0.045);
  }
  body();
  fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, kClayLit}, {0.5, kClay}, {1, kClayShade}}), kInk,
                     rim);
  cairo_save(cr);
  body();
  cairo_clip(cr);
  cairo_rectangle(cr, cx - w, by - h, 2 * w, h * 0.34);  // glazed neck and shoulder
  setColor(cr, kGlaze);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - w, by - h * 0.24, 2 * w, h * 0.24);  // glazed foot
  setColor(cr, kGlaze);
  cairo_fill(cr);
  for (int k = 0; k < 9; ++k) {  // rays rising from the foot
    const double x = cx - w * 0.5 + k * w * 0.125;
    polygon(cr, {{x, by - h * 0.24}, {x + w * 0.06, by - h * 0.34}, {x + w * 0.12, by - h * 0.24}});
    setColor(cr, kGlaze);
    cairo_fill(cr);
  }
  // A running hoplite in black silhouette on the belly.
  const double u = h * 0.01, fx = cx - 2 * u, fy = by - h * 0.36;
  limb(cr, {fx - 8 * u, fy}, {fx - 2 * u, fy - 12 * u}, 2.4 * u, kGlaze, 0, kGlaze);
  limb(cr, {fx + 9 * u, fy - 2 * u}, {fx - 2 * u, fy - 12 * u}, 2.4 * u, kGlaze, 0, kGlaze);
  limb(cr, {fx - 2 * u, fy - 12 * u}, {fx + 1 * u, fy - 24 * u}, 4 * u, kGlaze, 0, kGlaze);
  cairo_arc(cr, fx + 2 * u, fy - 28 * u, 3.2 * u, 0, 2 * kPi);
  setColor(cr, kGlaze);
  cairo_fill(cr);
  polygon(cr, {{fx - 1 * u, fy - 31 * u}, {fx - 8 * u, fy - 36 * u}, {fx + 4 * u, fy - 31 * u}});  // the crest
  setColor(cr, kGlaze);
  cairo_fill(cr);
  cairo_arc(cr, fx + 6 * u, fy - 19 * u, 7 * u, 0, 2 * kPi);
  setColor(cr, kGlaze);
  cairo_fill(cr);
  cairo_arc(cr, fx + 6 * u, fy - 19 * u, 5 * u, 0, 2 * kPi);  // an incised ring
  strokeColor(cr, kClay, 0.8 * u);
  limb(cr, {fx - 6 * u, fy - 34 * u}, {fx + 16 * u, fy - 6 * u}, 1.2 * u, kGlaze, 0, kGlaze);  // the spear
  cairo_restore(cr);
  body();
  strokeColor(cr, kInk, rim);
}

void trireme(cairo_t* cr, double x, double wl, double s, int dir, bool sail) {
  cairo_save(cr);
  cairo_translate(cr, x, wl);
  cairo_scale(cr, dir, 1);
  const double rim = std::max(0.8, s * 0.008);
  if (sail) {
    limb(cr, {-s * 0.02, -s * 0.06}, {-s * 0.02, -s * 0.42}, s * 0.012, kTimberDark, rim * 0.6, kInk);
    cairo_move_to(cr, -s * 0.2, -s * 0.4);
    cairo_curve_to(cr, -s * 0.12, -s * 0.36, s * 0.08, -s * 0.36, s * 0.16, -s * 0.4);
    cairo_line_to(cr, s * 0.16, -s * 0.16);
    cairo_curve_to(cr, s * 0.08, -s * 0.12, -s * 0.12, -s * 0.12, -s * 0.2, -s * 0.16);
    cairo_close_path(cr);
    fillStroke(cr, kSail, kInk, rim);
    limb(cr, {-s * 0.22, -s * 0.4}, {s * 0.18, -s * 0.4}, s * 0.01, kTimberDark, rim * 0.5, kInk);
  }
  // Three banks of oars, the lowest reaching farthest into the sea.
  for (int bank = 0; bank < 3; ++bank) {
    for (int k = 0; k < 13; ++k) {
      const double ox = -s * 0.33 + k * s * 0.05 + bank * s * 0.012;
      cairo_move_to(cr, ox, -s * (0.05 + 0.025 * bank));
      cairo_line_to(cr, ox - s * 0.05, s * (0.035 + 0.01 * bank));
    }
    strokeColor(cr, mix(kTimberLit, kTimberDark, bank / 2.0), std::max(0.8, s * 0.006));
  }
  // The hull: a long low body, the ram at the waterline ahead, the stern curling up behind.
  cairo_move_to(cr, -s * 0.5, -s * 0.2);
  cairo_curve_to(cr, -s * 0.47, -s * 0.08, -s * 0.44, -s * 0.02, -s * 0.36, 0);
  cairo_line_to(cr, s * 0.4, 0);
  cairo_line_to(cr, s * 0.5, -s * 0.008);
  cairo_line_to(cr, s * 0.5, -s * 0.028);
  cairo_line_to(cr, s * 0.42, -s * 0.04);
  cairo_curve_to(cr, s * 0.43, -s * 0.08, s * 0.44, -s * 0.1, s * 0.46, -s * 0.12);
  cairo_line_to(cr, s * 0.4, -s * 0.115);
  cairo_line_to(cr, -s * 0.4, -s * 0.1);
  cairo_curve_to(cr, -s * 0.44, -s * 0.12, -s * 0.46, -s * 0.16, -s * 0.48, -s * 0.22);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(0, -s * 0.12, 0, 0, {{0, kHullLit}, {1, kHull}}), kInk, rim);
  cairo_move_to(cr, -s * 0.4, -s * 0.07);  // the painted stripe
  cairo_line_to(cr, s * 0.42, -s * 0.075);
  strokeColor(cr, kRed, std::max(1.0, s * 0.012));
  polygon(cr, {{s * 0.42, -s * 0.004}, {s * 0.52, -s * 0.012}, {s * 0.42, -s * 0.03}});  // the bronze ram
  fillStroke(cr, kBronze, kInk, rim);
  ellipse(cr, s * 0.41, -s * 0.075, s * 0.018, s * 0.01);  // the eye at the bow
  fillStroke(cr, kPlaster, kInk, rim * 0.7);
  cairo_arc(cr, s * 0.414, -s * 0.075, s * 0.005, 0, 2 * kPi);
  setColor(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, -s * 0.48, -s * 0.22);  // the stern's curl
  cairo_curve_to(cr, -s * 0.5, -s * 0.28, -s * 0.44, -s * 0.3, -s * 0.42, -s * 0.26);
  strokeColor(cr, kHull, std::max(1.0, s * 0.014));
  cairo_restore(cr);
}

void oliveTree(cairo_t* cr, Rng& rng, double x, double by, double h) {
  for (int s : {-1, 1}) {  // two strands of the trunk twisting about each other
    taperedCurve(cr, {x + s * h * 0.06, by}, {x - s * h * 0.09, by - h * 0.14}, {x + s * h * 0.07, by - h * 0.28},
                 {x - s * h * 0.03, by - h * 0.4}, h * 0.09, h * 0.05);
    fillGradientStroke(cr, linearGradient(x - h * 0.1, 0, x + h * 0.1, 0, {{0, kOliveBark}, {1, mix(kOliveBark, kInk, 0.35)}}),
                       kInk, 3);
  }
  const Pt fork{x, by - h * 0.4};
  const Pt ends[] = {{x - h * 0.24, by - h * 0.64}, {x + h * 0.02, by - h * 0.78}, {x + h * 0.25, by - h * 0.62}};
  for (const Pt& e : ends) taperedLimb(cr, fork, e, h * 0.05, h * 0.02, kOliveBark, 2.5, kInk);
  std::vector<Blob> blobs;
  for (const Pt& e : ends) blobs.push_back({e.x, e.y - h * 0.03, h * 0.12});
  for (int k = 0; k < 20; ++k) {
    const double a = rng.range(-kPi, 0), r = rng.range(0.05, 0.32) * h;
    blobs.push_back({x + std::cos(a) * r * 1.1, by - h * 0.66 + std::sin(a) * r * 0.65, h * rng.range(0.08, 0.12)});
  }
  leafBlobs(cr, rng, blobs, 0.65, kOlive, kOliveLit, kInk, 2.5);
  for (int k = 0; k < 20; ++k) {  // the olives
    ellipse(cr, x + rng.range(-0.36, 0.36) * h, by - h * rng.range(0.58, 0.84), 3.5, 4.5);
    setColor(cr, kOliveFruit);
    cairo_fill(cr);
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  limb(cr, {x, by}, {x, by - h * 0.1}, w * 0.16, kBarkDark, 2.5, kInk);
  auto flame = [&] {
    cairo_move_to(cr, x, by - h);
    cairo_curve_to(cr, x + w * 0.4, by - h * 0.78, x + w * 0.58, by - h * 0.32, x + w * 0.34, by - h * 0.06);
    cairo_curve_to(cr, x + w * 0.1, by - h * 0.02, x - w * 0.1, by - h * 0.02, x - w * 0.34, by - h * 0.06);
    cairo_curve_to(cr, x - w * 0.58, by - h * 0.32, x - w * 0.4, by - h * 0.78, x, by - h);
    cairo_close_path(cr);
  };
  flame();
  fillGradientStroke(cr, linearGradient(x - w * 0.5, 0, x + w * 0.5, 0, {{0, kCypressLit}, {0.55, kCypress}, {1, kCypressDark}}),
                     kInk, std::max(1.5, w * 0.025));
  cairo_save(cr);
  flame();
  cairo_clip(cr);
  for (double y = by - h * 0.9; y < by - h * 0.08; y += h * 0.055) {  // tufts of scale leaves
    const double hw = w * 0.5;
    cairo_move_to(cr, x - hw, y + h * 0.01);
    cairo_curve_to(cr, x - hw * 0.3, y - h * 0.02, x + hw * 0.2, y + h * 0.02, x + hw, y - h * 0.005);
    strokeColor(cr, kCypressDark, std::max(1.0, w * 0.022));
  }
  cairo_restore(cr);
}

void planeTree(cairo_t* cr, Rng& rng, double x, double by, double h) {
  limb(cr, {x, by}, {x + h * 0.02, by - h * 0.4}, h * 0.09, kPlaneBark, 3, kInk);
  limb(cr, {x + h * 0.02, by - h * 0.38}, {x - h * 0.2, by - h * 0.62}, h * 0.05, kPlaneBark, 3, kInk);
  limb(cr, {x + h * 0.02, by - h * 0.38}, {x + h * 0.22, by - h * 0.64}, h * 0.05, kPlaneBark, 3, kInk);
  for (int k = 0; k < 12; ++k) {  // the peeling, mottled bark
    ellipse(cr, x + rng.range(-0.03, 0.04) * h, by - h * rng.range(0.05, 0.38), h * 0.016, h * 0.028);
    setColor(cr, mix(kPlaneBark, kBarkDark, 0.4));
    cairo_fill(cr);
  }
  std::vector<Blob> blobs;
  for (int k = 0; k < 22; ++k)
    blobs.push_back({x + rng.range(-0.17, 0.17) * h, by - h * rng.range(0.52, 0.86), h * rng.range(0.08, 0.11)});
  leafBlobs(cr, rng, blobs, 0.75, kPlaneLeaf, kPlaneLeafLit, kInk, 3);
}

void roundShield(cairo_t* cr, Pt c, double r) {
  cairo_arc(cr, c.x, c.y, r, 0, 2 * kPi);
  fillGradientStroke(cr, radialGradient(c.x - r * 0.3, c.y - r * 0.3, r * 0.1, c.x, c.y, r, {{0, kBronzeLit}, {1, kBronzeShade}}),
                     kInk, std::max(1.5, r * 0.06));
  cairo_arc(cr, c.x, c.y, r * 0.84, 0, 2 * kPi);
  strokeColor(cr, kBronzeShade, std::max(1.0, r * 0.05));
  cairo_arc(cr, c.x, c.y, r * 0.62, 0, 2 * kPi);
  setColor(cr, kRed);
  cairo_fill(cr);
  // A painted sunburst round the boss, a plain device of the time.
  for (int k = 0; k < 12; ++k) {
    const double a = k * 2 * kPi / 12, b = kPi / 12;
    polygon(cr, {{c.x + std::cos(a - b) * r * 0.2, c.y + std::sin(a - b) * r * 0.2},
                 {c.x + std::cos(a) * r * 0.52, c.y + std::sin(a) * r * 0.52},
                 {c.x + std::cos(a + b) * r * 0.2, c.y + std::sin(a + b) * r * 0.2}});
    setColor(cr, kGlaze);
    cairo_fill(cr);
  }
  cairo_arc(cr, c.x, c.y, r * 0.16, 0, 2 * kPi);
  fillStroke(cr, kBronzeLit, kInk, std::max(1.0, r * 0.04));
}

}  // namespace orvanta::art::greece2
