// The chapter map: the seeded node layout, the chapters of flat indices, node pictures and
// badges from the stored progress, hover and taps, the level's route and the refresh after it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/data/level_progress.h"
#include "app/data/platform_env.h"
#include "app/data/score_rules.h"
#include "app/main.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "app/screens/map_screen.h"
#include "app/screens/menu_screen.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

using namespace orvanta;
using engine::Point;
using engine::Rect;
using orvanta::testing::UiTest;

namespace {

// One temporary home for the whole binary: the progress file's path is worked out once per run.
class HomeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    home = std::make_unique<orvanta::testing::TempHome>();
    platform_env::resetForTests();
  }
  void TearDown() override {
    platform_env::resetForTests();
    home.reset();
  }
  std::unique_ptr<orvanta::testing::TempHome> home;
};
[[maybe_unused]] auto* const kHome = ::testing::AddGlobalTestEnvironment(new HomeEnvironment);

// ---- layout and catalogue order ----

TEST(MapLayout, NodeFractionsComeFromTheSeededRowTable) {
  const auto& f = map_screen::kNodeFractions();
  ASSERT_EQ(f.size(), 53u);
  const double firstRow[] = {100, 398.4075, 696.815, 995.2225, 1293.63};
  for (int j = 0; j < 5; ++j) EXPECT_NEAR(f[j].first * 1391, firstRow[j], 1e-6) << j;
  EXPECT_NEAR(f[4].second * 1131, 205, 1e-9);

  // Rows: first flat index, y0, band, x0. Bosses sit on the band's middle; every other node takes
  // one draw of the seed-42 generator, in row and node order.
  struct Row {
    size_t begin, end;
    double y0, band, x0;
  };
  engine::SeededRandom random(42);
  for (const Row& r : {Row{0, 5, 130, 150, 50}, Row{5, 19, 420, 130, 30}, Row{19, 37, 710, 130, 15},
                       Row{37, 53, 990, 130, 120}}) {
    EXPECT_NEAR(f[r.begin].first * 1391, r.x0 + 50, 1e-9);
    EXPECT_NEAR(f[r.end - 1].first * 1391, 1293.63, 1e-9);
    for (size_t i = r.begin; i < r.end; ++i) {
      const double y = f[i].second * 1131;
      const double expected = i + 1 == r.end ? r.y0 + r.band * 0.5 : r.y0 + r.band * (0.2 + 0.6 * random.nextDouble());
      EXPECT_NEAR(y, expected, 1e-9) << i;
      EXPECT_GE(y, r.y0 + 0.2 * r.band);
      EXPECT_LT(y, r.y0 + 0.8 * r.band);
    }
  }
  // The same every time it is built.
  EXPECT_EQ(map_screen::buildNodeFractions(), f);
}

TEST(MapLayout, ChapterOfAFlatIndex) {
  const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {18, 1}, {19, 2}, {36, 2},
                                       {37, 3}, {52, 3}, {53, 0}, {-1, 0}};
  for (auto [index, chapter] : cases) EXPECT_EQ(map_screen::chapterOf(index), chapter) << index;
}

TEST(MapLayout, AllLevelsAreTheChaptersInPlayOrder) {
  const auto& all = map_screen::kAllLevels();
  ASSERT_EQ(all.size(), 53u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].number, static_cast<int>(i) + 1);
  EXPECT_EQ(all[18].type, LevelType::boss);
  EXPECT_EQ(map_screen::flattenLevels().back().title, "БОСС: Конный вождь готов");
}

