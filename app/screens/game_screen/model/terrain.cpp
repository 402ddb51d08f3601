#include "app/screens/game_screen/model/terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/random.h"

namespace orvanta {
namespace game_screen {

std::optional<engine::Point> stone32TopPoint(const std::string& file) {
  static const std::map<std::string, engine::Point> table = {
      {"stone32_primal.png", {395, 162}},      {"stone32_rome.png", {410, 164}},
      {"stone32_egypt.png", {410, 168}},       {"stone32_phoenicia.png", {397, 156}},
      {"stone32_mesopotamia.png", {388, 174}}, {"stone32_persia.png", {388, 174}},
      {"stone32_assyria.png", {388, 174}},     {"stone32_india.png", {391, 158}},
      {"stone32_china.png", {376, 188}},       {"stone32_greece.png", {397, 156}},
      {"stone32_darkages.png", {397, 156}},
  };
  auto it = table.find(file);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

const std::vector<engine::Point>& cartOutline(const std::string& id) {
  static const std::vector<engine::Point> persian = {{35, 240}, {430, 245}, {505, 340}, {770, 325}};
  static const std::vector<engine::Point> none;
  return id == "cart_persian" ? persian : none;
}

uint64_t scatterStoneSeed(int levelNumber) {
  return static_cast<uint64_t>(static_cast<int64_t>(levelNumber) * 7919 + 13);
}

}  // namespace game_screen

namespace {

double pixelScaleOf(const GameEngineState& st) { return st.settings.spriteH / 400 * st.worldScale; }

// A resized or moved obstacle: a new record with the old one's identity and fresh dynamic fields,
// so a reference kept elsewhere still sees the old record whole.
std::shared_ptr<GObstacle> rebuilt(const GObstacle& o, double x, double y, double w, double h) {
  auto n = std::make_shared<GObstacle>(x, y, w, h, o.type, o.label);
  n->slopeDir = o.slopeDir;
  n->zoom = o.zoom;
  n->id = o.id;
  return n;
}

std::shared_ptr<GPlatform> groundPiece(double x, double y, double w, double h, engine::Color color) {
  return std::make_shared<GPlatform>(x, y, w, h, color, true);
}

bool usable(const engine::ImageRef& img) { return img && img->width() >= 1 && img->height() >= 1; }

engine::ImageRef mapped(const std::map<std::string, engine::ImageRef>& m, const std::optional<std::string>& id) {
  if (!id) return nullptr;
  auto it = m.find(*id);
  return it == m.end() ? nullptr : it->second;
}

}  // namespace

void GameEngineState::refreshTotemSizes() {
  for (auto& o : obstacles) {
    if (!o || o->type != ObstacleType::totem) continue;
    engine::ImageRef pic = mapped(totemImages, o->id);
    if (!pic) pic = totemImage;
    if (!usable(pic)) continue;
    double k = pixelScaleOf(*this) * o->zoom;
    double cx = o->x + o->w / 2;
    double gy = localGroundY(cx);
    double w = pic->width() * k;
    double h = pic->height() * k;
    o = rebuilt(*o, cx - w / 2, gy - h, w, h);
  }
}

void GameEngineState::refreshCartSizes() {
  for (auto& o : obstacles) {
    if (!o || o->type != ObstacleType::cart) continue;
    engine::ImageRef pic = mapped(cartImages, o->id);
    if (!usable(pic)) continue;
    double k = pixelScaleOf(*this) * o->zoom;
    int frames = std::max(o->frames, 1);
    double w = double(pic->width()) / frames * k;
    double h = pic->height() * k;
    double cx = o->x + o->w / 2;
    double gy = localGroundY(cx);
    auto n = rebuilt(*o, cx - w / 2, gy - h, w, h);
    for (const auto& p : game_screen::cartOutline(o->id.value_or(""))) n->hullRight.push_back({p.x * k, p.y * k});
    for (auto it = n->hullRight.rbegin(); it != n->hullRight.rend(); ++it) n->hullLeft.push_back({w - it->x, it->y});
    double shift = n->x - o->x;
    n->rangeStartX = o->rangeStartX + shift;
    n->rangeEndX = o->rangeEndX + shift;
    n->speed = o->speed;
    n->frames = o->frames;
    n->frameSec = o->frameSec;
    o = n;
  }
}

SlopeTexture GameEngineState::slopeTextureFor(const GObstacle& obstacle) const {
  constexpr double inf = std::numeric_limits<double>::infinity();
  SlopeTexture tex;
  const JsonValue& props = catalogProps(obstacle.id);
  bool hasProps = props.is_object() && !props.empty();
  if (hasProps && mapped(slopeImages, obstacle.id)) {
    auto topX = props.find("topX");
    auto topY = props.find("topY");
    if (topX != props.end() && topY != props.end() && topX->is_number() && topY->is_number()) {
      tex.top = {topX->get<double>(), topY->get<double>()};
    } else {
      tex.top = {inf, inf};
    }
    auto zoom = props.find("zoom");
    tex.zoom = zoom != props.end() && zoom->is_number() ? zoom->get<double>() : 1;
    auto bg = props.find("bgScale");
    tex.bgScale = bg != props.end() && bg->is_boolean() && bg->get<bool>();
    return tex;
  }
  auto row = stone32File ? game_screen::stone32TopPoint(*stone32File) : std::nullopt;
  tex.top = row.value_or(engine::Point{inf, inf});
  tex.zoom = 1;
  tex.bgScale = row.has_value();
  return tex;
}

void GameEngineState::refreshSlopes() {
  for (auto& o : obstacles) {
    if (!o || o->type != ObstacleType::slope) continue;
    engine::ImageRef pic = mapped(slopeImages, o->id);
    if (!pic) pic = stone32Image;
    SlopeTexture tex = slopeTextureFor(*o);
    double fx = 1, fy = 0;
    if (usable(pic) && std::isfinite(tex.top.x) && std::isfinite(tex.top.y)) {
      fx = std::clamp(tex.top.x / pic->width(), 0.0, 1.0);
      fy = std::clamp(tex.top.y / pic->height(), 0.0, 1.0);
    }
    if (usable(pic)) {
      double unit = tex.bgScale ? bgScale : pixelScaleOf(*this);
      double k = unit * tex.zoom * o->zoom;
      double cx = o->x + o->w / 2;
      double w = pic->width() * k;
      double h = pic->height() * k;
      o = rebuilt(*o, cx - w / 2, localGroundY(cx) - h, w, h);
    }
    o->peakT = o->slopeDir == "up_left" ? 1 - fx : fx;
    o->peakDepth = fy;
    o->bottomLift = 0;
  }
}

void GameEngineState::pushTotemsAwayFromMoors() {
  double s = worldScale;
  std::vector<std::shared_ptr<GObstacle>> out;
  out.reserve(obstacles.size());
  for (const auto& o : obstacles) {
    if (!o || o->type != ObstacleType::totem) {
      out.push_back(o);
      continue;
    }
    double left = o->x;
    for (const auto& m : obstacles) {
      if (!m || m->type != ObstacleType::moor) continue;
      double bandL = m->x - 100 * s;
      double bandR = m->x + m->w + 100 * s;
      double c = left + o->w / 2;
      if (bandL <= c && c <= bandR) left = (c - bandL >= bandR - c) ? bandR : bandL - o->w;
    }
    out.push_back(rebuilt(*o, left, o->y, o->w, o->h));
  }
  obstacles = std::move(out);
}

void GameEngineState::generateScatterStones() {
  double s = worldScale;
  engine::SeededRandom rng(game_screen::scatterStoneSeed(widget.levelInfo.number));
  const std::string word = bgTheme() == "egypt" ? "egypt" : "primal";
  auto freshId = [&rng, &word] { return "stone_" + word + "_" + std::to_string(rng.nextInt(8) + 1); };

  auto within = [this](ObstacleType type, double xs, double margin) {
    for (const auto& o : obstacles) {
      if (o && o->type == type && o->x - margin <= xs && xs <= o->x + o->w + margin) return true;
    }
    return false;
  };
  auto nearPit = [&](double xs) { return within(ObstacleType::pit, xs, 60 * s); };
  auto inMoor = [&](double xs) { return within(ObstacleType::moor, xs, 0); };
  auto nearSlope = [&](double xs) { return within(ObstacleType::slope, xs, 40 * s); };

  std::vector<std::shared_ptr<GScatterStone>> stones;
  auto place = [&stones](double x, std::string id) {
    auto st = std::make_shared<GScatterStone>();
    st->x = x;
    st->id = std::move(id);
    stones.push_back(std::move(st));
  };

  for (const auto& m : obstacles) {
    if (m && m->type == ObstacleType::moor && !nearPit(m->x)) place(m->x, freshId());
  }

  double step = 220 * s;
  double end = levelEndX - 100 * s;
  double x = playerStartX + 100 * s;
  // A scale of zero or a level file's extreme marks must not turn this into an endless loop.
  if (std::isfinite(step) && step > 0 && std::isfinite(x)) {
    for (int i = 0; i < game_screen::kMaxScatterSteps && x < end; ++i, x += step) {
      double r = rng.nextDouble();
      if (r < 0.3) continue;
      double q = rng.nextDouble();
      double xs = x + (q - 0.5) * 2 * 80 * s;
      if (nearPit(xs) || inMoor(xs) || nearSlope(xs)) continue;
      place(xs, freshId());
    }
  }
  decorStones = std::move(stones);
}

void GameEngineState::snapRollingBouldersToSlopes() {
  for (const auto& b : rollingBoulders) {
    if (!b || b->activated) continue;
    std::shared_ptr<GObstacle> slope;
    for (const auto& o : obstacles) {
      if (o && o->type == ObstacleType::slope && o->x <= b->startX && b->startX <= o->x + o->w) {
        slope = o;
        break;
      }
    }
    if (!slope) continue;
    b->y = slope->slopeTopY(b->startX) + moorGroundSink(b->startX);
    if (slope->peakT >= 0.999) {
      b->dir = -1;
    } else if (slope->peakT <= 0.001) {
      b->dir = 1;
    } else {
      b->dir = b->startX >= slope->x + slope->peakT * slope->w ? 1 : -1;
    }
    if (b->dir > 0) {
      b->triggerX = slope->x + slope->w;
    } else {
      b->triggerX.reset();
    }
  }
}

void GameEngineState::extendGroundToCave() {
  std::shared_ptr<GPlatform>* last = nullptr;
  for (auto& p : platforms) {
    if (p && p->isGround && (!last || p->x + p->w > (*last)->x + (*last)->w)) last = &p;
  }
  if (!last) return;
  double target = levelEndX + 2 * scaledSpriteW;
  const GPlatform& g = **last;
  if (g.x + g.w >= target) return;
  *last = groundPiece(g.x, g.y, target - g.x, g.h, g.color);
}

void GameEngineState::carvePitGaps() {
  double s = worldScale;
  struct Gap {
    double start, end;
  };
  std::vector<Gap> gaps;
  for (const auto& o : obstacles) {
    if (o && o->type == ObstacleType::pit) gaps.push_back({o->x + 25 * s, o->x + o->w - 25 * s});
  }
  if (gaps.empty()) return;

  std::vector<std::shared_ptr<GPlatform>> out;
  out.reserve(platforms.size() + gaps.size());
  for (const auto& p : platforms) {
    if (!p || !p->isGround) {
      out.push_back(p);
      continue;
    }
    double l = p->x, r = p->x + p->w;
    if (!(r > l)) {  // nothing to cut from a piece without width
      out.push_back(groundPiece(p->x, p->y, p->w, p->h, p->color));
      continue;
    }
    std::vector<Gap> hits;
    for (const auto& g : gaps) {
      if (g.end > l && g.start < r) hits.push_back(g);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Gap& a, const Gap& b) { return a.start < b.start; });
    double cursor = l;
    for (const auto& g : hits) {
      double cs = std::clamp(g.start, l, r);
      double ce = std::clamp(g.end, l, r);
      if (cursor < cs) {
        out.push_back(groundPiece(cursor, p->y, cs - cursor, p->h, p->color));
        cursor = cs;
      }
      // Overlapping pits must not step back into an opening already cut, and a pit too narrow to
      // open leaves the ground whole.
      cursor = std::max(cursor, ce);
    }
    if (cursor < r) out.push_back(groundPiece(cursor, p->y, r - cursor, p->h, p->color));
  }
  platforms = std::move(out);
}

}  // namespace orvanta
