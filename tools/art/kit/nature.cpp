#include "tools/art/kit/nature.h"

#include "tools/art/kit/strokes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvanta::art {

using namespace content_gen;

namespace {
constexpr Rgba kWhite = hex(0xFFFFFF), kBlack = hex(0x000000);
}  // namespace

void rock(cairo_t* cr, Rng& rng, double cx, double by, double rw, double rh, Rgba base, Rgba ink) {
  const int n = 14;
  std::vector<Pt> pts;
  for (int k = 0; k < n; ++k) {
    const double a = kPi + kPi * k / (n - 1);  // upper half, left to right
    const double j = rng.range(0.86, 1.08);
    pts.push_back({cx + std::cos(a) * rw * j, by + std::sin(a) * rh * j});
  }
  cairo_move_to(cr, cx - rw, by);
  for (auto& p : pts) cairo_line_to(cr, p.x, p.y);
  cairo_line_to(cr, cx + rw, by);
  cairo_close_path(cr);
  const auto shade =
      linearGradient(0, by - rh, 0, by, {{0, mix(base, kWhite, 0.25)}, {0.6, base}, {1, mix(base, kBlack, 0.45)}});
  fillGradientStroke(cr, shade, ink, std::max(2.0, rw * 0.04));
  // A crack.
  cairo_move_to(cr, cx + rng.range(-0.3, 0.1) * rw, by - rh * 0.8);
  cairo_line_to(cr, cx + rng.range(-0.1, 0.2) * rw, by - rh * 0.45);
  cairo_line_to(cr, cx + rng.range(0.0, 0.35) * rw, by - rh * 0.25);
  strokeColor(cr, mix(base, ink, 0.6), std::max(1.5, rw * 0.025));
}

void grassTuft(cairo_t* cr, Rng& rng, double x, double y, double h, Rgba col) {
  for (int k = 0; k < 6; ++k) {
    const double a = rng.range(-0.6, 0.6), l = h * rng.range(0.6, 1.0);
    cairo_move_to(cr, x - 4 + k * 1.6, y);
    cairo_curve_to(cr, x + a * l * 0.3, y - l * 0.5, x + a * l * 0.8, y - l * 0.8, x + a * l, y - l);
    strokeColor(cr, mix(col, kBlack, rng.range(0, 0.3)), 2.4);
  }
}

void conifer(cairo_t* cr, double cx, double base, double h, const ConiferColors& c) {
  limb(cr, {cx, base}, {cx, base - h * 0.3}, h * 0.06, c.trunk, 3, c.ink);
  for (int k = 0; k < 5; ++k) {
    const double y0 = base - h * (0.18 + 0.16 * k), w = h * (0.3 - 0.05 * k);
    cairo_move_to(cr, cx - w, y0);
    cairo_line_to(cr, cx, y0 - h * 0.3);
    cairo_line_to(cr, cx + w, y0);
    cairo_curve_to(cr, cx + w * 0.5, y0 - h * 0.03, cx - w * 0.5, y0 - h * 0.03, cx - w, y0);
    cairo_close_path(cr);
    fillStroke(cr, mix(c.low, c.high, k / 5.0), c.ink, 3);
  }
}

void leafBlobs(cairo_t* cr, Rng& rng, const std::vector<Blob>& blobs, double stretchY, Rgba dark, Rgba light,
               Rgba ink, double rim) {
  for (const Blob& b : blobs) {
    if (stretchY == 1) cairo_arc(cr, b.x, b.y, b.r, 0, 2 * kPi);
    else ellipse(cr, b.x, b.y, b.r, b.r * stretchY);
    fillStroke(cr, mix(dark, light, rng.uniform()), ink, rim);
  }
}

void reedStalk(cairo_t* cr, double x, double wl, double top, double bend, Rgba color) {
  cairo_move_to(cr, x, wl + 6);
  cairo_curve_to(cr, x, wl - 60, x + bend * 0.5, top + 40, x + bend, top);
  strokeColor(cr, color, 4);
}

