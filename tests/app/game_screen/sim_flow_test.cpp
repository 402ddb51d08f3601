// Pickups, the finish cheer and the exam trigger; the exit building and the run-away; side levels
// through portals and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/data/level_progress.h"
#include "app/data/score_rules.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/attacks.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/audio.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using game_screen::StepContext;

// What the simulation told the outside, in one list so the order shows.
struct Log {
  std::vector<std::string> events;
  void add(std::string e) { events.push_back(std::move(e)); }
};

class RecordingSound : public game_screen::SimSound {
 public:
  explicit RecordingSound(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void pickup() override { log_->add("pickup"); }
  void finish() override { log_->add("finish"); }
  void stopLoops() override { log_->add("stopLoops"); }

 private:
  std::shared_ptr<Log> log_;
};

class RecordingFlow : public game_screen::LevelFlow {
 public:
  explicit RecordingFlow(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void openNextLevel(GameEngineState&, const LevelInfo& next) override {
    log_->add("next " + std::to_string(next.number));
  }
  void openFinale(GameEngineState&) override { log_->add("finale"); }
  engine::Task<std::optional<bool>> pushSideLevel(GameEngineState&, GameEngine side) override {
    log_->add("push " + side.levelFile.value_or("-"));
    pushed.push_back(side);
    if (failPush) throw std::runtime_error("no navigator");
    pending = engine::Completer<std::optional<bool>>();
    return pending.task();
  }
  void closeSideLevel(GameEngineState&, bool result) override { log_->add(result ? "close true" : "close false"); }
  void examOpened(GameEngineState&) override { log_->add("exam"); }
  void tabletOpened(GameEngineState&, const GScroll& scroll) override { log_->add("tablet " + scroll.id); }

  std::vector<GameEngine> pushed;
  engine::Completer<std::optional<bool>> pending;
  bool failPush = false;

 private:
  std::shared_ptr<Log> log_;
};

// A level with two portals; only the portal tests load it (other levels fall back to the built-in one).
const char* kPortalLevel = R"({
  "title": "Порталы", "theme": "greek", "finishX": 6000, "decorStones": [],
  "portals": [
    {"x": 1000, "id": "portal_plain", "target": "side_a", "label": "Лабиринт"},
    {"x": 2500, "id": "portal_plain", "target": "side_b", "label": "Дворец", "returnOffset": 300}
  ]
})";

constexpr double kDt = 0.0625;  // exact in binary: flight times add up without rounding

class FlowTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    game = std::make_shared<engine::MemoryAssets>();
    game->put("assets/levels/level3.json", std::string(kPortalLevel));
    // The sprite loader needs the plain run sheet when no other one is there.
    game->put("assets/images/1_run.png", testing::pngOf(0xFF000000));
    game_bundle::gameAssets = game;
    savedHooks = game_screen::sfxHooks();
    game_screen::sfxHooks() = {};
    game_screen::SimHost h;
    h.sound = std::make_shared<RecordingSound>(log);
    h.flow = flow;
    h.random = std::make_shared<engine::SeededRandom>(7);
    host = std::make_unique<game_screen::ScopedSimHost>(std::move(h));
    LevelProgress::completed.clear();
    GameEngineState::subLevelScore.reset();
    GameEngineState::spearCount = 0;
  }
  void TearDown() override {
    if (state && state->mounted()) state->unmount();
    state.reset();
    host.reset();
    game_screen::sfxHooks() = savedHooks;
    GameEngineState::subLevelScore.reset();
    GameEngineState::spearCount = 0;
    LevelProgress::completed.clear();
    game_bundle::resetForTests();
    Music::I.resetForTests();
    engine::loop().runUntilIdle();
    engine::channels().set(engine::kAudioChannel, nullptr);
    UiTest::TearDown();
  }

  // Mounts a run the way the navigator does and empties the level of everything but what the
  // test puts in (portals of a loaded level stay).
  GameEngineState& open(int number, std::optional<std::string> levelFile = std::nullopt, int score = 0) {
    if (state && state->mounted()) state->unmount();
    state = GameEngine{LevelInfo{number, "Проба", LevelType::normal}, std::move(levelFile), score}.createState();
    state->mount(nullptr, nullptr);
    engine::loop().runUntilIdle();
    auto& g = *state;
    g.enemies.clear();
    g.mammoth.reset();
    g.obstacles.clear();
    g.platforms.clear();
    g.rollingBoulders.clear();
    g.scrolls.clear();
    g.artifacts.clear();
    g.terrain.clear();
    g.questions.clear();
    g.finishX = 99999;
    g.examX = 99999;
    g.levelEndX = 99999;
    g.camX = 0;
    standAt(g, 100);
    return g;
  }

  static void standAt(GameEngineState& g, double centerX) {
    g.px = centerX - g.scaledSpriteW / 2;
    g.py = g.groundY - g.scaledSpriteH;
  }

  // One step of this module's phases, the player moved from where it stands to centre x.
  void stepTo(double centerX, double dt = kDt) {
    auto& g = *state;
    StepContext c;
    c.dt = dt;
    c.oldX = g.px;
    standAt(g, centerX);
    for (auto phase : {&game_screen::checkExitTrigger, &game_screen::pickUpScroll, &game_screen::updateFlyingIcons,
                       &game_screen::pickUpArtifacts, &game_screen::checkFinishCheer, &game_screen::checkExamStart,
                       &game_screen::checkSideLevelExit, &game_screen::checkPortalEntry})
      phase(g, c);
  }

  testing::TempHome home{};
  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<engine::MemoryAssets> game;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::shared_ptr<RecordingFlow> flow = std::make_shared<RecordingFlow>(log);
  std::unique_ptr<game_screen::ScopedSimHost> host;
  game_screen::SfxHooks savedHooks;
  std::unique_ptr<GameEngineState> state;
};

// ---- scrolls ----

struct ScrollItem {
  const char* id;
  double x;
  const char* text;
};

// A paused world changes nothing by itself: while anything that pauses it is in front its ticker
// asks for no frames (the screen sleeps), and it asks again from the first frame after.
TEST_F(FlowTest, APausedWorldsTickerAsksForNoFrames) {
  GameEngineState g(GameEngine{LevelInfo{3, "", LevelType::normal}, std::nullopt, 0});
  g.ticker = engine::loop().addTicker([](int64_t) {});
  const struct {
    const char* what;
    std::function<void(GameEngineState&, bool)> set;
  } cases[] = {
      {"a stone tablet",
       [](GameEngineState& s, bool on) { s.activeScroll = on ? std::make_shared<GScroll>(0, 0, "3-1", "t", "x") : nullptr; }},
      {"the scroll list", [](GameEngineState& s, bool on) { s.scrollListOpen = on; }},
      {"the exam", [](GameEngineState& s, bool on) { s.examOpen = on; }},
      {"a portal", [](GameEngineState& s, bool on) { s.portalBusy = on; }},
  };
  // Ticks 10 s apart: the world takes no step from them, paused or not.
  int64_t elapsed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(g, true);
    engine::loop().runFrame();
    g.onTick(elapsed += 10'000'000);
    EXPECT_FALSE(engine::loop().wantsFrame());
    c.set(g, false);
    engine::loop().requestFrame();  // the tap that closed it
    engine::loop().runFrame();
    g.onTick(elapsed += 10'000'000);
    EXPECT_TRUE(engine::loop().wantsFrame());
  }
}

