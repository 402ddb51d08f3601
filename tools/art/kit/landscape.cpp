#include "tools/art/kit/landscape.h"

#include <cmath>

#include "tools/art/kit/nature.h"

namespace orvanta::art {

using namespace content_gen;

namespace {
constexpr Rgba kClear = hex(0x000000, 0), kShadow = hex(0x000000, 0.45), kOpaque = hex(0x000000, 1);

Pattern earth(const EarthStyle& st, double top, double bottom) {
  return linearGradient(0, top, 0, bottom, {{0, st.top}, {0.25, st.middle}, {1, st.bottom}});
}
}  // namespace

double wave(double x, const Wave& terms, double width) {
  double y = 0;
  for (auto& t : terms) y += t[1] * std::sin(2 * kPi * t[0] * x / width + t[2]);
  return y;
}

void ridge(cairo_t* cr, double base, const Wave& terms, double bottom) {
  cairo_move_to(cr, 0, bottom);
  for (int x = 0; x <= kBackdropW; x += 4) cairo_line_to(cr, x, base + wave(x, terms));
  cairo_line_to(cr, kBackdropW, bottom);
  cairo_close_path(cr);
}

void wrapped(double width, const std::function<void(double)>& draw) {
  for (double o : {-width, 0.0, width}) draw(o);
}

void pitLip(const Sink& sink, const std::string& name, bool mirrored, const EarthStyle& st) {
  constexpr int W = 200, H = 1024;
  constexpr double gl = 350, edge = W / 2.0;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  if (mirrored) {
    cairo_translate(cr, W, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_push_group(cr);
  Rng rng(mirrored ? st.seed + 1 : st.seed);
  // The earth up to a ragged cliff face that leans a little into the pit as it goes down.
  auto face = [&](Rng r) {
    cairo_move_to(cr, 0, gl - 2);
    cairo_line_to(cr, edge + 4, gl - 2);
    for (double y = gl + 10; y < H; y += 38) cairo_line_to(cr, edge - 6 + r.range(-12, 10) - (y - gl) * 0.02, y);
    cairo_line_to(cr, edge - 24, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
  };
  face(rng);
  fillGradientStroke(cr, earth(st, gl, H), st.ink, 3);
  // Shade deepening towards the face: the pit's inside is dark.
  cairo_save(cr);
  face(rng);
  cairo_clip(cr);
  paintGradient(cr, linearGradient(edge - 50, 0, edge + 4, 0, {{0, kClear}, {1, kShadow}}));
  cairo_restore(cr);
  for (double y = gl + 40; y < H - 40; y += rng.range(70, 120)) {
    const double rw = rng.range(16, 30), rh = rw * rng.range(0.6, 0.9);
    rock(cr, rng, edge - 8 - (y - gl) * 0.02, y + rh, rw, rh, st.rockFace, st.ink);
  }
  for (int k = 0; k < 24; ++k) {
    const double x = rng.range(10, edge - 30), y = rng.range(gl + 40, H - 20), w = rng.range(6, 18);
    ellipse(cr, x, y, w, w * rng.range(0.5, 0.8));
    setColor(cr, mix(st.pebbleLight, st.pebbleDark, rng.uniform()));
    cairo_fill(cr);
  }
  // The cover band, hanging a little over the lip, and its tufts.
  cairo_move_to(cr, 0, gl - 4);
  cairo_line_to(cr, edge + 10, gl - 4);
  cairo_curve_to(cr, edge + 16, gl + 6, edge + 10, gl + 22, edge + 2, gl + 26);
  cairo_line_to(cr, 0, gl + 28);
  cairo_close_path(cr);
  fillStroke(cr, st.cover, mix(st.cover, st.ink, 0.5), 2);
  if (st.tufts) st.tufts(cr, rng, 6, edge + 8, gl + 2);
  else
    for (double x = 6; x < edge + 8; x += 9) grassTuft(cr, rng, x, gl + 2, rng.range(14, 30), st.coverTuft);
  cairo_pop_group_to_source(cr);
  // Fade in from the outer side so the lip blends into the ground it stands on.
  const auto fade = linearGradient(0, 0, 36, 0, {{0, kClear}, {1, kOpaque}});
  cairo_mask(cr, fade.get());
  sink.save(c, name);
}

void groundStrip(const Sink& sink, const std::string& name, const EarthStyle& st) {
  constexpr int W = 256, H = 128;
  constexpr double line = 48;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, line - 2, W, H - line + 2);
  Rgba mid = st.middle, clear = st.middle;
  mid.a = 0.8, clear.a = 0;
  fillGradient(cr, linearGradient(0, line, 0, H, {{0, st.top}, {0.5, mid}, {1, clear}}));
  Rgba light = st.pebbleLight, dark = st.pebbleDark;
  light.a = dark.a = 0.8;
  for (int k = 0; k < 10; ++k) {
    Rng r(900 + k);
    const double x = r.range(0, W), y = r.range(line + 22, H - 30), w = r.range(5, 12);
    wrapped(W, [&](double o) {
      ellipse(cr, x + o, y, w, w * 0.6);
      setColor(cr, mix(light, dark, 0.5));
      cairo_fill(cr);
    });
  }
  // The cover band with a wavy lower edge; whole periods only, so tiles meet.
  cairo_move_to(cr, 0, line - 6);
  cairo_line_to(cr, W, line - 6);
  for (int x = W; x >= 0; x -= 4)
    cairo_line_to(cr, x, line + 12 + 3 * std::sin(2 * kPi * x / W * 5) + 2 * std::sin(2 * kPi * x / W * 11 + 1));
  cairo_close_path(cr);
  setColor(cr, st.cover);
  cairo_fill(cr);
  for (int k = 0; k < 40; ++k) {
    Rng t(static_cast<uint64_t>(k) * 17 + 5);
    const double x = t.range(0, W), h = t.range(12, 26);
    wrapped(W, [&](double o) {
      Rng u(static_cast<uint64_t>(k) * 17 + 6);
      if (st.tufts) st.tufts(cr, u, x + o, x + o + 1, line + 2);
      else grassTuft(cr, u, x + o, line + 2, h, st.coverTuft);
    });
  }
  sink.save(c, name);
}

void moor(const Sink& sink, const std::string& name, const MoorStyle& st,
          const std::function<void(cairo_t*, Rng&)>& plants) {
  Canvas c(kMoorW, kMoorH);
  cairo_t* cr = c.cr;
  const double wl = kMoorWaterLine;
  cairo_move_to(cr, 0, wl);
  for (int x = 0; x <= kMoorW; x += 20) cairo_line_to(cr, x, wl - 2 * std::sin(x * 0.05));
  cairo_line_to(cr, kMoorW, kMoorH);
  cairo_line_to(cr, 0, kMoorH);
  cairo_close_path(cr);
  fillGradient(cr, linearGradient(0, wl, 0, kMoorH, {{0, st.waterTop}, {0.3, st.waterMid}, {1, st.waterDeep}}));
  // Fading ends so the moor blends into the ground.
  for (int side = 0; side < 2; ++side) {
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_rectangle(cr, side ? 760 : 0, wl - 10, 120, 100);
    fillGradient(cr, linearGradient(side ? 880 : 0, 0, side ? 760 : 120, 0, {{0, kOpaque}, {1, kClear}}));
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  Rng rng(st.seed);
  for (int k = 0; k < 22; ++k) {
    const double x = rng.range(110, 770), y = rng.range(wl + 8, wl + 60);
    ellipse(cr, x, y, rng.range(8, 22), rng.range(2, 4));
    setColor(cr, k % 3 ? st.ripple : st.glint);
    cairo_fill(cr);
  }
  plants(cr, rng);
  sink.save(c, name);
}

void slopeOutline(cairo_t* cr, double topX, double topY, double lift, bool close) {
  const double H = kSlopeH, W = kSlopeW, e = close ? 0 : 10, b = close ? 0 : 6;
  cairo_move_to(cr, e, H - b);
  cairo_curve_to(cr, 120, H - 60 - lift, 280, topY + 20 - lift, topX - 40, topY + 2 - lift);
  cairo_curve_to(cr, topX - 15, topY - 4 - lift, topX + 15, topY - 4 - lift, topX + 40, topY + 2 - lift);
  cairo_curve_to(cr, 540, topY + 20 - lift, 700, H - 60 - lift, W - e, H - b);
  if (close) cairo_close_path(cr);
}

}  // namespace orvanta::art
