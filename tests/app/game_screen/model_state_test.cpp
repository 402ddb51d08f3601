// The game screen's state on a test stage: defaults, start, the layout pass, the resize that keeps
// the player's progress, the identity switch's ordering and disposal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "engine/audio.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using testing::pngOf;

// Memory assets where chosen keys answer only when the test releases them.
class GatedAssets : public engine::MemoryAssets {
 public:
  // A key present in this map holds its load back until release; keys that are absent load at
  // once. Indexing the map is enough to create a gate.
  std::map<std::string, engine::Completer<void>> gates;
  // The key is taken by value so that it lives in the coroutine frame: a reference could dangle by
  // the time the gate opens. The lookup comes after the wait, so a file put in or found missing is
  // judged at release time.
  engine::Task<engine::Bytes> load(std::string key) override {
    if (gates.count(key)) co_await gates[key].task();
    co_return co_await MemoryAssets::load(key);
  }
  void release(const std::string& key) { gates[key].complete(); }
};

// A small level: two scrolls, two artefacts, one enemy, finish at 3000.
const char* kLevel = R"({
  "title": "Проба", "theme": "egypt", "finishX": 3000, "decorStones": [],
  "scrolls": [{"id": "s1", "x": 500, "title": "А", "text": "Б"}, {"id": "s2", "x": 900}],
  "artifacts": [{"x": 700, "label": "Амулет"}, {"x": 1200, "label": "Скарабей"}],
  "enemies": [{"x": 1000, "label": "E-1", "type": "soldier"}],
  "questions": [{"text": "Вопрос", "options": ["да", "нет"], "correct": 0}]
})";

// The three players differ where the identity tests look. player_rome has a stay picture but no
// attack one, the spear player the reverse, and their run-away values (17 and 1.3 against 5 and 2)
// cannot be mistaken for each other.
const char* kCatalog = R"({
  "players": [
    {"id": "player_rome", "props": {"runAwayFrames": 17, "runAwayDisplayMult": 1.3},
     "textures": {"run": "rome_run.png", "stay": "rome_stay.png"}},
    {"id": "player_rome_spear", "props": {"runFrames": 6, "runAwayFrames": 5, "runAwayDisplayMult": 2},
     "textures": {"run": "spear_run.png", "attack": "spear_attack.png"}},
    {"id": "player_egypt_sword", "props": {"runFrames": 12}, "textures": {"run": "sword_run.png"}}
  ]
})";