TEST_F(FlowTest, ScrollPickupOpensTheTabletAfterItsFlight) {
  struct Case {
    const char* what;
    std::vector<ScrollItem> scrolls;
    std::vector<std::string> events;  // after 8 steps standing in reach of all
    int score;
  };
  const Case cases[] = {
      {"the earlier in the list first, one per step", {{"a", 600, "Текст"}, {"b", 610, ""}},
       {"pickup", "pickup", "tablet a"}, 40},
      {"a second scroll with text replaces the flight", {{"a", 600, "Текст"}, {"b", 610, "Другой"}},
       {"pickup", "pickup", "tablet b"}, 40},
      {"an empty text gives points but no tablet", {{"a", 600, ""}}, {"pickup"}, 20},
      {"out of reach sideways", {{"a", 605 + 44, "Текст"}}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    auto& g = open(1);
    g.camX = 100;
    for (const auto& s : c.scrolls) g.scrolls.push_back(std::make_shared<GScroll>(s.x, g.groundY, s.id, "Т", s.text));
    stepTo(605);
    EXPECT_LE(g.scrollsGot, 1);
    if (g.flyingScroll) {
      EXPECT_EQ(g.flyStartX, g.flyingScroll->x - 100);
      EXPECT_EQ(g.flyStartY, g.groundY);
    }
    // The flight takes 0.4 s: 6 more steps of 1/16 s are 0.4375 s after the pickup's own step.
    for (int i = 0; i < 5; ++i) stepTo(605);
    EXPECT_FALSE(g.activeScroll);
    for (int i = 0; i < 2; ++i) stepTo(605);
    EXPECT_EQ(log->events, c.events);
    EXPECT_EQ(g.score, c.score);
    EXPECT_EQ(g.scrollsGot, c.score / 20);
    EXPECT_FALSE(g.flyingScroll);
    EXPECT_EQ(g.flyProgress, 0);
  }
}

TEST_F(FlowTest, ScrollReachIsScreenPixelsAndNeedsTheBodyBelowTheScrollBottom) {
  struct Case {
    const char* what;
    double scrollDx;  // from the player's centre
    double scrollY;   // relative to the player's top
    bool taken;
  };
  const Case cases[] = {
      {"centred, bottom below the top", 0, 1, true},
      {"bottom level with the player's top", 0, 0, false},
      {"just inside sideways (15 + 28)", 42.9, 1, true},
      {"just outside sideways", 43, 1, false},
  };
  auto& g = open(1);
  for (double scale : {1.0, 2.0}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(scale));
      g.scaledCollisionW = 30;  // the body stays; only the world grows around it
      g.scaledSpriteW = 80 * scale;
      g.worldScale = scale;
      g.scrolls = {std::make_shared<GScroll>(500 + c.scrollDx, g.groundY - g.scaledSpriteH + c.scrollY, "s", "Т", "")};
      standAt(g, 500);
      stepTo(500);
      EXPECT_EQ(g.scrolls[0]->collected, c.taken);
    }
  }
}

// ---- artefacts ----

