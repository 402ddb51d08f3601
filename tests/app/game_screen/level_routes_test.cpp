// The navigator-backed level flow: the next level replaces the run's route (and ends the route the
// map awaits), a side level's route gives its result back to the parent, the last level gives way to
// the finale.
#include <gtest/gtest.h>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/screens/finale_screen.h"
#include "app/screens/game_screen/level_routes.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/game_screen.h"
#include "engine/audio.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

class LevelRoutesTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    game_bundle::gameAssets = std::make_shared<engine::MemoryAssets>();
    root = std::make_shared<testing::NavigatorRoot>();
    engine::stage().setRoot(root);
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    game_bundle::resetForTests();
    Music::I.resetForTests();
    fake.reset();
    UiTest::TearDown();
  }
  GameEngineState& top() { return dynamic_cast<GameEngineState&>(root->nav.top()->screen()); }

  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<testing::NavigatorRoot> root;
  game_screen::NavigatorLevelFlow flow;
};

TEST_F(LevelRoutesTest, TheNextLevelReplacesTheRunAndEndsTheRouteItsOpenerAwaits) {
  engine::Task<std::any> ended = root->nav.push(GameScreen{LevelInfo{1, "Первый", LevelType::normal}}.createScreen(),
                                                engine::RouteOptions::none())
                                     .popped();
  frame();
  flow.openNextLevel(top(), LevelInfo{2, "Второй", LevelType::normal});
  frame();
  pump(50);
  EXPECT_EQ(root->nav.depth(), 2u);
  EXPECT_EQ(top().widget.levelInfo.number, 2);
  EXPECT_FALSE(top().widget.levelFile.has_value());
  EXPECT_TRUE(ended.isDone());
}

TEST_F(LevelRoutesTest, ASideLevelGivesItsResultToTheParent) {
  struct Case {
    std::optional<bool> close;  // none: the route is popped without a result
    std::optional<bool> expected;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, std::nullopt}}) {
    root->nav.push(GameScreen{LevelInfo{20, "Двадцатый", LevelType::normal}}.createScreen(),
                   engine::RouteOptions::none());
    frame();
    GameEngineState& parent = top();
    engine::Task<std::optional<bool>> result =
        flow.pushSideLevel(parent, GameEngine{LevelInfo{20, "Лабиринт", LevelType::normal}, "level20a", 40});
    frame();
    ASSERT_EQ(root->nav.depth(), 3u);
    EXPECT_EQ(top().widget.levelFile, std::optional<std::string>("level20a"));
    EXPECT_EQ(top().score, 40);
    if (c.close)
      flow.closeSideLevel(top(), *c.close);
    else
      root->nav.pop();
    pump(50);
    ASSERT_TRUE(result.isDone());
    EXPECT_EQ(result.get(), c.expected);
    EXPECT_EQ(root->nav.depth(), 2u);
    root->nav.popUntilFirst();
    pump(400);
  }
}

TEST_F(LevelRoutesTest, TheLastLevelGivesWayToTheFinaleWithALongFade) {
  engine::Task<std::any> ended = root->nav.push(GameScreen{LevelInfo{53, "Последний", LevelType::boss}}.createScreen(),
                                                engine::RouteOptions::none())
                                     .popped();
  frame();
  flow.openFinale(top());
  frame();
  ASSERT_EQ(root->nav.depth(), 2u);
  engine::Route* finale = root->nav.top();
  EXPECT_NE(dynamic_cast<FinaleScreenState*>(&finale->screen()), nullptr);
  EXPECT_EQ(finale->options().transition, engine::RouteOptions::Transition::fade);
  EXPECT_EQ(finale->options().durationMicros, 900'000);
  pump(450);
  EXPECT_GT(finale->animationValue(), 0.0);
  EXPECT_LT(finale->animationValue(), 1.0);  // still fading in halfway through
  pump(500);
  EXPECT_DOUBLE_EQ(finale->animationValue(), 1.0);
  EXPECT_TRUE(ended.isDone());  // whoever opened the level stops waiting for it
}

}  // namespace
}  // namespace orvanta
