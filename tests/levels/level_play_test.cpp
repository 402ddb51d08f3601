// Every level file the build made, main or side level, is finished by the automatic player through
// the real world step: all scrolls and artefacts, the boss, the exam and the exit. Once with exact
// timing and with sloppy hands: each key press and release shifted at random by up to ±100 ms. A boss
// is fought inside its arena; strikes at it from outside the arena do it no harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/data/level_progress.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "engine/assets.h"
#include "engine/image.h"
#include "tests/support/autoplayer.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltin = fs::path(ORVANTA_BUILD_DIR) / "data" / "builtin";

// Every level file of the build, by its name without ".json".
std::vector<std::string> builtLevels() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(kBuiltin / "assets" / "levels", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// "level12" is main level 12; any other name is a side level of the level its digits name.
GameEngine engineFor(const std::string& name) {
  std::string digits;
  for (char c : name)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    else if (!digits.empty()) break;
  const int number = digits.empty() ? 1 : std::stoi(digits);
  const bool main = name == "level" + std::to_string(number);
  LevelType type = LevelType::normal;
  for (const auto& chapter : level_data::gameChapters())
    for (const auto& l : chapter.levels)
      if (l.number == number && main) type = l.type;
  return GameEngine{LevelInfo{number, "", type}, main ? std::nullopt : std::optional<std::string>(name), 0};
}

// A level's state as its screen opens it: mounted (as the navigator does; no frame runs, so the
// world moves only by the automatic player's steps), laid out at 1280x720, its file read and its
// pictures loaded. A mounted run is one whose side levels come back to it.
std::unique_ptr<GameEngineState> opened(const GameEngine& engine) {
  auto state = std::make_unique<GameEngineState>(engine);
  state->layoutPass(engine::Size{1280, 720});
  state->mount(nullptr, nullptr);
  engine::loop().runUntil([&] { return state->spritesReady || state->loadFailure; });
  return state;
}

void close(std::unique_ptr<GameEngineState>& state) {
  if (state && state->mounted()) state->unmount();
  state.reset();
}

// What a trip through a portal must have done: the side level played to its own exit with its exam
// answered; its score came back to the parent, which stored nothing meanwhile (a side level's exam
// stores no score); the portal counts as finished and the player stands beyond it.
void expectFinishedTrip(const testing::PortalVisit& v, const std::string& where) {
  SCOPED_TRACE(where + " through " + v.portalId + " to " + v.target);
  EXPECT_TRUE(v.sideFinished) << (v.side ? v.side->report : "the side level did not open");
  EXPECT_TRUE(v.sideExamDone);
  EXPECT_GE(v.sideScoreOut, v.scoreIn) << "the side level starts from the parent's score";
  EXPECT_EQ(v.parentScoreBack, v.sideScoreOut) << "the parent takes the side level's score";
  EXPECT_EQ(v.storedAfter, v.storedBefore) << "the side level's exam stored a score";
  EXPECT_TRUE(v.portalUsed);
  EXPECT_DOUBLE_EQ(v.returnX, v.expectedReturnX);
}

struct Hands {
  const char* name;
  double jitterMs;
  uint64_t seed;
};

class LevelPlayTest : public testing::LoopTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    game_bundle::gameAssets = std::make_shared<engine::BuiltinAssets>(kBuiltin.string());
  }
  void TearDown() override {
    engine::loop().runUntilIdle();
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }

  testing::AutoplayResult play(const Hands& hands) {
    game_screen::SimHost host;
    host.random = std::make_shared<engine::SeededRandom>(hands.seed);
    game_screen::ScopedSimHost scoped(std::move(host));
    GameEngineState::spearCount = 0;
    auto state = opened(engineFor(GetParam()));
    EXPECT_TRUE(state->levelParsed) << GetParam();
    testing::AutoplayOptions options;
    options.jitterMs = hands.jitterMs;
    options.seed = hands.seed;
    options.advanceClock = [this](double ms) { advanceMs(ms); };
    options.openSideLevel = [](const GameEngine& side) { return opened(side); };
    hasBoss = state->mammoth != nullptr;
    portals = state->portals.size();
    auto result = testing::autoplay(*state, options);
    engine::loop().runUntilIdle();
    close(state);
    return result;
  }

  testing::TempHome home;
  bool hasBoss = false;
  size_t portals = 0;
};

