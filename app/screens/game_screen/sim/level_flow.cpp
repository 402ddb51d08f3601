// How a level ends and how side levels run: the exit building and the run-away, the move to the
// next level or the finale, portals into side levels and the way back.
#include <algorithm>
#include <exception>
#include <vector>

#include "app/data/level_data.h"
#include "app/data/level_progress.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/loop.h"

namespace orvanta::game_screen {

namespace {

// How far back the player stands after leaving a side level early, and how many pits it steps
// back over at most.
constexpr double kAbandonGap = 300;
constexpr int kMaxPitSteps = 8;

double numberProp(const JsonValue& props, const char* key, double fallback) {
  if (!props.is_object()) return fallback;
  auto it = props.find(key);
  return it != props.end() && it->is_number() ? it->get<double>() : fallback;
}

// The door of a portal picture, in picture pixels from its left edge.
std::optional<double> portalDoorX(const std::string& id) {
  if (id == "portal_knossos") return 225;
  if (id == "portal_xerxes") return 108;
  if (id == "portal_darkages") return 285;
  return std::nullopt;
}

bool isSideLevel(const GameEngineState& g) { return g.widget.levelFile.has_value(); }

std::optional<size_t> positionOf(const GameEngineState& g, const std::shared_ptr<GPortal>& portal) {
  for (size_t i = 0; i < g.portals.size(); ++i)
    if (g.portals[i] == portal) return i;
  return std::nullopt;
}

// The portal that was entered, in the list as it is now: a resize rebuilds the portals while a side
// level runs, and the old record then belongs to no level any more.
std::shared_ptr<GPortal> currentPortal(const GameEngineState& g, const std::shared_ptr<GPortal>& entered,
                                       std::optional<size_t> position) {
  if (positionOf(g, entered)) return entered;
  if (position && *position < g.portals.size()) {
    const auto& p = g.portals[*position];
    if (p && p->id == entered->id && p->target == entered->target) return p;
  }
  return nullptr;
}

engine::Task<void> runSideLevel(GameEngineState* g, std::shared_ptr<const bool> alive, std::shared_ptr<GPortal> portal) {
  const std::optional<size_t> position = positionOf(*g, portal);
  g->setState([g] {
    g->portalBusy = true;
    g->sideLevelOpen = true;
    resetInputKeys(*g);
  });

  GameEngine side{LevelInfo{g->widget.levelInfo.number, portal->label, LevelType::normal}, portal->target, g->score};
  levelFlow();
  // Held here: the flow may be replaced while the side level runs.
  std::shared_ptr<LevelFlow> flow = simHost().flow;
  std::optional<bool> result;
  std::exception_ptr failure;
  try {
    auto pushed = flow->pushSideLevel(*g, std::move(side));
    result = co_await pushed;
  } catch (...) {
    // A side level that could not be shown counts as left early; the failure is still reported.
    failure = std::current_exception();
  }
  if (!*alive) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  g->sideLevelOpen = false;

  const bool completed = result.value_or(false);
  const std::shared_ptr<GPortal> now = currentPortal(*g, portal, position);
  const GPortal& at = now ? *now : *portal;
  const double returnX = completed ? at.x + at.returnOffset : abandonReturnX(*g, at);
  const std::optional<int> taken = GameEngineState::subLevelScore;
  GameEngineState::subLevelScore.reset();

  g->setState([&] {
    g->portalBusy = false;
    if (completed) {
      if (now) now->used = true;
      portal->used = true;
      if (position) g->finishedPortals.insert(*position);
      if (taken) g->score = *taken;
    }
    placePlayerOnTerrain(*g, returnX);
    resetInputKeys(*g);
  });
  engine::loop().addPostFrameCallback([g, alive] {
    if (*alive && g->focusNode) g->focusNode->hasFocus = true;
  });
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

// ---- buildings ----

double caveStartZoom(const GameEngineState& g) { return numberProp(g.catalogProps(g.caveStartId), "zoom", 0.5); }
double caveExitZoom(const GameEngineState& g) { return numberProp(g.catalogProps(g.caveExitId), "zoom", 0.5); }
double caveStartYCorrect(const GameEngineState& g) {
  return numberProp(g.catalogProps(g.caveStartId), "yCorrect", 30);
}
double caveExitYCorrect(const GameEngineState& g) { return numberProp(g.catalogProps(g.caveExitId), "yCorrect", 20); }

std::optional<double> caveExitRunAwayX(const GameEngineState& g) {
  const JsonValue& props = g.catalogProps(g.caveExitId);
  if (!props.is_object()) return std::nullopt;
  auto it = props.find("runAwayX");
  if (it == props.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

double caveEndTriggerX(const GameEngineState& g) {
  const auto runAwayX = caveExitRunAwayX(g);
  if (!g.caveExitImage || !runAwayX) return g.levelEndX;
  // The picture is centred on the level's end; runAwayX counts from its left edge.
  const double k = g.worldScale * caveExitZoom(g);
  return g.levelEndX - g.caveExitImage->width() * k / 2 + *runAwayX * k;
}

double portalTriggerX(const GameEngineState& g, const GPortal& portal) {
  auto picture = g.portalImages.find(portal.id);
  const auto door = portalDoorX(portal.id);
  if (picture == g.portalImages.end() || !picture->second || !door) return portal.x;
  const double k = g.worldScale * 0.5 * portal.zoom;
  return portal.x - picture->second->width() * k / 2 + *door * k;
}

// ---- the end of a main level ----

StepFlow checkExitTrigger(GameEngineState& g, StepContext&) {
  if (isSideLevel(g) || bossAlive(g) || g.runAwayActive || caveEndTriggerX(g) > playerCenterX(g)) return StepFlow::next;
  g.runAwayActive = true;
  g.runAwayTime = 0;
  resetInputKeys(g);
  g.vx = 0;
  g.vy = 0;
  return StepFlow::next;
}

void gotoNextLevel(GameEngineState& g) {
  const int number = g.widget.levelInfo.number;
  LevelProgress::markCompleted(number);
  std::vector<LevelInfo> order;
  for (const ChapterInfo& chapter : level_data::gameChapters())
    order.insert(order.end(), chapter.levels.begin(), chapter.levels.end());
  auto it = std::find_if(order.begin(), order.end(), [number](const LevelInfo& l) { return l.number == number; });
  if (!g.mounted()) return;
  // A level the catalogue does not know leads to the finale as well.
  if (it == order.end() || std::next(it) == order.end())
    levelFlow().openFinale(g);
  else
    levelFlow().openNextLevel(g, *std::next(it));
}

// ---- side levels ----

StepFlow checkSideLevelExit(GameEngineState& g, StepContext&) {
  if (!isSideLevel(g) || g.subLevelExited || bossAlive(g) || playerCenterX(g) < caveEndTriggerX(g))
    return StepFlow::next;
  g.subLevelExited = true;
  GameEngineState::subLevelScore = g.score;
  levelFlow().closeSideLevel(g, true);
  return StepFlow::next;
}

StepFlow checkPortalEntry(GameEngineState& g, StepContext& c) {
  if (g.portalBusy || bossAlive(g)) return StepFlow::next;
  const double oldCenter = c.oldX + g.scaledSpriteW / 2;
  const double center = playerCenterX(g);
  // The list is copied: entering hands the portal to a run that outlives this walk.
  const auto portals = g.portals;
  for (size_t i = 0; i < portals.size(); ++i) {
    const auto& p = portals[i];
    if (!p) continue;
    // A resize rebuilds the portals unused; the screen remembers which ones were finished.
    if (g.finishedPortals.count(i)) p->used = true;
    if (p->used) continue;
    const double door = portalTriggerX(g, *p);
    if (oldCenter < door && door <= center) {
      enterPortal(g, p);
      break;
    }
  }
  return StepFlow::next;
}

void enterPortal(GameEngineState& g, std::shared_ptr<GPortal> portal) {
  if (!portal || g.portalBusy) return;
  engine::unawaited(runSideLevel(&g, g.liveness(), std::move(portal)));
}

double abandonReturnX(const GameEngineState& g, const GPortal& portal) {
  const double w = g.scaledSpriteW;
  double x = std::max(0.0, portalTriggerX(g, portal) - w - kAbandonGap * g.worldScale);
  for (int step = 0; step < kMaxPitSteps && x > 0; ++step) {
    std::shared_ptr<GObstacle> pit;
    for (const auto& o : g.obstacles)
      if (o && o->type == ObstacleType::pit && o->x < x + w && x < o->x + o->w) {
        pit = o;
        break;
      }
    if (!pit) break;
    x = std::max(0.0, pit->x - w);
  }
  return x;
}

void placePlayerOnTerrain(GameEngineState& g, double x) {
  const double ground = g.placementGroundY(x + g.scaledSpriteW / 2);
  g.px = x;
  g.py = ground - g.scaledSpriteH;
  g.vx = 0;
  g.vy = 0;
  g.onGround = true;
  g.camX = std::max(0.0, x - g.scaledCamOffset);
  g.camY = std::max(0.0, g.groundY - ground);
}

void resetInputKeys(GameEngineState& g) {
  g.keyJump = false;
  g.keyRight = false;
  g.keyLeft = false;
}

}  // namespace orvanta::game_screen