TEST(MapLayout, NodePictureByKindChapterAndState) {
  using S = LevelState;
  struct Case {
    LevelType type;
    int chapter;
    S state;
    const char* picture;
  };
  const Case cases[] = {
      {LevelType::normal, 0, S::locked, "map_d"},       {LevelType::normal, 3, S::locked, "map_d"},
      {LevelType::normal, 0, S::unlocked, "map_1"},     {LevelType::normal, 1, S::unlocked, "map_1"},
      {LevelType::normal, 2, S::unlocked, "map_2"},     {LevelType::normal, 3, S::unlocked, "map_3"},
      {LevelType::normal, 1, S::completed, "map_1_c"},  {LevelType::normal, 2, S::completed, "map_2_c"},
      {LevelType::normal, 3, S::completed, "map_3_c"},  {LevelType::boss, 0, S::locked, "map_boss_1"},
      {LevelType::boss, 0, S::unlocked, "map_boss_1"},  {LevelType::boss, 1, S::locked, "map_boss_2_d"},
      {LevelType::boss, 2, S::locked, "map_boss_3_d"},  {LevelType::boss, 3, S::locked, "map_boss_4_d"},
      {LevelType::boss, 3, S::unlocked, "map_boss_4"},  {LevelType::boss, 2, S::completed, "map_boss_3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(map_screen::nodePicture(c.type, c.chapter, c.state), std::string("assets/images/") + c.picture + ".png")
        << int(c.type) << " " << c.chapter << " " << int(c.state);
}

TEST(MapLayout, GoldLineJoinsNodesOnlyWithinAChapter) {
  GoldLinePainter painter;
  for (int i = 0; i < 53; ++i) painter.points.push_back(Point{10.0 * i, 100.0 + (i % 3)});
  painter.mapWidth = 700;
  painter.scale = 0.5;
  engine::RecordingCanvas c;
  painter.paint(c);
  auto lines = c.opsOf("drawLine");
  ASSERT_EQ(lines.size(), (4u + 13 + 17 + 15) * 4);
  for (size_t k = 0; k < lines.size(); k += 4) {
    const int a = int(std::lround(lines[k]->p1.x / 10)), b = int(std::lround(lines[k]->p2.x / 10));
    EXPECT_EQ(b, a + 1);
    for (int boundary : {4, 18, 36}) EXPECT_NE(a, boundary) << "a segment joins two chapters";
  }
  struct Stroke {
    uint32_t color;
    double width, sigma;
  };
  const Stroke expected[] = {{0x33FFD700, 14, 8}, {0x80FFD700, 7, 2.5}, {0xFFFFCC00, 3.5, 0}, {0xD9FFFDE7, 1.25, 0}};
  for (int i = 0; i < 4; ++i) {
    const auto& p = lines[i]->paint;
    EXPECT_EQ(p.color.argb, expected[i].color) << i;
    EXPECT_DOUBLE_EQ(p.strokeWidth, expected[i].width) << i;
    EXPECT_DOUBLE_EQ(p.blurSigma, expected[i].sigma) << i;
    EXPECT_EQ(p.cap, engine::StrokeCap::round);
  }
  GoldLinePainter same = painter;
  same.points.clear();
  EXPECT_FALSE(same.shouldRepaint(painter));
  same.scale = 1;
  EXPECT_TRUE(same.shouldRepaint(painter));
}

// ---- the screen ----

struct MapRoot : orvanta::testing::NavigatorRoot {
  MapRoot() : NavigatorRoot(std::make_unique<MenuScreen>(), &main::routeObserver()) {}
};

class MapScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    savedHooks = game_screen::sfxHooks();
    game_screen::sfxHooks() = {};
    game = std::make_shared<engine::MemoryAssets>();
    // Levels the tests open find a (plain) level file.
    for (int n = 1; n <= 53; ++n) game->put("assets/levels/level" + std::to_string(n) + ".json", std::string("{}"));
    game_bundle::gameAssets = game;
    clearProgress();
    LevelMaxScore::cache.clear();
    // Every picture its own colour, so a probe tells them apart.
    uint32_t colour = 0xFF102030;
    for (const char* name : {"map", "map_1", "map_1_c", "map_2", "map_2_c", "map_3", "map_3_c", "map_d", "map_boss_1",
                             "map_boss_2", "map_boss_3", "map_boss_4", "map_boss_2_d", "map_boss_3_d", "map_boss_4_d"})
      assets->put(std::string("assets/images/") + name + ".png", orvanta::testing::pngOf(colour += 0x010101));
    setSize({1391, 1200});
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    engine::loop().runUntilIdle();
    LevelMaxScore::cache.clear();
    clearProgress();
    game_screen::sfxHooks() = savedHooks;
    game_bundle::resetForTests();
    Music::I.resetForTests();
    engine::channels().set(engine::kAudioChannel, nullptr);
    UiTest::TearDown();
  }
  static void clearProgress() {
    LevelProgress::completed.clear();
    LevelProgress::scores.clear();
  }

  // Starts the app's menu and opens the map with its button; the fade has ended on return.
  MapScreen& openMap() {
    root = std::make_shared<MapRoot>();
    engine::runApp(root);
    frame();
    tap(MenuScreen::mapButtonRect(size).center());
    pump(450);
    frame();  // the pictures have loaded
    auto* map = dynamic_cast<MapScreen*>(&root->nav.top()->screen());
    EXPECT_NE(map, nullptr);
    return *map;
  }
  MapScreen& map() { return static_cast<MapScreen&>(root->nav.routes().at(1)->screen()); }

  // The picture drawn over the node's box in the last frame.
  std::string pictureOf(size_t index) {
    const Rect box = map().nodeRect(index);
    for (const auto* op : canvas->opsOf("drawImageRect")) {
      const Rect r = op->deviceRect();
      if (std::abs(r.x - box.x) < 1e-6 && std::abs(r.y - box.y) < 1e-6 && std::abs(r.w - box.w) < 1e-6)
        return op->image.substr(op->image.rfind('/') + 1);
    }
    return "";
  }
  // Blurred gold shapes centred on the node (its glow).
  int glowsOf(size_t index) {
    const Point c = map().nodeRect(index).center();
    int n = 0;
    for (const auto& op : canvas->ops())
      if ((op.kind == "drawCircle" || op.kind == "drawRRect") && op.paint.blurSigma > 0) {
        const Point d = op.deviceRect().center();
        if (std::abs(d.x - c.x) < 1e-6 && std::abs(d.y - c.y) < 1e-6) ++n;
      }
    return n;
  }
  // The level number drawn on the node.
  const engine::RecordedOp* numberOf(size_t index) {
    const Point c = map().nodeRect(index).center();
    for (const auto* op : canvas->opsOf("drawText"))
      if (op->text == std::to_string(index + 1) && op->deviceRect().contains(c)) return op;
    return nullptr;
  }
  // Pictures settle in the frame after the one that asked for them.
  void settle() {
    frame();
    frame();
  }

  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<engine::MemoryAssets> game;
  game_screen::SfxHooks savedHooks;
  std::shared_ptr<MapRoot> root;
};

