// The game screen's keys: each key in each situation changes exactly what it should and nothing
// else; overlays close one per press, topmost first; the list pages only while attached.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_fixture.h"

namespace orvanta {
namespace {

using engine::KeyEvent;
using engine::KeyEventType;
using engine::LogicalKey;
using State = GameEngineState;

KeyEvent down(LogicalKey k) { return {KeyEventType::down, k}; }
KeyEvent repeat(LogicalKey k) { return {KeyEventType::repeat, k}; }
KeyEvent up(LogicalKey k) { return {KeyEventType::up, k}; }

// Every field a key may change.
struct Observed {
  bool keyLeft = false, keyRight = false, keyJump = false;
  bool attacking = false, throwing = false;
  bool picture = false, tablet = false, list = false;
  std::optional<int> picked;
  bool voice = false;
  bool operator==(const Observed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Observed& o) {
  return os << "{left " << o.keyLeft << " right " << o.keyRight << " jump " << o.keyJump << " attack "
            << o.attacking << " throw " << o.throwing << " picture " << o.picture << " tablet " << o.tablet
            << " list " << o.list << " picked " << (o.picked ? std::to_string(*o.picked) : "none") << " voice "
            << o.voice << "}";
}

Observed observe(const State& g) {
  return {g.keyLeft,           g.keyRight,        g.keyJump,        g.isAttacking,
          g.attackIsThrow,     g.fullscreenImage.has_value(),       g.activeScroll != nullptr,
          g.scrollListOpen,    g.examSelectedOption,                g.voiceScrollId.has_value()};
}

class KeyboardTest : public testing::LoopTest {
 protected:
  void TearDown() override {
    GameEngineState::spearCount = 0;
    LoopTest::TearDown();
  }
  std::unique_ptr<State> make(int level = 1) {
    auto g = std::make_unique<State>(GameEngine{LevelInfo{level, "Проба"}, std::nullopt, 0});
    testing::useDesignScale(*g, 500);
    return g;
  }
};

// ---- situations ----

void roman(State& g, int spears) {
  g.playerId = "player_rome";
  GameEngineState::spearCount = spears;
}
void nativeStrike(State& g) {
  g.playerId = "hero";
  g.catalog["hero"] = CatalogEntry{"hero", JsonValue::parse(R"({"textures": {"attack": "hero_attack.png"}})")};
}
void picture(State& g) { g.fullscreenImage = "assets/images/2_map.png"; }
void tablet(State& g) { g.activeScroll = std::make_shared<GScroll>(0, 0, "s1", "Свиток", "Текст"); }
void list(State& g) { g.scrollListOpen = true; }
void voice(State& g) { g.voiceScrollId = "s1"; }
void examWaiting(State& g, std::vector<int> order) {
  g.examOpen = true;
  g.examOptionOrder = std::move(order);
}
void attacking(State& g) {
  g.isAttacking = true;
  g.attackTimer = 0.1;
}

struct KeyCase {
  const char* what;
  int level;
  std::function<void(State&)> situation;
  KeyEvent event;
  std::function<void(Observed&)> change;  // applied to the fields before the key: what must differ after
};

void none(Observed&) {}

const std::vector<KeyCase>& keyCases() {
  using K = LogicalKey;
  static const std::vector<KeyCase> cases = {
      // run-away: every event ignored
      {"run-away ignores a release", 1, [](State& g) { g.runAwayActive = true; g.keyLeft = true; }, up(K::arrowLeft), none},
      {"run-away ignores a press", 1, [](State& g) { g.runAwayActive = true; }, down(K::keyD), none},
      {"run-away ignores Escape", 1, [](State& g) { g.runAwayActive = true; picture(g); }, down(K::escape), none},
      {"run-away ignores a strike", 14, [](State& g) { g.runAwayActive = true; }, down(K::space), none},
      // exam answers by row
      {"1 picks the option shown first", 1, [](State& g) { examWaiting(g, {2, 0, 1}); }, down(K::digit1),
       [](Observed& o) { o.picked = 2; }},
      {"keypad 3 picks the third row", 1, [](State& g) { examWaiting(g, {2, 0, 1}); }, down(K::numpad3),
       [](Observed& o) { o.picked = 1; }},
      {"a repeat answers too", 1, [](State& g) { examWaiting(g, {3, 1, 0, 2}); }, repeat(K::digit4),
       [](Observed& o) { o.picked = 2; }},
      {"3 with two options does nothing", 1, [](State& g) { examWaiting(g, {1, 0}); }, down(K::digit3), none},
      {"keypad 4 with three options does nothing", 1, [](State& g) { examWaiting(g, {1, 0, 2}); }, down(K::numpad4),
       none},
      {"digits after an answer do nothing", 1, [](State& g) { examWaiting(g, {1, 0}); g.examSelectedOption = 1; },
       down(K::digit2), none},
      {"digits on the result do nothing", 1, [](State& g) { examWaiting(g, {1, 0}); g.examFinished = true; },
       down(K::digit1), none},
      {"a digit release answers nothing", 1, [](State& g) { examWaiting(g, {1, 0}); }, up(K::digit1), none},
      {"digits without an exam do nothing", 1, nullptr, down(K::digit1), none},
      {"5 is no answer key", 1, [](State& g) { examWaiting(g, {0, 1, 2, 3}); }, down(K::digit5), none},
      // close keys: topmost first, one per press
      {"Escape closes the picture only", 1, [](State& g) { picture(g); tablet(g); list(g); }, down(K::escape),
       [](Observed& o) { o.picture = false; }},
      {"Enter closes the picture only", 1, [](State& g) { picture(g); tablet(g); list(g); }, down(K::enter),
       [](Observed& o) { o.picture = false; }},
      {"Escape closes the tablet and stops the voice", 1, [](State& g) { tablet(g); list(g); voice(g); },
       down(K::escape), [](Observed& o) { o.tablet = false; o.voice = false; }},
      {"Escape closes the list; the voice plays on", 1, [](State& g) { list(g); voice(g); }, down(K::escape),
       [](Observed& o) { o.list = false; }},
      {"a repeated Escape closes the next overlay", 1, [](State& g) { tablet(g); list(g); }, repeat(K::escape),
       [](Observed& o) { o.tablet = false; }},
      {"an Escape release closes nothing", 1, [](State& g) { picture(g); }, up(K::escape), none},
      {"Enter closing the tablet throws no spear", 1, [](State& g) { roman(g, 3); tablet(g); }, down(K::enter),
       [](Observed& o) { o.tablet = false; }},
      {"keypad Enter closes nothing but throws", 1, [](State& g) { roman(g, 3); picture(g); }, down(K::numpadEnter),
       [](Observed& o) { o.attacking = o.throwing = true; }},
      {"Escape with nothing open throws nothing", 1, [](State& g) { roman(g, 3); }, down(K::escape), none},
      // spear throws
      {"Enter throws with spears", 1, [](State& g) { roman(g, 1); }, down(K::enter),
       [](Observed& o) { o.attacking = o.throwing = true; }},
      {"Enter without spears does nothing", 1, [](State& g) { roman(g, 0); }, down(K::enter), none},
      {"Enter during an attack does nothing", 1, [](State& g) { roman(g, 2); attacking(g); }, down(K::numpadEnter),
       none},
      {"an Enter release does nothing", 1, [](State& g) { roman(g, 2); }, up(K::enter), none},
      {"spears need the Roman player", 1, [](State& g) { GameEngineState::spearCount = 4; g.playerId = "x"; },
       down(K::enter), none},
      // Space: strike or jump
      {"Space strikes with the sword", 14, nullptr, down(K::space), [](Observed& o) { o.attacking = true; }},
      {"Space strikes with the sword found on level 13", 13, [](State& g) { g.swordFound = true; }, down(K::space),
       [](Observed& o) { o.attacking = true; }},
      {"Space strikes with a native attack", 3, nativeStrike, down(K::space), [](Observed& o) { o.attacking = true; }},
      {"Space during a strike does nothing", 14, attacking, repeat(K::space), none},
      {"a Space release with a strike does nothing", 14, [](State& g) { g.keyJump = true; }, up(K::space), none},
      {"Space jumps without a strike", 1, nullptr, down(K::space), [](Observed& o) { o.keyJump = true; }},
      {"level 13 without the sword jumps", 13, nullptr, down(K::space), [](Observed& o) { o.keyJump = true; }},
      {"a Space release ends the jump key", 1, [](State& g) { g.keyJump = true; }, up(K::space),
       [](Observed& o) { o.keyJump = false; }},
      // movement
      {"Left walks left", 1, nullptr, down(K::arrowLeft), [](Observed& o) { o.keyLeft = true; }},
      {"A walks left", 1, nullptr, down(K::keyA), [](Observed& o) { o.keyLeft = true; }},
      {"a repeat holds the walk", 1, nullptr, repeat(K::keyA), [](Observed& o) { o.keyLeft = true; }},
      {"an A release stops", 1, [](State& g) { g.keyLeft = true; }, up(K::keyA), [](Observed& o) { o.keyLeft = false; }},
      {"D walks right", 1, nullptr, down(K::keyD), [](Observed& o) { o.keyRight = true; }},
      {"a Right release stops", 1, [](State& g) { g.keyRight = true; }, up(K::arrowRight),
       [](Observed& o) { o.keyRight = false; }},
      {"Up jumps", 1, nullptr, down(K::arrowUp), [](Observed& o) { o.keyJump = true; }},
      {"W jumps even with a sword", 14, nullptr, down(K::keyW), [](Observed& o) { o.keyJump = true; }},
      {"a W release ends the jump key", 1, [](State& g) { g.keyJump = true; }, up(K::keyW),
       [](Observed& o) { o.keyJump = false; }},
      {"the picture does not stop the walk", 1, picture, down(K::arrowRight), [](Observed& o) { o.keyRight = true; }},
      // list paging
      {"arrows walk while the list is not attached", 1, list, down(K::arrowLeft),
       [](Observed& o) { o.keyLeft = true; }},
      {"arrows page an attached list", 1,
       [](State& g) { list(g); g.scrollListController->attached = true; g.scrollListController->viewportWidth = 800; },
       down(K::arrowRight), none},
      {"A walks while the list pages", 1, [](State& g) { list(g); g.scrollListController->attached = true; },
       down(K::keyA), [](Observed& o) { o.keyLeft = true; }},
      {"an attached but closed list does not page", 1, [](State& g) { g.scrollListController->attached = true; },
       down(K::arrowRight), [](Observed& o) { o.keyRight = true; }},
      // other keys
      {"other keys do nothing", 1, [](State& g) { picture(g); examWaiting(g, {0, 1}); }, down(K::keyQ), none},
  };
  return cases;
}

TEST_F(KeyboardTest, EachKeyChangesExactlyItsFields) {
  for (const KeyCase& c : keyCases()) {
    SCOPED_TRACE(c.what);
    auto g = make(c.level);
    if (c.situation) c.situation(*g);
    Observed expected = observe(*g);
    c.change(expected);
    EXPECT_TRUE(g->onKey(c.event));
    EXPECT_EQ(observe(*g), expected);
    GameEngineState::spearCount = 0;
  }
}

TEST_F(KeyboardTest, EveryEventIsHandled) {
  auto g = make();
  for (KeyEvent e : {down(LogicalKey::unknown), up(LogicalKey::keyQ), repeat(LogicalKey::f11), up(LogicalKey::escape)})
    EXPECT_TRUE(g->onKey(e));
  g->runAwayActive = true;
  EXPECT_TRUE(g->onKey(down(LogicalKey::space)));
}

TEST_F(KeyboardTest, EnterClosesTheTabletFirstAndThrowsOnTheNextPress) {
  auto g = make();
  roman(*g, 2);
  tablet(*g);
  g->onKey(down(LogicalKey::enter));
  EXPECT_EQ(g->activeScroll, nullptr);
  EXPECT_FALSE(g->isAttacking);
  g->onKey(up(LogicalKey::enter));
  g->onKey(down(LogicalKey::enter));
  EXPECT_TRUE(g->isAttacking);
  EXPECT_TRUE(g->attackIsThrow);
}

TEST_F(KeyboardTest, HeldEscapeClosesOneOverlayPerRepeat) {
  auto g = make();
  picture(*g);
  tablet(*g);
  list(*g);
  Observed open;
  open.tablet = open.list = true;
  g->onKey(down(LogicalKey::escape));
  EXPECT_EQ(observe(*g), open);
  g->onKey(repeat(LogicalKey::escape));
  open.tablet = false;
  EXPECT_EQ(observe(*g), open);
  g->onKey(repeat(LogicalKey::escape));
  EXPECT_EQ(observe(*g), Observed{});
}

TEST_F(KeyboardTest, AnswerKeysFollowTheOrderOfEachQuestion) {
  auto g = make();
  examWaiting(*g, {1, 0});
  g->onKey(down(LogicalKey::digit1));
  EXPECT_EQ(g->examSelectedOption, 1);
  g->onKey(down(LogicalKey::digit2));
  EXPECT_EQ(g->examSelectedOption, 1) << "the first answer counts";
  // The next question shows with its own order.
  g->examSelectedOption.reset();
  g->examOptionOrder = {2, 3, 0, 1};
  g->onKey(down(LogicalKey::numpad2));
  EXPECT_EQ(g->examSelectedOption, 3);
}

// ---- list paging ----

struct PageCase {
  const char* what;
  LogicalKey key;
  double offset, viewport, maxOffset, target;
};

TEST_F(KeyboardTest, ArrowsPageTheListWithinItsRange) {
  const PageCase cases[] = {
      {"right pages by 0.6 of the view", LogicalKey::arrowRight, 700, 1000, 3000, 1300},
      {"left pages back", LogicalKey::arrowLeft, 700, 1000, 3000, 100},
      {"left stops at the start", LogicalKey::arrowLeft, 300, 1000, 3000, 0},
      {"right stops at the end", LogicalKey::arrowRight, 2800, 1000, 3000, 3000},
      {"a list shorter than its view stays", LogicalKey::arrowRight, 0, 1000, -50, 0},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = make();
    list(*g);
    auto& ctl = *g->scrollListController;
    ctl.attached = true;
    ctl.offset = c.offset;
    ctl.viewportWidth = c.viewport;
    ctl.maxOffset = c.maxOffset;
    g->onKey(down(c.key));
    engine::loop().runFrame();
    clock->advanceMs(125);
    engine::loop().runFrame();
    if (c.target != c.offset) {
      // Ease-out: past the linear midpoint halfway through the move.
      const double linearMid = (c.offset + c.target) / 2;
      EXPECT_GT(std::abs(ctl.offset - c.offset), std::abs(linearMid - c.offset));
      EXPECT_LT(std::abs(ctl.offset - c.offset), std::abs(c.target - c.offset));
    }
    clock->advanceMs(200);
    engine::loop().runFrame();
    EXPECT_DOUBLE_EQ(ctl.offset, c.target);
    EXPECT_FALSE(ctl.animating());
    EXPECT_FALSE(g->keyLeft || g->keyRight);
  }
}

TEST_F(KeyboardTest, APagePressDuringAMoveGoesOnFromWhereItGot) {
  auto g = make();
  list(*g);
  auto& ctl = *g->scrollListController;
  ctl.attached = true;
  ctl.viewportWidth = 1000;
  ctl.maxOffset = 5000;
  g->onKey(down(LogicalKey::arrowRight));
  engine::loop().runFrame();
  clock->advanceMs(100);
  engine::loop().runFrame();
  const double reached = ctl.offset;
  ASSERT_GT(reached, 0);
  ASSERT_LT(reached, 600);
  g->onKey(repeat(LogicalKey::arrowRight));
  engine::loop().runFrame();
  clock->advanceMs(300);
  engine::loop().runFrame();
  EXPECT_DOUBLE_EQ(ctl.offset, reached + 600);
}

}  // namespace
}  // namespace orvanta
