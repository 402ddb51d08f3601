#include "app/screens/game_screen/sim/ground_queries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {
namespace game_screen {

double moorRamp(const GObstacle& m, double x, double scale) {
  if (x < m.x || x > m.x + m.w) return 0;
  double d = std::min(0.35 * m.w, kMoorRampMax * scale);
  if (!(d > 0)) return 1;
  double f = 1;
  if (x - m.x < d) {
    f = (x - m.x) / d;
  } else if (m.x + m.w - x < d) {
    f = (m.x + m.w - x) / d;
  }
  double t = std::clamp(f, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

double polylineY(const std::vector<engine::Point>& terrain, double groundY, double x) {
  if (terrain.empty()) return groundY;
  if (x <= terrain.front().x) return terrain.front().y;
  if (x >= terrain.back().x) return terrain.back().y;
  for (size_t i = 0; i + 1 < terrain.size(); ++i) {
    const engine::Point& a = terrain[i];
    const engine::Point& b = terrain[i + 1];
    if (a.x <= x && x <= b.x) {
      // A vertical step (two points at one x) has no slope to interpolate along.
      if (b.x == a.x) return a.y;
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return terrain.back().y;
}

std::optional<MoorGeom> moorGeomFor(const std::string& theme) {
  if (const contracts::MoorGeometry* g = contracts::moorGeometry(theme))
    return MoorGeom{g->imageWidth, g->waterLinePx, g->floorLinePx, g->waterOffset};
  return std::nullopt;
}

std::optional<MoorEdges> moorEdgesFor(long width) {
  if (const contracts::MoorBody* b = contracts::moorBody(width)) return MoorEdges{b->width, b->bodyStart, b->bodyEnd};
  return std::nullopt;
}

double moorWaterY(const MoorSinkInputs& in) {
  if (in.geom) return in.groundY + in.geom->waterOffset * in.bgScale;
  return in.groundY + 20 * in.worldScale;
}

double moorGroundSink(const std::vector<std::shared_ptr<GObstacle>>& obstacles, const MoorSinkInputs& in, double x) {
  for (const auto& m : obstacles) {
    if (!m || m->type != ObstacleType::moor) continue;
    if (!(m->x <= x && x <= m->x + m->w)) continue;
    double depth;
    if (in.geom) {
      double k = in.moorImageWidth > 0 ? m->w / in.moorImageWidth : in.bgScale;
      depth = moorWaterY(in) - in.groundY + (in.geom->floorLinePx - in.geom->waterLinePx) * k;
    } else {
      depth = moorWaterY(in) - in.groundY + in.scaledSpriteH / 2;
    }
    return depth * moorRamp(*m, x, in.worldScale);
  }
  return 0;
}

}  // namespace game_screen

// ---- slopes and carts ----

double GObstacle::slopeTopY(double px) const {
  if (slopeDir == "none") return y;
  // A slope without width has no inside: left of it counts as its left end, the rest as its right.
  double u = w > 0 ? std::clamp((px - x) / w, 0.0, 1.0) : (px < x ? 0.0 : 1.0);
  double p = peakT;
  double d = peakDepth;
  double r;
  if (u <= p) {
    r = p > 0 ? y + h * (1 - (1 - d) * u / p) : y + d * h;
  } else {
    r = y + h * (d + (1 - d) * (u - p) / (1 - p));
  }
  return std::min(r, y + h - bottomLift);
}

bool GObstacle::slopeHasWall() const { return peakT <= 0.001 || peakT >= 0.999; }

engine::Point GObstacle::tilted(engine::Point p) const {
  double c = std::cos(tilt);
  double n = std::sin(tilt);
  double dx = p.x - w / 2;
  double dy = p.y - h;
  return {w / 2 + dx * c - dy * n, h + dx * n + dy * c};
}

double GObstacle::cartTopY(double px) const {
  const std::vector<engine::Point>& base = dir >= 0 ? hullRight : hullLeft;
  if (base.size() < 2) return y;
  std::vector<engine::Point> turned;
  const std::vector<engine::Point>* pts = &base;
  if (tilt != 0) {
    turned.reserve(base.size());
    for (const auto& p : base) turned.push_back(tilted(p));
    pts = &turned;
  }
  const auto& o = *pts;
  double lo = o.front().x, hi = o.back().x;
  double lx = px - x;
  lx = lo <= hi ? std::clamp(lx, lo, hi) : lo;
  for (size_t i = 0; i + 1 < o.size(); ++i) {
    const auto& a = o[i];
    const auto& b = o[i + 1];
    if (a.x <= lx && lx <= b.x) {
      double f = b.x == a.x ? 0 : (lx - a.x) / (b.x - a.x);
      return y + a.y + (b.y - a.y) * f;
    }
  }
  return y + o.back().y;
}

// ---- terrain fit ----

std::optional<TerrainFit> TerrainFit::fromProps(const JsonValue& props) {
  if (!props.is_object()) return std::nullopt;
  auto it = props.find("terrainFit");
  if (it == props.end() || !it->is_object()) return std::nullopt;
  const JsonValue& o = *it;
  auto num = [&o](const char* key, double fallback) {
    auto v = o.find(key);
    if (v == o.end() || !v->is_number()) return fallback;
    double d = v->get<double>();
    return std::isfinite(d) ? d : fallback;
  };
  TerrainFit fit;
  fit.front = num("front", 0.2);
  fit.back = num("back", 0.8);
  fit.maxTilt = num("maxTilt", 12) * std::numbers::pi / 180;
  return fit;
}

// ---- ground queries of the state ----

namespace {

bool insidePitOpening(const GObstacle& pit, double x, double s) {
  return pit.x + game_screen::kPitRim * s < x && x < pit.x + pit.w - game_screen::kPitRim * s;
}

}  // namespace

double GameEngineState::localGroundY(double x, bool ignorePits) const {
  if (!ignorePits) {
    for (const auto& o : obstacles) {
      if (o && o->type == ObstacleType::pit && insidePitOpening(*o, x, worldScale)) {
        return groundY + game_screen::kPitDepth;
      }
    }
  }
  if (!terrain.empty()) return placementGroundY(x);
  double best = groundY;
  for (const auto& p : platforms) {
    if (p && p->isGround && p->x <= x && x <= p->x + p->w) best = std::min(best, p->y);
  }
  return best;
}

double GameEngineState::placementGroundY(double x) const { return game_screen::polylineY(terrain, groundY, x); }

std::optional<MoorGeom> GameEngineState::moorGeom() const { return game_screen::moorGeomFor(parallaxTheme()); }

double GameEngineState::moorWaterLinePx() const {
  auto g = moorGeom();
  return g ? g->waterLinePx : 335;
}

namespace {

game_screen::MoorSinkInputs sinkInputs(const GameEngineState& st) {
  game_screen::MoorSinkInputs in;
  in.groundY = st.groundY;
  in.worldScale = st.worldScale;
  in.bgScale = st.bgScale;
  in.scaledSpriteH = st.scaledSpriteH;
  in.geom = st.moorGeom();
  in.moorImageWidth = st.moorImage ? st.moorImage->width() : 0;
  return in;
}

}  // namespace

double GameEngineState::moorWaterY() const { return game_screen::moorWaterY(sinkInputs(*this)); }

double GameEngineState::moorRampT(const GObstacle& moor, double x) const {
  return game_screen::moorRamp(moor, x, worldScale);
}

double GameEngineState::moorGroundSink(double x) const {
  return game_screen::moorGroundSink(obstacles, sinkInputs(*this), x);
}

std::optional<MoorEdges> GameEngineState::moorEdges() const {
  long key = 1492;
  if (moorImage) {
    key = moorImage->width();
  } else if (auto g = moorGeom()) {
    key = std::lround(g->imageWidth);
  }
  return game_screen::moorEdgesFor(key);
}

bool GameEngineState::inMoorBody(double x) const {
  for (const auto& m : obstacles) {
    if (!m || m->type != ObstacleType::moor) continue;
    if (!(m->x <= x && x <= m->x + m->w)) continue;
    auto e = moorEdges();
    if (!e) return true;
    double start = m->x + m->w * e->bodyStart / e->width;
    double end = m->x + m->w * e->bodyEnd / e->width;
    return start <= x && x <= end;
  }
  return false;
}

double GameEngineState::enemyTextureW(const GEnemy& enemy) const {
  if (!enemy.id) return 0;
  auto sit = enemySheets.find(*enemy.id);
  if (sit == enemySheets.end()) return 0;
  const auto& sheets = sit->second;
  auto pick = [&sheets](const char* key) -> engine::ImageRef {
    auto it = sheets.find(key);
    return it == sheets.end() ? nullptr : it->second;
  };
  engine::ImageRef wait = pick("wait");
  engine::ImageRef pic = wait ? wait : pick("main");
  if (!pic) return 0;
  int frames = wait ? enemy.idleFrames : enemy.frames;
  double pixelScale = settings.spriteH / 400 * worldScale;
  return double(pic->width()) / std::max(frames, 1) * pixelScale * enemy.displayMult;
}

std::optional<TerrainFit> GameEngineState::terrainFitFor(const std::string& id) {
  if (id.empty()) return std::nullopt;
  auto it = terrainFitCache.find(id);
  if (it != terrainFitCache.end()) return it->second;
  auto fit = TerrainFit::fromProps(catalogProps(id));
  terrainFitCache.emplace(id, fit);
  return fit;
}

double GameEngineState::clampOutOfPit(double x) const {
  double s = worldScale;
  for (const auto& o : obstacles) {
    if (!o || o->type != ObstacleType::pit || !insidePitOpening(*o, x, s)) continue;
    double left = o->x + game_screen::kPitRim * s;
    double right = o->x + o->w - game_screen::kPitRim * s;
    return (x - left >= right - x) ? right : left;
  }
  return x;
}

std::optional<GroundFit> GameEngineState::fitOnTerrain(const TerrainFit& fit, double left, double width) const {
  double xf = clampOutOfPit(left + fit.front * width);
  double xb = clampOutOfPit(left + fit.back * width);
  double yf = localGroundY(xf);
  double yb = localGroundY(xb);
  double pitLine = groundY + 500;
  bool fPit = yf >= pitLine;
  bool bPit = yb >= pitLine;
  if (fPit && bPit) return std::nullopt;
  if (fPit) yf = yb;
  if (bPit) yb = yf;
  GroundFit g;
  g.groundY = (yf + yb) / 2;
  // A negative limit from the catalogue would leave the clamp bounds reversed.
  double maxTilt = std::abs(fit.maxTilt);
  g.angle = xb - xf >= 0.1 * width ? std::clamp(std::atan2(yb - yf, xb - xf), -maxTilt, maxTilt) : 0;
  return g;
}

bool GameEngineState::fitEnemyToTerrain(GEnemy& enemy, double boxW, double dt) {
  if (!enemy.id) return false;
  auto fit = terrainFitFor(*enemy.id);
  if (!fit) return false;
  double tw = enemyTextureW(enemy);
  if (!(tw > 0)) return false;
  auto g = fitOnTerrain(*fit, enemy.x + (boxW - tw) / 2, tw);
  if (!g) return true;
  enemy.y = g->groundY - (enemy.baseH - 10) * worldScale;
  enemy.tilt += (g->angle - enemy.tilt) * std::min(10 * dt, 1.0);
  return true;
}

}  // namespace orvanta