TEST_F(MapScreenTest, MenuButtonOpensTheMapWithTheFade) {
  root = std::make_shared<MapRoot>();
  engine::runApp(root);
  frame();
  tap(MenuScreen::mapButtonRect(size).center());
  ASSERT_EQ(root->nav.depth(), 2u);
  auto* route = root->nav.top();
  EXPECT_NE(dynamic_cast<MapScreen*>(&route->screen()), nullptr);
  EXPECT_EQ(route->options().transition, engine::RouteOptions::Transition::fade);
  EXPECT_EQ(route->options().durationMicros, 400'000);
}

TEST_F(MapScreenTest, MapAndNodesScaleWithTheWidthWhileNodesNeverGrow) {
  struct Case {
    engine::Size window;
    double s;
  };
  for (const Case& c : {Case{{1391, 1200}, 1.0}, Case{{2000, 1800}, 1.0}, Case{{1000, 900}, 1000.0 / 1391}}) {
    setSize(c.window);
    if (!root) openMap();
    auto& cv = frame();
    const double bar = 64 * c.s, W = c.window.width, H = W * 1131 / 1391;
    const auto* mapPic = cv.findImage("assets/images/map.png");
    ASSERT_NE(mapPic, nullptr);
    EXPECT_EQ(mapPic->deviceRect(), (Rect{0, bar, W, H}));
    const auto& f = map_screen::kNodeFractions();
    for (size_t i : {size_t{0}, size_t{4}, size_t{20}}) {
      const Rect r = map().nodeRect(i);
      EXPECT_NEAR(r.center().x, f[i].first * W, 1e-9);
      EXPECT_NEAR(r.center().y, bar + f[i].second * H, 1e-9);
      const bool boss = i == 4;
      EXPECT_NEAR(r.w, (boss ? 160 : 46) * c.s, 1e-9);
      EXPECT_NEAR(r.h, (boss ? 120 : 46) * c.s, 1e-9);
    }
    // Numbers 1-9 larger than 10 and on.
    ASSERT_NE(numberOf(0), nullptr);
    EXPECT_NEAR(numberOf(0)->textStyle.size, 18 * c.s, 1e-9);
  }
}

TEST_F(MapScreenTest, TallerMapScrollsWithinTheSpaceBelowTheBar) {
  setSize({1280, 720});
  MapScreen& m = openMap();
  const double bar = 64 * 1280.0 / 1391, H = 1280.0 * 1131 / 1391;
  EXPECT_NEAR(m.maxScrollOffset(), H - (720 - bar), 1e-9);
  const Rect before = m.nodeRect(0);
  engine::stage().scroll(Point{640, 400}, 0, 120);
  frame();
  EXPECT_NEAR(m.nodeRect(0).y, before.y - 120, 1e-9);
  engine::stage().scroll(m.nodeRect(25).center(), 0, 100000);  // over a node too; clamped at the end
  auto& c = frame();
  EXPECT_NEAR(m.scrollOffset(), m.maxScrollOffset(), 1e-9);
  EXPECT_NEAR(c.findImage("assets/images/map.png")->deviceRect().bottom(), 720, 1e-9);

  // A map that fits does not scroll.
  setSize({1391, 1300});
  frame();
  EXPECT_EQ(m.maxScrollOffset(), 0);
  EXPECT_EQ(m.scrollOffset(), 0);
}

TEST_F(MapScreenTest, NodePicturesFollowTheStoredProgress) {
  struct Case {
    std::vector<int> completed;
    std::vector<std::pair<int, std::string>> pictures;  // level -> picture
  };
  const Case cases[] = {
      {{}, {{1, "map_1.png"}, {2, "map_d.png"}, {5, "map_boss_1.png"}, {19, "map_boss_2_d.png"}, {53, "map_boss_4_d.png"}}},
      {{1, 2}, {{1, "map_1_c.png"}, {2, "map_1_c.png"}, {3, "map_1.png"}, {4, "map_d.png"}, {5, "map_boss_1.png"}}},
      {{1, 2, 3, 4, 5}, {{5, "map_boss_1.png"}, {6, "map_1.png"}, {7, "map_d.png"}}},
      {{18, 19}, {{18, "map_1_c.png"}, {19, "map_boss_2.png"}, {20, "map_2.png"}, {21, "map_d.png"}, {37, "map_boss_3_d.png"}}},
      {{36, 37, 38}, {{37, "map_boss_3.png"}, {38, "map_3_c.png"}, {39, "map_3.png"}, {53, "map_boss_4_d.png"}}},
  };
  openMap();
  for (const Case& c : cases) {
    clearProgress();
    for (int n : c.completed) LevelProgress::completed.insert(n);
    map().refresh();
    settle();
    for (const auto& [level, picture] : c.pictures) EXPECT_EQ(pictureOf(level - 1), picture) << "level " << level;
  }
}

TEST_F(MapScreenTest, PercentBadgesNeedAScoreAndAKnownBest) {
  LevelMaxScore::cache = {{1, 200}, {2, 200}, {3, 0}, {4, 200}, {5, 40}, {6, 200}};
  LevelProgress::completed = {1, 2, 3, 5};
  LevelProgress::scores = {{1, 100}, {3, 50}, {4, 20}, {5, 10}};
  openMap();
  auto& c = frame();
  auto badge = [&](const std::string& text) { return c.findText(text); };
  ASSERT_NE(badge("50%"), nullptr);  // completed with a score
  EXPECT_NE(badge("0%"), nullptr);   // completed without one
  ASSERT_NE(badge("10%"), nullptr);  // not completed, stored score above 0
  ASSERT_NE(badge("25%"), nullptr);  // the boss
  int shown = 0;
  for (const auto* op : c.opsOf("drawText")) shown += op->text.back() == '%';
  EXPECT_EQ(shown, 4);  // none for level 3 (best below 1) nor for level 6 (no score)

  const auto* fifty = badge("50%");
  EXPECT_EQ(fifty->textStyle.color, engine::Color(0xFFFFE9A8));
  EXPECT_EQ(fifty->textStyle.weight, 700);
  EXPECT_DOUBLE_EQ(fifty->textStyle.size, 11);
  // Centred across the node; under an ordinary node, inside the boss plaque's lower edge.
  EXPECT_NEAR(fifty->deviceRect().center().x, map().nodeRect(0).center().x, 1e-6);
  EXPECT_GT(fifty->deviceRect().top(), map().nodeRect(0).bottom());
  EXPECT_LT(fifty->deviceRect().bottom(), map().nodeRect(0).bottom() + 16);
  EXPECT_LT(badge("25%")->deviceRect().bottom(), map().nodeRect(4).bottom() - 2);
  EXPECT_GT(badge("25%")->deviceRect().top(), map().nodeRect(4).center().y);
}

TEST_F(MapScreenTest, BadgesAppearOnceTheBestScoresAreWorkedOut) {
  game->put("assets/levels/level1.json", std::string(R"({"enemies": [{"type": "soldier"}, {"type": "soldier"}]})"));
  LevelProgress::completed = {1};
  LevelProgress::scores = {{1, 5}};
  openMap();
  frame();
  EXPECT_EQ(LevelMaxScore::cache[1], 10);
  EXPECT_NE(canvas->findText("50%"), nullptr);
}

TEST_F(MapScreenTest, HoverLightsAndGrowsOpenNodesOnly) {
  LevelProgress::completed = {1};
  openMap();
  frame();
  EXPECT_EQ(glowsOf(0), 2);  // completed: glowing at rest
  EXPECT_EQ(glowsOf(1), 2);  // open
  EXPECT_EQ(glowsOf(2), 0);  // locked
  const auto* lockedNumber = numberOf(2);
  ASSERT_NE(lockedNumber, nullptr);
  EXPECT_NEAR(lockedNumber->textStyle.color.a(), 0.38, 0.003);

  struct Case {
    size_t index;
    bool grows;
    engine::Cursor cursor;
  };
  for (const Case& c : {Case{1, true, engine::Cursor::click}, Case{2, false, engine::Cursor::basic}}) {
    const Rect box = map().nodeRect(c.index);
    engine::stage().pointerMove(box.center());
    EXPECT_TRUE(map().node(c.index).hovered);
    pump(200);
    double shown = 0;
    for (const auto& op : canvas->ops())
      if (op.kind == "drawImageRect" && std::abs(op.deviceRect().center().x - box.center().x) < 1e-6)
        shown = op.deviceRect().w / box.w;
    EXPECT_NEAR(shown, c.grows ? 1.18 : 1.0, 1e-9) << c.index;
    EXPECT_EQ(engine::stage().cursor(), c.cursor);
    engine::stage().pointerMove({5, 1190});
    EXPECT_FALSE(map().node(c.index).hovered);
    pump(200);
  }
  EXPECT_EQ(glowsOf(2), 0);
}

TEST_F(MapScreenTest, LockedNodeIgnoresTaps) {
  openMap();
  tap(map().nodeRect(1).center());  // level 2, locked
  tap(map().nodeRect(18).center());  // the locked boss of chapter 2
  frame();
  EXPECT_EQ(root->nav.depth(), 2u);
}

TEST_F(MapScreenTest, TapOnAnOpenNodePushesTheLevelAndTheMapRefreshesWhenItEnds) {
  LevelProgress::completed = {1, 2, 3};
  openMap();
  tap(map().nodeRect(3).center());  // level 4
  ASSERT_EQ(root->nav.depth(), 3u);
  auto* route = root->nav.top();
  auto* game = dynamic_cast<GameEngineState*>(&route->screen());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->widget.levelInfo.number, 4);
  EXPECT_EQ(route->options().transition, engine::RouteOptions::Transition::fade);
  EXPECT_EQ(route->options().durationMicros, 400'000);

  // The level is won while its screen is shown; then the screen goes.
  LevelProgress::setScore(4, 1234);
  LevelProgress::markCompleted(4);
  root->nav.pop();
  engine::stage().pointerMove({5, 1190});  // off the node, which would grow under the pointer
  pump(450);
  settle();
  EXPECT_EQ(root->nav.depth(), 2u);
  EXPECT_EQ(pictureOf(3), "map_1_c.png");
  EXPECT_EQ(pictureOf(4), "map_boss_1.png");
  EXPECT_NE(canvas->findText("4 / 53"), nullptr);
  EXPECT_NE(canvas->findText("1234"), nullptr);
}

TEST_F(MapScreenTest, NextLevelReplacingTheGameScreenEndsItsRouteToo) {
  openMap();
  tap(map().nodeRect(0).center());
  ASSERT_EQ(root->nav.depth(), 3u);
  LevelProgress::markCompleted(1);
  // The next level takes the game screen's place without a transition; going back from it shows
  // the map with the new state.
  root->nav.replace(root->nav.top(), GameScreen{map_screen::kAllLevels()[1]}.createScreen(), engine::RouteOptions::none());
  frame();
  root->nav.pop();
  pump(450);
  settle();
  EXPECT_EQ(pictureOf(0), "map_1_c.png");
  EXPECT_EQ(pictureOf(1), "map_1.png");
  EXPECT_NE(canvas->findText("1 / 53"), nullptr);
}

TEST_F(MapScreenTest, TopBarCountsAndBackButton) {
  LevelProgress::completed = {1, 2, 7};
  LevelProgress::scores = {{1, 40}, {2, 60}};
  MapScreen& m = openMap();
  auto& c = frame();
  EXPECT_NE(c.findText("КАРТА УРОВНЕЙ"), nullptr);
  EXPECT_NE(c.findText("3 / 53"), nullptr);
  EXPECT_NE(c.findText("100"), nullptr);
  EXPECT_EQ(main::routeObserver().subscriberCount(), 1u);

  engine::stage().pointerMove(m.backButtonRect().center());
  EXPECT_NE(frame().findText("Назад"), nullptr);
  EXPECT_EQ(engine::stage().cursor(), engine::Cursor::click);
  tap(m.backButtonRect().center());
  pump(450);
  frame();
  EXPECT_EQ(root->nav.depth(), 1u);
  EXPECT_EQ(main::routeObserver().subscriberCount(), 0u);
}

}  // namespace
