#include "tools/maps/atlas.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <sstream>
#include <stdexcept>

namespace orvanta::atlas {

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }

struct Line1 {
  double intercept, slope;
};
// y = intercept + slope·x by least squares.
Line1 fitLine(const std::vector<double>& xs, const std::vector<double>& ys) {
  const double n = double(xs.size());
  double mx = 0, my = 0;
  for (size_t i = 0; i < xs.size(); ++i) mx += xs[i], my += ys[i];
  mx /= n, my /= n;
  double sxx = 0, sxy = 0;
  for (size_t i = 0; i < xs.size(); ++i) sxx += (xs[i] - mx) * (xs[i] - mx), sxy += (xs[i] - mx) * (ys[i] - my);
  if (sxx < 1e-12) throw std::runtime_error("the anchors do not fix a scale");
  return {my - sxy / sxx * mx, sxy / sxx};
}

Xy nearestOnSegment(Xy a, Xy b, Xy p) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = dx * dx + dy * dy;
  const double t = len == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len, 0.0, 1.0);
  return {a.x + t * dx, a.y + t * dy};
}

bool inside(const std::vector<Xy>& ring, Xy p) {
  bool in = false;
  for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
    if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
        p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
      in = !in;
  return in;
}

LonLat lonLatOf(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }

}  // namespace

double Projection::standardParallel() const { return std::acos(std::clamp(kx / ky, -1.0, 1.0)) * 180.0 / kPi; }

Projection fitProjection(const std::vector<Anchor>& anchors, double minParallel, double maxParallel) {
  std::vector<double> lon, lat, x, y;
  for (const Anchor& a : anchors) {
    lon.push_back(a.place.lon), lat.push_back(a.place.lat), x.push_back(a.at.x), y.push_back(a.at.y);
  }
  const Line1 fx = fitLine(lon, x), fy = fitLine(lat, y);
  Projection p{fx.intercept, fx.slope, fy.intercept, -fy.slope};
  const double lo = std::cos(rad(maxParallel)), hi = std::cos(rad(minParallel));
  if (p.ky > 0 && p.kx / p.ky >= lo && p.kx / p.ky <= hi) return p;
  // Refit with the standard parallel at the nearer bound: x0, y0 and one scale.
  const double c = p.ky > 0 && p.kx / p.ky > hi ? hi : lo;
  const double n = double(anchors.size());
  double ml = 0, mf = 0, mx = 0, my = 0;
  for (size_t i = 0; i < anchors.size(); ++i) ml += lon[i], mf += lat[i], mx += x[i], my += y[i];
  ml /= n, mf /= n, mx /= n, my /= n;
  double num = 0, den = 0;
  for (size_t i = 0; i < anchors.size(); ++i) {
    num += c * (lon[i] - ml) * (x[i] - mx) - (lat[i] - mf) * (y[i] - my);
    den += c * c * (lon[i] - ml) * (lon[i] - ml) + (lat[i] - mf) * (lat[i] - mf);
  }
  if (den < 1e-12 || num <= 0) throw std::runtime_error("the anchors do not fix a scale");
  const double k = num / den;
  return {mx - k * c * ml, k * c, my + k * mf, k};
}

Nearest nearestOnShape(const Projection& p, const Shape& shape, Xy at) {
  std::vector<Xy> pts;
  for (const LonLat& g : shape.points) pts.push_back(p(g));
  if (pts.empty()) throw std::runtime_error("a place without points");
  if (shape.kind == Shape::Area && pts.size() >= 3 && inside(pts, at)) return {0, at};
  Nearest best{std::hypot(pts[0].x - at.x, pts[0].y - at.y), pts[0]};
  const size_t n = pts.size();
  for (const Xy& q : pts)
    if (const double d = std::hypot(q.x - at.x, q.y - at.y); d < best.distance) best = {d, q};
  const size_t segments = shape.kind == Shape::Line ? n - 1 : shape.kind == Shape::Area ? n : 0;
  for (size_t i = 0; i < segments; ++i) {
    const Xy c = nearestOnSegment(pts[i], pts[(i + 1) % n], at);
    const double d = std::hypot(c.x - at.x, c.y - at.y);
    if (d < best.distance) best = {d, c};
  }
  return best;
}

