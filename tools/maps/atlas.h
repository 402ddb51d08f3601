// The chapter atlas: maps drawn from real coastlines and rivers, projected so that the game's
// highlight tables land on the real places they name, and time scales spaced by real dates.
#pragma once

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvanta::atlas {

struct LonLat {
  double lon, lat;
};
struct Xy {
  double x, y;
};

// Plate carrée with a standard parallel, in pixels: x = x0 + kx·lon, y = y0 − ky·lat, where
// kx = ky·cos(standard parallel).
struct Projection {
  double x0 = 0, kx = 1, y0 = 0, ky = 1;
  Xy operator()(LonLat p) const { return {x0 + kx * p.lon, y0 - ky * p.lat}; }
  LonLat inverse(Xy p) const { return {(p.x - x0) / kx, (y0 - p.y) / ky}; }
  double standardParallel() const;  // degrees
};

// A real place and where a picture puts it.
struct Anchor {
  LonLat place;
  Xy at;
};

// The least-squares projection through the anchors. The standard parallel is fitted too, but kept
// within [minParallel, maxParallel] degrees so the map is never stretched beyond its own latitudes.
// Throws when the anchors cannot fix a scale (fewer than two distinct longitudes or latitudes).
Projection fitProjection(const std::vector<Anchor>& anchors, double minParallel, double maxParallel);

// What a highlight key names: a town (one point), several towns (each point lies on one of them),
// a coast, river or route (a line) or a land (an area).
struct Shape {
  enum Kind { Point, Points, Line, Area } kind = Point;
  std::vector<LonLat> points;
};

// The point of the projected shape nearest to `at` and how far it is in pixels (0 inside an area).
struct Nearest {
  double distance;
  Xy at;
};
Nearest nearestOnShape(const Projection& p, const Shape& shape, Xy at);

struct Place {
  Shape shape;
};

struct MapFit {
  Projection projection;
  std::map<std::string, std::vector<double>> errors;  // px, one a highlight point
  double maxError = 0;
};

// Fits a map's projection to its highlight points (pixels, by key): each point is pulled to the
// nearest point of its place's shape (a town's point is its town) and the projection fitted again
// until it settles. Keys without a place are ignored; a place without a
// highlight row is an error.
// The least-squares fit is then refined to the smallest largest error, keeping every name of the map
// (`frame.names`) inside the picture's margins when a frame is given.
// Rows named in `given` are fixed wherever they are; every other row was placed on its place under
// the fitted projection, so its error weighs a hundredfold and the fit keeps it there.
struct Frame {
  double width, height;  // px
  double margin;         // a fraction of each side
  std::vector<LonLat> names;
  std::set<std::string> given;
};
MapFit fitMap(const std::map<std::string, Place>& places, const std::map<std::string, std::vector<Xy>>& highlights,
              const Frame* frame = nullptr);

// A time axis x = x0 + k·year (years before our era negative).
struct TimeAxis {
  double x0 = 0, k = 1;
  double x(double year) const { return x0 + k * year; }
};
struct Span {
  double from, to;        // years
  double left, right;     // where the picture puts them, px
};
// The axis through both ends of every span with the smallest largest error (least squares first);
// throws on fewer than two distinct years.
TimeAxis fitTimeAxis(const std::vector<Span>& spans);

// Polylines of a GMT multi-segment text dump ("> header" lines between segments of "lon lat").
struct Polyline {
  std::vector<LonLat> points;
  bool closed() const;
};
std::vector<Polyline> readSegments(std::istream& in);
// Joins pieces whose end is another's start (the dump cuts every shore at its tiles' edges) into
// whole lines and rings, each piece used once; an open line is never split.
std::vector<Polyline> joinSegments(std::vector<Polyline> pieces);

// The places of one map from the atlas data ("places": key → {"point": [lon, lat]} or
// {"points"|"line"|"area": [[lon, lat]…]}).
std::map<std::string, Place> placesOf(const nlohmann::json& map);
// The picture's size, every name it writes ("labels" and "towns"), kept 6 % inside its edges, and
// its "given" rows.
Frame frameOf(const nlohmann::json& map);

}  // namespace orvanta::atlas
