#include <gtest/gtest.h>

#include "app/screens/finale_image_button.h"
#include "tests/support/ui_fixture.h"

using namespace orvanta;
using orvanta::testing::UiTest;

namespace {

class ButtonRoot : public engine::RootElement {
 public:
  finale_screen::ImageButton button{"assets/images/ok.png", 200, 60, false, [this] { ++taps; }};
  int taps = 0;
  void build(engine::Frame& f) override { button.build(f, {100, 100}); }
  bool onKey(const engine::KeyEvent&) override { return false; }
};

class FinaleButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    assets->put("assets/images/ok.png", orvanta::testing::pngOf(0xFF00AA00));
    root = std::make_shared<ButtonRoot>();
    engine::runApp(root);
    frame();
    frame();
  }
  engine::Point center{200, 130};
  std::shared_ptr<ButtonRoot> root;
};

TEST_F(FinaleButtonTest, DisabledIsDimmedNeverLitAndIgnoresTaps) {
  engine::stage().pointerMove(center);
  engine::stage().pointerDown(center);
  auto& c = pump(200);
  EXPECT_TRUE(root->button.state.hovered);  // the flags still follow the pointer
  EXPECT_TRUE(root->button.state.pressed);
  auto* pic = c.findImage("assets/images/ok.png");
  ASSERT_NE(pic, nullptr);
  EXPECT_DOUBLE_EQ(pic->opacity, 0.45);
  EXPECT_EQ(pic->deviceRect(), (engine::Rect{100, 100, 200, 60}));  // no press offset
  EXPECT_TRUE(c.opsOf("drawRRect").empty());                       // no glow
  engine::stage().pointerUp(center);
  EXPECT_EQ(root->taps, 0);
  EXPECT_EQ(engine::stage().cursor(), engine::Cursor::basic);
}

TEST_F(FinaleButtonTest, EnabledUnderARestingPointerLightsUpWithoutANewEnter) {
  engine::stage().pointerMove(center);
  frame();
  root->button.enabled = true;
  frame();  // the glow starts moving toward full
  auto& c = pump(140);
  EXPECT_DOUBLE_EQ(root->button.glow(), 1.0);
  auto glows = c.opsOf("drawRRect");
  ASSERT_EQ(glows.size(), 1u);
  EXPECT_EQ(glows[0]->paint.color.argb, 0xFFFFD700u);
  EXPECT_EQ(glows[0]->rect, (engine::Rect{92, 92, 216, 76}));  // spread 8 around the picture
  EXPECT_NEAR(glows[0]->paint.blurSigma, engine::blurRadiusToSigma(26), 1e-9);
  EXPECT_EQ(c.findImage("assets/images/ok.png")->deviceRect(), (engine::Rect{100, 100, 200, 60}));
  EXPECT_EQ(engine::stage().cursor(), engine::Cursor::click);
}

TEST_F(FinaleButtonTest, EnabledPressShiftsThreePixelsAndTapRuns) {
  root->button.enabled = true;
  engine::stage().pointerMove(center);
  engine::stage().pointerDown(center);
  frame();
  auto& c = pump(110);
  EXPECT_EQ(c.findImage("assets/images/ok.png")->deviceRect(), (engine::Rect{103, 103, 200, 60}));
  engine::stage().pointerUp(center);
  EXPECT_EQ(root->taps, 1);
  EXPECT_FALSE(root->button.state.pressed);
}

}  // namespace