MapFit fitMap(const std::map<std::string, Place>& places, const std::map<std::string, std::vector<Xy>>& highlights,
              const Frame* frame) {
  double minLat = 90, maxLat = -90;
  for (const auto& [key, place] : places) {
    if (!highlights.count(key)) throw std::runtime_error("\"" + key + "\" has no highlight row");
    for (const LonLat& g : place.shape.points) minLat = std::min(minLat, g.lat), maxLat = std::max(maxLat, g.lat);
  }
  // Rows placed on their places set the first guess alone when there are any; given rows only
  // when every row is given.
  bool anyPlaced = false;
  for (const auto& [key, place] : places) anyPlaced = anyPlaced || (frame && !frame->given.count(key));
  auto leads = [&](const std::string& key) {
    return !anyPlaced || frame->given.empty() || !frame->given.count(key);
  };
  // Then every point is pulled to its place until nothing moves.
  // The first guess puts the middle of every row on the middle of its place's outline.
  std::vector<Anchor> towns, first;
  for (const auto& [key, place] : places) {
    if (!leads(key)) continue;
    const auto& row = highlights.at(key);
    if (place.shape.kind == Shape::Point) {
      for (const Xy& at : row) towns.push_back({place.shape.points[0], at});
      continue;
    }
    Xy mid{0, 0};
    for (const Xy& at : row) mid.x += at.x / double(row.size()), mid.y += at.y / double(row.size());
    LonLat middle{0, 0};
    for (const LonLat& g : place.shape.points) {
      middle.lon += g.lon / double(place.shape.points.size());
      middle.lat += g.lat / double(place.shape.points.size());
    }
    first.push_back({middle, mid});
  }
  first.insert(first.end(), towns.begin(), towns.end());
  Projection p = fitProjection(first, minLat, maxLat);
  for (int round = 0; round < 500; ++round) {
    std::vector<Anchor> anchors = towns;
    for (const auto& [key, place] : places) {
      if (place.shape.kind == Shape::Point || !leads(key)) continue;
      for (const Xy& at : highlights.at(key)) anchors.push_back({p.inverse(nearestOnShape(p, place.shape, at).at), at});
    }
    const Projection next = fitProjection(anchors, minLat, maxLat);
    const double moved = std::abs(next.x0 - p.x0) + std::abs(next.y0 - p.y0) + std::abs(next.kx - p.kx) * 100 +
                         std::abs(next.ky - p.ky) * 100;
    p = next;
    if (moved < 1e-9) break;
  }
  // Least squares lets one far row stay far; a pattern search over the four parameters lowers the
  // largest error, a name pushed off the picture costing a hundred times its overshoot; the sum of all
  // errors, weighed lightly, keeps the rows that could sit anywhere on their places.
  const double lo = std::cos(rad(maxLat)), hi = std::cos(rad(minLat));
  auto make = [&](const double* v) {
    const double c = std::clamp(v[3], lo, hi);
    return Projection{v[0], v[2] * c, v[1], v[2]};
  };
  auto cost = [&](const double* v) {
    const Projection q = make(v);
    double worst = 0, sum = 0, out = 0;
    for (const auto& [key, place] : places)
      for (const Xy& at : highlights.at(key)) {
        const double weight = frame && !frame->given.empty() && !frame->given.count(key) ? 100 : 1;
        const double d = weight * nearestOnShape(q, place.shape, at).distance;
        worst = std::max(worst, d), sum += d;
      }
    if (frame)
      for (const LonLat& g : frame->names) {
        const Xy a = q(g);
        const double mx = frame->margin * frame->width, my = frame->margin * frame->height;
        out += std::max(0.0, mx - a.x) + std::max(0.0, a.x - (frame->width - mx)) + std::max(0.0, my - a.y) +
               std::max(0.0, a.y - (frame->height - my));
      }
    return worst + 0.01 * sum + 100 * out;
  };
  double v[4] = {p.x0, p.y0, p.ky, p.kx / p.ky};
  double step[4] = {p.ky * 0.5, p.ky * 0.5, p.ky * 0.05, 0.02};
  double best = cost(v);
  for (int round = 0; round < 20000 && step[2] > p.ky * 1e-7; ++round) {
    bool better = false;
    for (int d = 0; d < 4; ++d)
      for (const double sign : {-1.0, 1.0}) {
        double q[4] = {v[0], v[1], v[2], v[3]};
        q[d] += sign * step[d];
        if (const double c = cost(q); c < best - 1e-9) best = c, std::copy(q, q + 4, v), better = true;
      }
    if (!better)
      for (double& s : step) s /= 2;
  }
  p = make(v);
  MapFit fit{p, {}, 0};
  for (const auto& [key, place] : places)
    for (const Xy& at : highlights.at(key)) {
      const double d = nearestOnShape(p, place.shape, at).distance;
      fit.errors[key].push_back(d);
      fit.maxError = std::max(fit.maxError, d);
    }
  return fit;
}

