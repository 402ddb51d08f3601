// Small helpers the scene painter tests share: stand-in pictures, rectangle checks and readings of a
// recording canvas.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/image.h"
#include "engine/recording_canvas.h"

namespace orvanta::testing {

// The names every painter test reads; a test file takes them with `using namespace painter_names;`.
namespace painter_names {
using engine::Color;
using engine::Point;
using engine::Rect;
using engine::RecordedOp;
template <class T>
using Items = game_painter::Items<T>;
}  // namespace painter_names

inline void expectRect(engine::Rect got, engine::Rect want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-6) << what;
  EXPECT_NEAR(got.y, want.y, 1e-6) << what;
  EXPECT_NEAR(got.w, want.w, 1e-6) << what;
  EXPECT_NEAR(got.h, want.h, 1e-6) << what;
}

// A plain picture of one colour; only its name and size matter to a recording canvas.
inline engine::ImageRef pic(int w, int h, const std::string& name, engine::Color c = 0xFF808080) {
  return engine::solidImage(w, h, c, name);
}

inline std::vector<std::string> kinds(const engine::RecordingCanvas& rec) {
  std::vector<std::string> out;
  for (const auto& op : rec.ops()) out.push_back(op.kind);
  return out;
}

inline int brightness(engine::Color c) {
  return int(c.argb >> 16 & 0xFF) + int(c.argb >> 8 & 0xFF) + int(c.argb & 0xFF);
}

inline bool isFinite(const engine::Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace orvanta::testing