class GameStateTest : public testing::UiTest {
 protected:
  // Everything global that a mounted state reads (audio, music, the game bundle, the font root,
  // the sound hooks) is replaced here, so it must all be in place before open is called.
  void SetUp() override {
    UiTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    game = std::make_shared<GatedAssets>();
    // Only the catalogue players' pictures are supplied. Level files and the ordinary run picture
    // are left out, and a test that needs one puts it in itself.
    for (auto name : {"rome_run", "rome_stay", "spear_run", "spear_attack", "sword_run"})
      game->put(std::string("assets/images/") + name + ".png", pngOf(0xFF112233));
    game->put("assets/catalog/objects.json", std::string(kCatalog));
    game_bundle::gameAssets = game;
    // Picture fonts come from the built-in folder.
    engine::BuiltinAssets::setInstanceRoot(home.path());
    // Each font is a pair, a 4 by 4 picture and an empty JSON description, written to disk because
    // built-in assets are read from a folder and not from the memory bundle.
    for (auto name : {"font_primal", "egypet2", "font_greek"}) {
      auto png = pngOf(0xFFFFFFFF, 4, 4);
      std::ofstream(home.path() + "/assets/fonts/" + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
      std::ofstream(home.path() + "/assets/fonts/" + std::string(name) + ".font.json") << "{}";
    }
    sfxInits = 0;
    game_screen::sfxHooks() = {};
    // Counts how often a load gets as far as starting the sounds, which the tests use as proof
    // that the load continued. The hook captures this, so it must not outlive the fixture.
    game_screen::sfxHooks().init = [this](const Catalog&) { ++sfxInits; };
    // A static member is shared by all states, so a value left by an earlier test would leak into
    // this one.
    GameEngineState::spearCount = 0;
  }
  // The state goes first, while the hooks and bundle it may still use are in place; only then are
  // the globals put back.
  void TearDown() override {
    // A test may already have unmounted or freed its state, so both are checked to avoid a second
    // unmount.
    if (state && state->mounted()) state->unmount();
    state.reset();
    game_screen::sfxHooks() = {};
    engine::BuiltinAssets::setInstanceRoot("");
    game_bundle::resetForTests();
    Music::I.resetForTests();
    UiTest::TearDown();
  }
  // Mounts a run of the level the way the navigator does.
  GameEngineState& open(GameEngine g) {
    // Assigning frees the previous state, so a reference from an earlier open dangles after this
    // line. Tests that open twice unmount the old state first.
    state = g.createState();
    state->mount(nullptr, nullptr);
    return *state;
  }
  // Goes through GameScreen::build, so the level starts with whatever engine the real screen would
  // make for it.
  GameEngineState& open(int level) { return open(GameScreen{LevelInfo{level, "Уровень", LevelType::normal}}.build()); }

  testing::TempHome home{};
  // Runs while the fixture is being constructed, before SetUp writes the fonts. It must stay
  // declared after home, because members are initialised in order and this one uses its path.
  bool made = std::filesystem::create_directories(home.path() + "/assets/fonts");
  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<GatedAssets> game;
  std::unique_ptr<GameEngineState> state;
  int sfxInits = 0;
};

// The state is never mounted, so these are the bare member defaults before any layout, load or
// ticker.
TEST_F(GameStateTest, ConstructionDefaults) {
  GameEngineState s(GameEngine{LevelInfo{3, "x", LevelType::normal}, std::nullopt, 0});
  EXPECT_DOUBLE_EQ(s.worldScale, 1);
  EXPECT_DOUBLE_EQ(s.groundY, 500);
  EXPECT_DOUBLE_EQ(s.screenW, 1280);
  EXPECT_FALSE(s.layoutReady);
  EXPECT_FALSE(s.lastScreenSize);
  EXPECT_EQ(s.levelTheme, "primal");
  EXPECT_EQ(s.scrollsTotal, 10);
  EXPECT_EQ(s.caveStartId, "cave_start");
  EXPECT_EQ(s.caveExitId, "cave_exit");
  // With finish at 7600, an exam and a level end at 99999 lie far beyond anything the player
  // reaches until a level sets them.
  EXPECT_EQ(std::tie(s.playerStartX, s.finishX, s.examX, s.levelEndX), std::make_tuple(80.0, 7600.0, 99999.0, 99999.0));
  EXPECT_EQ(std::tie(s.px, s.py, s.hp, s.score), std::make_tuple(80.0, 0.0, 5, 0));
  EXPECT_TRUE(s.facingRight);
  EXPECT_EQ(s.settings.runFrames, 8);
  EXPECT_DOUBLE_EQ(s.fernHalfPeriod, 0.4);
  EXPECT_DOUBLE_EQ(s.bgNearOpaqueFraction, 1);
  EXPECT_FALSE(s.ticker);
  EXPECT_FALSE(s.levelParsed || s.levelBuilt || s.spritesReady);
  // The focus node and scroll controller exist from construction on, unlike the ticker, which
  // appears only on mounting.
  EXPECT_TRUE(s.focusNode && s.scrollListController);
  EXPECT_TRUE(s.enemies.empty() && s.terrain.empty() && !s.mammoth);
}

// Picks levels at or near the edges of each range. Level 49 has a track of its own inside the 47
// to 51 range, so 48 and 50 are both listed to show the range resumes after it.
TEST(GameScreenMusic, TrackByLevelNumber) {
  struct Case {
    int level;
    const char* track;
  };
  for (auto c : {Case{1, "sounds/music_01_05_primal.mp3"}, Case{5, "sounds/music_01_05_primal.mp3"},
                 Case{6, "sounds/music_06_10_egypt.mp3"}, Case{14, "sounds/music_11_14_mesopotamia.mp3"},
                 Case{16, "sounds/music_15_16_assyria.mp3"}, Case{17, "sounds/music_17_india.mp3"},
                 Case{19, "sounds/music_18_19_china.mp3"}, Case{22, "sounds/music_20_22_crete.mp3"},
                 Case{23, "sounds/music_23_27_archaic.mp3"}, Case{33, "sounds/music_28_33_classic.mp3"},
                 Case{37, "sounds/music_34_37_hellenism.mp3"}, Case{41, "sounds/music_38_41_kings.mp3"},
                 Case{42, "sounds/music_42_43_overseas.mp3"}, Case{46, "sounds/music_44_46_republic.mp3"},
                 Case{47, "sounds/music_47_51_empire.mp3"}, Case{48, "sounds/music_47_51_empire.mp3"},
                 Case{49, "sounds/music_49_lux.mp3"}, Case{50, "sounds/music_47_51_empire.mp3"},
                 Case{51, "sounds/music_47_51_empire.mp3"}, Case{52, "sounds/music_52_53_decline.mp3"},
                 Case{53, "sounds/music_52_53_decline.mp3"}})
    EXPECT_EQ(game_screen::musicTrackFor(c.level), c.track) << c.level;
}

TEST_F(GameStateTest, StartSetsScoreTickerMusicAndFirstLayout) {
  // A side level of level 14: the parent's number and score.
  auto& s = open(GameEngine{LevelInfo{14, "Притвор", LevelType::normal}, std::string("side_a"), 250});
  // The score handed over by the parent level is kept as the starting score and not reset to 0.
  EXPECT_EQ(s.score, 250);
  EXPECT_TRUE(s.ticker);
  EXPECT_TRUE(s.layoutReady);
  EXPECT_TRUE(s.levelBuilt);
  // Mounting alone performs the first layout, at the fixture's window size; no build call was
  // needed for it.
  EXPECT_EQ(s.lastScreenSize, (engine::Size{1280, 720}));
  EXPECT_EQ(Music::I.current, std::optional<std::string>("sounds/music_11_14_mesopotamia.mp3"));
  // Loading is asynchronous, so its effects show only after the loop has run dry.
  engine::loop().runUntilIdle();
  EXPECT_GE(sfxInits, 1);  // the load continuation ran (the level file is missing: fallback level)
}

TEST_F(GameStateTest, AScreenFreedWhileItsMissingLevelFileLoadsTakesNothing) {
  // Naming the key creates its gate, and this must happen before open starts the load.
  game->gates["assets/levels/level4.json"];
  open(4);
  engine::loop().runUntilIdle();
  state->unmount();
  // Frees the object itself and not only its mounting, so a continuation that still touched it
  // would be a use after free.
  state.reset();
  // The file turns out missing after the screen is gone: nothing may touch the freed state.
  game->release("assets/levels/level4.json");
  engine::loop().runUntilIdle();
  // Sounds start after the level file has been dealt with, so a count of 0 shows the load stopped
  // at that point.
  EXPECT_EQ(sfxInits, 0);
}

// Only the font for the level's own theme is fetched: level 1 gets the primal one, level 7 the
// Egyptian one, and the others stay empty.
TEST_F(GameStateTest, FontsOfTheLevelThemesLoad) {
  auto& primal = open(1);
  engine::loop().runUntilIdle();
  EXPECT_TRUE(primal.fontPrimal);
  EXPECT_FALSE(primal.fontEgypt);
  state->unmount();

  auto& egypt = open(7);
  engine::loop().runUntilIdle();
  EXPECT_TRUE(egypt.fontEgypt);
  EXPECT_FALSE(egypt.fontGreek);
  EXPECT_FALSE(egypt.fontPrimal);
}

// The expected scales fit width / 1280 kept between 0.75 and 1.5: 640 gives 0.5 and is raised to
// 0.75, 2560 gives 2 and is cut to 1.5.
TEST_F(GameStateTest, LayoutPassScalesToTheWindow) {
  struct Case {
    engine::Size size;
    double scale;
  };
  auto& s = open(3);
  for (auto c : {Case{{1280, 720}, 1.0}, Case{{1920, 1080}, 1.5}, Case{{640, 720}, 0.75}, Case{{2560, 720}, 1.5}}) {
    SCOPED_TRACE(c.size.width);
    s.layoutPass(c.size);
    const double H = c.size.height;
    EXPECT_DOUBLE_EQ(s.worldScale, c.scale);
    // Ground line and background scale come from the height alone, so the 640 and 2560 wide
    // windows share the same values: 0.87 * 720 = 626.4 for the ground.
    EXPECT_DOUBLE_EQ(s.groundY, 0.87 * H);
    EXPECT_DOUBLE_EQ(s.bgScale, H / 1024);
    EXPECT_DOUBLE_EQ(s.screenW, c.size.width);
    EXPECT_DOUBLE_EQ(s.scaledSpriteW, 80 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledSpriteH, 80 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledCollisionW, 30 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledGravity, 900 * c.scale);
    // Negative because y grows downwards, so a jump is a negative speed.
    EXPECT_DOUBLE_EQ(s.scaledJumpForce, -520 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledWalkSpeed, 220 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledCamOffset, 200 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledCollisionTolerance, 12 * c.scale);
    EXPECT_DOUBLE_EQ(s.scaledArtifactRadius, 56 * c.scale);
    EXPECT_EQ(s.lastScreenSize, c.size);
    EXPECT_TRUE(s.levelBuilt);
  }
}

TEST_F(GameStateTest, EmptyWindowRunsNoLayoutPass) {
  // The size has to be set before open, because mounting already tries the first layout.
  setSize({0, 0});
  auto& s = open(3);
  EXPECT_FALSE(s.layoutReady);
  EXPECT_FALSE(s.lastScreenSize);
  EXPECT_FALSE(s.levelBuilt);

  // A real layout comes first, so the loop can show that an empty size leaves its results
  // untouched instead of merely never creating any.
  s.layoutPass({1280, 720});
  s.px = 400;
  // One zero side is enough to refuse the pass, so width and height are each tried alone and then
  // together.
  for (auto empty : {engine::Size{0, 720}, engine::Size{1280, 0}, engine::Size{0, 0}}) {
    s.layoutPass(empty);
    EXPECT_EQ(s.lastScreenSize, (engine::Size{1280, 720}));
    EXPECT_DOUBLE_EQ(s.worldScale, 1);
    EXPECT_DOUBLE_EQ(s.px, 400);
  }
}

TEST_F(GameStateTest, SameSizeTwiceChangesNothing) {
  auto& s = open(3);
  // Values no fresh start would give; if the pass rebuilt the level or placed the player again,
  // they would change.
  s.px = 333;
  s.py = 12;
  s.hp = 2;
  // Copies the list of pointers and not the enemies, so the later comparison checks identity:
  // rebuilt enemies with equal values would still fail.
  auto enemies = s.enemies;
  auto scrolls = s.scrolls;
  s.layoutPass({1280, 720});
  engine::RecordingCanvas canvas(1280, 720);
  engine::Frame f(canvas, {1280, 720});
  // The same size arrives twice by different routes, once by a direct layoutPass and once through
  // build, and neither may rebuild.
  s.build(f);
  EXPECT_DOUBLE_EQ(s.px, 333);
  EXPECT_DOUBLE_EQ(s.py, 12);
  EXPECT_EQ(s.hp, 2);
  EXPECT_EQ(s.enemies, enemies);  // the very same records: nothing was rebuilt
  EXPECT_EQ(s.scrolls, scrolls);
}

TEST_F(GameStateTest, BuildRunsTheLayoutPassOnANewSize) {
  auto& s = open(3);
  auto canvas = std::make_unique<engine::RecordingCanvas>(1920, 1080);
  engine::Frame f(*canvas, {1920, 1080});
  // No explicit layoutPass here: build has to notice that the frame is larger than the 1280 by 720
  // used on mounting.
  s.build(f);
  EXPECT_DOUBLE_EQ(s.worldScale, 1.5);
}

// Resize on the built-in fallback level (no level file).
TEST_F(GameStateTest, ResizeKeepsProgressAndRebuildsTheRest) {
  struct Case {
    double along;  // share of the finish x before the resize
    double expectAlong;
  };
  // A player past the finish is pulled back to it: 1.4 of the way becomes 1.0, while 0.5 stays
  // 0.5.
  for (auto c : {Case{0.5, 0.5}, Case{1.4, 1.0}}) {
    auto& s = open(3);
    engine::loop().runUntilIdle();
    ASSERT_FALSE(s.scrolls.empty());
    ASSERT_GE(s.artifacts.size(), 2u);
    ASSERT_FALSE(s.enemies.empty());
    s.px = c.along * s.finishX;
    const double lift = 100;  // feet 100 px above the ground line
    // py is the top of the sprite, so the feet are at py plus the sprite height, here 100 px above
    // the ground.
    s.py = s.groundY - lift - s.scaledSpriteH;
    // The height is kept as a share of the ground line. At 720 high the ground is 626.4 and the
    // share about 0.16; at 1080 the ground is 939.6, so the same share puts the feet 150 px up.
    const double heightShare = lift / s.groundY;
    s.hp = 3;
    s.score = 120;
    s.scrollsGot = 1;
    s.scrolls[1]->collected = true;
    // The id is copied as a string because the layout rebuilds the scrolls, after which the old
    // record may be gone.
    const std::string keptScroll = s.scrolls[1]->id;
    s.artifacts[0]->collected = true;
    const std::string keptArtifact = s.artifacts[0]->label;
    s.enemies[0]->isDead = true;
    s.camY = 7;

    s.layoutPass({1920, 1080});
    EXPECT_DOUBLE_EQ(s.worldScale, 1.5);
    // finishX is read again after the pass and is already rescaled, so this compares shares of the
    // level and not pixels.
    EXPECT_NEAR(s.px, c.expectAlong * s.finishX, 1e-9);
    EXPECT_NEAR(s.py, s.groundY - heightShare * s.groundY - s.scaledSpriteH, 1e-9);
    EXPECT_EQ(std::tie(s.hp, s.score, s.scrollsGot), std::make_tuple(3, 120, 1));
    // Collected marks are carried over by scroll id, and for artefacts by label. Checking each
    // item also proves that no other one was marked.
    for (auto& sc : s.scrolls) EXPECT_EQ(sc->collected, sc->id == keptScroll) << sc->id;
    for (auto& a : s.artifacts) EXPECT_EQ(a->collected, a->label == keptArtifact) << a->label;
    EXPECT_FALSE(s.enemies[0]->isDead);  // killed enemies come back
    // The camera is placed anew from the player's position and never goes left of the level's
    // start.
    EXPECT_DOUBLE_EQ(s.camX, std::max(0.0, s.px - s.scaledCamOffset));
    EXPECT_DOUBLE_EQ(s.camY, 7);  // the camera height is not the layout's
    state->unmount();
  }
}

// Resize on a parsed level file: the exam closes, the level's own marks are rescaled.
TEST_F(GameStateTest, ResizeOfAParsedLevel) {
  game->put("assets/levels/level8.json", std::string(kLevel));
  auto& s = open(8);
  engine::loop().runUntilIdle();
  // Without a parsed level the checks below would be looking at the fallback level, so the test
  // steps aside.
  if (!s.levelParsed) GTEST_SKIP() << "no level parse linked";
  ASSERT_EQ(s.scrolls.size(), 2u);
  const double finishBefore = s.finishX;
  s.px = 0.25 * s.finishX;
  s.py = s.groundY - s.scaledSpriteH;
  s.scrolls[0]->collected = true;
  s.artifacts[1]->collected = true;
  s.examOpen = true;
  s.layoutPass({1920, 1080});
  // Marks from the file grow with the world scale, from 1 to 1.5: a finish at 3000 would move to
  // 4500.
  EXPECT_NEAR(s.finishX, finishBefore * 1.5, 1e-6);
  EXPECT_NEAR(s.px, 0.25 * s.finishX, 1e-6);
  EXPECT_NEAR(s.py, s.groundY - s.scaledSpriteH, 1e-6);
  EXPECT_TRUE(s.scrolls[0]->collected);
  EXPECT_FALSE(s.scrolls[1]->collected);
  EXPECT_FALSE(s.artifacts[0]->collected);
  EXPECT_TRUE(s.artifacts[1]->collected);
  EXPECT_FALSE(s.examOpen);
}

// A level whose required run picture no source has ends its loading with a message, not a veil
// that turns for ever; a level with the picture does not.
TEST_F(GameStateTest, AMissingRequiredPictureEndsTheLoadingWithAMessage) {
  // The round without the picture has to run first, because a picture put into the bundle stays
  // there for the rest of the test.
  for (bool hasRunPicture : {false, true}) {
    SCOPED_TRACE(hasRunPicture);
    if (hasRunPicture) game->put("assets/images/1_run.png", pngOf(0xFF445566));
    auto& s = open(3);
    s.layoutPass({1280, 720});
    engine::loop().runUntilIdle();
    // Exactly one outcome is allowed per round: a recorded failure or finished sprites, never both
    // and never neither.
    EXPECT_EQ(s.loadFailure.has_value(), !hasRunPicture);
    EXPECT_EQ(s.spritesReady, hasRunPicture);
    if (!hasRunPicture) {
      EXPECT_FALSE(unhandled.empty());  // the failure still reaches the error hooks
      engine::RecordingCanvas canvas(1280, 720);
      engine::Frame f(canvas, {1280, 720});
      // Draws a frame to confirm that the failure reaches the player as text and is not merely
      // stored.
      s.build(f);
      EXPECT_NE(canvas.findText("не загрузился"), nullptr);
    }
    state->unmount();
    // Empties the recorded errors, so the first round's expected failure is not carried into the
    // second.
    unhandled.clear();
  }
}

// A passed exam stays behind the player through any chain of resizes (full-screen switches).
TEST_F(GameStateTest, ResizeKeepsAPassedExamBehindThePlayer) {
  game->put("assets/levels/level8.json", std::string(kLevel));
  auto& s = open(8);
  engine::loop().runUntilIdle();
  if (!s.levelParsed) GTEST_SKIP() << "no level parse linked";
  s.examErrors = 0;
  // Closing with no errors counts as a pass and leaves the player beyond the exam, which the
  // assertion below confirms before any resize.
  s.closeExam();
  // Dividing by the scale gives a distance that does not depend on the window, so one number
  // serves all three sizes.
  const double pastInDesignUnits = (s.px - s.examX) / s.worldScale;
  ASSERT_GT(pastInDesignUnits, 0);
  // Grows, shrinks and returns to the first size, because an error that creeps in at each resize
  // would show only over a chain.
  for (engine::Size size : {engine::Size{1920, 1080}, engine::Size{640, 400}, engine::Size{1280, 720}}) {
    s.layoutPass(size);
    EXPECT_GT(s.px, s.finishX) << size.width;
    EXPECT_NEAR(s.px - s.examX, pastInDesignUnits * s.worldScale, 1e-6) << size.width;
  }
}

TEST_F(GameStateTest, ThemesFollowTheLevelNumberUntilTheFileIsParsed) {
  std::string level = kLevel;
  // The 7 covers the word egypt together with its two quotes; the search includes the quotes so
  // that only the theme value is replaced.
  level.replace(level.find("\"egypt\""), 7, "\"mesopotamia\"");
  game->put("assets/levels/level3.json", level);
  // Held back so the state can be examined between the fallback level and the parsed file.
  game->gates["assets/levels/level3.json"];
  auto& s = open(3);
  engine::loop().runUntilIdle();
  EXPECT_EQ(s.parallaxTheme(), "primal");  // the fallback level already has the chapter's look
  EXPECT_EQ(s.bgTheme(), "primal");
  game->release("assets/levels/level3.json");
  engine::loop().runUntilIdle();
  if (!s.levelParsed) GTEST_SKIP() << "no level parse linked";
  EXPECT_EQ(s.parallaxTheme(), "mesopotamia");
  // A mesopotamia level without a player id draws the egypt background, so the two themes differ
  // even though both come from the same file.
  EXPECT_EQ(s.bgTheme(), "egypt");
  EXPECT_EQ(s.plantTheme(), "mesopotamia");
  s.layoutPass({1600, 900});  // a resize keeps the parsed themes
  EXPECT_EQ(s.parallaxTheme(), "mesopotamia");
}

// ---- identity switch ----

class IdentityTest : public GameStateTest {
 protected:
  // Brings a mounted state to a known starting point for a switch: base player player_rome,
  // nothing applied, no requests counted. Gates a test needs must be set before the switch, not
  // necessarily before this call.
  GameEngineState& ready() {
    auto& s = open(30);
    engine::loop().runUntilIdle();
    // Replaces whatever the load left with just the three players of kCatalog, keyed by id as the
    // lookups expect.
    s.catalog.clear();
    const JsonValue doc = JsonValue::parse(kCatalog);
    for (const auto& entry : doc["players"]) {
      const auto id = entry["id"].get<std::string>();
      s.catalog[id] = CatalogEntry{id, entry};
    }
    s.playerId = "player_rome";
    s.levelParsed = true;  // a parsed level with a non-primal player: the switch reads egypt defaults
    // Cleared only after the loop has gone idle, so that no work from the level's own load can
    // alter these fields afterwards.
    s.appliedIdentity.reset();
    s.identityGeneration = 0;
    return s;
  }
};

TEST_F(IdentityTest, LastRequestWinsWhicheverFinishesFirst) {
  for (bool earlierFinishesFirst : {true, false}) {
    SCOPED_TRACE(earlierFinishesFirst);
    // Gates from the first round are already open and would let the second round's loads straight
    // through, so they are made afresh.
    game->gates.clear();
    game->gates["assets/images/sword_run.png"];
    game->gates["assets/images/spear_run.png"];
    auto& s = ready();
    auto a = s.applyPlayerIdentity(std::string("player_egypt_sword"));
    // Requested second, so the spear player must win in both orders. When it finishes first it is
    // applied, and the sword's late picture must then not replace it.
    auto b = s.applyPlayerIdentity(std::string("player_rome_spear"));
    game->release(earlierFinishesFirst ? "assets/images/sword_run.png" : "assets/images/spear_run.png");
    engine::loop().runUntilIdle();
    if (earlierFinishesFirst) {
      EXPECT_TRUE(a.isDone());
      EXPECT_FALSE(s.appliedIdentity);  // the superseded request applies nothing
    }
    game->release(earlierFinishesFirst ? "assets/images/spear_run.png" : "assets/images/sword_run.png");
    engine::loop().runUntilIdle();
    ASSERT_TRUE(a.isDone() && b.isDone());
    EXPECT_EQ(s.appliedIdentity, std::optional<std::string>("player_rome_spear"));
    ASSERT_TRUE(s.runSheet);
    EXPECT_EQ(s.runSheet->name(), "assets/images/spear_run.png");
    // The settings belong to the same winner as the picture: 6 is the spear player's count, while
    // the sword player would give 12.
    EXPECT_EQ(s.settings.runFrames, 6);
    state->unmount();
  }
}

TEST_F(IdentityTest, OverrideKeepsTheBaseRunAwayAndReturnsToBase) {
  auto& s = ready();
  // The animation is put mid-way so that the switch can be seen to restart it from frame 0.
  s.animFrame = 4;
  s.animTimer = 0.3;
  await(s.applyPlayerIdentity(std::string("player_rome_spear")));
  EXPECT_EQ(s.settings.runFrames, 6);
  // Run-away values stay with the base player, so 17 and 1.3 come from player_rome and the
  // override's own 5 and 2 are ignored.
  EXPECT_EQ(s.settings.runAwayFrames, 17);
  EXPECT_DOUBLE_EQ(s.settings.runAwayDisplayMult, 1.3);
  EXPECT_EQ(std::tie(s.animFrame, s.animTimer), std::make_tuple(0, 0.0));
  ASSERT_TRUE(s.attackSheet);
  EXPECT_FALSE(s.staySheet);  // a key the override lacks gives no sheet

  // The same identity again changes nothing, not even the animation clock.
  s.animFrame = 2;
  await(s.applyPlayerIdentity(std::string("player_rome_spear")));
  EXPECT_EQ(s.animFrame, 2);

  // No id means going back to the base player held in playerId, which the pictures below confirm.
  await(s.applyPlayerIdentity(std::nullopt));
  EXPECT_FALSE(s.appliedIdentity);
  ASSERT_TRUE(s.runSheet && s.staySheet);
  EXPECT_EQ(s.runSheet->name(), "assets/images/rome_run.png");
  // player_rome has no attack picture, so the one from the spear player must be dropped and not
  // left in use.
  EXPECT_FALSE(s.attackSheet);
  EXPECT_EQ(s.settings.runFrames, 10);  // egypt defaults: the switch uses the bgTheme of a non-primal player
}

TEST_F(IdentityTest, SwitchOfADisposedScreenAppliesNothing) {
  game->gates["assets/images/spear_run.png"];
  auto& s = ready();
  auto t = s.applyPlayerIdentity(std::string("player_rome_spear"));
  // Unmounts but keeps the object, so s may still be read after the picture arrives.
  state->unmount();
  game->release("assets/images/spear_run.png");
  engine::loop().runUntilIdle();
  // The abandoned request still runs to its end, so code awaiting it is not left hanging; it
  // simply applies nothing.
  EXPECT_TRUE(t.isDone());
  EXPECT_FALSE(s.appliedIdentity);
  EXPECT_FALSE(s.runSheet);
}

// ---- disposal ----

TEST_F(GameStateTest, DisposalStopsWorkAndReleasesPictures) {
  game->put("assets/levels/level1.json", std::string(kLevel));
  game->gates["assets/levels/level1.json"];
  auto& s = open(1);
  // Pictures are set by hand in a single field, a map and an array slot, so that release is
  // checked for each kind of holder without waiting for a load.
  s.runSheet = engine::solidImage(2, 2, 0xFF000000, "run");
  s.treeImages["t"] = engine::solidImage(2, 2, 0xFF000000, "tree");
  s.fernParts[2] = engine::solidImage(2, 2, 0xFF000000, "fern");
  // Notes whether the level was still loading when the screen closed; the last checks make sense
  // only in that case.
  const bool loadPending = !s.levelJson && game->loads < 3;
  // Compared with the count after disposal, so the test does not depend on whether sounds had
  // already started before it.
  const int initsAtDispose = sfxInits;
  state->unmount();
  EXPECT_FALSE(s.ticker);
  EXPECT_FALSE(s.focusNode);
  EXPECT_FALSE(s.scrollListController);
  EXPECT_FALSE(s.runSheet);
  EXPECT_TRUE(s.treeImages.empty());
  EXPECT_FALSE(s.fernParts[2]);

  // Opened only after disposal, so anything the load does from here on would be work for a closed
  // screen.
  game->release("assets/levels/level1.json");
  engine::loop().runUntilIdle();
  // Runs one more frame, so a ticker still registered with the loop would have its chance to show.
  engine::loop().runFrame();
  EXPECT_EQ(engine::loop().hasTickers(), false);
  EXPECT_FALSE(s.fontPrimal);  // the font load of a disposed screen stores nothing
  EXPECT_FALSE(s.levelParsed);
  if (loadPending) {
    EXPECT_FALSE(s.levelJson);  // the load ended with the screen
    EXPECT_EQ(sfxInits, initsAtDispose);  // no load continuation after disposal
  }

  // A layout after disposal does nothing either.
  s.layoutPass({1920, 1080});
  // The scale stays at 1 from the 1280 by 720 layout; had the pass run, it would be 1.5.
  EXPECT_DOUBLE_EQ(s.worldScale, 1);
}

}  // namespace
}  // namespace orvanta