TimeAxis fitTimeAxis(const std::vector<Span>& spans) {
  std::vector<double> years, xs;
  for (const Span& s : spans) {
    years.push_back(s.from), xs.push_back(s.left);
    years.push_back(s.to), xs.push_back(s.right);
  }
  const Line1 f = fitLine(years, xs);
  // Then the smallest largest error: the card that sits worst sits no worse than it must.
  auto cost = [&](double x0, double k) {
    double worst = 0, sum = 0;
    for (size_t i = 0; i < years.size(); ++i) {
      const double d = std::abs(x0 + k * years[i] - xs[i]);
      worst = std::max(worst, d), sum += d;
    }
    return worst + 0.01 * sum;
  };
  double v[2] = {f.intercept, f.slope}, step[2] = {50, std::abs(f.slope) * 0.05};
  double best = cost(v[0], v[1]);
  for (int round = 0; round < 20000 && step[0] > 1e-7; ++round) {
    bool better = false;
    for (int d = 0; d < 2; ++d)
      for (const double sign : {-1.0, 1.0}) {
        double q[2] = {v[0], v[1]};
        q[d] += sign * step[d];
        if (const double c = cost(q[0], q[1]); c < best - 1e-12) best = c, v[0] = q[0], v[1] = q[1], better = true;
      }
    if (!better) step[0] /= 2, step[1] /= 2;
  }
  return {v[0], v[1]};
}

bool Polyline::closed() const {
  return points.size() > 2 && points.front().lon == points.back().lon && points.front().lat == points.back().lat;
}

std::vector<Polyline> readSegments(std::istream& in) {
  std::vector<Polyline> out;
  std::string line;
  bool open = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '>') {
      open = false;
      continue;
    }
    std::istringstream fields(line);
    LonLat p;
    if (!(fields >> p.lon >> p.lat)) continue;
    if (!open) out.emplace_back(), open = true;
    out.back().points.push_back(p);
  }
  return out;
}

std::vector<Polyline> joinSegments(std::vector<Polyline> pieces) {
  auto key = [](const LonLat& p) { return std::make_pair(p.lon, p.lat); };
  std::map<std::pair<double, double>, std::vector<size_t>> startsAt;
  std::vector<bool> hasBefore(pieces.size(), false), used(pieces.size(), false);
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!pieces[i].points.empty()) startsAt[key(pieces[i].points.front())].push_back(i);
  for (const Polyline& piece : pieces) {
    if (piece.points.empty()) continue;
    const auto it = startsAt.find(key(piece.points.back()));
    if (it != startsAt.end())
      for (size_t j : it->second) hasBefore[j] = true;
  }
  std::vector<Polyline> out;
  auto chainFrom = [&](size_t first) {
    Polyline whole = std::move(pieces[first]);
    used[first] = true;
    while (!whole.closed()) {
      const auto it = startsAt.find(key(whole.points.back()));
      if (it == startsAt.end()) break;
      const auto next = std::find_if(it->second.begin(), it->second.end(), [&](size_t j) { return !used[j]; });
      if (next == it->second.end()) break;
      used[*next] = true;
      whole.points.insert(whole.points.end(), pieces[*next].points.begin() + 1, pieces[*next].points.end());
    }
    out.push_back(std::move(whole));
  };
  // Lines that start nowhere else first, so an open line is never split in two; then the rings.
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!used[i] && !hasBefore[i] && !pieces[i].points.empty()) chainFrom(i);
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!used[i] && !pieces[i].points.empty()) chainFrom(i);
  return out;
}

std::map<std::string, Place> placesOf(const nlohmann::json& map) {
  std::map<std::string, Place> out;
  for (const auto& [key, j] : map.at("places").items()) {
    Place place;
    if (j.contains("point")) {
      place.shape = {Shape::Point, {lonLatOf(j.at("point"))}};
    } else {
      const char* kind = j.contains("points") ? "points" : j.contains("line") ? "line" : "area";
      place.shape.kind = j.contains("points") ? Shape::Points : j.contains("line") ? Shape::Line : Shape::Area;
      for (const auto& p : j.at(kind)) place.shape.points.push_back(lonLatOf(p));
      if (place.shape.points.size() < (place.shape.kind == Shape::Area ? 3u : 2u))
        throw std::runtime_error("\"" + key + "\" is too short");
    }
    out[key] = std::move(place);
  }
  return out;
}

Frame frameOf(const nlohmann::json& map) {
  Frame frame{map.at("width").get<double>(), map.at("height").get<double>(), 0.06, {}, {}};
  for (const char* list : {"labels", "towns"})
    for (const auto& item : map.at(list)) frame.names.push_back(lonLatOf(item.at("at")));
  for (const auto& key : map.value("given", nlohmann::json::array())) frame.given.insert(key.get<std::string>());
  return frame;
}

}  // namespace orvanta::atlas
