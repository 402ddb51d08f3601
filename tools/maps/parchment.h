// The paper of the chapter pictures, shared by the atlas and the schematic full-screen pictures.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/draw_kit.h"

namespace orvanta::content_gen {

// Aged paper: a warm gradient, a darker rim, faint stains and a thin double frame `frame` of the
// shorter side in from the edge.
inline void parchment(Surface& s, uint64_t seed, double frame = 0.02) {
  cairo_t* cr = s.cr;
  paintGradient(cr, radialGradient(s.w * 0.5, s.h * 0.45, 0, s.w * 0.5, s.h * 0.5, std::hypot(s.w, s.h) * 0.6,
                                   {{0, hex(0xF2E2B8)}, {0.7, hex(0xE3CB94)}, {1, hex(0xB99560)}}));
  Rng rng(seed);
  for (int i = 0; i < 60; ++i) {
    ellipse(cr, rng.range(0, s.w), rng.range(0, s.h), rng.range(8, 40), rng.range(6, 30));
    setColor(cr, hex(0x8A6A3A, rng.range(0.02, 0.06)));
    cairo_fill(cr);
  }
  const double m = std::min(s.w, s.h) * frame;
  cairo_rectangle(cr, m, m, s.w - 2 * m, s.h - 2 * m);
  strokeColor(cr, hex(0x4A3418), 3);
  cairo_rectangle(cr, m * 1.6, m * 1.6, s.w - 3.2 * m, s.h - 3.2 * m);
  strokeColor(cr, hex(0x4A3418, 0.5), 1.5);
}

}  // namespace orvanta::content_gen
