// The recording canvas: what tests of screens read back.
#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/recording_canvas.h"
#include "engine/text.h"

namespace orvanta::engine {
namespace {

TEST(RecordingCanvasTest, RecordsTransformOpacityAndClipOfEachDraw) {
  RecordingCanvas c(800, 600);
  ImageRef hero = solidImage(10, 20, Color(0xFFFF0000), "hero.png");
  c.translate(100, 50);
  c.saveLayer(Rect{0, 0, 200, 200}, 0.5);
  c.clipRect({10, 10, 300, 100});
  c.saveLayer(std::nullopt, 0.5);
  c.save();
  c.scale(-2, 2);  // mirrored
  c.drawImageRect(*hero, {0, 0, 10, 20}, {0, 0, 10, 20}, Paint::fill(Color(0x80FFFFFF)));
  c.restore();
  c.restore();
  c.drawRect({1, 2, 3, 4}, Paint::fill(Color(0xFF00FF00)));
  c.restore();
  c.drawCircle({0, 0}, 5, Paint());

  EXPECT_EQ(c.saveCount(), 1);
  const RecordedOp* img = c.findImage("hero.png");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->depth, 4);
  EXPECT_LT(img->transform.xx, 0) << "mirrored";
  EXPECT_DOUBLE_EQ(img->opacity, 0.25);
  EXPECT_DOUBLE_EQ(img->effectiveOpacity(), 0.25 * 128 / 255.0);
  EXPECT_EQ(img->deviceRect(), (Rect{80, 50, 20, 40}));
  EXPECT_EQ(img->toDevice({10, 0}), (Point{80, 50}));
  EXPECT_EQ(img->src, (Rect{0, 0, 10, 20}));
  EXPECT_EQ(img->imageWidth, 10);
  ASSERT_TRUE(img->clip.has_value());
  EXPECT_EQ(*img->clip, (Rect{110, 60, 190, 100})) << "the clip within the layer bounds, in device pixels";

  auto rects = c.opsOf("drawRect");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_DOUBLE_EQ(rects[0]->opacity, 0.5);
  EXPECT_EQ(rects[0]->deviceRect(), (Rect{101, 52, 3, 4}));
  EXPECT_EQ(rects[0]->paint.color, Color(0xFF00FF00));

  const RecordedOp& circle = c.ops().back();
  EXPECT_EQ(circle.kind, "drawCircle");
  EXPECT_DOUBLE_EQ(circle.opacity, 1);
  EXPECT_FALSE(circle.clip.has_value());
  EXPECT_EQ(circle.deviceRect(), (Rect{95, 45, 10, 10}));

  EXPECT_EQ(c.indexOfImage("hero.png"), int(img - c.ops().data()));
  EXPECT_EQ(c.indexOfImage("other.png"), -1);
  EXPECT_EQ(c.imageNames(), std::vector<std::string>{"hero.png"});
}

TEST(RecordingCanvasTest, RotationAndText) {
  RecordingCanvas c;
  EXPECT_EQ(c.width(), 1280);
  c.translate(10, 10);
  c.rotate(M_PI / 2);
  TextLayout t("Счёт: 10", TextStyle{});
  c.drawText(t, {0, 0});
  const RecordedOp* op = c.findText("Счёт");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->textStyle.family, "Underdog");
  EXPECT_EQ(op->textSize, t.size());
  Point p = op->toDevice({5, 0});
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.y, 15, 1e-9) << "a quarter turn clockwise maps +x to +y";
  EXPECT_EQ(c.texts(), std::vector<std::string>{"Счёт: 10"});
  c.clearOps();
  EXPECT_TRUE(c.ops().empty());
  EXPECT_NEAR(c.transform().x0, 10, 1e-9) << "the state outlives clearOps";
}

}  // namespace
}  // namespace orvanta::engine
