// The sound effects: players made once from the catalogue, one-shots that restart, loops that change
// only with their flag, and the events of a level scenario in order on a recording backend.
#include "app/screens/game_screen/sim/sfx.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/sim_host.h"
#include "app/screens/game_screen/sim/world_step.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "tests/support/fixtures.h"

namespace orvanta {
namespace {

// Every loadable sound holds its own name as bytes, so the backend's records say which one plays.
const char* kCatalog = R"({
  "player_primal": {"sounds": {"run": "sounds/run.mp3", "moor": "sounds/moor.mp3", "jump": "sounds/jump.mp3",
                               "land": "sounds/missing.mp3", "pickup": "sounds/pickup.mp3",
                               "finish": "../outside.mp3"}},
  "player_rome": {"sounds": {"jump": "sounds/rome_jump.mp3"}},
  "boulder_grey": {"sounds": {"roll": "sounds/roll.mp3"}},
  "soldier": {"props": {"speed": 1}, "sounds": {"idle": "sounds/idle.mp3"}},
  "totem": {"props": {}},
  "quiet": {"sounds": {}}
})";

// Each top-level key becomes both the map key and the entry's own id, so a test can describe a
// catalogue as plain JSON text without an asset file.
Catalog catalogOf(const char* json) {
  Catalog c;
  const JsonValue doc = JsonValue::parse(json);
  for (auto it = doc.begin(); it != doc.end(); ++it) c[it.key()] = CatalogEntry{it.key(), it.value()};
  return c;
}

class SfxTest : public testing::LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    assets = std::make_shared<engine::MemoryAssets>();
    // The catalogue's land sound points to missing.mp3, which gets no file here, so its load
    // fails.
    for (const char* name : {"run", "moor", "jump", "pickup", "rome_jump", "roll", "idle"}) {
      std::string upper = name;
      // The cast to unsigned char is needed because toupper is undefined for negative char values.
      for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      assets->put(std::string("assets/sounds/") + name + ".mp3", upper);
    }
    // From assets/ the path ../outside.mp3 leads to these real bytes, so the finish sound stays
    // out because of its path and not because the file is absent.
    assets->put("outside.mp3", std::string("OUTSIDE"));
    game_bundle::gameAssets = assets;
    Sfx::I.resetForTests();
    AudioSettings::sfxVolume = 0.5;
  }
  // The loop is drained after the reset and before the audio channel is cleared, so work still
  // queued by the players finds its backend.
  void TearDown() override {
    Sfx::I.resetForTests();
    engine::loop().runUntilIdle();
    engine::channels().set(engine::kAudioChannel, nullptr);
    game_bundle::resetForTests();
    LoopTest::TearDown();
  }

  // The load is asynchronous. Running the loop until idle finishes it, so a test can look at the
  // players straight after this call.
  void init(const char* json = kCatalog) {
    engine::unawaited(Sfx::I.init(catalogOf(json)));
    engine::loop().runUntilIdle();
  }

  // The backend's records from `from` on, each player named by the sound it holds.
  std::vector<std::string> callsFrom(size_t from) {
    // Matches a player number in a record: "resume #3" becomes "resume RUN" when player 3 holds
    // RUN.
    static const std::regex player("#([0-9]+)");
    std::vector<std::string> out;
    for (size_t i = from; i < fake->calls.size(); ++i) {
      std::smatch m;
      std::string call = fake->calls[i];
      if (std::regex_search(call, m, player)) {
        const std::string name = fake->player(std::stoi(m[1])).source;
        // The new text is built in full before call is overwritten, because m points into the old
        // text. A player without a source keeps its number.
        call = m.prefix().str() + (name.empty() ? m[0].str() : name) + m.suffix().str();
      }
      out.push_back(call);
    }
    return out;
  }

  // One start is three records in a fixed order: volume, seek to 0, resume. The seek is what makes
  // a repeated sound begin again.
  static std::vector<std::string> start(const std::string& name, const std::string& volume = "0.5") {
    return {"setVolume " + name + " " + volume, "seek " + name + " 0", "resume " + name};
  }

  // Gives "id.event" in the order of the maps, which the expected lists below must follow.
  std::vector<std::string> keysOf(const Sfx::Players& players) {
    std::vector<std::string> out;
    for (const auto& [id, events] : players)
      for (const auto& [event, p] : events) out.push_back(id + "." + event);
    return out;
  }

  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<engine::MemoryAssets> assets;
};

