// The Cairo raster canvas, checked by probing pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include <cairo.h>

#include <vector>

#include "engine/blur.h"
#include "engine/cairo_canvas.h"
#include "tests/support/pixel_difference.h"

namespace orvanta::engine {
namespace {

::testing::AssertionResult near(Color a, Color e, int tol = 3) {
  for (int shift : {24, 16, 8, 0}) {
    int x = int(a.argb >> shift & 0xFF), y = int(e.argb >> shift & 0xFF);
    if (std::abs(x - y) > tol) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "got %08X, expected %08X", a.argb, e.argb);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

constexpr Color kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

struct BlendCase {
  const char* name;
  Color background;
  Color paint;
  BlendMode blend;
  Color inside;
};

TEST(CairoCanvasTest, BlendModesChangeOnlyTheShape) {
  const BlendCase cases[] = {
      {"srcOver", kRed, 0x800000FF, BlendMode::srcOver, 0xFF7F0080},
      {"plus adds", 0xFF404040, 0xFF302010, BlendMode::plus, 0xFF706050},
      {"plus saturates", 0xFFC0C0C0, 0xFF808080, BlendMode::plus, 0xFFFFFFFF},
      {"multiply", 0xFF808080, 0xFFFF8000, BlendMode::multiply, 0xFF804000},
      {"screen", 0xFF808080, 0xFF808080, BlendMode::screen, 0xFFC0C0C0},
      {"srcATop keeps the destination's alpha", 0x80FF0000, kBlue, BlendMode::srcATop, 0x800000FF},
      {"dstIn masks by the source alpha", kGreen, 0x40000000, BlendMode::dstIn, 0x4000FF00},
      {"src replaces", kRed, 0x800000FF, BlendMode::src, 0x800000FF},
      {"clear", kRed, kBlue, BlendMode::clear, 0},
  };
  for (const auto& c : cases) {
    CairoCanvas canvas(30, 30);
    canvas.clear(c.background);
    Paint p = Paint::fill(c.paint);
    p.blend = c.blend;
    canvas.drawRect({10, 10, 10, 10}, p);
    EXPECT_TRUE(near(canvas.pixel(15, 15), c.inside)) << c.name;
    EXPECT_TRUE(near(canvas.pixel(5, 5), c.background, 0)) << c.name << ": outside the shape";
  }
}

TEST(CairoCanvasTest, ShapesFillAndStroke) {
  CairoCanvas c(100, 100);
  c.drawCircle({20, 20}, 10, Paint::fill(kRed));
  c.drawOval({50, 10, 40, 20}, Paint::fill(kBlue));
  c.drawRRect({10, 50, 30, 30}, 10, Paint::fill(kGreen));
  c.drawRect({60, 60, 30, 30}, Paint::stroke(kRed, 4));
  Paint line = Paint::stroke(kBlue, 6);
  line.cap = StrokeCap::round;
  c.drawLine({10, 95}, {40, 95}, line);

  EXPECT_EQ(c.pixel(20, 20), kRed);
  EXPECT_EQ(c.pixel(28, 28), Color(0)) << "outside the circle's curve";
  EXPECT_EQ(c.pixel(85, 20), kBlue);
  EXPECT_EQ(c.pixel(52, 12), Color(0)) << "corner of the oval's box";
  EXPECT_EQ(c.pixel(25, 65), kGreen);
  EXPECT_EQ(c.pixel(11, 51), Color(0)) << "rounded corner";
  EXPECT_EQ(c.pixel(60, 75), kRed) << "stroke";
  EXPECT_EQ(c.pixel(75, 75), Color(0)) << "inside a stroked rect";
  EXPECT_EQ(c.pixel(8, 95), kBlue) << "round cap past the end";
}

TEST(CairoCanvasTest, LayerOpacityAppliesToTheWholeLayer) {
  CairoCanvas c(40, 20);
  c.translate(5, 0);
  c.saveLayer(std::nullopt, 0.5);
  c.translate(100, 0);  // undone by restore
  c.restore();
  c.saveLayer(Rect{0, 0, 30, 20}, 0.5);
  c.drawRect({0, 0, 20, 20}, Paint::fill(kRed));
  c.drawRect({10, 0, 30, 20}, Paint::fill(kRed));
  EXPECT_EQ(c.saveCount(), 2);
  c.restore();
  EXPECT_EQ(c.saveCount(), 1);
  // Overlapping opaque shapes in a half-opaque layer: half opaque, not three quarters.
  EXPECT_TRUE(near(c.pixel(20, 10), 0x80FF0000));
  EXPECT_TRUE(near(c.pixel(10, 10), 0x80FF0000));
  EXPECT_EQ(c.pixel(36, 10), Color(0)) << "outside the layer bounds";
  EXPECT_EQ(c.pixel(2, 10), Color(0)) << "the translation before the layer still holds";
}

struct ClipCase {
  const char* name;
  bool antiAlias;
  int edgeAlpha;  // of pixel 10, 40 % covered by a clip starting at x = 10.6
};

TEST(CairoCanvasTest, ClipEdgesWithAndWithoutAntialias) {
  const ClipCase cases[] = {{"antialiased", true, 102}, {"aliased", false, 0}};
  for (const auto& k : cases) {
    CairoCanvas c(30, 30);
    c.save();
    c.clipRect({10.6, 0, 10, 30}, k.antiAlias);
    c.drawRect({0, 0, 30, 30}, Paint::fill(kRed));
    c.restore();
    EXPECT_NEAR(c.pixel(10, 5).alpha8(), k.edgeAlpha, 12) << k.name;
    EXPECT_EQ(c.pixel(15, 5), kRed) << k.name;
    EXPECT_EQ(c.pixel(25, 5), Color(0)) << k.name;
    c.drawRect({0, 20, 30, 10}, Paint::fill(kBlue));
    EXPECT_EQ(c.pixel(25, 25), kBlue) << k.name << ": restore lifts the clip";
  }
}

TEST(CairoCanvasTest, RoundedAndPathClips) {
  CairoCanvas c(40, 40);
  c.save();
  c.clipRRect({0, 0, 40, 40}, 15);
  Path hole;
  hole.addRect({0, 0, 40, 40}).addRect({15, 15, 10, 10});
  hole.evenOdd = true;
  c.clipPath(hole);
  c.drawRect({0, 0, 40, 40}, Paint::fill(kRed));
  c.restore();
  EXPECT_EQ(c.pixel(1, 1), Color(0)) << "rounded corner";
  EXPECT_EQ(c.pixel(8, 20), kRed);
  EXPECT_EQ(c.pixel(20, 20), Color(0)) << "even-odd hole";
}

struct GradientCase {
  const char* name;
  Shader shader;
  Point probe;
  Color expected;
};

TEST(CairoCanvasTest, GradientsReachTheirEndColours) {
  LinearGradient lin{{10, 0}, {90, 0}, {kRed, kBlue}, {}, TileMode::clamp};
  LinearGradient rep = lin;
  rep.tile = TileMode::repeat;
  LinearGradient stops{{0, 0}, {100, 0}, {kRed, kGreen, kBlue}, {0, 0.2, 1}, TileMode::clamp};
  RadialGradient rad{{50, 50}, 40, {kRed, kBlue}, {}, TileMode::clamp};
  const GradientCase cases[] = {
      {"linear start", lin, {10, 50}, kRed},
      {"linear end", lin, {89, 50}, 0xFF0500FA},
      {"linear middle", lin, {50, 50}, 0xFF7F0080},
      {"clamped before", lin, {2, 50}, kRed},
      {"clamped after", lin, {97, 50}, kBlue},
      {"repeated after", rep, {92, 50}, 0xFFF5000A},
      {"middle stop", stops, {20, 50}, kGreen},
      {"radial centre", rad, {50, 50}, 0xFFFD0002},
      {"radial rim", rad, {50, 90}, kBlue},
      {"radial outside", rad, {2, 2}, kBlue},
  };
  for (const auto& k : cases) {
    CairoCanvas c(100, 100);
    Paint p;
    p.shader = k.shader;
    c.drawRect({0, 0, 100, 100}, p);
    EXPECT_TRUE(near(c.pixel(int(k.probe.x), int(k.probe.y)), k.expected, 8)) << k.name;
  }
}

TEST(CairoCanvasTest, PaintAlphaFadesAGradient) {
  CairoCanvas c(10, 10);
  Paint p = Paint::fill(Color(0x80000000));
  p.shader = LinearGradient{{0, 0}, {10, 0}, {kRed, kRed}, {}, TileMode::clamp};
  c.drawRect({0, 0, 10, 10}, p);
  EXPECT_TRUE(near(c.pixel(5, 5), 0x80FF0000));
}

class PictureTest : public ::testing::Test {
 protected:
  // 4 x 2 picture: left half red, right half blue.
  void SetUp() override {
    CairoCanvas c(4, 2);
    c.drawRect({0, 0, 2, 2}, Paint::fill(kRed));
    c.drawRect({2, 0, 2, 2}, Paint::fill(kBlue));
    pic = c.snapshot("two");
  }
  ImageRef pic;
};

TEST_F(PictureTest, SourceRectGoesIntoTheDestination) {
  CairoCanvas c(60, 60);
  c.drawImageRect(*pic, {2, 0, 2, 2}, {10, 10, 40, 40}, Paint());
  EXPECT_EQ(c.pixel(12, 12), kBlue);
  EXPECT_EQ(c.pixel(48, 48), kBlue);
  EXPECT_EQ(c.pixel(5, 30), Color(0)) << "left of the destination";
  EXPECT_EQ(c.pixel(55, 30), Color(0)) << "right of the destination";
}

TEST_F(PictureTest, NegativeScaleMirrors) {
  CairoCanvas c(40, 20);
  c.translate(40, 0);
  c.scale(-1, 1);
  c.drawImage(*pic, {0, 0, 40, 20}, Paint());
  EXPECT_EQ(c.pixel(5, 10), kBlue);
  EXPECT_EQ(c.pixel(35, 10), kRed);
}

struct FilterCase {
  FilterQuality filter;
  bool crisp;
};

TEST_F(PictureTest, FilterQualityDecidesHowScaledEdgesLook) {
  const FilterCase cases[] = {{FilterQuality::none, true},
                              {FilterQuality::low, true},
                              {FilterQuality::medium, false},
                              {FilterQuality::high, false}};
  for (const auto& k : cases) {
    CairoCanvas c(40, 20);
    Paint p;
    p.filter = k.filter;
    c.drawImage(*pic, {0, 0, 40, 20}, p);
    // Pixel 19 is the last red one; smoothing mixes in some blue.
    EXPECT_EQ(c.pixel(19, 10) == kRed, k.crisp) << int(k.filter);
    EXPECT_EQ(c.pixel(2, 10), kRed) << int(k.filter);
  }
}

TEST_F(PictureTest, PaintAlphaIsThePictureOpacity) {
  CairoCanvas c(40, 20);
  c.drawImage(*pic, {0, 0, 40, 20}, Paint::fill(Color(0x80FFFFFF)));
  EXPECT_TRUE(near(c.pixel(5, 10), 0x80FF0000));
}

TEST(CairoCanvasTest, BlurRadiusMapsToSigma) {
  EXPECT_DOUBLE_EQ(blurRadiusToSigma(10), 0.57735 * 10 + 0.5);
  EXPECT_DOUBLE_EQ(blurRadiusToSigma(0), 0);
}

TEST(CairoCanvasTest, BlurredSquareIsSoftOnlyAtItsEdge) {
  for (double scale : {1.0, 2.0}) {
    CairoCanvas c(200, 200);
    c.scale(scale, scale);
    Paint p = Paint::fill(kRed);
    p.blurSigma = blurRadiusToSigma(6);  // 3.96, 3 sigma = 12 px at scale 1
    c.drawRect({30, 30, 40, 40}, p);
    auto alpha = [&](double x, double y) { return int(c.pixel(int(x * scale), int(y * scale)).alpha8()); };
    EXPECT_EQ(alpha(50, 50), 255) << "far inside, scale " << scale;
    EXPECT_EQ(alpha(10, 50), 0) << "far outside";
    EXPECT_NEAR(alpha(30, 50), 128, 20) << "on the edge";
    EXPECT_GT(alpha(27, 50), 20) << "just outside is tinted";
    EXPECT_LT(alpha(33, 50), 235) << "just inside is faded";
    EXPECT_EQ(c.pixel(int(50 * scale), int(50 * scale)), kRed);
  }
}

TEST(CairoCanvasTest, BlurInALayerUnderAClip) {
  CairoCanvas c(100, 100);
  c.clipRect({0, 0, 50, 100});
  c.saveLayer(Rect{0, 0, 100, 100}, 1.0);
  Paint p = Paint::fill(kBlue);
  p.blurSigma = 4;
  c.drawCircle({50, 50}, 20, p);
  c.restore();
  EXPECT_EQ(c.pixel(45, 50), kBlue);
  EXPECT_EQ(c.pixel(60, 50), Color(0)) << "clipped away";
}

// Three box passes approximate a Gaussian: a step edge becomes its cumulative distribution.
TEST(BlurTest, BoxPassesFollowTheGaussianAcrossAnEdge) {
  for (double sigma : {1.5, 4.0, 10.0}) {
    const int w = 200, h = 101, edge = 100;
    std::vector<uint8_t> plane(size_t(w) * h), scratch(plane.size());
    for (int y = 0; y < h; ++y)
      for (int x = edge; x < w; ++x) plane[size_t(y) * w + x] = 255;
    blur::gaussianA8(plane.data(), scratch.data(), w, h, w, sigma);
    const uint8_t* row = &plane[size_t(h / 2) * w];  // far from the plane's top and bottom
    for (double d : {-2.0, -1.0, 0.0, 1.0, 2.0}) {
      int x = edge + int(std::lround(d * sigma));
      // Pixel x is sampled at its centre x + 0.5.
      double expected = 255 * 0.5 * std::erfc(-(x + 0.5 - edge) / (sigma * std::sqrt(2.0)));
      EXPECT_NEAR(row[x], expected, 8) << "sigma " << sigma << " d " << d;
    }
    EXPECT_EQ(row[edge - int(4 * sigma) - 1], 0) << "sigma " << sigma;
    EXPECT_EQ(row[edge + int(4 * sigma)], 255) << "sigma " << sigma;
  }
}

// A wide blur is made on a coarser grid: it must stay within 2 % (5 levels) of the full-size blur
// of the same antialiased shape, everywhere, including its soft rim and at fractional places.
TEST(CairoCanvasTest, CoarseBlurMatchesTheFullSizeBlur) {
  struct Case {
    const char* name;
    bool disc;
    Rect box;
    double sigma, scale;
  } cases[] = {
      {"square, the smallest coarse sigma", false, {60.3, 70.6, 50, 40}, 6, 1},
      {"square, three pixels a cell", false, {60.6, 70.2, 50, 40}, 9.5, 1},
      {"disc", true, {50.5, 50.25, 60, 60}, 12, 1},
      {"small disc under a wide blur", true, {90, 90, 8, 8}, 30, 1},
      {"disc at the coarsest cell", true, {40.7, 60.2, 100, 80}, 40, 1},
      {"square scaled up", false, {30.25, 30.5, 30, 30}, 6, 2},
  };
  for (const Case& k : cases) {
    const int size = 240;
    CairoCanvas c(size, size);
    c.scale(k.scale, k.scale);
    Paint p = Paint::fill(kBlue);
    p.blurSigma = k.sigma;
    if (k.disc)
      c.drawOval(k.box, p);
    else
      c.drawRect(k.box, p);
    c.flush();

    // The reference: the shape's coverage at full size, blurred there.
    std::vector<uint8_t> plane(size_t(size) * size), scratch(plane.size());
    cairo_surface_t* mask = cairo_image_surface_create_for_data(plane.data(), CAIRO_FORMAT_A8, size, size, size);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, k.scale, k.scale);
    if (k.disc) {
      cairo_translate(m, k.box.center().x, k.box.center().y);
      cairo_scale(m, k.box.w / 2, k.box.h / 2);
      cairo_arc(m, 0, 0, 1, 0, 2 * M_PI);
    } else {
      cairo_rectangle(m, k.box.x, k.box.y, k.box.w, k.box.h);
    }
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    blur::gaussianA8(plane.data(), scratch.data(), size, size, size, k.sigma * k.scale);
    cairo_surface_destroy(mask);

    int worst = 0, peak = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int got = c.pixel(x, y).alpha8(), want = plane[size_t(y) * size + x];
        worst = std::max(worst, std::abs(got - want));
        peak = std::max(peak, got);
      }
    EXPECT_LE(worst, 5) << k.name;
    EXPECT_GT(peak, 0) << k.name;
  }
}

// A blurred shape drawn the same way again reuses its mask; whatever differs in the shape, its
// place within a pixel, the transform, the blur or the stroke makes a mask of its own. Each case
// is drawn after the first shape has been drawn three times (its mask kept) and must look as it
// does on a canvas that never drew the first.
TEST(CairoCanvasTest, KeptBlurredMasksServeOnlyTheSameShape) {
  auto glow = [](Color c, double sigma) {
    Paint p = Paint::fill(c);
    p.blurSigma = sigma;
    return p;
  };
  using Draw = std::function<void(Canvas&)>;
  const Draw first = [&](Canvas& c) { c.drawRRect({40.3, 30.6, 120, 50}, 12, glow(0xC0FFD700, 6)); };
  struct Case {
    const char* name;
    Draw draw;
  } cases[] = {
      {"the same", first},
      {"another colour (the same mask)", [&](Canvas& c) { c.drawRRect({40.3, 30.6, 120, 50}, 12, glow(0xFF3070FF, 6)); }},
      {"moved by whole pixels", [&](Canvas& c) {
         c.translate(12, 11);
         first(c);
       }},
      {"moved within a pixel", [&](Canvas& c) {
         c.translate(0.5, 0.25);
         first(c);
       }},
      {"placed elsewhere", [&](Canvas& c) { c.drawRRect({40.8, 30.6, 120, 50}, 12, glow(0xC0FFD700, 6)); }},
      {"another corner", [&](Canvas& c) { c.drawRRect({40.3, 30.6, 120, 50}, 20, glow(0xC0FFD700, 6)); }},
      {"another blur", [&](Canvas& c) { c.drawRRect({40.3, 30.6, 120, 50}, 12, glow(0xC0FFD700, 9)); }},
      {"stroked", [&](Canvas& c) {
         Paint p = glow(0xC0FFD700, 6);
         p.style = PaintStyle::stroke;
         p.strokeWidth = 4;
         c.drawRRect({40.3, 30.6, 120, 50}, 12, p);
       }},
      {"scaled", [&](Canvas& c) {
         c.scale(1.25, 1.25);
         c.drawRRect({40.3, 30.6, 120, 50}, 12, glow(0xC0FFD700, 6));
       }},
      {"a circle", [&](Canvas& c) { c.drawCircle({100.3, 55.6}, 25, glow(0xC0FFD700, 6)); }},
      {"an oval", [&](Canvas& c) { c.drawOval({40.3, 30.6, 120, 50}, glow(0xC0FFD700, 6)); }},
      {"a rectangle", [&](Canvas& c) { c.drawRect({40.3, 30.6, 120, 50}, glow(0xC0FFD700, 6)); }},
      {"under a clip", [&](Canvas& c) {
         c.clipRect({0, 0, 90, 200});
         c.drawRRect({40.3, 30.6, 120, 50}, 12, glow(0xC0FFD700, 6));
       }},
  };
  for (const Case& k : cases) {
    CairoCanvas fresh(240, 140), used(240, 140);
    for (int i = 0; i < 3; ++i) {
      used.clear(0xFF202020);
      first(used);
    }
    for (CairoCanvas* c : {&fresh, &used}) {
      c->clear(0xFF202020);
      c->save();
      k.draw(*c);
      c->restore();
    }
    int differing = 0;
    for (int y = 0; y < 140; ++y)
      for (int x = 0; x < 240; ++x) differing += fresh.pixel(x, y) != used.pixel(x, y);
    EXPECT_EQ(differing, 0) << k.name;
  }
}

// A picture drawn at one scaled size and place again and again is drawn from a copy scaled once;
// what lands on the canvas is the same as scaling it each time, for every filter, part of the
// picture, opacity, place between pixels and picture with or without transparency.
TEST(CairoCanvasTest, RepeatedScaledPictureDrawsTheSame) {
  CairoCanvas art(97, 61);
  Paint g;
  g.shader = LinearGradient{{0, 0}, {97, 61}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {}};
  art.drawRect({0, 0, 97, 61}, g);
  art.drawCircle({30, 30}, 12, Paint::fill(0xFFFFFFFF));
  const ImageRef opaque = art.snapshot("opaque");
  art.drawRect({70, 0, 27, 20}, [] {
    Paint p = Paint::fill(0x00000000);
    p.blend = BlendMode::src;
    return p;
  }());
  const ImageRef holed = art.snapshot("holed");

  struct Case {
    const char* name;
    ImageRef picture;
    Rect src, dst;
    FilterQuality filter;
    double opacity, scale;
    bool antiAlias = true;
  } cases[] = {
      {"opaque, nearest", opaque, {0, 0, 97, 61}, {3, 5, 300, 200}, FilterQuality::none, 1, 1},
      {"with a hole, smooth", holed, {0, 0, 97, 61}, {0, 0, 250, 160}, FilterQuality::high, 1, 1},
      {"part of it, half transparent", opaque, {10, 5, 40, 30}, {7, 9, 200, 150}, FilterQuality::medium, 0.5, 1},
      {"under a scale onto whole pixels", holed, {0, 0, 97, 61}, {1.5, 2, 120, 80}, FilterQuality::none, 1, 2},
      {"between pixels, smooth", holed, {0, 0, 97, 61}, {3.3, 5.7, 250.4, 160.6}, FilterQuality::medium, 1, 1},
      {"between pixels, nearest", opaque, {0, 0, 97, 61}, {0.5, 0.25, 200, 120}, FilterQuality::none, 1, 1},
      {"between pixels, unscaled, half transparent", opaque, {0, 0, 97, 61}, {10.6, 20.2, 97, 61},
       FilterQuality::high, 0.5, 1},
      {"between pixels under a scale", holed, {20, 10, 50, 40}, {1.3, 2.45, 110.2, 70.7}, FilterQuality::high, 1, 1.5},
      {"between pixels, hard edges", holed, {0, 0, 97, 61}, {2.4, 30.306, 240, 150.5}, FilterQuality::none, 1, 1,
       false},
  };
  for (const Case& k : cases) {
    Paint p;
    p.filter = k.filter;
    p.antiAlias = k.antiAlias;
    p.color = Color(0xFF000000).withOpacity(k.opacity);
    // The first canvas draws once (never a copy); the second draws three times, the last from the copy.
    CairoCanvas once(320, 240), again(320, 240);
    for (CairoCanvas* c : {&once, &again}) {
      c->clear(0xFF202020);
      c->scale(k.scale, k.scale);
    }
    once.drawImageRect(*k.picture, k.src, k.dst, p);
    for (int i = 0; i < 3; ++i) {
      again.clear(0xFF202020);
      again.drawImageRect(*k.picture, k.src, k.dst, p);
    }
    EXPECT_LE(testing::worstDifference(once, again), 1) << k.name;
  }
  // Another size of the same picture afterwards is its own, not the copy made for the first.
  CairoCanvas c(320, 240);
  for (int i = 0; i < 3; ++i) c.drawImage(*opaque, {0, 0, 194, 122}, Paint());
  c.clear(0x00000000);
  c.drawImage(*opaque, {0, 0, 291, 183}, Paint());
  c.drawImage(*opaque, {0, 0, 291, 183}, Paint());
  EXPECT_EQ(c.pixel(290, 182), opaque->pixel(96, 60));
  EXPECT_EQ(c.pixel(292, 184), Color(0));
}

// Only the part of a picture that has ink is filled; what lands on the canvas must be what filling
// the whole destination gives, under any turn, scale, filter, opacity and mirror. A turned picture
// sampled from its nearest pixel may end in a hard edge where its ink reaches its own edge: only
// the pixels along the destination's edge may differ there.
TEST(CairoCanvasTest, TransparentMarginsOfAPictureChangeNothing) {
  CairoCanvas art(60, 50);
  art.drawRect({20, 15, 18, 22}, Paint::fill(0xFFE03020));
  art.drawCircle({30, 26}, 6, Paint::fill(0x8020C040));
  const ImageRef margined = art.snapshot("margined");
  art.drawRect({38, 20, 22, 30}, Paint::fill(0xFF3050D0));
  const ImageRef edged = art.snapshot("edged");
  const ImageRef empty = CairoCanvas(20, 20).snapshot("empty");

  struct Case {
    const char* name;
    ImageRef picture;
    Rect src, dst;
    double turn, scale, opacity;
    FilterQuality filter;
    BlendMode blend;
    bool hardEdges = false;
  } cases[] = {
      {"turned, nearest", margined, {0, 0, 60, 50}, {40, 30, 120, 100}, 0.5, 1, 1, FilterQuality::none, BlendMode::srcOver},
      {"turned, smooth, half transparent", margined, {0, 0, 60, 50}, {40, 30, 90, 75}, -0.3, 1, 0.5,
       FilterQuality::high, BlendMode::srcOver},
      {"shrunk to a few pixels", margined, {0, 0, 60, 50}, {100.3, 80.6, 6, 5}, 0, 1, 1, FilterQuality::medium,
       BlendMode::srcOver},
      {"mirrored and enlarged", margined, {0, 0, 60, 50}, {-200, 10, 180, 150}, 0, -1, 1, FilterQuality::high,
       BlendMode::plus},
      {"a part reaching into the margin", margined, {25, 0, 35, 30}, {10.37, 20.21, 141.3, 118.7}, 0.2, 1, 1,
       FilterQuality::none, BlendMode::srcATop, true},
      {"a part reaching into the margin, smooth", margined, {25, 0, 35, 30}, {10.37, 20.21, 141.3, 118.7}, 0.2, 1,
       1, FilterQuality::medium, BlendMode::srcOver},
      {"a part wholly in the margin", margined, {0, 0, 15, 10}, {10, 10, 150, 100}, 0, 1, 1, FilterQuality::high,
       BlendMode::srcOver},
      {"no ink at all", empty, {0, 0, 20, 20}, {10, 10, 100, 100}, 0.4, 1, 1, FilterQuality::none,
       BlendMode::srcOver},
      {"turned, nearest, ink at its edge", edged, {0, 0, 60, 50}, {40.2, 30.7, 130.5, 101.3}, 0.35, 1, 1,
       FilterQuality::none, BlendMode::srcOver, true},
      {"turned, nearest, a part with ink at its edges", edged, {20, 10, 30, 25}, {30.4, 40.1, 150, 120}, -0.6, -1,
       0.7, FilterQuality::none, BlendMode::srcOver, true},
      {"turned, smooth, ink at its edge", edged, {0, 0, 60, 50}, {40.2, 30.7, 130.5, 101.3}, 0.35, 1, 1,
       FilterQuality::high, BlendMode::srcOver},
  };
  for (const Case& k : cases) {
    CairoCanvas got(240, 200), want(240, 200);
    for (CairoCanvas* c : {&got, &want}) {
      c->clear(0xFF405060);
      c->translate(120, 100);
      c->rotate(k.turn);
      c->scale(k.scale, 1);
      c->translate(-120, -100);
    }
    Paint p;
    p.filter = k.filter;
    p.blend = k.blend;
    p.color = Color(0xFF000000).withOpacity(k.opacity);
    got.drawImageRect(*k.picture, k.src, k.dst, p);

    // The whole destination filled with the picture, straight through Cairo.
    cairo_t* cr = want.context();
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(k.picture->surface());
    const double sx = k.src.w / k.dst.w, sy = k.src.h / k.dst.h;
    cairo_matrix_t m;
    cairo_matrix_init(&m, sx, 0, 0, sy, k.src.x - k.dst.x * sx, k.src.y - k.dst.y * sy);
    cairo_pattern_set_matrix(pat, &m);
    cairo_pattern_set_filter(pat, k.filter == FilterQuality::none ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
    cairo_set_operator(cr, k.blend == BlendMode::plus     ? CAIRO_OPERATOR_ADD
                           : k.blend == BlendMode::srcATop ? CAIRO_OPERATOR_ATOP
                                                           : CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, k.dst.x, k.dst.y, k.dst.w, k.dst.h);
    if (k.opacity >= 1) {
      cairo_fill(cr);
    } else {
      cairo_clip(cr);
      cairo_paint_with_alpha(cr, k.opacity);
      cairo_reset_clip(cr);
    }

    // Where a device pixel's centre lies in the destination's own space.
    auto local = [&](int x, int y) {
      const double dx = x + 0.5 - 120, dy = y + 0.5 - 100;
      const double c = std::cos(k.turn), s = std::sin(k.turn);
      return Point{(c * dx + s * dy) / k.scale + 120, -s * dx + c * dy + 100};
    };
    int worst = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 240; ++x) {
        if (k.hardEdges) {
          const Point u = local(x, y);
          if (k.dst.inflated(1.5).contains(u) && !k.dst.inflated(-1.5).contains(u)) continue;
        }
        worst = std::max(worst, testing::channelDifference(got.pixel(x, y), want.pixel(x, y)));
      }
    // Edges the smaller fill shares with the whole rectangle are rasterised from other corners,
    // so their antialiased pixels may differ by a few levels; lost or added ink differs by far more.
    EXPECT_LE(worst, 8) << k.name;
  }
}

TEST(CairoCanvasTest, SnapshotAndPngFile) {
  CairoCanvas c(8, 8);
  c.clear(kGreen);
  ImageRef shot = c.snapshot("shot");
  c.clear(kRed);
  EXPECT_EQ(shot->pixel(3, 3), kGreen) << "a snapshot is a copy";
  std::string path = ::testing::TempDir() + "/gfx_canvas_test.png";
  ASSERT_TRUE(c.writePng(path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> bytes;
  for (int ch; (ch = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(ch));
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(decodePng(bytes, "file")->pixel(7, 7), kRed);
  EXPECT_FALSE(c.writePng("/nonexistent-dir/x.png"));
}

// A header may claim any size: one above the limit is refused before the decoder allocates it, also
// when another chunk comes before the header.
TEST(CairoCanvasTest, PictureSizeFromHeaderIsChecked) {
  CairoCanvas c(8, 8);
  c.clear(kRed);
  const std::vector<uint8_t> png = encodePng(*c.snapshot("small"));
  const std::vector<uint8_t> ancillary = {0, 0, 0, 2, 'r', 'H', 'D', 'R', 0xFF, 0xFF, 0x1A, 0x0A, 0, 0};
  struct Case {
    uint32_t w, h;
    bool refused;
  } cases[] = {{8, 8, false}, {8192, 4096, false}, {8192, 4097, true}, {32767, 32767, true}, {0xFFFFFFFF, 2, true}};
  for (bool chunkFirst : {false, true}) {
    for (const Case& k : cases) {
      std::vector<uint8_t> bytes = png;
      for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = uint8_t(k.w >> (24 - 8 * i));
        bytes[20 + i] = uint8_t(k.h >> (24 - 8 * i));
      }
      if (chunkFirst) bytes.insert(bytes.begin() + 8, ancillary.begin(), ancillary.end());
      std::string error;
      try {
        decodePng(bytes, "claimed");
      } catch (const std::runtime_error& e) {
        error = e.what();
      }
      EXPECT_EQ(error.find("too large") != std::string::npos, k.refused)
          << k.w << "x" << k.h << (chunkFirst ? " after a chunk" : "") << ": " << error;
    }
  }
  EXPECT_EQ(decodePng(png, "small")->pixel(3, 3), kRed);
}

}  // namespace
}  // namespace orvanta::engine