TEST_P(LevelPlayTest, FinishedByTheAutomaticPlayer) {
  const Hands hands[] = {
      {"exact", 0, 1},
      {"sloppy", 100, 11},
      {"sloppy", 100, 23},
      {"sloppy", 100, 37},
  };
  for (const Hands& h : hands) {
    SCOPED_TRACE(std::string(h.name) + " hands, seed " + std::to_string(h.seed));
    const auto r = play(h);
    EXPECT_TRUE(r.finished) << GetParam() << ": " << r.report;
    // The boss is fought inside its arena: strikes from the safe place outside it do no harm.
    EXPECT_FALSE(r.bossHurtFromOutside) << GetParam() << ": " << r.report;
    if (hasBoss && h.jitterMs == 0) {
      EXPECT_GT(r.outsideStrikes, 0) << GetParam() << ": the boss check struck from outside";
    }
    // Each portal is gone through once, and the parent is finished after coming back.
    EXPECT_EQ(r.portals.size(), portals) << GetParam() << ": " << r.report;
    for (const auto& v : r.portals) expectFinishedTrip(v, GetParam());
  }
}

// A level the player cannot finish fails with the place and the thing it was after.
class UnfinishableLevelTest : public testing::LoopTest {};

TEST_F(UnfinishableLevelTest, SaysWhereThePlayerGotStuck) {
  std::ifstream catalog(kBuiltin / "assets" / "catalog" / "objects.json");
  std::stringstream catalogText;
  catalogText << catalog.rdbuf();
  const std::string ground = R"({"x": -200, "y": 0, "w": 4000, "h": 200, "color": "7A5A34", "isGround": true})";
  const struct {
    const char* what;
    std::string items;
    const char* report;
  } cases[] = {
      {"a pit too wide to jump and no raft",
       R"("obstacles": [{"type": "pit", "x": 900, "w": 600, "h": 300, "label": "Яма"}], "scrolls": [{"x": 2000, "id": "2-1"}])",
       "no way over the pit at x 900"},
      // The pick-up is measured from the sprite's top-left corner: at the default height above flat
      // ground a tall hunter's head never comes near enough.
      {"an artefact out of reach", R"("artifacts": [{"x": 1200, "label": "Амулет"}])", "could not pick up artefact"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto assets = std::make_shared<engine::MemoryAssets>();
    assets->put("assets/catalog/objects.json", catalogText.str());
    assets->put("assets/levels/level2.json",
                R"({"theme": "primal", "playerId": "player_primal", "playerStartX": 160, "platforms": [)" + ground +
                    "], " + c.items +
                    R"(, "flags": [{"id": "flag_finish_primal", "x": 2600}, {"id": "flag_exam_primal", "x": 2850}]})");
    game_bundle::gameAssets = assets;
    {
      testing::TempHome home;
      GameEngineState state(GameEngine{LevelInfo{2, "", LevelType::normal}, std::nullopt, 0});
      state.layoutPass(engine::Size{1280, 720});
      await(state.loadLevelJson());
      ASSERT_TRUE(state.levelParsed);
      testing::AutoplayOptions options;
      options.timeLimitSec = 120;
      options.advanceClock = [this](double ms) { advanceMs(ms); };
      const auto r = testing::autoplay(state, options);
      EXPECT_FALSE(r.finished);
      EXPECT_NE(r.report.find(c.report), std::string::npos) << r.report;
      engine::loop().runUntilIdle();
    }
    game_bundle::resetForTests();
  }
}

// The Persian cart's theme is not drawn yet: a small level of the built content with one cart
// picture of its own, crossed by the automatic player over the cart's deck.
class CartFixtureTest : public testing::LoopTest {
 protected:
  // The built content, with the cart's picture and catalogue entry added.
  class WithCart : public engine::BuiltinAssets {
   public:
    using BuiltinAssets::BuiltinAssets;
    std::map<std::string, engine::Bytes> extra;
    engine::Task<engine::Bytes> load(std::string key) override {
      if (auto it = extra.find(key); it != extra.end()) co_return it->second;
      auto loading = BuiltinAssets::load(key);
      co_return co_await loading;
    }
  };
};

TEST_F(CartFixtureTest, ThePlayerCrossesAPersianCart) {
  auto catalog = JsonValue::parse(std::ifstream(kBuiltin / "assets" / "catalog" / "objects.json"));
  catalog["carts"] = JsonValue::array({JsonValue::parse(
      R"({"id": "cart_persian", "type": "cart", "props": {"zoom": 1, "frames": 1}, "textures": {"main": "cart_persian.png"}})")});
  const std::string catalogText = catalog.dump();
  // One frame of the size the deck outline is measured in.
  const engine::Bytes cartPicture = engine::encodePng(*engine::solidImage(800, 420, engine::Color(0xFF8B5A2B), "cart"));
  const struct {
    const char* what;
    const char* cart;
  } cases[] = {
      {"a cart shuttling across the way", R"({"id": "cart_persian", "x": 1500, "rangeStart": -300, "rangeEnd": 500, "speed": 70, "label": "Колесница"})"},
      {"a parked cart", R"({"id": "cart_persian", "x": 1500, "label": "Колесница"})"},
  };
  const Hands hands[] = {{"exact", 0, 1}, {"sloppy", 100, 11}, {"sloppy", 100, 23}};
  for (const auto& c : cases) {
    for (const Hands& h : hands) {
      SCOPED_TRACE(std::string(c.what) + ", " + h.name + " hands, seed " + std::to_string(h.seed));
      auto assets = std::make_shared<WithCart>(kBuiltin.string());
      assets->extra["assets/catalog/objects.json"] = engine::Bytes(catalogText.begin(), catalogText.end());
      assets->extra["assets/images/cart_persian.png"] = cartPicture;
      const std::string level =
          R"({"theme": "egypt", "playerId": "player_egypt", "playerStartX": 160, "platforms": [{"x": -200, "y": 0, "w": 4400, "h": 200, "color": "7A5A34", "isGround": true}], "obstacles": [)" +
          std::string(c.cart) +
          R"(], "scrolls": [{"x": 2900, "id": "2-1"}], "flags": [{"id": "flag_finish_egypt", "x": 3200}, {"id": "flag_exam_egypt", "x": 3450}]})";
      assets->extra["assets/levels/level2.json"] = engine::Bytes(level.begin(), level.end());
      game_bundle::gameAssets = assets;
      {
        testing::TempHome home;
        game_screen::SimHost host;
        host.random = std::make_shared<engine::SeededRandom>(h.seed);
        game_screen::ScopedSimHost scoped(std::move(host));
        GameEngineState state(GameEngine{LevelInfo{2, "", LevelType::normal}, std::nullopt, 0});
        state.layoutPass(engine::Size{1280, 720});
        await(state.loadLevelJson());
        if (!state.spritesReady) await(state.loadSprites());
        ASSERT_TRUE(state.levelParsed);
        const auto cart = std::find_if(state.obstacles.begin(), state.obstacles.end(),
                                       [](const auto& o) { return o->type == ObstacleType::cart; });
        ASSERT_NE(cart, state.obstacles.end());
        // Sized from its picture, with a deck: too long to jump over, too high to walk onto.
        ASSERT_FALSE((*cart)->hullRight.empty());
        EXPECT_GT((*cart)->w, testing::runningJumpDistance(state));
        testing::AutoplayOptions options;
        options.jitterMs = h.jitterMs;
        options.seed = h.seed;
        options.timeLimitSec = 300;
        options.advanceClock = [this](double ms) { advanceMs(ms); };
        const auto r = testing::autoplay(state, options);
        EXPECT_TRUE(r.finished) << r.report;
        EXPECT_EQ(r.hits, 0) << r.report;
        engine::loop().runUntilIdle();
      }
      game_bundle::resetForTests();
    }
  }
}

// A small level of the built content with a portal into a small side level of its own: the player
// goes in, finishes the side level with its exam, comes back beyond the portal with the side
// level's score and finishes the parent, whose exam alone stores a score.
class PortalFixtureTest : public testing::LoopTest {
 protected:
  class WithExtras : public engine::BuiltinAssets {
   public:
    using BuiltinAssets::BuiltinAssets;
    std::map<std::string, engine::Bytes> extra;
    void put(const std::string& key, const std::string& text) { extra[key] = engine::Bytes(text.begin(), text.end()); }
    engine::Task<engine::Bytes> load(std::string key) override {
      if (auto it = extra.find(key); it != extra.end()) co_return it->second;
      auto loading = BuiltinAssets::load(key);
      co_return co_await loading;
    }
  };
};

TEST_F(PortalFixtureTest, ThePlayerGoesThroughAPortalAndBack) {
  const std::string ground = R"({"x": -200, "y": 0, "w": 5200, "h": 200, "color": "7A5A34", "isGround": true})";
  const std::string questions =
      R"("questions": [{"text": "Один?", "options": ["Да", "Нет", "Не знаю", "Может быть"], "correct": 0},
                       {"text": "Два?", "options": ["Нет", "Да", "Не знаю", "Может быть"], "correct": 1}])";
  const std::string parent =
      R"({"theme": "egypt", "playerId": "player_egypt", "playerStartX": 160, "platforms": [)" + ground +
      R"(], "scrolls": [{"x": 700, "id": "2-1"}, {"x": 3000, "id": "2-2"}],
         "portals": [{"id": "portal_knossos", "x": 1600, "target": "level2a", "label": "Лабиринт"}],
         "flags": [{"id": "flag_finish_egypt", "x": 3600}, {"id": "flag_exam_egypt", "x": 3850}], )" +
      questions + "}";
  const std::string side =
      R"({"theme": "egypt", "playerId": "player_egypt", "playerStartX": 160, "platforms": [)" + ground +
      R"(], "scrolls": [{"x": 900, "id": "2a-1"}, {"x": 1500, "id": "2a-2"}],
         "flags": [{"id": "flag_finish_egypt", "x": 2200}, {"id": "flag_exam_egypt", "x": 2450}], )" +
      questions + "}";
  // A portal picture of its own, so the door lies where the door column table puts it.
  const engine::Bytes portalPicture = engine::encodePng(*engine::solidImage(604, 800, engine::Color(0xFF9E2B25), "portal"));
  const Hands hands[] = {{"exact", 0, 1}, {"sloppy", 100, 11}, {"sloppy", 100, 23}, {"sloppy", 100, 37}};
  for (const Hands& h : hands) {
    SCOPED_TRACE(std::string(h.name) + " hands, seed " + std::to_string(h.seed));
    auto assets = std::make_shared<WithExtras>(kBuiltin.string());
    assets->put("assets/levels/level2.json", parent);
    assets->put("assets/levels/level2a.json", side);
    assets->extra["assets/images/portal_knossos.png"] = portalPicture;
    game_bundle::gameAssets = assets;
    {
      testing::TempHome home;
      LevelProgress::scores.clear();
      game_screen::SimHost host;
      host.random = std::make_shared<engine::SeededRandom>(h.seed);
      game_screen::ScopedSimHost scoped(std::move(host));
      auto state = opened(GameEngine{LevelInfo{2, "", LevelType::normal}, std::nullopt, 0});
      ASSERT_TRUE(state->levelParsed);
      ASSERT_EQ(state->portals.size(), 1u);
      testing::AutoplayOptions options;
      options.jitterMs = h.jitterMs;
      options.seed = h.seed;
      options.timeLimitSec = 300;
      options.advanceClock = [this](double ms) { advanceMs(ms); };
      options.openSideLevel = [](const GameEngine& e) {
        EXPECT_EQ(e.levelFile, std::optional<std::string>("level2a"));
        EXPECT_EQ(e.levelInfo.number, 2) << "a side level carries its parent's number";
        EXPECT_EQ(e.levelInfo.title, "Лабиринт");
        return opened(e);
      };
      const auto r = testing::autoplay(*state, options);
      EXPECT_TRUE(r.finished) << r.report;
      ASSERT_EQ(r.portals.size(), 1u) << r.report;
      const testing::PortalVisit& v = r.portals[0];
      expectFinishedTrip(v, "the fixture");
      EXPECT_GT(v.sideScoreOut, v.scoreIn) << "the side level's scrolls earn nothing";
      EXPECT_EQ(v.storedAfter, 0);
      // Back in the parent: its second scroll and exam after the portal, its clean exam storing its
      // score, which holds what the side level earned.
      EXPECT_EQ(state->scrollsGot, 2);
      EXPECT_TRUE(state->examFinished);
      EXPECT_GE(state->score, v.parentScoreBack);
      EXPECT_EQ(LevelProgress::scoreOf(2), state->score * 5);
      engine::loop().runUntilIdle();
      close(state);
    }
    game_bundle::resetForTests();
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltLevels, LevelPlayTest, ::testing::ValuesIn(builtLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace orvanta