// The catalogue names nine sounds, so nine players are made: seven are kept and two disposed of.
// The totem without a sounds block and the quiet entry with an empty one add nothing.
TEST_F(SfxTest, InitMakesOnePreloadedPlayerPerLoadableSound) {
  init();
  EXPECT_EQ(keysOf(Sfx::I.loops), (std::vector<std::string>{"boulder_grey.roll", "player_primal.moor",
                                                            "player_primal.run"}));
  EXPECT_EQ(keysOf(Sfx::I.oneShots), (std::vector<std::string>{"player_primal.jump", "player_primal.pickup",
                                                               "player_rome.jump", "soldier.idle"}));
  int kept = 0, disposed = 0;
  // The backend numbers its players from 1.
  for (int n = 1; n <= fake->playerCount(); ++n) {
    const auto& p = fake->player(n);
    if (p.disposed) {
      ++disposed;
      continue;
    }
    ++kept;
    SCOPED_TRACE(p.source);
    EXPECT_EQ(p.context, music::gameAudioContext);
    const bool loop = p.source == "RUN" || p.source == "MOOR" || p.source == "ROLL";
    EXPECT_EQ(p.releaseMode, loop ? engine::ReleaseMode::loop : engine::ReleaseMode::stop);
    EXPECT_FALSE(p.playing);  // loaded, not played
  }
  EXPECT_EQ(kept, 7);
  EXPECT_EQ(disposed, 2);  // the missing file and the one outside the asset folder
  // Two failed loads do not keep the effects from becoming ready.
  EXPECT_TRUE(Sfx::I.ready);

  // Later levels reuse the players.
  const int players = fake->playerCount();
  init();
  EXPECT_EQ(fake->playerCount(), players);
  EXPECT_TRUE(unhandled.empty());
}

TEST_F(SfxTest, LoadFailuresSilenceOnlyTheirSounds) {
  struct Case {
    const char* what;
    const char* catalog;
    std::vector<std::string> failing;
    std::vector<std::string> oneShots;
    size_t errors;  // reported to the error hook
  };
  // In the first case the number 5 stops the load with one reported error: a.jump was already
  // stored, b.idle is not, and c adds nothing. In the other two the backend refuses the named
  // call, which leaves no player and reports no error.
  const Case cases[] = {
      {"a sound name that is not text ends the loading there",
       R"({"a": {"sounds": {"jump": "sounds/jump.mp3"}}, "b": {"sounds": {"idle": "sounds/idle.mp3", "hit": 5}},
           "c": {"sounds": {"jump": "sounds/jump.mp3"}}})",
       {}, {"a.jump"}, 1},
      {"the device refuses the settings", R"({"a": {"sounds": {"jump": "sounds/jump.mp3"}}})", {"setAudioContext"},
       {}, 0},
      {"the source cannot be set", R"({"a": {"sounds": {"jump": "sounds/jump.mp3"}}})", {"setSource"}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this reset init would keep the players of the previous case, since a repeated init
    // makes no new ones.
    Sfx::I.resetForTests();
    unhandled.clear();
    fake->failing = c.failing;
    init(c.catalog);
    EXPECT_EQ(keysOf(Sfx::I.oneShots), c.oneShots);
    EXPECT_TRUE(Sfx::I.loops.empty());
    EXPECT_EQ(unhandled.size(), c.errors);
    // Whatever was stored plays; the rest stays silent without an error.
    fake->failing.clear();
    const size_t mark = fake->calls.size();
    Sfx::I.replay("a", "jump");
    Sfx::I.enemyIdle("b");
    Sfx::I.enemyHit("b");
    // Each stored sound gives three records, so the first case expects 3 and the other two 0. The
    // calls for b add none.
    EXPECT_EQ(callsFrom(mark).size(), c.oneShots.size() * 3);
    EXPECT_EQ(unhandled.size(), c.errors);
  }
}

TEST_F(SfxTest, LoopsChangeOnlyOnFlagChangesAndOneShotsRestart) {
  struct Case {
    const char* what;
    std::function<void()> run;
    std::vector<std::vector<std::string>> calls;  // concatenated
  };
  auto& s = Sfx::I;
  // Each row starts with all loops off. Its expected parts are joined into one list, so the order
  // across sounds is checked too.
  const Case cases[] = {
      {"run on every frame starts once", [&] { s.setRun(true), s.setRun(true), s.setRun(true); }, {start("RUN")}},
      {"off twice stops once", [&] { s.setRun(true), s.setRun(false), s.setRun(false); }, {start("RUN"), {"stop RUN"}}},
      {"on again starts from the top", [&] { s.setMoor(true), s.setMoor(false), s.setMoor(true); },
       {start("MOOR"), {"stop MOOR"}, start("MOOR")}},
      {"a one-shot restarts while it plays", [&] { s.jump(), s.jump(); }, {start("JUMP"), start("JUMP")}},
      {"stopping all loops", [&] { s.setRun(true), s.setBoulderRoll(true), s.stopLoops(), s.stopLoops(); },
       {start("RUN"), start("ROLL"), {"stop RUN", "stop ROLL"}}},
      {"a sound that failed to load", [&] { s.land(), s.finish(); }, {}},
      {"an enemy's greeting", [&] { s.enemyIdle("soldier"); }, {start("IDLE")}},
      {"an enemy event it has no sound for", [&] { s.enemyHit("soldier"), s.enemyDeath("soldier"); }, {}},
      {"no enemy id", [&] { s.enemyIdle(std::nullopt), s.enemyShot(std::nullopt), s.enemyLand(std::nullopt); }, {}},
  };
  init();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loops left on by the previous row are stopped before the mark is taken, which keeps their
    // stop records out of this row.
    s.stopLoops();
    const size_t mark = fake->calls.size();
    c.run();
    std::vector<std::string> want;
    for (const auto& part : c.calls) want.insert(want.end(), part.begin(), part.end());
    EXPECT_EQ(callsFrom(mark), want);
  }
  EXPECT_TRUE(unhandled.empty());
}

