// The heads-up display over the game screen: hearts, total score and title in the chapter's bar,
// the buttons of the moment in its right zone, leaving the level, and the Roman player's spears.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/data/level_progress.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "tests/support/fixtures.h"
#include "tests/support/composed_screen.h"
#include "tests/support/navigator_root.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;
using engine::RecordedOp;

// Icon-font code points. The tests compare a drawn string as a whole, so they find a heart only
// when its glyph is a text operation of its own.
constexpr const char* kHeart = "\uE87D";
constexpr const char* kHeartOutline = "\uE87E";

using HudScreen = orvanta::testing::ComposedScreen;


// Each test pushes a screen with open(), changes its state, paints a frame and reads the result
// from the recorded canvas operations or from the rectangles the buttons were placed at. Loops pop
// back to the bare root before the next case, which ends the life of the screen reference they
// held.
class HudTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Scores and the spear count are static, so they outlive a test. They are kept here and put
    // back in TearDown, or one test's numbers would leak into the next.
    keptScores = LevelProgress::scores;
    LevelProgress::scores.clear();
    keptSpears = GameEngineState::spearCount;
    // The bar test looks only at the picture's name and the rectangle it fills, so one plain
    // colour is enough for every chapter.
    for (int chapter = 1; chapter <= 4; ++chapter)
      assets->put("assets/images/" + std::to_string(chapter) + "_status.png", testing::pngOf(Color(0xFF807060)));
    for (const char* icon : {"icon_svitok", "icon_map", "icon_time"})
      assets->put(std::string("assets/images/") + icon + ".png", testing::pngOf(Color(0xFFC0A040)));
    root = std::make_shared<orvanta::testing::NavigatorRoot>();
    engine::stage().setRoot(root);
  }
  void TearDown() override {
    // The stage is reset before the fixture drops its own reference to the root, and the statics
    // go back before the base class cleans up.
    engine::stage().reset();
    root.reset();
    LevelProgress::scores = keptScores;
    GameEngineState::spearCount = keptSpears;
    UiTest::TearDown();
  }

  // Pushes a game screen for the level and paints until its pictures are in.
  HudScreen& open(int number, std::string title = "Проба", std::optional<std::string> levelFile = std::nullopt) {
    // The pointer may still rest where the previous case hovered. Without this a tooltip could
    // already show on the new screen, and the check that none is drawn before hovering would fail.
    engine::stage().pointerLeave();
    auto screen = std::make_unique<HudScreen>(GameEngine{LevelInfo{number, std::move(title)}, levelFile, 0});
    testing::useDesignScale(*screen, 600);
    screen->spritesReady = true;
    // Taken before the pointer is moved into the navigator. The object stays at its address, so
    // the reference holds until the route is popped.
    HudScreen& s = *screen;
    // Completes with the route's result. Every call overwrites it, so it belongs to the screen
    // opened last.
    ended = root->nav.push(std::move(screen), engine::RouteOptions::none()).popped();
    frame();
    frame();
    return s;
  }

  // Zones are given in a design 1672 units wide. Both axes scale by the width alone, so the window
  // height has no influence: a width of 836 gives 0.5 and a bar 64 pixels high.
  double factor() const { return size.width / 1672; }
  Rect zoneOnScreen(Rect z) const { return Rect{z.x * factor(), z.y * factor(), z.w * factor(), z.h * factor()}; }

  // Matches the whole string, not a part. This matters because the tooltip "Карта Италии" contains
  // the button label "Карта". Callers read the returned pointers before they paint again.
  std::vector<const RecordedOp*> textOps(const std::string& exact) const {
    std::vector<const RecordedOp*> out;
    for (const RecordedOp* op : canvas->opsOf("drawText"))
      if (op->text == exact) out.push_back(op);
    return out;
  }
  bool drawn(const std::string& exact) const { return !textOps(exact).empty(); }

  // The placed rectangle comes from the last paint, so a frame must have run since the button
  // appeared. The frame after the tap draws its effect.
  void tapButton(const game_screen::HudButtonState& b) {
    tap(b.placed.center());
    frame();
  }
  // The pointer stays on the button afterwards, and the extra frame paints the tooltip.
  void hover(const game_screen::HudButtonState& b) {
    engine::stage().pointerMove(b.placed.center());
    frame();
  }

  std::shared_ptr<orvanta::testing::NavigatorRoot> root;
  engine::Task<std::any> ended;
  std::vector<std::pair<int, int>> keptScores;
  int keptSpears = 0;
};

