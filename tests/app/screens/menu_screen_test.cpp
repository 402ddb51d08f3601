/*
 * Drives the menu screen with simulated pointer input, clock steps and frames, then reads back
 * what was drawn and what the navigator holds. MenuTest builds a temporary home, placeholder
 * pictures and a root whose first route is the menu; CreditLineTest adds timed taps on the author
 * line, a journal on disk and a loopback server for sending. Input changes state at once, but
 * pictures and dialogs appear in later frames, so helpers run frames before they look. Global
 * state is reset on both sides of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "app/data/crash_log.h"
#include "app/data/platform_env.h"
#include "app/screens/menu_screen.h"
#include "app/screens/settings_screen.h"
#include "tests/support/loopback_script.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

using namespace orvanta;
using orvanta::testing::TempHome;
using orvanta::testing::UiTest;

namespace {

struct MenuRoot : orvanta::testing::NavigatorRoot {
  MenuRoot() : NavigatorRoot(std::make_unique<MenuScreen>()) {}
  MenuScreen& menu() { return static_cast<MenuScreen&>(nav.routes().front()->screen()); }
};

class MenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    home = std::make_unique<TempHome>();
    platform_env::resetForTests();
    CrashLog::resetForTests();
    for (const char* k : {"start", "btn1", "btn1_active", "btn1_press", "btn2", "btn2_active", "btn2_press"})
      assets->put(std::string("assets/images/") + k + ".png", orvanta::testing::pngOf(0xFF808080));
    setSize({1672, 941});
    root = std::make_shared<MenuRoot>();
    engine::runApp(root);
    frame();
    frame();  // the pictures have loaded
  }
  // The stage and root go before the base fixture is torn down, and the home folder goes last,
  // after both resets.
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    UiTest::TearDown();
    CrashLog::resetForTests();
    platform_env::resetForTests();
    home.reset();
  }
  // Returns the first drawn picture whose name contains btn1, or an empty string when none was
  // drawn, so a missing picture shows up as a failed comparison.
  std::string shownButtonPicture() {
    frame();  // a newly asked picture loads while the previous one stays
    auto& c = frame();
    for (auto& n : c.imageNames())
      if (n.find("btn1") != std::string::npos) return n;
    return "";
  }
  MenuScreen& menu() { return root->menu(); }
  std::unique_ptr<TempHome> home;
  std::shared_ptr<MenuRoot> root;
};

TEST_F(MenuTest, LayoutStretchesTheDesignSpacePerAxis) {
  auto* bg = canvas->findImage("assets/images/start.png");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->deviceRect(), (engine::Rect{0, 0, 1672, 941}));
  EXPECT_EQ(canvas->findImage("assets/images/btn1.png")->deviceRect(), (engine::Rect{545, 574, 591, 107}));
  EXPECT_EQ(canvas->findImage("assets/images/btn2.png")->deviceRect(), (engine::Rect{545, 690, 591, 107}));
  setSize({2000, 941});
  auto& c = frame();
  // Only the width grew, so x becomes 545 * 2000 / 1672, about 651.9, while y and height keep
  // their values.
  auto r = c.findImage("assets/images/btn1.png")->deviceRect();
  EXPECT_NEAR(r.x, 545 * 2000.0 / 1672, 1e-9);
  EXPECT_NEAR(r.w, 591 * 2000.0 / 1672, 1e-9);
  EXPECT_EQ(r.y, 574);
  EXPECT_EQ(r.h, 107);
  auto* v = c.findText("v1.0.1");
  ASSERT_NE(v, nullptr);
  // The version text keeps unscaled margins of 12 and 8: its right edge is expected at 1988 and
  // its bottom at 933.
  EXPECT_NEAR(v->deviceRect().right(), 2000 - 12, 1e-6);
  EXPECT_NEAR(v->deviceRect().bottom(), 941 - 8, 1e-6);
}

TEST_F(MenuTest, ButtonPictureFollowsHoverAndPress) {
  // Only the pictures are watched here: the tap opens nothing, so the menu stays in front.
  menu().mapButton().region.onTap = [] {};
  auto center = MenuScreen::mapButtonRect({1672, 941}).center();
  EXPECT_EQ(shownButtonPicture(), "assets/images/btn1.png");
  engine::stage().pointerMove(center);
  EXPECT_EQ(shownButtonPicture(), "assets/images/btn1_active.png");
  engine::stage().pointerDown(center);
  EXPECT_EQ(shownButtonPicture(), "assets/images/btn1_press.png");
  engine::stage().pointerUp(center);
  EXPECT_EQ(shownButtonPicture(), "assets/images/btn1_active.png");
  EXPECT_EQ(engine::stage().cursor(), engine::Cursor::click);
}

TEST_F(MenuTest, PressDraggedOffAndReleasedRunsNothingAndReturnsToNormal) {
  int taps = 0;
  auto& button = menu().mapButton();
  button.region.onTap = [&] { ++taps; };
  auto r = MenuScreen::mapButtonRect({1672, 941});
  engine::stage().pointerMove(r.center());
  engine::stage().pointerDown(r.center());
  engine::stage().pointerMove({r.center().x, r.bottom() + 60});
  engine::stage().pointerUp({r.center().x, r.bottom() + 60});
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(button.state.pressed);
  EXPECT_FALSE(button.state.hovered);
  EXPECT_EQ(shownButtonPicture(), "assets/images/btn1.png");
}

class CreditLineTest : public MenuTest {
 protected:
  // The clock moves before the tap, so gapMs is the pause between the previous tap and this one.
  void tapCredit(double gapMs) {
    clock->advanceMs(gapMs);
    tap(menu().authorLine().area.center());
  }
  void writePrevJournal(const std::string& text) {
    std::filesystem::create_directories(home->dataDir());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // taps start. The folder is made first because a stream does not create one.
    std::ofstream(home->dataDir() + "/crash_prev.log") << text;
  }
  // Gives null both with no top route and when the top screen is not an alert, so null also means
  // that no dialog is in front.
  const engine::AlertDialog* dialog() {
    auto* top = root->nav.top();
    return top ? dynamic_cast<engine::AlertDialog*>(&top->screen()) : nullptr;
  }
  void settle() {
    // Waits on the sending flag, then draws a frame so that a dialog pushed by the result is ready
    // to inspect.
    engine::loop().runUntil([&] { return !menu().authorLine().sending; });
    frame();
  }
};

TEST_F(CreditLineTest, FiveQuickTapsSendThePreviousJournalAndShowTheResult) {
  orvanta::testing::LoopbackScript server("/tools.php", R"({"ok":true,"id":7,"bytes":321})");
  CrashLog::setServerUrlForTests(server.base());
  writePrevJournal("2026-01-01 10:00:00  СБОЙ [zone]: boom\n");
  // Gaps of exactly 2000 ms still belong to one run; four taps must not send yet and the fifth
  // must.
  for (int i = 0; i < 4; ++i) tapCredit(i == 0 ? 0 : 2000);
  EXPECT_FALSE(menu().authorLine().sending);
  tapCredit(2000);
  EXPECT_TRUE(menu().authorLine().sending);
  engine::loop().runFrame();  // paint before the answer arrives
  EXPECT_NE(canvas->findText("Отправка журнала…"), nullptr);
  tapCredit(100);  // ignored while sending
  EXPECT_EQ(menu().authorLine().taps, 0);
  settle();
  EXPECT_EQ(server.requests().size(), 1u);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->title(), "Журнал отправлен");
  EXPECT_EQ(dialog()->body(), "Разработчик получил технические записи (321 байт).\nСпасибо — по ним видно, что произошло.");
  EXPECT_EQ(menu().authorLine().taps, 0);
}

TEST_F(CreditLineTest, AGapOverTwoSecondsStartsTheCountAgain) {
  orvanta::testing::LoopbackScript server("/tools.php", R"({"ok":true,"id":1})");
  CrashLog::setServerUrlForTests(server.base());
  writePrevJournal("x\n");
  for (int i = 0; i < 4; ++i) tapCredit(500);
  tapCredit(2001);  // counts as the first of a new run
  EXPECT_EQ(menu().authorLine().taps, 1);
  // The late tap was number one, so four more make five: nine taps in total lead to a single
  // request.
  for (int i = 0; i < 4; ++i) tapCredit(1000);
  settle();
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(CreditLineTest, AFailureShowsItsMessageAndTheJournalsPath) {
  for (int i = 0; i < 5; ++i) tapCredit(10);  // no previous journal at all
  settle();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->title(), "Отправить не удалось");
  EXPECT_EQ(dialog()->body(),
            "Журнал прошлой сессии пуст — отправлять нечего. Запустите игру ещё раз после сбоя и повторите."
            "\n\nФайл журнала лежит здесь:\n" +
                CrashLog::prevFilePath());
  // The dialog's button closes it.
  pump(200);
  tap(dialog()->buttonRect().center());
  frame();
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(CreditLineTest, GlowsFromGoldToPaleGoldAndBack) {
  struct Case {
    double ms;
    uint32_t color;
  } cases[] = {{0, 0xFFFFD700}, {1600, 0xFFFFF0B0}, {1600, 0xFFFFD700}};
  // The pumps add up, so the samples fall at 0, 1600 and 3200 ms: one full cycle, with the palest
  // colour halfway.
  for (auto& c : cases) {
    auto* t = pump(c.ms).findText("Орванта · автор");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->textStyle.color.argb, c.color) << c.ms;
    ASSERT_EQ(t->textStyle.shadows.size(), 3u);
    EXPECT_EQ(t->textStyle.weight, 700);
    EXPECT_EQ(t->textStyle.size, 11);
  }
}

}  // namespace

namespace {

TEST_F(MenuTest, SettingsButtonOpensTheSettingsDialog) {
  tap(MenuScreen::settingsButtonRect({1672, 941}).center());
  frame();
  ASSERT_EQ(root->nav.depth(), 2u);
  EXPECT_NE(dynamic_cast<SettingsScreen*>(&root->nav.top()->screen()), nullptr);
}

}  // namespace
