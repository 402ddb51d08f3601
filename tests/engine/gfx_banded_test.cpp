// A frame recorded as a display list and drawn again, whole or in bands on several threads, gives
// the pixels of drawing it straight onto the raster canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/banded_raster.h"
#include "engine/cairo_canvas.h"
#include "engine/display_list.h"
#include "engine/text.h"
#include "tests/support/pixel_difference.h"

namespace orvanta::engine {
namespace {

using Scene = std::function<void(Canvas&)>;

// A picture with soft and transparent parts, made once.
ImageRef gradientPicture() {
  static ImageRef picture = [] {
    CairoCanvas c(64, 48);
    Paint p;
    p.shader = LinearGradient{{0, 0}, {64, 48}, {0xFFFF8800, 0x800044FF, 0x00000000}, {}};
    c.drawRect({0, 0, 64, 48}, p);
    c.drawCircle({20, 20}, 12, Paint::fill(0xFF20A040));
    return c.snapshot("gradient");
  }();
  return picture;
}

// What a band's edge may change, in units of a colour channel: a shape the band's edge cuts is
// drawn through a clip, which can make Cairo and pixman take another path for it. Antialiased
// edges of turned pictures may then get another coverage, text cut by the edge is drawn directly
// rather than from its kept copy, and a wide blur's coarse grid starts at the band's edge.
struct SceneCase {
  const char* name;
  int seamTolerance;
  Scene paint;
};

const SceneCase kScenes[] = {
    {"shapes under a turned, scaled transform", 0,
     [](Canvas& c) {
       c.drawRect({5, 5, 300, 180}, Paint::fill(0xFF203040));
       c.save();
       c.translate(150, 100);
       c.rotate(0.3);
       c.scale(1.7, 1.2);
       c.drawRRect({-60, -30, 120, 60}, 14, Paint::fill(0xC0E0A020));
       c.drawOval({-40, -50, 80, 100}, Paint::stroke(0xFFFFFFFF, 3));
       c.drawLine({-80, 40}, {80, -40}, Paint::stroke(0x80FF0000, 5));
       c.restore();
       Path star;
       for (int i = 0; i < 10; ++i) {
         const double r = i % 2 ? 30 : 70, a = i * M_PI / 5;
         if (i == 0) star.moveTo(230 + r * std::cos(a), 60 + r * std::sin(a));
         else star.lineTo(230 + r * std::cos(a), 60 + r * std::sin(a));
       }
       star.close();
       c.drawPath(star, Paint::fill(0xA000FFAA));
     }},
    {"clips, layers and blend modes", 0,
     [](Canvas& c) {
       c.save();
       c.clipRRect({20, 15, 260, 170}, 30);
       Paint g;
       g.shader = RadialGradient{{150, 100}, 140, {0xFFFFFFFF, 0xFF0000A0}, {}};
       c.drawRect({0, 0, 320, 200}, g);
       c.saveLayer(Rect{40, 30, 200, 140}, 0.6);
       c.drawCircle({120, 90}, 70, Paint::fill(0xFFFF2020));
       Paint cut = Paint::fill(0x80000000);
       cut.blend = BlendMode::dstIn;
       c.drawRect({60, 60, 100, 100}, cut);
       c.restore();
       Path tri;
       tri.moveTo(200, 20).lineTo(300, 190).lineTo(150, 190).close();
       c.clipPath(tri);
       Paint add = Paint::fill(0xFF404040);
       add.blend = BlendMode::plus;
       c.drawRect({0, 0, 320, 200}, add);
       c.restore();
     }},
    {"pictures scaled, turned and faded", 4,
     [](Canvas& c) {
       const ImageRef pic = gradientPicture();
       Paint smooth;
       smooth.filter = FilterQuality::medium;
       c.drawImageRect(*pic, {0, 0, 64, 48}, {3.5, 7.25, 250, 170}, smooth);
       Paint faded = Paint::fill(0x80000000);
       c.drawImageRect(*pic, {8, 4, 40, 30}, {180, 20, 120, 160}, faded);
       c.save();
       c.translate(90, 120);
       c.rotate(-0.5);
       c.drawImage(*pic, {-32, -24, 64, 48}, Paint());
       c.restore();
     }},
    {"blurred shapes", 2,
     [](Canvas& c) {
       Paint glow = Paint::fill(0xC0FFE080);
       glow.blurSigma = 6;
       c.drawCircle({160, 100}, 50, glow);
       Paint wide = Paint::fill(0x8040A0FF);
       wide.blurSigma = 24;
       c.drawRRect({20, 30, 180, 120}, 20, wide);
     }},
    {"text with shadows", 1,
     [](Canvas& c) {
       TextStyle style;
       style.size = 26;
       style.weight = 700;
       style.color = 0xFFFFF0C0;
       style.shadows = {TextShadow{0xC0000000, {2, 2}, 4}};
       TextLayout layout("Древний Египет", style);
       c.drawText(layout, {20, 40.5});
       c.save();
       c.scale(1.5, 1.5);
       c.drawText(layout, {10, 80});
       c.restore();
     }},
};

constexpr int kW = 320, kH = 203;  // bands of unequal height at 3 threads

// The scene drawn straight onto the raster canvas, as the frames after its first draw it: a
// picture or text drawn the same way again is drawn from a copy kept of it (the first frame
// draws it directly, which may differ by a unit in a channel), in every way of drawing.
std::unique_ptr<CairoCanvas> direct(const Scene& scene) {
  auto c = std::make_unique<CairoCanvas>(kW, kH);
  for (int frame = 0; frame < 3; ++frame) {
    c->clear(0xFF101010);
    scene(*c);
  }
  c->flush();
  return c;
}

TEST(DisplayListTest, ReplayDrawsTheScenesPixelForPixel) {
  for (const SceneCase& s : kScenes) {
    const auto expected = direct(s.paint);
    DisplayList list(kW, kH);
    s.paint(list);
    EXPECT_EQ(list.saveCount(), 1) << s.name;
    CairoCanvas replayed(kW, kH);
    replayed.clear(0xFF101010);
    list.replay(replayed);
    EXPECT_EQ(replayed.saveCount(), 1) << s.name;
    EXPECT_EQ(testing::worstDifference(*expected, replayed), 0) << s.name;
  }
}

TEST(DisplayListTest, KeepsPicturesTheirPaintersDropped) {
  DisplayList list(40, 40);
  {
    CairoCanvas own(10, 10);
    own.clear(0xFF00FF00);
    const ImageRef snapshot = own.snapshot("own");
    list.drawImage(*snapshot, {5, 5, 20, 20}, Paint());
  }
  CairoCanvas onto(40, 40);
  list.replay(onto);
  EXPECT_EQ(onto.pixel(15, 15).argb, 0xFF00FF00u);
  EXPECT_EQ(onto.pixel(35, 35).argb, 0u);
}

TEST(BandedRasterTest, BandsOnSeveralThreadsGiveTheDirectPixels) {
  for (int threads : {2, 3, 4}) {
    BandedRaster banded(threads);
    for (const SceneCase& s : kScenes) {
      const auto expected = direct(s.paint);
      DisplayList list(kW, kH);
      s.paint(list);
      CairoCanvas target(kW, kH);
      // Twice: the band canvases keep masks from frame to frame.
      for (int frame = 0; frame < 2; ++frame) {
        target.clear(0xFF101010);
        banded.draw(list, target);
        EXPECT_LE(testing::worstDifference(*expected, target), s.seamTolerance)
            << s.name << ", " << threads << " threads, frame " << frame;
      }
    }
  }
}

TEST(FrameRasterTest, ClearsAndPaintsTheSameFrameOnAnyThreadCount) {
  // All scenes over one another: the largest seam difference of any of them.
  const Scene all = [](Canvas& c) {
    for (const SceneCase& s : kScenes) s.paint(c);
  };
  FrameRaster one(1), four(4);
  one.resize(kW, kH);
  four.resize(kW, kH);
  EXPECT_EQ(one.threads(), 1);
  EXPECT_EQ(four.threads(), 4);
  for (int frame = 0; frame < 2; ++frame) {
    one.paint(0xFF000000, all);
    four.paint(0xFF000000, all);
    EXPECT_LE(testing::worstDifference(*one.canvas(), *four.canvas()), 4) << "frame " << frame;
  }
}

// A frame drawn again only where it differs from the one before gives the pixels of drawing it
// whole, for each scene with a small glow that pulses and moves over it, within what drawing
// through a clip may change (an antialiased edge under a turned transform that the area cuts: up
// to 7 units in a channel; a blur or a text shadow: 1); a blend that reaches outside its shape
// draws the whole frame; a frame like the last is not drawn at all.
TEST(FrameRasterTest, OnlyWhatChangedIsDrawnAgainWithTheWholeFramesPixels) {
  auto withGlow = [](const Scene& scene, double alpha, double x) -> Scene {
    return [=](Canvas& c) {
      scene(c);
      Paint glow = Paint::fill(Color(0xFFFFE678).withOpacity(alpha));
      glow.blurSigma = 3;
      c.drawCircle({x, 60}, 9, glow);
    };
  };
  for (const SceneCase& s : kScenes) {
    SCOPED_TRACE(s.name);
    FrameRaster raster(1);
    raster.resize(kW, kH);
    const Scene first = withGlow(s.paint, 0.4, 150);
    for (int frame = 0; frame < 3; ++frame) raster.paintChanges(0xFF101010, first);
    EXPECT_FALSE(raster.paintChanges(0xFF101010, first)) << "a frame like the last is not drawn";
    for (double x : {152.0, 157.0}) {
      const Scene next = withGlow(s.paint, x / 200, x);
      const auto area = raster.paintChanges(0xFF101010, next);
      ASSERT_TRUE(area);
      if (std::string(s.name) == "clips, layers and blend modes") EXPECT_EQ(area->w * area->h, kW * kH);
      else EXPECT_LT(area->w * area->h, kW * kH / 10.0) << "only the glow's surroundings";
      EXPECT_LE(testing::worstDifference(*direct(next), *raster.canvas()), 7) << "glow at " << x;
    }
  }
}

}  // namespace
}  // namespace orvanta::engine
