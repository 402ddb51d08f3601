// Paths (geometry and fill rules) and pictures (PNG decode/encode, pixels, scaling).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/cairo_canvas.h"
#include "engine/canvas.h"
#include "engine/image.h"

namespace orvanta::engine {
namespace {

::testing::AssertionResult rectNear(Rect a, Rect e, double tol = 1e-6) {
  if (std::abs(a.x - e.x) > tol || std::abs(a.y - e.y) > tol || std::abs(a.w - e.w) > tol ||
      std::abs(a.h - e.h) > tol)
    return ::testing::AssertionFailure() << "got {" << a.x << ", " << a.y << ", " << a.w << ", " << a.h
                                         << "}, expected {" << e.x << ", " << e.y << ", " << e.w << ", " << e.h << "}";
  return ::testing::AssertionSuccess();
}

struct BoundsCase {
  const char* name;
  Path path;
  Rect bounds;
};

TEST(PathTest, BoundsAreTightAroundCurves) {
  const BoundsCase cases[] = {
      {"empty", Path(), {}},
      {"rect", Path().addRect({10, 20, 30, 40}), {10, 20, 30, 40}},
      {"oval", Path().addOval({0, 0, 100, 50}), {0, 0, 100, 50}},
      {"rounded rect", Path().addRRect({5, 5, 20, 10}, 4), {5, 5, 20, 10}},
      // The curve bulges past its end points, but not as far as its control points.
      {"cubic", Path().moveTo(0, 0).cubicTo(0, 40, 100, 40, 100, 0), {0, 0, 100, 30}},
      {"quad", Path().moveTo(0, 0).quadTo(50, 100, 100, 0), {0, 0, 100, 50}},
      // A quarter of the circle around (50, 50): from its right point clockwise to its bottom.
      {"quarter arc", Path().arcTo({0, 0, 100, 100}, 0, M_PI / 2, true), {50, 50, 50, 50}},
      {"polygon", Path().addPolygon({{3, 4}, {-2, 9}, {7, 1}}, true), Rect::ltrb(-2, 1, 7, 9)},
  };
  for (const auto& c : cases) EXPECT_TRUE(rectNear(c.path.bounds(), c.bounds, 1e-3)) << c.name;
}

TEST(PathTest, ArcJoinsThePenUnlessForcedToMove) {
  Path joined;
  joined.moveTo(0, 0).arcTo({0, 0, 100, 100}, 0, M_PI / 2, false);
  ASSERT_GE(joined.cmds().size(), 3u);
  EXPECT_EQ(joined.cmds()[1].verb, Path::Verb::line);
  EXPECT_EQ(joined.cmds()[1].p[0], (Point{100, 50}));

  Path moved;
  moved.moveTo(0, 0).arcTo({0, 0, 100, 100}, 0, M_PI / 2, true);
  EXPECT_EQ(moved.cmds()[1].verb, Path::Verb::move);
  // The arc ends exactly at the bottom of the circle.
  const Path::Cmd& last = moved.cmds().back();
  EXPECT_NEAR(last.p[2].x, 50, 1e-9);
  EXPECT_NEAR(last.p[2].y, 100, 1e-9);
}

TEST(PathTest, EvenOddLeavesTheInnerRingEmpty) {
  for (bool evenOdd : {false, true}) {
    Path p;
    p.addRect({0, 0, 40, 40}).addRect({10, 10, 20, 20});
    p.evenOdd = evenOdd;
    CairoCanvas c(40, 40);
    c.drawPath(p, Paint::fill(Color(0xFFFF0000)));
    EXPECT_EQ(c.pixel(5, 5), Color(0xFFFF0000));
    EXPECT_EQ(c.pixel(20, 20), evenOdd ? Color(0) : Color(0xFFFF0000)) << "evenOdd " << evenOdd;
  }
}

TEST(ImageTest, PngRoundTripKeepsPixelsNotPremultiplied) {
  CairoCanvas c(4, 2);
  c.drawRect({0, 0, 2, 2}, Paint::fill(Color(0xFFFF0000)));
  c.drawRect({2, 0, 2, 2}, Paint::fill(Color(0x800000FF)));
  ImageRef img = decodePng(encodePng(*c.snapshot()), "pic");
  EXPECT_EQ(img->name(), "pic");
  EXPECT_EQ(img->width(), 4);
  EXPECT_EQ(img->height(), 2);
  EXPECT_EQ(img->pixel(1, 1), Color(0xFFFF0000));
  EXPECT_EQ(img->pixel(3, 0), Color(0x800000FF));
  EXPECT_EQ(img->pixel(4, 0), Color(0)) << "outside";
}

// A failed decode names what is wrong with the data, never a memory shortage it did not have.
TEST(ImageTest, BadPngDataThrowsWithItsReason) {
  std::vector<uint8_t> png = encodePng(*solidImage(3, 3, Color(0xFF00FF00), "x"));
  std::vector<uint8_t> zeroed = png;
  std::fill(zeroed.begin() + 40, zeroed.end() - 12, 0);
  struct Case {
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{}, "not PNG data"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "not PNG data"},
      {std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)), "cut short"},
      {std::vector<uint8_t>(png.begin(), png.end() - 12), "cut short"},  // no end chunk
      {zeroed, "checksum"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pngDefect(c.bytes).find(c.reason) != std::string::npos, true) << pngDefect(c.bytes);
    try {
      decodePng(c.bytes, "bad.png");
      ADD_FAILURE() << "decoded " << c.bytes.size() << " bytes";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("bad.png"), std::string::npos) << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << what;
      EXPECT_EQ(what.find("memory"), std::string::npos) << what;
    }
  }
  EXPECT_EQ(pngDefect(png), "");
}

TEST(ImageTest, ScaledCopyHasTheNewSizeAndColours) {
  CairoCanvas c(20, 10);
  c.drawRect({0, 0, 10, 10}, Paint::fill(Color(0xFFFF0000)));
  c.drawRect({10, 0, 10, 10}, Paint::fill(Color(0xFF0000FF)));
  ImageRef half = scaledImage(*c.snapshot("bg"), 10, 5);
  EXPECT_EQ(half->width(), 10);
  EXPECT_EQ(half->height(), 5);
  EXPECT_EQ(half->name(), "bg");
  EXPECT_EQ(half->pixel(1, 2), Color(0xFFFF0000));
  EXPECT_EQ(half->pixel(8, 2), Color(0xFF0000FF));
}

}  // namespace
}  // namespace orvanta::engine
