// How far two drawings are apart, for tests that draw one thing two ways and expect the same
// picture: the largest difference of one colour channel (alpha, red, green, blue; 0-255).
#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/geometry.h"

namespace orvanta::testing {

inline int channelDifference(engine::Color a, engine::Color b) {
  int worst = 0;
  for (int shift : {24, 16, 8, 0}) worst = std::max(worst, std::abs(int(a.argb >> shift & 0xFF) - int(b.argb >> shift & 0xFF)));
  return worst;
}

// Over every pixel the two canvases share.
template <class CanvasA, class CanvasB>
int worstDifference(const CanvasA& a, const CanvasB& b) {
  int worst = 0;
  const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) worst = std::max(worst, channelDifference(a.pixel(x, y), b.pixel(x, y)));
  return worst;
}

}  // namespace orvanta::testing
