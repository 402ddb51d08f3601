// The full-screen picture over the game screen: chapter maps and time scales with the level's
// places and periods pulsing in gold, and scroll pictures with their credit strip.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/geometry.h"

namespace orvanta::game_screen {

// Places of a map as fractions of the picture's width and height; periods of a time scale as
// rectangles in the same fractions.
using HighlightPoints = std::map<std::string, std::vector<engine::Point>>;
using HighlightRects = std::map<std::string, std::vector<engine::Rect>>;

// A chapter picture whose highlights are laid out for a fixed width-to-height ratio.
struct KnownPicture {
  const char* asset;
  bool isMap;
  double ratio;
  const HighlightPoints* points;  // maps only
  const HighlightRects* rects;    // time scales only
};

// The known picture of that asset path, or null.
const KnownPicture* knownPicture(const std::string& asset);
// The tables by row set name ("2_map", "3_time", ...); an empty table for an unknown name.
const HighlightPoints& mapHighlightPoints(const std::string& set);
const HighlightRects& timelineHighlightRects(const std::string& set);

// The picture of ratio r fitted inside the space, centred; empty when either has no area.
engine::Rect fitPicture(engine::Rect space, double ratio);

// One pulse per picture: 1.4 s per beat, started when the layer first shows. It moves in steps of
// 70 ms (20 a beat), which look as smooth as every frame and let a shown picture ask for about 14
// frames a second instead of all of them.
constexpr int64_t kHighlightBeatMicros = 1'400'000;
constexpr int64_t kHighlightStepMicros = 70'000;

struct HighlightsOverlayState {
  std::string asset;         // the picture the pulse was started for
  int64_t startMicros = 0;
  uint64_t lastFrame = 0;    // a frame without the layer means it was closed in between
  // The pulse's phase (0..1) at the step the time falls in.
  double phase(int64_t nowMicros) const;
  // When the step after the one at nowMicros begins.
  int64_t nextStepMicros(int64_t nowMicros) const;
};

// Paints the gold highlights over the fitted picture (canvas origin at its top-left).
struct HighlightsPainter {
  const HighlightPoints* points = nullptr;  // null: a time scale
  const HighlightRects* rects = nullptr;
  const std::vector<std::string>* keys = nullptr;
  double phase = 0;

  void paint(engine::Canvas& c, engine::Size size) const;
  bool needsRepaint(const HighlightsPainter& old) const {
    return phase != old.phase || keys != old.keys || points != old.points;
  }
};

// The scroll pictures' credit line.
inline constexpr const char* kScrollWatermarkText = "Орванта · иллюстрации свитков";

}  // namespace orvanta::game_screen
