// Every level file the build made, main or side level, is finished by the automatic player through
// the real world step: all scrolls and artefacts, the boss, the exam and the exit. Once with exact
// timing and with sloppy hands: each key press and release shifted at random by up to ±100 ms. A boss
// is fought inside its arena; strikes at it from outside the arena do it no harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/game_bundle.h"
#include "app/data/level_data.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "engine/assets.h"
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
    auto state = std::make_unique<GameEngineState>(engineFor(GetParam()));
    state->layoutPass(engine::Size{1280, 720});
    await(state->loadLevelJson());
    if (!state->spritesReady) await(state->loadSprites());
    EXPECT_TRUE(state->levelParsed) << GetParam();
    testing::AutoplayOptions options;
    options.jitterMs = hands.jitterMs;
    options.seed = hands.seed;
    options.advanceClock = [this](double ms) { advanceMs(ms); };
    hasBoss = state->mammoth != nullptr;
    auto result = testing::autoplay(*state, options);
    engine::loop().runUntilIdle();
    state.reset();
    return result;
  }

  testing::TempHome home;
  bool hasBoss = false;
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

INSTANTIATE_TEST_SUITE_P(BuiltLevels, LevelPlayTest, ::testing::ValuesIn(builtLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace orvanta