void flames(cairo_t* cr, Rng& r, double ph, Pt base, double scale, const Rgba (&colors)[3]) {
  const double widths[] = {13, 9, 5}, heights[] = {34, 25, 15};
  for (int l = 0; l < 3; ++l) {
    const double width = widths[l] * scale, height = heights[l] * scale;
    const double sway = 3 * scale * std::sin(ph + l) + r.range(-1, 1) * scale;
    const double top = base.y - height * (0.85 + 0.15 * std::sin(2 * ph + l));
    cairo_move_to(cr, base.x - width, base.y);
    cairo_curve_to(cr, base.x - width, base.y - 10 * scale, base.x + sway - 4 * scale, top + 8 * scale, base.x + sway,
                   top);
    cairo_curve_to(cr, base.x + sway + 4 * scale, top + 8 * scale, base.x + width, base.y - 10 * scale, base.x + width,
                   base.y);
    cairo_close_path(cr);
    setColor(cr, colors[l]);
    cairo_fill(cr);
  }
}

void plantRig(const Sink& sink, const PlantRigName& rig, const std::vector<RigPart>& parts, double margin,
              const PartDrawer& draw, const std::string& rigJson) {
  const int count = int(parts.size());
  if (count != rig.parts) throw std::runtime_error(std::string(rig.folder) + ": wrong number of parts");
  const std::string folder = rig.folder;
  for (int k = 0; k < count; ++k) {
    const double ax = parts[size_t(k)].ax, ay = parts[size_t(k)].ay, m = margin;
    const int w = int(2 * std::abs(ax) + 2 * m), h = int(2 * std::abs(ay) + 2 * m);
    Canvas c(w, h);
    draw(c.cr, k, count, {w / 2.0 - ax, h / 2.0 + ay}, {w / 2.0 + ax, h / 2.0 - ay});
    sink.save(c, folder + "/part" + std::to_string(k + 1) + ".png");
  }
  sink.text(rig.rigFile, rigJson);
}

PartDrawer frond(const FrondStyle& st) {
  return [st](cairo_t* cr, int k, int count, Pt root, Pt tip) {
    const double len = std::hypot(tip.x - root.x, tip.y - root.y);
    const Pt d{(tip.x - root.x) / len, (tip.y - root.y) / len}, n{-d.y, d.x};
    auto at = [&](double t) {
      const double bow = std::sin(t * kPi) * len * st.bow;
      return Pt{root.x + d.x * len * t + n.x * bow, root.y + d.y * len * t + n.y * bow};
    };
    const Rgba leaf = mix(st.leafLow, st.leafHigh, k / double(count - 1));
    for (int i = 1; i < st.leaflets; ++i) {
      const double t = i / double(st.leaflets);
      const Pt q = at(t);
      const double l = (1 - t) * 0.3 * len + 6;
      for (int side : {-1, 1}) {
        const Pt e{q.x + (n.x * side * 0.9 + d.x * 0.45) * l, q.y + (n.y * side * 0.9 + d.y * 0.45) * l};
        cairo_move_to(cr, q.x, q.y);
        cairo_curve_to(cr, q.x + n.x * side * l * 0.3, q.y + n.y * side * l * 0.3, e.x - d.x * l * 0.2,
                       e.y - d.y * l * 0.2, e.x, e.y);
        strokeColor(cr, mix(leaf, kBlack, side > 0 ? 0.15 : 0), 5.5 - 3 * t);
      }
    }
    cairo_move_to(cr, root.x, root.y);
    for (int i = 1; i <= 20; ++i) {
      const Pt q = at(i / 20.0);
      cairo_line_to(cr, q.x, q.y);
    }
    strokeColor(cr, st.rib, st.ribWidth);
  };
}

}  // namespace orvanta::art