// Half a pixel of slack on each side absorbs rounding in layout and text measuring.
static void expectInside(Rect inner, Rect outer) {
  EXPECT_GE(inner.left(), outer.left() - 0.5);
  EXPECT_GE(inner.top(), outer.top() - 0.5);
  EXPECT_LE(inner.right(), outer.right() + 0.5);
  EXPECT_LE(inner.bottom(), outer.bottom() + 0.5);
}

// ---- bar and left zone ----

TEST_F(HudTest, TheChaptersBarSpansTheScreenWidth) {
  struct Case {
    int level;
    std::string picture;
  };
  // The levels sit on both sides of each chapter border: 5 and 6, 19 and 20, 37 and 38.
  for (const Case& c : {Case{1, "1_status"}, Case{5, "1_status"}, Case{6, "2_status"}, Case{19, "2_status"},
                        Case{20, "3_status"}, Case{37, "3_status"}, Case{38, "4_status"}, Case{53, "4_status"}}) {
    SCOPED_TRACE(c.level);
    HudScreen& s = open(c.level);
    // The lookup is by path, so the picture of another chapter gives null and fails the next line.
    const RecordedOp* bar = canvas->findImage("assets/images/" + c.picture + ".png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->deviceRect(), (Rect{0, 0, size.width, 128 * factor()}));
    (void)s;
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, HeartsAreFilledUpToTheHitPoints) {
  // Both ends of the range and a middle value. With 3 points, hearts 0 to 2 are full and hearts 3
  // and 4 are outlines.
  for (int hp : {0, 3, 5}) {
    SCOPED_TRACE(hp);
    HudScreen& s = open(3);
    s.hp = hp;
    frame();
    std::vector<const RecordedOp*> hearts;
    // Both glyphs are gathered in paint order, so index i is also the position in the row. The
    // check of rising x below confirms that.
    for (const RecordedOp* op : canvas->opsOf("drawText"))
      if (op->text == kHeart || op->text == kHeartOutline) hearts.push_back(op);
    ASSERT_EQ(hearts.size(), 5u);
    const Rect left = zoneOnScreen(s.statusLayout().leftZone);
    for (int i = 0; i < 5; ++i) {
      const bool full = i < hp;
      EXPECT_EQ(hearts[i]->text, full ? kHeart : kHeartOutline) << i;
      // The dimming may sit in the operation's opacity or in the colour's alpha, so only their
      // product is compared.
      EXPECT_NEAR(hearts[i]->opacity * hearts[i]->textStyle.color.a(), full ? 1.0 : 0.35, 0.01) << i;
      EXPECT_DOUBLE_EQ(hearts[i]->textStyle.size, 28 * factor());
      EXPECT_GE(hearts[i]->deviceRect().center().x, left.left());
      if (i > 0) {
        EXPECT_GT(hearts[i]->deviceRect().x, hearts[i - 1]->deviceRect().x);
      }
    }
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, TotalIsTheOtherLevelsStoredScoresPlusTheRunningScore) {
  testing::TempHome home;
  LevelProgress::scores = {{2, 30}, {7, 100}, {9, 5}};
  HudScreen& s = open(7);
  s.score = 12;
  frame();
  // Levels 2 and 9 give 30 + 5, and the running score adds 12. The value is checked first in the
  // state, then as drawn text.
  EXPECT_EQ(s.totalScoreShown(), 47);
  const auto total = textOps("47");
  ASSERT_EQ(total.size(), 1u);
  // At the right end of the left zone, after the star.
  const Rect left = zoneOnScreen(s.statusLayout().leftZone);
  expectInside(total[0]->deviceRect(), left);
  // The number is pinned by its right edge, so it grows to the left as digits are added.
  EXPECT_NEAR(total[0]->deviceRect().right(), left.right(), 0.5);
  const auto star = textOps("\uE838");
  ASSERT_EQ(star.size(), 1u);
  EXPECT_LT(star[0]->deviceRect().right(), total[0]->deviceRect().left());
  EXPECT_FALSE(drawn("159"));  // this level's stored score is not counted
}

TEST_F(HudTest, TitleIsCentredAndShrunkOnlyWhenTooWide) {
  struct Case {
    std::string title;
    bool shrunk;
  };
  for (const Case& c : {Case{"Стоянка", false},
                        Case{"Очень длинное название уровня, которое никак не помещается в середину полосы", true}}) {
    SCOPED_TRACE(c.title);
    HudScreen& s = open(7, c.title);
    const auto title = textOps("7. " + c.title);
    ASSERT_EQ(title.size(), 1u);
    const RecordedOp& op = *title[0];
    const Rect zone = zoneOnScreen(s.statusLayout().titleZone);
    const Rect shown = op.deviceRect();
    expectInside(shown, zone);
    EXPECT_NEAR(shown.center().x, zone.center().x, 0.5);
    EXPECT_NEAR(shown.center().y, zone.center().y, 0.5);
    // The font size is 30 in both cases. Shrinking shows only in the device rectangle, which is
    // why the widths are compared separately.
    EXPECT_DOUBLE_EQ(op.textStyle.size, 30);
    // A title that is too wide fills the zone exactly, and one that fits keeps its measured width.
    if (c.shrunk)
      EXPECT_NEAR(shown.w, zone.w, 0.5);
    else
      EXPECT_NEAR(shown.w, op.textSize.width, 0.01);
    root->nav.popUntilFirst();
    frame();
  }
}

// ---- right zone ----

TEST_F(HudTest, EarlyLevelsShowScrollsAndExitAtTheRightEnd) {
  // Level 5 is the last with two buttons; the next test opens level 6, which has four.
  HudScreen& s = open(5);
  s.scrollsGot = 3;
  s.scrollsTotal = 10;
  frame();
  EXPECT_TRUE(drawn("3/10"));
  EXPECT_TRUE(drawn("Выйти"));
  EXPECT_FALSE(drawn("Карта"));
  EXPECT_FALSE(drawn("Время"));
  EXPECT_FALSE(drawn("Закрыть"));
  EXPECT_NE(canvas->findImage("assets/images/icon_svitok.png"), nullptr);
  const Rect zone = zoneOnScreen(s.statusLayout().rightZone);
  // Placed rectangles are already in device pixels, while zones and the gap of 12 are in design
  // units and need the factor.
  const Rect scrolls = s.hudScrollsButton.placed, exit = s.hudExitButton.placed;
  EXPECT_NEAR(exit.right(), zone.right(), 0.01);
  EXPECT_NEAR(exit.left() - scrolls.right(), 12 * factor(), 0.01);
  EXPECT_NEAR(exit.center().y, zone.center().y, 0.01);
  expectInside(scrolls, zone);
}

TEST_F(HudTest, LaterLevelsSpreadFourButtonsEvenlyInsideTheZone) {
  HudScreen& s = open(6);
  // The widest count keeps the four buttons inside the zone.
  s.scrollsGot = 14;
  s.scrollsTotal = 14;
  frame();
  const Rect zone = zoneOnScreen(s.statusLayout().rightZone);
  const Rect b[] = {s.hudScrollsButton.placed, s.hudMapButton.placed, s.hudTimeButton.placed, s.hudExitButton.placed};
  for (const char* t : {"Карта", "Время", "Выйти"}) EXPECT_TRUE(drawn(t)) << t;
  // The spare width is split into five equal gaps: one before, three between and one after the
  // buttons. With 100 pixels to spare each gap is 20. If the buttons were wider than the zone, the
  // first gap would not be positive.
  const double first = b[0].left() - zone.left();
  EXPECT_GT(first, 0);
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(b[i].left() - b[i - 1].right(), first, 0.01) << i;
  EXPECT_NEAR(zone.right() - b[3].right(), first, 0.01);
  for (const Rect& r : b) expectInside(r, zone);
}

TEST_F(HudTest, MapAndTimeButtonsOpenTheLevelsPictures) {
  struct Case {
    int level;
    std::string map, mapTip, time, timeTip;
  };
  // The map depends on the level within a chapter, the time scale only on the chapter: 17 and 19
  // share a time picture but not a map, and so do 42 and 44, where the map's tooltip changes too.
  const Case cases[] = {
      {17, "assets/images/2_map2.png", "Карта Древнего Востока", "assets/images/2_time.png",
       "Шкала времени Древнего Востока"},
      {19, "assets/images/2_map.png", "Карта Древнего Востока", "assets/images/2_time.png",
       "Шкала времени Древнего Востока"},
      {22, "assets/images/3_map_1.png", "Карта Древней Греции", "assets/images/3_time.png",
       "Шкала времени Древней Греции"},
      {42, "assets/images/4_map_2.png", "Карта Римской империи", "assets/images/4_time.png",
       "Шкала времени Древнего Рима"},
      {44, "assets/images/4_map_1.png", "Карта Италии", "assets/images/4_time.png", "Шкала времени Древнего Рима"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    HudScreen& s = open(c.level);
    hover(s.hudMapButton);
    EXPECT_TRUE(drawn(c.mapTip));
    tapButton(s.hudMapButton);
    EXPECT_EQ(s.fullscreenImage, std::optional<std::string>(c.map));
    // An open picture leaves only the close button in the bar, so it has to go, and a frame has to
    // run, before the time button can be hovered.
    s.fullscreenImage.reset();
    frame();
    hover(s.hudTimeButton);
    EXPECT_TRUE(drawn(c.timeTip));
    tapButton(s.hudTimeButton);
    EXPECT_EQ(s.fullscreenImage, std::optional<std::string>(c.time));
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, ScrollsButtonOpensTheListInsteadOfTheTablet) {
  HudScreen& s = open(8);
  // A tablet alone is no overlay for the bar: the scrolls button is still there to be pressed.
  s.activeScroll = std::make_shared<GScroll>(100, 200, "s1", "Свиток", "Текст");
  s.voiceScrollId = "s1";
  frame();
  hover(s.hudScrollsButton);
  EXPECT_TRUE(drawn("Свитки"));
  tapButton(s.hudScrollsButton);
  EXPECT_TRUE(s.scrollListOpen);
  EXPECT_EQ(s.activeScroll, nullptr);
  EXPECT_FALSE(s.voiceScrollId.has_value());
}

TEST_F(HudTest, WhileAnOverlayIsOpenOnlyCloseShowsAndClosesEverything) {
  struct Case {
    bool list;
    std::optional<std::string> picture;
  };
  // The list alone, a picture alone, and both at once, which one press must close together.
  for (const Case& c : {Case{true, std::nullopt}, Case{false, "assets/images/2_map.png"}, Case{true, "x.png"}}) {
    SCOPED_TRACE(::testing::Message() << c.list << " " << c.picture.value_or("-"));
    HudScreen& s = open(12);
    s.scrollListOpen = c.list;
    s.fullscreenImage = c.picture;
    s.activeScroll = std::make_shared<GScroll>(100, 200, "s1", "Свиток", "Текст");
    s.examOpen = true;  // the close button comes first
    // Deliberately not the id of the open tablet: closing clears the voice whichever scroll it
    // belongs to.
    s.voiceScrollId = "s2";
    frame();
    EXPECT_TRUE(drawn("Закрыть"));
    for (const char* t : {"Выйти", "Карта", "Время"}) EXPECT_FALSE(drawn(t)) << t;
    const Rect zone = zoneOnScreen(s.statusLayout().rightZone);
    EXPECT_NEAR(s.hudCloseButton.placed.right(), zone.right(), 0.01);
    hover(s.hudCloseButton);
    EXPECT_TRUE(drawn("Закрыть оверлей"));
    tapButton(s.hudCloseButton);
    EXPECT_FALSE(s.scrollListOpen);
    EXPECT_FALSE(s.fullscreenImage.has_value());
    EXPECT_EQ(s.activeScroll, nullptr);
    EXPECT_FALSE(s.voiceScrollId.has_value());
    // Closing leaves the exam running, so the bar falls through to the exam's buttons on the next
    // frame.
    EXPECT_TRUE(s.examOpen);
    EXPECT_TRUE(drawn("Выйти"));  // the exam's own button now
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, DuringTheExamOnlyExitShowsAlsoInASideLevel) {
  for (const std::optional<std::string>& file : {std::optional<std::string>(), std::optional<std::string>("level20a")}) {
    SCOPED_TRACE(file.value_or("main"));
    HudScreen& s = open(20, "Проба", file);
    s.examOpen = true;
    frame();
    EXPECT_TRUE(drawn("Выйти"));
    for (const char* t : {"Карта", "Время", "Закрыть"}) EXPECT_FALSE(drawn(t)) << t;
    // The scrolls button is labelled with a count, not a fixed word, so its absence is checked by
    // its icon.
    EXPECT_EQ(canvas->findImage("assets/images/icon_svitok.png"), nullptr);
    EXPECT_NEAR(s.hudExitButton.placed.right(), zoneOnScreen(s.statusLayout().rightZone).right(), 0.01);
    hover(s.hudExitButton);
    // The exam's exit names the map even in a side level, where outside the exam the same button
    // leads back to the level.
    EXPECT_TRUE(drawn("На карту (Esc)"));
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, ExitTooltipTellsWhereTheButtonLeads) {
  struct Case {
    std::optional<std::string> file;
    std::string tip;
  };
  for (const Case& c : {Case{std::nullopt, "На карту (Esc)"}, Case{"level20a", "Назад на уровень"}}) {
    SCOPED_TRACE(c.tip);
    HudScreen& s = open(20, "Проба", c.file);
    EXPECT_FALSE(drawn(c.tip));  // not before the pointer rests on it
    hover(s.hudExitButton);
    const auto tip = textOps(c.tip);
    ASSERT_EQ(tip.size(), 1u);
    // The bar lies along the top edge of the screen, so the tooltip hangs below the button.
    EXPECT_GT(tip[0]->deviceRect().top(), s.hudExitButton.placed.bottom());
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, ExitClosesTheRouteWithFalseEvenUnderTheLoadingVeil) {
  for (bool loading : {false, true}) {
    SCOPED_TRACE(loading);
    HudScreen& s = open(9);
    // open() marks the sprites as ready, so the veil has to be brought back after it.
    s.spritesReady = !loading;
    s.score = 40;
    frame();
    tapButton(s.hudExitButton);
    pump(50);
    ASSERT_TRUE(ended.isDone());
    const std::any result = ended.get();
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // result type fails here and the next line can read the value.
    ASSERT_NE(std::any_cast<bool>(&result), nullptr);
    EXPECT_FALSE(std::any_cast<bool>(result));
    EXPECT_EQ(root->nav.depth(), 1u);
    // The running score of 40 is not stored when the player leaves. No pop is needed at the end of
    // this loop, since the exit itself closed the route.
    EXPECT_TRUE(LevelProgress::scores.empty());
  }
}

// ---- spear row ----

TEST_F(HudTest, SpearRowShowsForTheRomanPlayerWithSpearsAndAPicture) {
  struct Case {
    std::string player;
    int spears;
    bool picture;
    int shown;
  };
  const Case cases[] = {
      {"player_rome", 3, true, 3}, {"player_rome", 0, true, 0},  {"player_rome", 12, true, 9},
      {"player_rome", 2, false, 0}, {"player_greek", 3, true, 0}, {"player_rome_x", 3, true, 0},
  };
  // The player id must match exactly, so "player_rome_x" gets no row, and 12 spears are cut to 9.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.player << " " << c.spears << " " << c.picture);
    HudScreen& s = open(40);
    s.playerId = c.player;
    GameEngineState::spearCount = c.spears;
    s.spearItemImage = c.picture ? engine::solidImage(20, 80, Color(0xFF906030), "spear item") : nullptr;
    s.foliageAnimTime = 0;
    frame();
    std::vector<const RecordedOp*> row;
    // The 20 by 80 picture is drawn at double size in the row. The height of 160 tells these from
    // other drawings of the same image.
    for (const RecordedOp* op : canvas->opsOf("drawImageRect"))
      if (op->image == "spear item" && op->deviceRect().h == 160) row.push_back(op);
    ASSERT_EQ(int(row.size()), c.shown);
    for (int i = 0; i < c.shown; ++i) {
      const Rect r = row[i]->deviceRect();
      EXPECT_DOUBLE_EQ(r.y, 84);
      EXPECT_DOUBLE_EQ(r.w, 40);
      if (i > 0) {
        EXPECT_DOUBLE_EQ(r.x - row[i - 1]->deviceRect().right(), 4);
      }
    }
    if (c.shown > 0) {
      // The margin, gap and size are fixed pixels, not scaled by factor(). Nine spears take 9 × 40
      // + 8 × 4 = 392, so the fullest row starts 408 pixels from the right edge.
      EXPECT_DOUBLE_EQ(row.back()->deviceRect().right(), size.width - 16);
      // The glow pulses around the middle of its range at clock 0.
      bool glow = false;
      // The glow is recognised by its blur and by a rectangle 3 pixels larger on each side than
      // the leftmost spear.
      for (const RecordedOp* op : canvas->opsOf("drawRect"))
        if (op->paint.blurSigma > 0 && op->deviceRect() == row[0]->deviceRect().inflated(3)) {
          glow = true;
          EXPECT_NEAR(op->paint.color.a(), 0.625, 0.01);
        }
      EXPECT_TRUE(glow);
    }
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(HudTest, TooltipStandsAboveTheSpearRow) {
  HudScreen& s = open(40);
  s.playerId = "player_rome";
  GameEngineState::spearCount = 9;
  s.spearItemImage = engine::solidImage(20, 80, Color(0xFF906030), "spear item");
  frame();
  hover(s.hudExitButton);
  // Operations are recorded in paint order, so a higher index lies on top.
  const int tip = canvas->indexOfText("На карту (Esc)");
  ASSERT_GE(tip, 0);
  int lastSpear = -1;
  for (int i = 0; i < int(canvas->ops().size()); ++i)
    if (canvas->ops()[size_t(i)].image == "spear item") lastSpear = i;
  EXPECT_GT(tip, lastSpear);
}

// ---- built pictures ----

engine::ImageRef builtPicture(const std::string& name) {
  // Read from the build directory, so the pictures must have been built before this test runs. A
  // file that can't be opened gives null, which the callers assert on.
  const auto path = std::filesystem::path(ORVANTA_BUILD_DIR) / "data" / "builtin" / "assets" / "images" / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::decodePng(bytes, name);
}

// The weights add up to 1, so a grey keeps its own value.
double lightness(Color c) { return 0.3 * c.r() + 0.59 * c.g() + 0.11 * c.b(); }

TEST(HudPictures, EachBarIsSunkenWhereItsZonesAre) {
  for (int chapter = 1; chapter <= 4; ++chapter) {
    SCOPED_TRACE(chapter);
    const engine::ImageRef bar = builtPicture(std::to_string(chapter) + "_status.png");
    ASSERT_NE(bar, nullptr);
    // The picture has the design's own size, so zone coordinates address its pixels directly,
    // without a factor.
    EXPECT_EQ(bar->width(), 1672);
    EXPECT_EQ(bar->height(), 128);
    // One level from inside each chapter; the assertion below confirms the choice before its zones
    // are used.
    GameEngineState s(GameEngine{LevelInfo{chapter == 1 ? 1 : chapter == 2 ? 10 : chapter == 3 ? 30 : 50, ""}, std::nullopt, 0});
    ASSERT_EQ(s.statusChapter(), chapter);
    const auto& layout = s.statusLayout();
    for (const Rect& zone : {layout.leftZone, layout.titleZone, layout.rightZone}) {
      const int y = int(zone.center().y);
      const Color inside = bar->pixel(int(zone.center().x), y);
      EXPECT_EQ(inside.alpha8(), 255);
      // Samples 12 pixels outside each end of the zone, at the height of its centre. Both must be
      // lighter than the zone's middle by more than 0.1.
      for (const int x : {int(zone.left()) - 12, int(zone.right()) + 12})
        EXPECT_LT(lightness(inside) + 0.1, lightness(bar->pixel(x, y))) << zone.x << " at " << x;
    }
  }
  for (const char* icon : {"icon_svitok.png", "icon_map.png", "icon_time.png"}) {
    const engine::ImageRef picture = builtPicture(icon);
    ASSERT_NE(picture, nullptr) << icon;
    EXPECT_EQ(picture->width(), 64) << icon;
    EXPECT_EQ(picture->height(), 64) << icon;
    EXPECT_GT(picture->pixel(32, 32).alpha8(), 200) << icon;
  }
}

}  // namespace
}  // namespace orvanta