TEST_F(FlowTest, ArtefactsInReachAreAllTakenInOneStep) {
  struct Case {
    const char* what;
    std::vector<std::string> labels;  // all at the player's corner
    int spearsBefore;
    int spearsAfter;
    bool sword, flyingSpear;
    std::optional<PlayerBadge> badge;
  };
  const Case cases[] = {
      {"sword", {"Меч"}, 0, 0, true, false, PlayerBadge::sword},
      {"spear", {"Копьё"}, 2, 3, false, true, PlayerBadge::spearThrow},
      {"spear with nine carried", {"Копьё"}, 9, 9, false, true, PlayerBadge::spearThrow},
      {"plain artefact", {"Амулет"}, 0, 0, false, false, std::nullopt},
      {"sword and spear together", {"Меч", "Копьё"}, 0, 1, true, true, PlayerBadge::spearThrow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    auto& g = open(13);
    g.camX = 50;
    g.badge.reset();
    GameEngineState::spearCount = c.spearsBefore;
    standAt(g, 800);
    for (const auto& label : c.labels) g.artifacts.push_back(std::make_shared<GArtifact>(g.px + 10, g.py - 10, label));
    g.artifacts.push_back(std::make_shared<GArtifact>(g.px + g.scaledArtifactRadius, g.py, "Меч"));  // just out of reach
    stepTo(800);
    EXPECT_EQ(log->events, std::vector<std::string>(c.labels.size(), "pickup"));
    for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_TRUE(g.artifacts[i]->collected);
    EXPECT_FALSE(g.artifacts.back()->collected);
    EXPECT_EQ(GameEngineState::spearCount, c.spearsAfter);
    EXPECT_EQ(g.swordFound, c.sword);
    EXPECT_EQ(g.flyingSpear, c.flyingSpear);
    EXPECT_EQ(g.badge, c.badge);
    if (c.flyingSpear) {
      EXPECT_EQ(g.spearFlyStartX, g.px + 10 - 50);
      // The icon starts flying in the next step and lands after 0.4 s.
      for (int i = 0; i < 6; ++i) stepTo(800);
      EXPECT_TRUE(g.flyingSpear);
      stepTo(800);
      EXPECT_FALSE(g.flyingSpear);
      EXPECT_EQ(g.spearFlyProgress, 0);
    }
    // Taken once.
    stepTo(800);
    EXPECT_EQ(log->events.size(), c.labels.size());
    engine::loop().runUntilIdle();  // the identity switch settles
  }
}

// ---- finish cheer and exam ----

TEST_F(FlowTest, CheerAndExamOnlyOnARightwardCrossingWithNoLiveBoss) {
  struct Case {
    const char* what;
    double from, to;  // the sprite's left edge; the finish mark is at 2000, the exam mark at 3000
    bool boss, bossDead, questions, examAlreadyOpen;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"across both", 1900, 3100, false, false, true, false, {"finish", "stopLoops", "exam"}},
      {"landing exactly on the exam mark", 2990, 3000, false, false, true, false, {"stopLoops", "exam"}},
      {"starting on the mark", 3000, 3010, false, false, true, false, {}},
      {"leftward", 3100, 1900, false, false, true, false, {}},
      {"boss alive", 1900, 3100, true, false, true, false, {}},
      {"boss dead", 1900, 3100, true, true, true, false, {"finish", "stopLoops", "exam"}},
      {"no questions", 2990, 3010, false, false, false, false, {}},
      {"exam already open", 2990, 3010, false, false, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    auto& g = open(2);
    const double half = g.scaledSpriteW / 2;
    g.finishX = 2000;
    g.examX = 3000;
    if (c.questions)
      g.questions = {{"В1", {"а", "б"}, 0}, {"В2", {"а", "б", "в"}, 1}, {"В3", {"а"}, 0}, {"В4", {"а", "б"}, 1}};
    if (c.boss) {
      g.mammoth = std::make_shared<GMammoth>();
      g.mammoth->dead = c.bossDead;
    }
    g.examOpen = c.examAlreadyOpen;
    g.examErrors = 3;
    standAt(g, c.from + half);
    stepTo(c.to + half);
    EXPECT_EQ(log->events, c.events);
    if (std::count(c.events.begin(), c.events.end(), "exam") == 1) {
      EXPECT_TRUE(g.examOpen);
      EXPECT_EQ(g.examErrors, 0);
      EXPECT_EQ(g.examQuestionIndex, 0);
      EXPECT_FALSE(g.examSelectedOption);
      EXPECT_FALSE(g.examFinished);
      auto sorted = g.examQuestionOrder;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
      const auto& first = g.questions[size_t(g.examQuestionOrder[0])];
      EXPECT_EQ(g.examOptionOrder.size(), first.options.size());
    } else {
      EXPECT_EQ(g.examOpen, c.examAlreadyOpen);
      EXPECT_EQ(g.examErrors, 3);
    }
    // The cheer comes once per visit: crossing the finish again adds one only when none came yet.
    standAt(g, 1900 + half);
    g.examOpen = true;
    stepTo(2100 + half);
    const bool bossLives = c.boss && !c.bossDead;
    EXPECT_EQ(std::count(log->events.begin(), log->events.end(), "finish"), bossLives ? 0 : 1);
  }
}

TEST_F(FlowTest, ExamQuestionOrderIsShuffledThroughTheInjectedRandom) {
  auto& g = open(2);
  g.examX = 3000;
  g.questions.assign(6, ExamQuestion{"В", {"а", "б"}, 0});
  std::vector<std::vector<int>> orders;
  for (uint64_t seed : {1, 2, 3}) {
    game_screen::simHost().random = std::make_shared<engine::SeededRandom>(seed);
    g.examOpen = false;
    standAt(g, 2900);
    stepTo(3100);
    ASSERT_TRUE(g.examOpen);
    orders.push_back(g.examQuestionOrder);
    // The same seed gives the same order.
    game_screen::simHost().random = std::make_shared<engine::SeededRandom>(seed);
    g.examOpen = false;
    standAt(g, 2900);
    stepTo(3100);
    EXPECT_EQ(g.examQuestionOrder, orders.back());
  }
  std::vector<int> identity(6);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_TRUE(orders[0] != identity || orders[1] != identity || orders[2] != identity);
  EXPECT_TRUE(orders[0] != orders[1] || orders[1] != orders[2]);
}

// ---- exit building and run-away ----

TEST_F(FlowTest, ExitCompletesTheLevelOnceAfterTheRunAway) {
  const int last = level_data::gameChapters().back().levels.back().number;
  struct Case {
    const char* what;
    int level;
    bool side, boss, disposeBeforeEnd;
    std::vector<std::string> events;
    bool marked;
  };
  const Case cases[] = {
      {"first level to the second", 1, false, false, false, {"next 2"}, true},
      {"over a chapter's end", 5, false, false, false, {"next 6"}, true},
      {"the last level to the finale", last, false, false, false, {"finale"}, true},
      {"a level the catalogue lacks to the finale", 999, false, false, false, {"finale"}, true},
      {"the boss still alive", 1, false, true, false, {}, false},
      {"a side level has no run-away", 1, true, false, false, {"close true"}, false},
      {"the screen gone before the end", 1, false, false, true, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    LevelProgress::completed.clear();
    auto& g = open(c.level, c.side ? std::optional<std::string>("side_x") : std::nullopt);
    g.levelEndX = 3000;
    if (c.boss) g.mammoth = std::make_shared<GMammoth>();
    standAt(g, 2990);
    g.vx = 220;
    stepTo(3000);
    EXPECT_EQ(g.runAwayActive, !c.side && !c.boss);
    if (!g.runAwayActive) {
      EXPECT_EQ(log->events, c.events);
      EXPECT_EQ(LevelProgress::completed.count(c.level), 0u);
      continue;
    }
    EXPECT_EQ(g.vx, 0);
    // 1.4 s of run-away: keys do nothing and nothing moves on before its end.
    const double px = g.px;
    for (int i = 0; i < 22; ++i) {
      g.keyRight = true;
      game_screen::update(g, kDt);
      EXPECT_FALSE(g.keyRight);
    }
    EXPECT_EQ(g.px, px);
    EXPECT_TRUE(log->events.empty());
    if (c.disposeBeforeEnd) state->unmount();
    for (int i = 0; i < 20; ++i) game_screen::update(g, kDt);
    EXPECT_EQ(log->events, c.events);
    EXPECT_EQ(LevelProgress::completed.count(c.level), c.marked ? 1u : 0u);
  }
}

TEST_F(FlowTest, SideLevelExitHandsItsScoreBackOnce) {
  auto& g = open(3, std::string("side_a"), 250);
  g.levelEndX = 3000;
  g.mammoth = std::make_shared<GMammoth>();
  standAt(g, 2990);
  stepTo(3010);
  EXPECT_TRUE(log->events.empty());  // the boss still lives
  g.mammoth->dead = true;
  g.score = 410;
  stepTo(3020);
  stepTo(3030);
  EXPECT_EQ(log->events, (std::vector<std::string>{"close true"}));
  EXPECT_EQ(GameEngineState::subLevelScore, 410);
  EXPECT_FALSE(g.runAwayActive);
}

// ---- portals ----

TEST_F(FlowTest, PortalSideLevelReturnsCompletedAbandonedOrWithNoResult) {
  struct Case {
    const char* what;
    std::optional<bool> result;
    bool pushFails;
    std::optional<int> sideScore;  // what the side level's exit handed back
    bool used;
    double returnCenterX;  // the player's centre afterwards
    int score;
  };
  // Portal at 1000 (no picture: the door is its x), return offset 400; the sprite is 80 wide.
  const Case cases[] = {
      {"completed", true, false, 640, true, 1400 + 40, 640},
      {"completed without a score", true, false, std::nullopt, true, 1400 + 40, 120},
      {"left early", false, false, std::nullopt, false, 1000 - 80 - 300 + 40, 120},
      {"closed with no result", std::nullopt, false, std::nullopt, false, 1000 - 80 - 300 + 40, 120},
      {"the side level could not be shown", std::nullopt, true, std::nullopt, false, 1000 - 80 - 300 + 40, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->events.clear();
    unhandled.clear();
    flow->failPush = c.pushFails;
    auto& g = open(3);
    ASSERT_EQ(g.portals.size(), 2u);
    g.score = 120;
    standAt(g, 990);
    g.keyRight = true;
    g.focusNode->hasFocus = false;
    stepTo(1000);
    EXPECT_EQ(log->events, (std::vector<std::string>{"push side_a"}));
    ASSERT_FALSE(flow->pushed.empty());
    const GameEngine& side = flow->pushed.back();
    EXPECT_EQ(side.levelInfo.number, 3);
    EXPECT_EQ(side.levelInfo.title, "Лабиринт");
    EXPECT_EQ(side.levelInfo.type, LevelType::normal);
    EXPECT_EQ(side.initialScore, 120);
    if (!c.pushFails) {
      EXPECT_TRUE(g.portalBusy);
      EXPECT_FALSE(g.keyRight);
      // The world is paused: another crossing enters nothing.
      stepTo(1010);
      EXPECT_EQ(log->events.size(), 1u);
      GameEngineState::subLevelScore = c.sideScore;
      flow->pending.complete(c.result);
    }
    EXPECT_FALSE(g.portalBusy);
    EXPECT_EQ(g.portals[0]->used, c.used);
    EXPECT_EQ(g.score, c.score);
    EXPECT_FALSE(GameEngineState::subLevelScore);
    EXPECT_DOUBLE_EQ(g.px + g.scaledSpriteW / 2, c.returnCenterX);
    EXPECT_EQ(g.py, g.groundY - g.scaledSpriteH);
    EXPECT_TRUE(g.onGround);
    EXPECT_EQ(g.camX, std::max(0.0, g.px - g.scaledCamOffset));
    EXPECT_EQ(unhandled.size(), c.pushFails ? 1u : 0u);
    engine::loop().runFrame();
    EXPECT_TRUE(g.focusNode->hasFocus);
    // Being put down beyond the marks is no crossing: no cheer and no exam.
    const size_t seen = log->events.size();
    g.finishX = 1100;
    g.examX = 1200;
    g.questions = {{"В", {"а", "б"}, 0}};
    stepTo(g.px + g.scaledSpriteW / 2);
    EXPECT_EQ(log->events.size(), seen);
    g.finishX = g.examX = 99999;
    // Crossing the door again from the left enters only a portal that was not finished.
    flow->failPush = false;
    standAt(g, 900);
    stepTo(1000);
    EXPECT_EQ(log->events.size(), c.used ? 1u : 2u);
  }
}

TEST_F(FlowTest, AbandonReturnStepsBackOverPits) {
  struct Pit {
    double x, w;
  };
  struct Case {
    const char* what;
    double portalX;
    std::vector<Pit> pits;
    double x;  // sprite left edge afterwards (sprite 80 wide, 300 back from the door)
  };
  // Each step back lands on the next pit.
  std::vector<Pit> ladder;
  for (int i = 0; i < 10; ++i) ladder.push_back({3000 - 60.0 * i, 20});
  const Case cases[] = {
      {"no pits", 1000, {}, 620},
      {"a pit under the spot", 1000, {{650, 100}}, 570},
      {"a pit just left of the spot", 1000, {{540, 80}}, 620},
      {"two pits in a row", 1000, {{650, 100}, {560, 30}}, 480},
      {"near the level's start", 300, {}, 0},
      {"stepping back stops at the start", 1000, {{650, 100}, {0, 580}}, 0},
      {"at most eight steps", 2990 + 380, ladder, 3000 - 60.0 * 7 - 80},
  };
  auto& g = open(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.obstacles.clear();
    for (const auto& p : c.pits)
      g.obstacles.push_back(std::make_shared<GObstacle>(p.x, g.groundY, p.w, 100, ObstacleType::pit, "pit"));
    g.obstacles.push_back(std::make_shared<GObstacle>(c.x + 5, g.groundY, 40, 100, ObstacleType::moor, "moor"));
    GPortal portal(c.portalX, "portal_plain", "side", "", 400, 1, 0);
    EXPECT_DOUBLE_EQ(game_screen::abandonReturnX(g, portal), c.x);
  }
}

TEST_F(FlowTest, PortalDoorAndExitDoorFollowTheirPictures) {
  auto& g = open(1);
  g.levelEndX = 5000;
  EXPECT_EQ(game_screen::caveEndTriggerX(g), 5000);  // no picture yet
  g.catalog["cave_exit"] = CatalogEntry{"cave_exit", JsonValue::parse(R"({"props": {"zoom": 0.25, "runAwayX": 100}})")};
  EXPECT_EQ(game_screen::caveEndTriggerX(g), 5000);
  g.caveExitImage = engine::solidImage(400, 10, 0xFF000000, "cave");
  g.worldScale = 2;
  // Centred on the end: 5000 - 400 x 2 x 0.25 / 2 + 100 x 2 x 0.25.
  EXPECT_DOUBLE_EQ(game_screen::caveEndTriggerX(g), 4950);
  EXPECT_DOUBLE_EQ(game_screen::caveExitZoom(g), 0.25);
  EXPECT_DOUBLE_EQ(game_screen::caveExitYCorrect(g), 20);
  EXPECT_DOUBLE_EQ(game_screen::caveStartZoom(g), 0.5);
  EXPECT_DOUBLE_EQ(game_screen::caveStartYCorrect(g), 30);

  GPortal knossos(2000, "portal_knossos", "side", "", 400, 2, 0);
  GPortal other(2000, "portal_other", "side", "", 400, 2, 0);
  EXPECT_EQ(game_screen::portalTriggerX(g, knossos), 2000);  // picture missing
  g.portalImages["portal_knossos"] = engine::solidImage(500, 10, 0xFF000000, "portal");
  g.portalImages["portal_other"] = engine::solidImage(500, 10, 0xFF000000, "portal");
  // k = 2 x 0.5 x 2 = 2: 2000 - 500 x 2 / 2 + 225 x 2.
  EXPECT_DOUBLE_EQ(game_screen::portalTriggerX(g, knossos), 1950);
  EXPECT_EQ(game_screen::portalTriggerX(g, other), 2000);  // no door column
}

TEST_F(FlowTest, ResizeDuringASideLevelKeepsThePortalFinished) {
  auto& g = open(3);
  standAt(g, 990);
  stepTo(1000);
  ASSERT_EQ(log->events, (std::vector<std::string>{"push side_a"}));
  // The window grows while the side level is in front: the portals are rebuilt at the new scale.
  g.layoutPass(engine::Size{1920, 1080});
  ASSERT_DOUBLE_EQ(g.worldScale, 1.5);
  ASSERT_EQ(g.portals.size(), 2u);
  EXPECT_TRUE(g.portalBusy);  // the parent world stays paused behind the side level
  GameEngineState::subLevelScore = 300;
  flow->pending.complete(std::optional<bool>(true));
  // The portal of the rebuilt list is the one finished; the player stands beyond it at the new scale.
  EXPECT_TRUE(g.portals[0]->used);
  EXPECT_DOUBLE_EQ(g.px, 1500 + 600);
  EXPECT_EQ(g.score, 300);
  // Another rebuild does not make it usable again.
  g.layoutPass(engine::Size{1280, 720});
  standAt(g, 900);
  stepTo(1000);
  EXPECT_EQ(log->events.size(), 1u);
  EXPECT_TRUE(g.portals[0]->used);
  // The other portal still works.
  standAt(g, 2490);
  stepTo(2500);
  EXPECT_EQ(log->events.back(), "push side_b");
}

TEST_F(FlowTest, SideLevelAnswerAfterTheScreenIsGoneDoesNothing) {
  auto& g = open(3);
  standAt(g, 990);
  stepTo(1000);
  ASSERT_EQ(log->events, (std::vector<std::string>{"push side_a"}));
  state->unmount();
  state.reset();
  GameEngineState::subLevelScore = 300;
  flow->pending.complete(std::optional<bool>(true));
  engine::loop().runFrame();
  EXPECT_EQ(GameEngineState::subLevelScore, 300);  // nobody took it
  EXPECT_TRUE(unhandled.empty());
}

// A resize rebuilds the level and brings killed enemies and the boss back at full strength, but
// each pays its points once in a run of the level; a death starts the run (and the pay) again.
// The stored score never exceeds the level's best possible.
TEST_F(FlowTest, EnemiesRevivedByAResizePayTheirPointsOnce) {
  game->put("assets/levels/level5.json", std::string(R"({
    "title": "Мамонт", "theme": "primal", "finishX": 8000, "decorStones": [],
    "enemies": [{"type": "mammoth", "x": 6500, "label": "Мамонт"},
                {"type": "soldier", "x": 2000, "label": "Воин"},
                {"type": "beast", "x": 3000, "label": "Волк"}]
  })"));
  state = GameEngine{LevelInfo{5, "Мамонт", LevelType::normal}, std::nullopt, 0}.createState();
  state->mount(nullptr, nullptr);
  engine::loop().runUntilIdle();
  auto& g = *state;
  ASSERT_EQ(g.enemies.size(), 2u);
  ASSERT_TRUE(g.mammoth);
  const int bossHp = g.mammoth->hp;

  auto killAll = [&] {
    for (auto& e : g.enemies)
      if (!e->isDead) game_screen::killEnemy(g, *e, 1);
    while (!g.mammoth->dead) game_screen::hitBoss(g);
  };
  killAll();
  const int once = g.score;
  ASSERT_GT(once, 0);

  for (auto size : {engine::Size{1920, 1080}, engine::Size{1280, 720}}) {
    g.layoutPass(size);
    ASSERT_EQ(g.enemies.size(), 2u);
    for (auto& e : g.enemies) EXPECT_FALSE(e->isDead);
    EXPECT_FALSE(g.mammoth->dead);
    EXPECT_EQ(g.mammoth->hp, bossHp);
    killAll();
    EXPECT_EQ(g.score, once);
  }

  // A death revives them and takes the score back: they pay again.
  game_screen::respawnPlayer(g);
  EXPECT_EQ(g.score, 0);
  killAll();
  EXPECT_EQ(g.score, once);

  // The best possible score caps what is stored.
  LevelProgress::scores.clear();
  LevelMaxScore::cache = {{5, once * 5}};
  LevelProgress::setScore(5, once * 5 + 500);
  EXPECT_EQ(LevelProgress::scoreOf(5), once * 5);
  LevelProgress::setScore(4, 999);  // no best known: stored as given
  EXPECT_EQ(LevelProgress::scoreOf(4), 999);
  LevelMaxScore::cache.clear();
  LevelProgress::scores.clear();
  engine::loop().runUntilIdle();
}

}  // namespace
}  // namespace orvanta