// A flag raised before init is dropped and not remembered. If runOn became true here, the
// setRun(true) after init would be no change and the loop would never start.
TEST_F(SfxTest, NothingPlaysOrSwitchesBeforeInit) {
  Sfx::I.setRun(true);
  Sfx::I.jump();
  EXPECT_FALSE(Sfx::I.runOn);
  EXPECT_EQ(fake->calls.size(), 0u);
  init();
  const size_t mark = fake->calls.size();
  Sfx::I.setRun(true);
  EXPECT_TRUE(Sfx::I.runOn);
  EXPECT_EQ(callsFrom(mark), start("RUN"));
}

// The volume is read when a sound starts. RUN starts at 0.5, JUMP at 0.8, and RUN gets 0.8 only
// after it has been stopped and started again.
TEST_F(SfxTest, EachStartUsesTheVolumeOfItsMoment) {
  init();
  const size_t mark = fake->calls.size();
  Sfx::I.setRun(true);
  AudioSettings::sfxVolume = 0.8;
  Sfx::I.setRun(true);  // already running: keeps the old volume
  Sfx::I.jump();
  Sfx::I.setRun(false);
  Sfx::I.setRun(true);
  std::vector<std::string> want = start("RUN");
  for (auto part : {start("JUMP", "0.8"), std::vector<std::string>{"stop RUN"}, start("RUN", "0.8")})
    want.insert(want.end(), part.begin(), part.end());
  EXPECT_EQ(callsFrom(mark), want);
}

// The character is chosen after init, so the id is looked up when a sound is asked for and no
// reload is needed.
TEST_F(SfxTest, AnotherPlayerCharacterUsesItsOwnSounds) {
  init();
  Sfx::I.playerId = "player_rome";
  const size_t mark = fake->calls.size();
  Sfx::I.jump();
  Sfx::I.pickup();  // the Roman has none
  Sfx::I.setRun(true);
  EXPECT_EQ(callsFrom(mark), start("ROME_JUMP"));
  // The flag follows the request even though this character has no run sound.
  EXPECT_TRUE(Sfx::I.runOn);
}

// The simulation's events reach the effects through the sound interface and the screen's hooks.
TEST_F(SfxTest, LevelScenarioPlaysItsEventsInOrder) {
  // The hooks are global, so they are copied here and put back on the last line of the test for
  // the tests that follow.
  const auto savedHooks = game_screen::sfxHooks();
  game_screen::ScopedSimHost host{game_screen::SimHost{}};
  Sfx::install();
  game_screen::sfxHooks().init(catalogOf(kCatalog));
  game_screen::sfxHooks().setPlayerId("player_primal");
  engine::loop().runUntilIdle();

  GameEngineState g(GameEngine{LevelInfo{1, "Проба", LevelType::normal}, std::nullopt, 0});
  g.scaledSpriteW = g.scaledSpriteH = 80;
  g.scaledCollisionW = 30;
  g.groundY = 626.4;
  g.px = 420;
  // Puts the player's feet on the ground line: 626.4 - 80 = 546.4 for the top of the sprite.
  g.py = g.groundY - 80;
  g.examX = 600;
  g.questions = {{"Вопрос", {"да", "нет"}, 0}};
  g.scrolls = {std::make_shared<GScroll>(500, g.groundY, "s", "Т", "")};

  const size_t mark = fake->calls.size();
  game_screen::StepContext c;
  c.dt = 0.016;
  for (int frame = 0; frame < 3; ++frame) {
    // The phases get both ends of the frame's move: 420 to 480, 480 to 540, then 540 to 600, where
    // the exam stands. The scroll at 500 is met on the way.
    c.oldX = g.px;
    g.px += 60;
    game_screen::simSound().setRun(true);  // the movement phase asks every frame
    game_screen::pickUpScroll(g, c);
    game_screen::checkExamStart(g, c);
  }
  game_screen::sfxHooks().stopLoops();  // the screen goes away
  // Three setRun(true) calls give one start, the single scroll gives one pickup, and the loop has
  // stopped exactly once by the time stopLoops returns.
  std::vector<std::string> want = start("RUN");
  for (auto part : {start("PICKUP"), std::vector<std::string>{"stop RUN"}}) want.insert(want.end(), part.begin(), part.end());
  EXPECT_EQ(callsFrom(mark), want);
  EXPECT_TRUE(g.examOpen);
  game_screen::sfxHooks() = savedHooks;
}

}  // namespace
}  // namespace orvanta
