// Where the ground is: the terrain line, pits, slopes, bog water and cart decks. The free functions
// here take plain values so the painter can ask the same questions over its own snapshot; the
// state's ground queries are thin wrappers around them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/entities.h"
#include "engine/geometry.h"

namespace orvanta::game_screen {

// Design pixels a pit's rim stays solid on each side.
constexpr double kPitRim = 25;
// Height returned over a pit's opening: far below any floor.
constexpr double kPitDepth = 1000;
// Half-width of the soft edge of a moor floor, in design pixels at most.
constexpr double kMoorRampMax = 320;

// The smoothstep edge ramp of one moor: 0 at its edges (and outside), 1 inside the ramps.
double moorRamp(const GObstacle& moor, double x, double scale);

// Height of a ground polyline (points sorted by x) at x; `groundY` for an empty line.
double polylineY(const std::vector<engine::Point>& terrain, double groundY, double x);

// Moor picture geometry of a parallax theme, or none.
std::optional<MoorGeom> moorGeomFor(const std::string& parallaxTheme);
// Water body span of a moor picture of the given width (whole pixels), or none.
std::optional<MoorEdges> moorEdgesFor(long width);

// What the moor floor depth depends on besides the moors themselves.
struct MoorSinkInputs {
  double groundY = 500;
  double worldScale = 1;
  double bgScale = 1;
  double scaledSpriteH = 80;
  std::optional<MoorGeom> geom;
  int moorImageWidth = 0;  // 0: the moor picture is not loaded
};

// World y of the water surface of the moors.
double moorWaterY(const MoorSinkInputs& in);
// Depth of the moor floor below the ground at x (0 outside every moor).
double moorGroundSink(const std::vector<std::shared_ptr<GObstacle>>& obstacles, const MoorSinkInputs& in, double x);

}  // namespace orvanta::game_screen
