#include "tools/art/themes/greece/greece_motifs.h"

#include <cmath>
#include <vector>

#include "tools/art/kit/nature.h"
#include "tools/art/kit/strokes.h"
#include "tools/art/themes/greece/greece_palette.h"

namespace orvanta::art::greece {

using namespace content_gen;
using namespace palette;

void oliveTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double rim = std::max(1.5, h * 0.006);
  // A short trunk of twisted strands, hollowed with age, parting into low spreading boughs.
  const double top = by - h * 0.42;
  for (int k = 0; k < 3; ++k) {
    const double dx = (k - 1) * h * 0.05;
    taperedCurve(cr, {x + dx * 1.4, by}, {x + dx - h * 0.08, by - h * 0.15}, {x - dx + h * 0.06, by - h * 0.28},
                 {x + dx * 2.2 + (k - 1) * h * 0.05, top}, h * 0.07, h * 0.035);
    fillStroke(cr, k == 1 ? kOliveBark : mix(kOliveBark, kOliveBarkDark, 0.4), kInk, rim);
  }
  ellipse(cr, x + h * 0.01, by - h * 0.16, h * 0.018, h * 0.04);  // a hollow in the trunk
  setColor(cr, kOliveBarkDark);
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {
    const double a = -0.9 + 0.6 * k;
    limb(cr, {x + (k - 1.5) * h * 0.05, top}, {x + std::sin(a) * h * 0.3, top - std::cos(a) * h * 0.18}, h * 0.025,
         kOliveBark, rim, kInk);
  }
  // The crown: wide and low, dull green above and silver where the wind turns the leaves.
  std::vector<Blob> blobs;
  for (int k = 0; k < 18; ++k)
    blobs.push_back({x + r.range(-0.4, 0.4) * h, by - h * r.range(0.52, 0.86), h * r.range(0.08, 0.12)});
  leafBlobs(cr, r, blobs, 0.72, kOliveDark, kOlive, kInk, rim * 1.4);
  for (int k = 0; k < 70; ++k) {
    const double lx = x + r.range(-0.44, 0.44) * h, ly = by - h * r.range(0.5, 0.9);
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_rotate(cr, r.range(-0.8, 0.8));
    ellipse(cr, 0, 0, h * 0.018, h * 0.005);
    setColor(cr, kOliveLit);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  for (int k = 0; k < 14; ++k) {
    cairo_arc(cr, x + r.range(-0.36, 0.36) * h, by - h * r.range(0.52, 0.8), h * 0.007, 0, 2 * kPi);
    setColor(cr, kOliveFruit);
    cairo_fill(cr);
  }
}

void cypress(cairo_t* cr, double x, double by, double h, double w) {
  const double rim = std::max(1.2, w * 0.025);
  limb(cr, {x, by}, {x, by - h * 0.1}, w * 0.1, kOakBark, rim, kInk);
  // A spindle of dense foliage, widest a third of the way up, ending in a soft point.
  auto spindle = [&] {
    cairo_move_to(cr, x, by - h);
    cairo_curve_to(cr, x + w * 0.2, by - h * 0.85, x + w * 0.55, by - h * 0.45, x + w * 0.38, by - h * 0.07);
    cairo_curve_to(cr, x + w * 0.15, by - h * 0.03, x - w * 0.15, by - h * 0.03, x - w * 0.38, by - h * 0.07);
    cairo_curve_to(cr, x - w * 0.55, by - h * 0.45, x - w * 0.2, by - h * 0.85, x, by - h);
    cairo_close_path(cr);
  };
  spindle();
  fillGradientStroke(cr, linearGradient(x - w * 0.5, 0, x + w * 0.5, 0, {{0, kCypressLit}, {0.45, kCypress}, {1, kCypressDark}}),
                     kInk, rim);
  cairo_save(cr);
  spindle();
  cairo_clip(cr);
  for (int k = 0; k < 14; ++k) {  // tufts of scale leaves, offset row by row
    const double y = by - h * (0.08 + 0.064 * k);
    for (int s = -1; s <= 1; s += 2) {
      const double cx = x + s * w * (0.14 + 0.05 * (k % 2));
      cairo_arc(cr, cx, y, w * 0.16, kPi * 0.1, kPi * 0.9);
      strokeColor(cr, s < 0 ? kCypressLit : kCypressDark, rim);
    }
  }
  cairo_restore(cr);
}

void oakTree(cairo_t* cr, double x, double by, double h, uint64_t seed) {
  Rng r(seed);
  const double rim = std::max(1.5, h * 0.005);
  taperedCurve(cr, {x, by}, {x - h * 0.02, by - h * 0.15}, {x + h * 0.02, by - h * 0.3}, {x, by - h * 0.42}, h * 0.11,
               h * 0.07);
  fillStroke(cr, kOakBark, kInk, rim);
  for (int k = 0; k < 6; ++k) {  // furrowed bark
    cairo_move_to(cr, x + (k - 2.5) * h * 0.014, by - h * 0.01);
    cairo_line_to(cr, x + (k - 2.5) * h * 0.01, by - h * 0.38);
  }
  strokeColor(cr, mix(kOakBark, kInk, 0.4), rim * 0.8);
  for (int k = 0; k < 5; ++k) {
    const double a = -1.1 + 0.55 * k;
    limb(cr, {x, by - h * 0.4}, {x + std::sin(a) * h * 0.22, by - h * 0.4 - std::cos(a) * h * 0.24}, h * 0.035, kOakBark,
         rim, kInk);
  }
  std::vector<Blob> blobs;
  for (int k = 0; k < 24; ++k)
    blobs.push_back({x + r.range(-0.28, 0.28) * h, by - h * r.range(0.5, 0.88), h * r.range(0.07, 0.1)});
  leafBlobs(cr, r, blobs, 0.85, kOak, kOakLit, kInk, rim * 1.4);
  for (int k = 0; k < 40; ++k) {  // lobed leaves at the crown's edge
    const double a = r.range(0, 2 * kPi);
    const double lx = x + std::cos(a) * h * 0.28, ly = by - h * 0.7 + std::sin(a) * h * 0.17;
    for (int l = 0; l < 3; ++l) {
      cairo_arc(cr, lx + (l - 1) * h * 0.008, ly - std::abs(l - 1) * h * 0.004, h * 0.008, 0, 2 * kPi);
      setColor(cr, mix(kOak, kOakLit, r.uniform()));
      cairo_fill(cr);
    }
  }
}

void cyclopeanWall(cairo_t* cr, double x0, double x1, double by, double h, const BlockColors& c, uint64_t seed) {
  Rng r(seed);
  const int rows = std::max(2, int(h / 70));
  const double rh = h / rows;
  // Each course's joint line wanders a little; blocks between two lines have tilted ends.
  std::vector<double> phase(rows + 1), amp(rows + 1);
  for (int k = 0; k <= rows; ++k) phase[k] = r.range(0, 2 * kPi), amp[k] = k == 0 ? 0 : rh * 0.12;
  auto line = [&](int k, double x) { return by - k * rh + amp[k] * std::sin(x / (rh * 0.9) + phase[k]); };
  for (int k = 0; k < rows; ++k) {
    double xb = x0 - r.range(0, rh), xt = xb + r.range(-0.2, 0.2) * rh;
    while (xb < x1) {
      const double span = rh * r.range(0.9, 1.9);
      const double nb = xb + span, nt = nb + r.range(-0.25, 0.25) * rh;
      const Pt p0{xb, line(k, xb)}, p1{nb, line(k, nb)}, p2{nt, line(k + 1, nt)}, p3{xt, line(k + 1, xt)};
      cairo_move_to(cr, p0.x, p0.y);
      cairo_line_to(cr, p1.x, p1.y);
      cairo_curve_to(cr, p1.x + 4, p1.y - rh * 0.4, p2.x + 4, p2.y + rh * 0.4, p2.x, p2.y);
      cairo_line_to(cr, p3.x, p3.y);
      cairo_curve_to(cr, p3.x - 4, p3.y + rh * 0.4, p0.x - 4, p0.y - rh * 0.4, p0.x, p0.y);
      cairo_close_path(cr);
      const Rgba face = mix(c.stone, r.uniform() < 0.5 ? c.lit : c.shade, r.range(0, 0.5));
      fillGradientStroke(cr, linearGradient(p3.x, p3.y, p1.x, p1.y, {{0, mix(face, c.lit, 0.35)}, {1, mix(face, c.shade, 0.3)}}),
                         c.joint, c.rim);
      if (r.uniform() < 0.35) {  // a small stone wedged into the joint
        cairo_arc(cr, p1.x + (p2.x - p1.x) * 0.5, p1.y + (p2.y - p1.y) * 0.5, rh * 0.1, 0, 2 * kPi);
        fillStroke(cr, c.shade, c.joint, c.rim * 0.6);
      }
      xb = nb, xt = nt;
    }
  }
}

namespace {
// A lion rising from its hind legs (at the origin) to rest its forepaws on a base ahead, its head
// turned out toward the viewer.
void rampantLion(cairo_t* cr, Pt foot, double s, Rgba fill, Rgba shade, Rgba ink, double rim) {
  cairo_save(cr);
  cairo_translate(cr, foot.x, foot.y);
  cairo_scale(cr, s, s);
  const double w = rim / s;
  cairo_move_to(cr, -12, -30);  // the tail, curled up over the rump
  cairo_curve_to(cr, -34, -26, -36, -52, -22, -56);
  strokeColor(cr, ink, 6 * w);
  cairo_move_to(cr, -12, -30);
  cairo_curve_to(cr, -34, -26, -36, -52, -22, -56);
  strokeColor(cr, shade, 3 * w);
  limb(cr, {-6, -26}, {-12, 0}, 11, shade, w, ink);  // hind legs
  limb(cr, {2, -26}, {4, 0}, 12, fill, w, ink);
  cairo_save(cr);  // the long body rising toward the base
  cairo_translate(cr, 14, -44);
  cairo_rotate(cr, -0.75);
  ellipse(cr, 0, 0, 30, 14);
  fillStroke(cr, fill, ink, w);
  cairo_restore(cr);
  limb(cr, {30, -58}, {46, -24}, 9, shade, w, ink);  // forelegs on the base
  limb(cr, {26, -54}, {40, -22}, 10, fill, w, ink);
  cairo_arc(cr, 30, -72, 13, 0, 2 * kPi);  // the mane and the face
  fillStroke(cr, shade, ink, w);
  cairo_arc(cr, 30, -72, 8, 0, 2 * kPi);
  fillStroke(cr, fill, ink, w);
  for (double dx : {-3.0, 3.0}) {
    cairo_arc(cr, 30 + dx, -74, 1.4, 0, 2 * kPi);
    setColor(cr, ink);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}
}  // namespace

void downwardColumn(cairo_t* cr, double cx, double by, double w, double h, Rgba shaft, Rgba shaftShade, Rgba capital,
                    Rgba ink, double rim) {
  const double slab = h * 0.08, cushion = h * 0.1, base = h * 0.04;
  const double top = by - h + slab + cushion;
  cairo_rectangle(cr, cx - w * 0.45, by - base, w * 0.9, base);  // the foot
  fillStroke(cr, capital, ink, rim);
  polygon(cr, {{cx - w * 0.5, top}, {cx + w * 0.5, top}, {cx + w * 0.36, by - base}, {cx - w * 0.36, by - base}});
  fillGradientStroke(cr, linearGradient(cx - w * 0.5, 0, cx + w * 0.5, 0, {{0, shaft}, {0.6, shaft}, {1, shaftShade}}),
                     ink, rim);
  ellipse(cr, cx, top - cushion * 0.45, w * 0.62, cushion * 0.55);  // the round cushion
  fillStroke(cr, capital, ink, rim);
  cairo_rectangle(cr, cx - w * 0.72, by - h, w * 1.44, slab);  // the square slab
  fillStroke(cr, capital, ink, rim);
}

void lionGate(cairo_t* cr, double cx, double by, double w, double h, const BlockColors& c) {
  const double ow = w * 0.34, oh = h * 0.56, lintelH = h * 0.14, jw = w * 0.2;
  const double lintelY = by - oh - lintelH;
  // The opening, a little narrower at the top.
  polygon(cr, {{cx - ow / 2, by}, {cx + ow / 2, by}, {cx + ow * 0.44, by - oh}, {cx - ow * 0.44, by - oh}});
  fillStroke(cr, kDoorDark, c.ink, c.rim);
  // The jambs: single upright stones.
  for (int s : {-1, 1}) {
    polygon(cr, {{cx + s * ow / 2, by}, {cx + s * (ow / 2 + jw), by}, {cx + s * (ow / 2 + jw), by - oh},
                 {cx + s * ow * 0.44, by - oh}});
    fillGradientStroke(cr, linearGradient(cx - w / 2, 0, cx + w / 2, 0, {{0, c.lit}, {0.5, c.stone}, {1, c.shade}}),
                       c.ink, c.rim);
  }
  // The lintel: one great block.
  cairo_rectangle(cr, cx - ow / 2 - jw - w * 0.04, lintelY, ow + 2 * jw + w * 0.08, lintelH);
  fillGradientStroke(cr, linearGradient(0, lintelY, 0, lintelY + lintelH, {{0, c.lit}, {1, c.stone}}), c.ink, c.rim);
  // The relieving triangle with the carved slab: two lions facing a column.
  const double triW = ow + jw * 0.9, apex = by - h;
  polygon(cr, {{cx - triW / 2, lintelY}, {cx + triW / 2, lintelY}, {cx, apex}});
  fillGradientStroke(cr, linearGradient(0, apex, 0, lintelY, {{0, c.lit}, {1, mix(c.lit, c.stone, 0.5)}}), c.ink, c.rim);
  cairo_save(cr);
  polygon(cr, {{cx - triW / 2, lintelY}, {cx + triW / 2, lintelY}, {cx, apex}});
  cairo_clip(cr);
  const double s = (lintelY - apex) / 120;
  downwardColumn(cr, cx, lintelY - 20 * s, 16 * s, 78 * s, c.stone, c.shade, c.shade, c.ink, c.rim * 0.7);
  cairo_rectangle(cr, cx - 26 * s, lintelY - 20 * s, 52 * s, 20 * s);  // the altar bases
  fillStroke(cr, c.shade, c.ink, c.rim * 0.7);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, cx + side * 52 * s, 0);
    cairo_scale(cr, -side, 1);
    rampantLion(cr, {0, lintelY - 2 * s}, s * 0.6, c.stone, c.shade, c.ink, c.rim * 0.7);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void megaron(cairo_t* cr, double cx, double by, double w, double h, double rim) {
  const double roofH = h * 0.16, wallTop = by - h + roofH;
  // The hall's walls of plaster over stone footings, the porch open between the walls' ends.
  cairo_rectangle(cr, cx - w / 2, wallTop, w, by - wallTop);
  fillGradientStroke(cr, linearGradient(0, wallTop, 0, by, {{0, kPlaster}, {1, kPlasterShade}}), kInk, rim);
  cairo_rectangle(cr, cx - w / 2, by - h * 0.12, w, h * 0.12);
  fillStroke(cr, kBlock, kInk, rim);
  const double porchL = cx - w * 0.34, porchR = cx + w * 0.34;
  cairo_rectangle(cr, porchL, wallTop + h * 0.06, porchR - porchL, by - wallTop - h * 0.06);
  fillStroke(cr, mix(kPlasterShade, kInk, 0.25), kInk, rim);
  cairo_rectangle(cr, cx - w * 0.1, by - h * 0.56, w * 0.2, h * 0.56);  // the door into the hall
  fillStroke(cr, kDoorDark, kInk, rim);
  keyBand(cr, porchL, wallTop + h * 0.06, porchR - porchL, h * 0.06, kColumnRed, kPlaster);
  for (double x : {cx - w * 0.2, cx + w * 0.2})
    downwardColumn(cr, x, by, w * 0.07, by - wallTop - h * 0.06, kColumnRed, kColumnRedShade,
                   kCapitalBlack, kInk, rim);
  // The low pitched roof and the ends of its beams.
  polygon(cr, {{cx - w / 2 - w * 0.04, wallTop}, {cx, by - h}, {cx + w / 2 + w * 0.04, wallTop}});
  fillGradientStroke(cr, linearGradient(0, by - h, 0, wallTop, {{0, kRoof}, {1, mix(kRoof, kInk, 0.3)}}), kInk, rim);
  for (double x = cx - w / 2 + w * 0.04; x < cx + w / 2; x += w * 0.08) {
    cairo_arc(cr, x, wallTop + h * 0.025, h * 0.018, 0, 2 * kPi);
    fillStroke(cr, kTimber, kInk, rim * 0.6);
  }
}

void pithos(cairo_t* cr, double cx, double by, double h) {
  const double w = h * 0.62, rim = std::max(1.5, h * 0.02);
  cairo_move_to(cr, cx - w * 0.2, by);
  cairo_curve_to(cr, cx - w * 0.7, by - h * 0.3, cx - w * 0.62, by - h * 0.8, cx - w * 0.3, by - h * 0.9);
  cairo_line_to(cr, cx + w * 0.3, by - h * 0.9);
  cairo_curve_to(cr, cx + w * 0.62, by - h * 0.8, cx + w * 0.7, by - h * 0.3, cx + w * 0.2, by);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(cx - w * 0.6, 0, cx + w * 0.6, 0, {{0, kClay}, {0.45, kClay}, {1, kClayShade}}),
                     kInk, rim);
  cairo_rectangle(cr, cx - w * 0.34, by - h, w * 0.68, h * 0.1);  // the thick lip
  fillStroke(cr, kClay, kInk, rim);
  for (double t : {0.35, 0.55, 0.72}) {  // raised bands pressed like rope
    const double y = by - h * t, hw = w * (0.52 + 0.1 * std::sin(t * kPi));
    cairo_move_to(cr, cx - hw, y);
    cairo_curve_to(cr, cx - hw * 0.5, y + h * 0.03, cx + hw * 0.5, y + h * 0.03, cx + hw, y);
    strokeColor(cr, kClayShade, rim * 2.2);
    const double dash[] = {rim, rim * 2.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, cx - hw, y);
    cairo_curve_to(cr, cx - hw * 0.5, y + h * 0.03, cx + hw * 0.5, y + h * 0.03, cx + hw, y);
    strokeColor(cr, kInk, rim * 2.2);
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void amphora(cairo_t* cr, double cx, double by, double h, double tilt) {
  const double w = h * 0.46, rim = std::max(1.5, h * 0.02);
  cairo_save(cr);
  cairo_translate(cr, cx, by);
  cairo_rotate(cr, tilt);
  for (int s : {-1, 1}) {  // the handles
    cairo_move_to(cr, s * w * 0.12, -h * 0.86);
    cairo_curve_to(cr, s * w * 0.55, -h * 0.9, s * w * 0.5, -h * 0.7, s * w * 0.36, -h * 0.66);
    strokeColor(cr, kInk, rim * 4);
    cairo_move_to(cr, s * w * 0.12, -h * 0.86);
    cairo_curve_to(cr, s * w * 0.55, -h * 0.9, s * w * 0.5, -h * 0.7, s * w * 0.36, -h * 0.66);
    strokeColor(cr, kClay, rim * 2);
  }
  cairo_move_to(cr, -w * 0.12, 0);
  cairo_curve_to(cr, -w * 0.2, -h * 0.2, -w * 0.6, -h * 0.45, -w * 0.4, -h * 0.7);
  cairo_curve_to(cr, -w * 0.2, -h * 0.8, -w * 0.12, -h * 0.84, -w * 0.14, -h * 0.96);
  cairo_line_to(cr, w * 0.14, -h * 0.96);
  cairo_curve_to(cr, w * 0.12, -h * 0.84, w * 0.2, -h * 0.8, w * 0.4, -h * 0.7);
  cairo_curve_to(cr, w * 0.6, -h * 0.45, w * 0.2, -h * 0.2, w * 0.12, 0);
  cairo_close_path(cr);
  fillGradientStroke(cr, linearGradient(-w * 0.5, 0, w * 0.5, 0, {{0, kClay}, {0.5, kClay}, {1, kClayShade}}), kInk, rim);
  cairo_rectangle(cr, -w * 0.5, -h * 0.58, w, h * 0.14);  // a black band with figures' ground
  cairo_save(cr);
  cairo_move_to(cr, -w * 0.12, 0);
  cairo_curve_to(cr, -w * 0.2, -h * 0.2, -w * 0.6, -h * 0.45, -w * 0.4, -h * 0.7);
  cairo_line_to(cr, w * 0.4, -h * 0.7);
  cairo_curve_to(cr, w * 0.6, -h * 0.45, w * 0.2, -h * 0.2, w * 0.12, 0);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, -w, -h * 0.58, 2 * w, h * 0.16);
  setColor(cr, kGlaze);
  cairo_fill(cr);
  for (double y : {-h * 0.3, -h * 0.24}) {
    cairo_move_to(cr, -w, y);
    cairo_line_to(cr, w, y);
  }
  strokeColor(cr, kGlaze, rim * 1.2);
  cairo_restore(cr);
  cairo_restore(cr);
}

void keyBand(cairo_t* cr, double x, double y, double w, double h, Rgba ground, Rgba line) {
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, ground);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double m = h * 0.18, s = h - 2 * m;
  for (double u = x + m; u < x + w; u += s * 1.25) {
    auto p = [&](double a, double b) { return Pt{u + a * s, y + m + b * s}; };
    const Pt pts[] = {p(0, 1), p(0, 0), p(1, 0), p(1, 0.75), p(0.3, 0.75), p(0.3, 0.32), p(0.62, 0.32)};
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (const Pt& q : pts) cairo_line_to(cr, q.x, q.y);
    cairo_move_to(cr, p(0, 1).x, p(0, 1).y);
    cairo_line_to(cr, p(1.25, 1).x, p(1.25, 1).y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  strokeColor(cr, line, std::max(1.0, h * 0.1));
  cairo_restore(cr);
}

void owl(cairo_t* cr, Pt c, double s, Rgba body, Rgba shade, Rgba ink) {
  const double rim = std::max(1.5, s * 0.03);
  ellipse(cr, c.x, c.y + s * 0.12, s * 0.3, s * 0.38);  // the body
  fillStroke(cr, body, ink, rim);
  for (int row = 0; row < 3; ++row)
    for (int k = -1; k <= 1; ++k) {
      const double x = c.x + k * s * 0.1 + (row % 2) * s * 0.05, y = c.y + s * (0.12 + 0.1 * row);
      cairo_move_to(cr, x - s * 0.04, y);
      cairo_line_to(cr, x, y + s * 0.04);
      cairo_line_to(cr, x + s * 0.04, y);
    }
  strokeColor(cr, shade, rim * 0.8);
  ellipse(cr, c.x, c.y - s * 0.26, s * 0.27, s * 0.2);  // the head and its ear tufts
  fillStroke(cr, body, ink, rim);
  for (int sd : {-1, 1}) {
    polygon(cr, {{c.x + sd * s * 0.14, c.y - s * 0.42}, {c.x + sd * s * 0.26, c.y - s * 0.52}, {c.x + sd * s * 0.24, c.y - s * 0.34}});
    fillStroke(cr, body, ink, rim);
    cairo_arc(cr, c.x + sd * s * 0.12, c.y - s * 0.27, s * 0.09, 0, 2 * kPi);
    fillStroke(cr, hex(0xF6F0DC), ink, rim);
    cairo_arc(cr, c.x + sd * s * 0.12, c.y - s * 0.27, s * 0.045, 0, 2 * kPi);
    setColor(cr, ink);
    cairo_fill(cr);
    limb(cr, {c.x + sd * s * 0.08, c.y + s * 0.48}, {c.x + sd * s * 0.12, c.y + s * 0.52}, s * 0.05, shade, rim * 0.6, ink);
  }
  polygon(cr, {{c.x - s * 0.04, c.y - s * 0.2}, {c.x + s * 0.04, c.y - s * 0.2}, {c.x, c.y - s * 0.1}});
  fillStroke(cr, shade, ink, rim * 0.6);
}

void laurelWreath(cairo_t* cr, Pt c, double r, Rgba leaf, Rgba ink) {
  const double rim = std::max(1.2, r * 0.025);
  for (int side : {-1, 1}) {
    cairo_arc(cr, c.x, c.y, r, side < 0 ? kPi * 0.55 : kPi * 1.6, side < 0 ? kPi * 1.4 : kPi * 2.45);
    strokeColor(cr, mix(leaf, ink, 0.4), rim * 1.6);
    for (int k = 0; k < 9; ++k) {
      const double a = kPi / 2 + side * (0.25 + k * 0.3);
      const Pt p{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
      for (int o : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, a + side * kPi / 2 + o * 0.5);
        ellipse(cr, r * 0.12, 0, r * 0.13, r * 0.05);
        fillStroke(cr, k % 2 ? leaf : mix(leaf, hex(0xFFFFFF), 0.2), ink, rim * 0.6);
        cairo_restore(cr);
      }
    }
  }
}

}  // namespace orvanta::art::greece
