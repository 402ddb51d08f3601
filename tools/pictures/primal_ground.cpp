// The primal ground's edges: the rocky lips of a pit (left and right) and the grass strip that
// follows hilly terrain. Colours continue the near layer's earth and grass.
#include "tools/pictures/primal_ground.h"

#include <cmath>

#include "tools/pictures/primal_kit.h"

namespace orvanta::content_gen::pictures {
namespace {

const Rgba kGrass = hex(0x6E9A3A), kGrassTuft = hex(0x7EAA44);

Pattern earth(double top, double bottom) {
  return linearGradient(0, top, 0, bottom, {{0, hex(0x8A6A3E)}, {0.25, hex(0x6E5030)}, {1, hex(0x3A2818)}});
}

// A pit's left lip, drawn 1024 rows high like the background so that row 350 lies on the ground
// at the pit's edge; the edge itself runs down the middle column. The right lip is its mirror.
void pitLip(const std::string& name, bool mirrored) {
  constexpr int W = 200, H = 1024;
  constexpr double gl = 350, edge = W / 2.0;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  if (mirrored) {
    cairo_translate(cr, W, 0);
    cairo_scale(cr, -1, 1);
  }
  cairo_push_group(cr);
  Rng rng(mirrored ? 4402 : 4401);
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
  fillGradientStroke(cr, earth(gl, H), kInk, 3);
  // Shade deepening towards the face: the pit's inside is dark.
  cairo_save(cr);
  face(rng);
  cairo_clip(cr);
  paintGradient(cr, linearGradient(edge - 50, 0, edge + 4, 0, {{0, hex(0x000000, 0)}, {1, hex(0x000000, 0.45)}}));
  cairo_restore(cr);
  // Rocks jutting from the face.
  for (double y = gl + 40; y < H - 40; y += rng.range(70, 120)) {
    const double rw = rng.range(16, 30), rh = rw * rng.range(0.6, 0.9);
    rock(cr, rng, edge - 8 - (y - gl) * 0.02, y + rh, rw, rh, hex(0x857B6D));
  }
  // Buried pebbles, as in the near layer's earth.
  for (int k = 0; k < 24; ++k) {
    const double x = rng.range(10, edge - 30), y = rng.range(gl + 40, H - 20), w = rng.range(6, 18);
    ellipse(cr, x, y, w, w * rng.range(0.5, 0.8));
    setColor(cr, mix(hex(0x9A8468), hex(0x5A4634), rng.uniform()));
    cairo_fill(cr);
  }
  // The grass band, hanging a little over the lip, and its tufts.
  cairo_move_to(cr, 0, gl - 4);
  cairo_line_to(cr, edge + 10, gl - 4);
  cairo_curve_to(cr, edge + 16, gl + 6, edge + 10, gl + 22, edge + 2, gl + 26);
  cairo_line_to(cr, 0, gl + 28);
  cairo_close_path(cr);
  fillStroke(cr, kGrass, mix(kGrass, kInk, 0.5), 2);
  for (double x = 6; x < edge + 8; x += 9) grassTuft(cr, rng, x, gl + 2, rng.range(14, 30), kGrassTuft);
  cairo_pop_group_to_source(cr);
  // Fade in from the outer side so the lip blends into the ground it stands on.
  const auto fade = linearGradient(0, 0, 36, 0, {{0, hex(0x000000, 0)}, {1, hex(0x000000, 1)}});
  cairo_mask(cr, fade.get());
  save(c, name);
}

// The grass strip laid along hilly terrain: 80 rows for 80 world units, the terrain line at row
// 30 of 80 (48 here); it tiles sideways.
void groundStrip() {
  constexpr int W = 256, H = 128;
  constexpr double line = 48;
  Canvas c(W, H);
  cairo_t* cr = c.cr;
  cairo_rectangle(cr, 0, line - 2, W, H - line + 2);
  fillGradient(cr, linearGradient(0, line, 0, H, {{0, hex(0x8A6A3E)}, {0.5, hex(0x6E5030, 0.8)}, {1, hex(0x6E5030, 0)}}));
  for (int k = 0; k < 10; ++k) {
    Rng r(900 + k);
    const double x = r.range(0, W), y = r.range(line + 22, H - 30), w = r.range(5, 12);
    for (double o : {-double(W), 0.0, double(W)}) {
      ellipse(cr, x + o, y, w, w * 0.6);
      setColor(cr, mix(hex(0x9A8468, 0.8), hex(0x5A4634, 0.8), 0.5));
      cairo_fill(cr);
    }
  }
  // The grass band with a wavy lower edge; whole periods only, so tiles meet.
  cairo_move_to(cr, 0, line - 6);
  cairo_line_to(cr, W, line - 6);
  for (int x = W; x >= 0; x -= 4)
    cairo_line_to(cr, x, line + 12 + 3 * std::sin(2 * kPi * x / W * 5) + 2 * std::sin(2 * kPi * x / W * 11 + 1));
  cairo_close_path(cr);
  setColor(cr, kGrass);
  cairo_fill(cr);
  for (int k = 0; k < 40; ++k) {
    Rng t(static_cast<uint64_t>(k) * 17 + 5);
    const double x = t.range(0, W), h = t.range(12, 26);
    for (double o : {-double(W), 0.0, double(W)}) {
      Rng u(static_cast<uint64_t>(k) * 17 + 6);
      grassTuft(cr, u, x + o, line + 2, h, kGrassTuft);
    }
  }
  save(c, "bg_near2_primal.png");
}

}  // namespace

void primalGroundPictures() {
  pitLip("yama_left_primal.png", false);
  pitLip("yama_right_primal.png", true);
  groundStrip();
}

}  // namespace orvanta::content_gen::pictures
