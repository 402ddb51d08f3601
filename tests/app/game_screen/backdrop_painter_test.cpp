// The scene's backdrop: sky fallback, parallax tiling, torches, smoke, fire sprite and dust, the near
// picture cut along the terrain with the pits open, its skirt and the ground-edge strip. Read back
// from a recording canvas; probed on the raster canvas where what shows matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/cairo_canvas.h"
#include "engine/image.h"
#include "engine/recording_canvas.h"
#include "tests/support/painter_helpers.h"

namespace orvanta {
namespace {

using namespace testing::painter_names;
using testing::pic;

constexpr double kEps = 1e-6;
constexpr double W = 1280, H = 720;
constexpr double kNearTop = 0.341796875;

constexpr Color kFar = 0xFF0000FF, kMid = 0xFF00FF00, kNear = 0xFFFF0000, kStrip = 0xFFFFFF00;

// A picture opaque down to `fraction` of its height and transparent below.
engine::ImageRef halfOpaque(int w, int h, double fraction, const std::string& name, Color c) {
  engine::CairoCanvas canvas(w, h);
  canvas.drawRect(Rect::ltrb(0, 0, w, h * fraction), engine::Paint::fill(c));
  return canvas.snapshot(name);
}

// A picture transparent above row `from` and opaque from it down (a gap of one pixel in its last
// row when `gap`).
engine::ImageRef opaqueFrom(int w, int h, int from, const std::string& name, Color c, bool gap = false) {
  engine::CairoCanvas canvas(w, h);
  canvas.drawRect(Rect::ltrb(0, from, w, h), engine::Paint::fill(c));
  if (gap) {
    engine::Paint hole = engine::Paint::fill(0x00000000);
    hole.blend = engine::BlendMode::src;
    canvas.drawRect(Rect::ltrb(w / 2, h - 1, w / 2 + 1, h), hole);
  }
  return canvas.snapshot(name);
}

std::vector<const RecordedOp*> imagesNamed(const engine::RecordingCanvas& rec, const std::string& name) {
  std::vector<const RecordedOp*> out;
  for (const auto* op : rec.opsOf("drawImageRect"))
    if (op->image == name) out.push_back(op);
  return out;
}

// Circles drawn additively (flames) and normally (smoke).
size_t flameDiscs(const engine::RecordingCanvas& rec) {
  size_t n = 0;
  for (const auto* op : rec.opsOf("drawCircle")) n += op->paint.blend == engine::BlendMode::plus;
  return n;
}

bool closeTo(Color a, Color b, int tolerance = 3) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int(a.argb >> shift & 0xFF) - int(b.argb >> shift & 0xFF)) > tolerance) return false;
  return true;
}

class BackdropPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.terrain = &terrain;
    g.obstacles = &obstacles;
    g.groundY = 600;
    g.parallaxTheme = "primal";
  }

  engine::RecordingCanvas record() const {
    engine::RecordingCanvas rec{int(W), int(H)};
    g.drawBackground(rec, {W, H});
    return rec;
  }

  std::unique_ptr<engine::CairoCanvas> raster() const {
    auto canvas = std::make_unique<engine::CairoCanvas>(static_cast<int>(W), static_cast<int>(H));
    canvas->clear(0xFF000000);
    g.drawBackground(*canvas, {W, H});
    return canvas;
  }

  void addPit(double x, double w) { obstacles.push_back(std::make_shared<GObstacle>(x, 560, w, 40, ObstacleType::pit, "")); }

  GamePainter g;
  std::vector<Point> terrain;
  Items<GObstacle> obstacles;
};

// ---------------------------------------------------------------- sky fallback and layer order

TEST_F(BackdropPainterTest, WithoutAFarPictureOnlyTheSkyAndGroundShow) {
  g.bgMidImage = pic(1280, 720, "mid", kMid);
  g.bgNearImage = pic(1280, 720, "near", kNear);
  g.bgMidFireImage = pic(450, 50, "fire");
  g.bgMidFire = FireConfig{};
  g.bgMidFire->anchors = {{100, 100}};
  g.showFarDust = true;
  for (const engine::ImageRef& far : {engine::ImageRef{}, pic(0, 0, "empty")}) {
    g.bgFarImage = far;
    auto rec = record();
    ASSERT_EQ(rec.ops().size(), 2u);
    EXPECT_TRUE(rec.opsOf("drawImageRect").empty());
    const auto& sky = rec.ops()[0];
    const auto* gradient = std::get_if<engine::LinearGradient>(&sky.paint.shader);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->colors, (std::vector<Color>{0xFF5BA4CF, 0xFFE8C97A}));
    EXPECT_EQ(gradient->to.y, 600);
    EXPECT_EQ(sky.rect, Rect::ltrb(0, 0, W, 600));
    EXPECT_EQ(rec.ops()[1].rect, Rect::ltrb(0, 600, W, H));
    EXPECT_EQ(rec.ops()[1].paint.color, Color(0xFFB8860B));
  }
  auto canvas = raster();
  EXPECT_TRUE(closeTo(canvas->pixel(640, 1), 0xFF5BA4CF));
  EXPECT_TRUE(closeTo(canvas->pixel(640, 598), 0xFFE8C97A));
  EXPECT_EQ(canvas->pixel(640, 700), Color(0xFFB8860B));
}

// Only a backdrop that paints every pixel opaquely lets the scene skip the black beneath it.
TEST_F(BackdropPainterTest, TheBackdropCoversTheScreenOnlyWhenItIsOpaqueEverywhere) {
  struct Case {
    const char* name;
    engine::ImageRef far;
    bool covers;
  };
  const Case cases[] = {
      {"no far picture: sky and ground", engine::ImageRef{}, true},
      {"an empty far picture: sky and ground", pic(0, 0, "empty"), true},
      {"an opaque far picture", pic(1280, 720, "far", kFar), true},
      {"a far picture with a translucent sky", opaqueFrom(1280, 720, 200, "far", kFar), false},
      {"a translucent far picture", pic(1280, 720, "far", Color(0x80808080)), false},
      {"an opaque sliver that would run out of tiles", pic(1, 30000, "sliver", kFar), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.bgFarImage = c.far;
    EXPECT_EQ(g.backdropCoversScreen(), c.covers);
  }
}

TEST_F(BackdropPainterTest, LayersComeFarMiddleNear) {
  g.bgFarImage = pic(1280, 720, "far", kFar);
  g.bgMidImage = opaqueFrom(1280, 720, 300, "mid", kMid);
  g.bgNearImage = pic(1280, 720, "near", kNear);
  auto rec = record();
  EXPECT_EQ(rec.imageNames(), (std::vector<std::string>{"far", "mid", "near"}));
  EXPECT_TRUE(rec.opsOf("drawRect").empty()) << "no sky with a far picture";
  EXPECT_EQ(rec.saveCount(), 1);

  // Missing middle or near pictures leave just their layers out.
  g.bgMidImage = nullptr;
  EXPECT_EQ(record().imageNames(), (std::vector<std::string>{"far", "near"}));
  g.bgNearImage = nullptr;
  EXPECT_EQ(record().imageNames(), (std::vector<std::string>{"far"}));
}

// The far picture is left out below the rows where the middle one is opaque right across: the
// screen shows exactly what drawing it whole and the middle one over it shows.
TEST_F(BackdropPainterTest, TheFarPictureStopsWhereTheMiddleOneIsOpaqueRightAcross) {
  struct Case {
    const char* name;
    engine::ImageRef mid;
    double bottom;
  } cases[] = {
      {"no middle picture", nullptr, H},
      {"opaque from its middle, drawn at its size", opaqueFrom(1280, 720, 360, "mid", kMid), 360},
      {"opaque from row 448 of 768, drawn smaller", opaqueFrom(1536, 768, 448, "mid", kMid), 420},
      {"opaque from row 449 of 768, drawn smaller", opaqueFrom(1536, 768, 449, "mid", kMid), 421},
      {"opaque from row 97 of 256, drawn larger", opaqueFrom(512, 256, 97, "mid", kMid), 273},
      {"a gap in its last row", opaqueFrom(1536, 768, 448, "mid", kMid, true), H},
      {"opaque only at its top", halfOpaque(1280, 720, 0.5, "mid", kMid), H},
      {"opaque all over", pic(1280, 720, "mid", kMid), 0},
  };
  // Far rows alternate in colour, so a far row showing where it should not would be seen.
  engine::CairoCanvas stripes(640, 360);
  for (int y = 0; y < 360; y += 2) stripes.drawRect(Rect::ltrb(0, y, 640, y + 1), engine::Paint::fill(kFar));
  g.bgFarImage = stripes.snapshot("far");
  g.camX = 1234.5;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    g.bgMidImage = k.mid;
    EXPECT_EQ(g.farVisibleBottom(H), k.bottom);
    const auto drawn = raster();
    engine::CairoCanvas whole{int(W), int(H)};
    whole.clear(0xFF000000);
    g.drawTiled(whole, g.bgFarImage, 0.2 * g.camX, W, 0, H);
    if (k.mid) g.drawTiled(whole, k.mid, 0.5 * g.camX, W, 0, H);
    int differing = 0;
    for (int y = 0; y < int(H); ++y)
      for (int x = 0; x < int(W); x += 7) differing += drawn->pixel(x, y) != whole.pixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

// ---------------------------------------------------------------- tiling

TEST_F(BackdropPainterTest, TilesMeetOnWholePixelsFromTheScrollOffset) {
  struct Case {
    int picW, picH;
    double scroll, height;
    double firstLeft;
  };
  const Case cases[] = {
      {300, 100, 0, 150, 0},          // tile width 450
      {300, 100, 100, 150, -100},
      {300, 100, -100, 150, -350},    // the offset is a non-negative remainder
      {300, 100, 450 * 7 + 20, 150, -20},
      {301, 100, 0.25, 150, 0},       // tile width 451.5: edges rounded
      {301, 100, 200.6, 150, -201},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scroll);
    engine::RecordingCanvas rec;
    g.drawTiled(rec, pic(k.picW, k.picH, "t"), k.scroll, W, 30, k.height);
    auto tiles = rec.opsOf("drawImageRect");
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front()->rect.x, k.firstLeft);
    for (size_t i = 0; i < tiles.size(); ++i) {
      const Rect r = tiles[i]->rect;
      EXPECT_EQ(r.x, std::round(r.x));
      EXPECT_EQ(r.right(), std::round(r.right()));
      EXPECT_EQ(r.y, 30);
      EXPECT_EQ(r.h, k.height);
      EXPECT_EQ(tiles[i]->src, Rect(0, 0, k.picW, k.picH));
      EXPECT_FALSE(tiles[i]->paint.antiAlias);
      EXPECT_EQ(tiles[i]->paint.filter, engine::FilterQuality::none);
      if (i > 0) {
        EXPECT_EQ(r.x, tiles[i - 1]->rect.right()) << "no gap, no overlap";
      }
    }
    EXPECT_LT(tiles.back()->rect.x, W);
    EXPECT_GE(tiles.back()->rect.right(), W) << "the canvas is covered";
  }
}

TEST_F(BackdropPainterTest, LayersScrollAtTheirFractionsOfTheCamera) {
  g.bgFarImage = pic(1600, 720, "far", kFar);
  g.bgMidImage = opaqueFrom(1600, 720, 300, "mid", kMid);
  g.bgNearImage = pic(1600, 720, "near", kNear);
  for (double camX : {0.0, 100.0, 350.0}) {
    g.camX = camX;
    auto rec = record();
    EXPECT_EQ(imagesNamed(rec, "far").front()->rect.x, std::round(-0.2 * camX)) << camX;
    EXPECT_EQ(imagesNamed(rec, "mid").front()->rect.x, std::round(-0.5 * camX)) << camX;
    EXPECT_EQ(imagesNamed(rec, "near").front()->rect.x, -camX) << camX;
  }
}

TEST_F(BackdropPainterTest, OnlyTheNearLayerOnTerrainFollowsTheVerticalCamera) {
  g.bgFarImage = pic(1280, 720, "far", kFar);
  g.bgMidImage = opaqueFrom(1280, 720, 300, "mid", kMid);
  g.bgNearImage = pic(1280, 720, "near", kNear);
  struct Case {
    bool withTerrain;
    double camY, nearTop;
  };
  const Case cases[] = {
      {false, 0, 600 - kNearTop * H},
      {false, 40, 600 - kNearTop * H},       // flat ground: not shifted
      {true, 0, 450 - kNearTop * H},         // the highest terrain point, not the first
      {true, 40, 450 + 40 - kNearTop * H},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.withTerrain << " " << k.camY);
    terrain = k.withTerrain ? std::vector<Point>{{-100, 520}, {600, 450}, {2000, 580}} : std::vector<Point>{};
    g.camY = k.camY;
    auto rec = record();
    EXPECT_EQ(imagesNamed(rec, "far").front()->rect.y, 0);
    EXPECT_EQ(imagesNamed(rec, "mid").front()->rect.y, 0);
    EXPECT_NEAR(imagesNamed(rec, "near").front()->rect.y, k.nearTop, kEps);
    EXPECT_EQ(imagesNamed(rec, "near").front()->rect.h, H);
  }
}

// ---------------------------------------------------------------- anchors, torches, smoke

TEST_F(BackdropPainterTest, AnchorsRepeatWithEveryMiddleTileNearTheScreen) {
  g.bgMidImage = pic(1000, 720, "mid");  // k = 1, tile width 1000
  struct Hit {
    double x, y, k;
    int i;
  };
  struct Case {
    double camX;
    std::vector<Hit> hits;
  };
  const Case cases[] = {
      // offset 160: the first anchor of tile 0 lies 130 off the left edge
      {320, {{830, 70, 1, 1}, {870, 40, 1, 0}}},
      // offset 80: exactly 50 off the edge still counts
      {160, {{-50, 40, 1, 0}, {910, 70, 1, 1}, {950, 40, 1, 0}}},
      // offset 0: the second tile's second anchor is far beyond the right edge
      {0, {{30, 40, 1, 0}, {990, 70, 1, 1}, {1030, 40, 1, 0}}},
  };
  for (const Case& k : cases) {
    g.camX = k.camX;
    std::vector<Hit> got;
    g.forEachBgMidAnchor({{30, 40}, {990, 70}}, [&](double x, double y, double s, int i) { got.push_back({x, y, s, i}); },
                         W, H);
    ASSERT_EQ(got.size(), k.hits.size()) << k.camX;
    for (size_t j = 0; j < got.size(); ++j) {
      EXPECT_NEAR(got[j].x, k.hits[j].x, kEps) << k.camX;
      EXPECT_NEAR(got[j].y, k.hits[j].y, kEps);
      EXPECT_NEAR(got[j].k, k.hits[j].k, kEps);
      EXPECT_EQ(got[j].i, k.hits[j].i);
    }
  }
  // Twice the height doubles the scale and the anchor's place in the picture.
  g.camX = 0;
  std::vector<Point> at;
  g.forEachBgMidAnchor({{30, 40}}, [&](double x, double y, double, int) { at.push_back({x, y}); }, W, 2 * H);
  ASSERT_FALSE(at.empty());
  EXPECT_EQ(at.front(), Point(60, 80));
}

TEST_F(BackdropPainterTest, TorchesComeFromTheLevelFileElseTheThemesOwn) {
  g.bgFarImage = pic(1536, 768, "far");   // k = 0.9375
  // Opaque from screen row 420 down: the far picture shows above it.
  g.bgMidImage = opaqueFrom(1536, 768, 448, "mid", kMid);
  g.bgMidFireImage = pic(450, 50, "fire");
  g.camX = 400;                           // middle offset 200: the point (1496, 461) shows at x 1202.5
  g.boulderTime = 0.3;
  const double k = 0.9375;
  FireConfig none;
  none.anchors.clear();
  FireConfig own;
  own.count = 3;
  own.anchors = {{300, 100}};
  struct Case {
    const char* theme;
    std::optional<FireConfig> farFire, midFire;
    bool sprite;
    std::optional<Point> torchAt;  // where the flames stand (screen)
  };
  const Case cases[] = {
      {"primal", std::nullopt, std::nullopt, true, std::nullopt},
      {"phoenicia", std::nullopt, std::nullopt, false, Point{1496 * k - 200, 461 * k}},
      {"phoenicia", std::nullopt, none, false, std::nullopt},      // an empty list burns nothing
      {"phoenicia", std::nullopt, own, false, Point{300 * k - 200, 100 * k}},
      {"greece4", std::nullopt, std::nullopt, true, Point{438 * k - 80, 271 * k}},
      {"greece4", none, std::nullopt, true, std::nullopt},
      {"knossos", std::nullopt, std::nullopt, true, Point{357 * k - 200, 522 * k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    g.parallaxTheme = c.theme;
    g.bgFarFire = c.farFire;
    g.bgMidFire = c.midFire;
    auto rec = record();
    EXPECT_EQ(!imagesNamed(rec, "fire").empty(), c.sprite);
    EXPECT_EQ(flameDiscs(rec) > 0, c.torchAt.has_value());
    if (!c.torchAt) continue;
    // The lowest flame disc sits at the anchor, give or take its sway.
    double bestDy = 1e9, dx = 0;
    for (const auto* op : rec.opsOf("drawCircle")) {
      const Point centre = op->rect.center();
      if (std::abs(centre.x - c.torchAt->x) > 40) continue;
      if (std::abs(centre.y - c.torchAt->y) < bestDy) bestDy = std::abs(centre.y - c.torchAt->y), dx = centre.x;
    }
    EXPECT_LT(bestDy, 30);
    EXPECT_NEAR(dx, c.torchAt->x, 30);
  }
  // The far picture's torches hide with it under a middle picture opaque all the way down.
  g.parallaxTheme = "greece4";
  g.bgFarFire.reset();
  EXPECT_GT(flameDiscs(record()), 0u);
  g.bgMidImage = pic(1536, 768, "mid", kMid);
  EXPECT_EQ(flameDiscs(record()), 0u);
  g.bgMidImage = opaqueFrom(1536, 768, 448, "mid", kMid);
  // Knossos's four anchors each burn with 15 particles of three discs.
  g.parallaxTheme = "knossos";
  g.bgMidFire.reset();
  g.camX = 200;
  EXPECT_EQ(flameDiscs(record()), 4u * 15 * 3);
}

TEST_F(BackdropPainterTest, TheFireSpriteNeedsItsSheetAndRunsTwelveFramesASecond) {
  g.bgMidImage = pic(1536, 768, "mid");
  g.bgMidFireImage = pic(450, 50, "fire");
  g.camX = 400;
  const double k = 0.9375, d = 50 * k;
  struct Case {
    double t;
    int frame;
  };
  for (const Case& c : {Case{0, 0}, Case{0.25, 3}, Case{0.7, 8}, Case{0.75, 0}, Case{1.0, 3}}) {
    g.boulderTime = c.t;
    engine::RecordingCanvas rec;
    g.drawMidFires(rec, W, H);
    auto frames = imagesNamed(rec, "fire");
    ASSERT_EQ(frames.size(), 1u) << c.t;
    EXPECT_EQ(frames[0]->src, Rect(c.frame * 50, 0, 50, 50)) << c.t;
    EXPECT_NEAR(frames[0]->rect.x, -200 + 1496 * k - d / 2, kEps);
    EXPECT_NEAR(frames[0]->rect.bottom(), 461 * k, kEps);
    EXPECT_NEAR(frames[0]->rect.w, d, kEps);
    EXPECT_NEAR(frames[0]->rect.h, d, kEps);
    EXPECT_EQ(frames[0]->paint.filter, engine::FilterQuality::medium);
  }
  // No sheet, no sprite; a sheet too short for the frame shows none either.
  g.bgFarImage = pic(1536, 768, "far");
  g.bgMidFireImage = nullptr;
  EXPECT_TRUE(imagesNamed(record(), "fire").empty());
  g.bgMidFireImage = pic(100, 50, "fire");
  g.boulderTime = 0.25;
  EXPECT_TRUE(imagesNamed(record(), "fire").empty());
}

TEST_F(BackdropPainterTest, SmokePuffsRiseGrowAndFade) {
  SmokeConfig c;
  c.count = 1;
  c.cycle = 2;
  c.riseH = 100;
  c.jitterW = 10;
  c.baseRadius = 20;
  c.colorOuter = 0x80102030;  // its own alpha is replaced
  c.colorInner = 0xFF405060;
  g.boulderTime = 1;          // half way up
  engine::RecordingCanvas rec;
  g.drawSmokeParticles(rec, c, 300, 400, 2);
  auto puffs = rec.opsOf("drawCircle");
  ASSERT_EQ(puffs.size(), 2u);
  const double p = 0.5, l = 1 - (p - 0.15) / 0.85, t = 1, k = 2;
  const double r = (0.9 * p + 0.4) * 20 * k;
  const Point centre{300 + (std::sin(1.6 * t) + 0.5 * std::sin(0.7 * t)) * 10 * p * k, 400 - 100 * p * k};
  EXPECT_NEAR(puffs[0]->rect.center().x, centre.x, kEps);
  EXPECT_NEAR(puffs[0]->rect.center().y, centre.y, kEps);
  EXPECT_NEAR(puffs[0]->radius, r, kEps);
  EXPECT_NEAR(puffs[0]->paint.blurSigma, 0.6 * r, kEps);
  EXPECT_EQ(puffs[0]->paint.color, Color(0x00102030).withAlpha(uint8_t(std::lround(0.55 * l * 255))));
  EXPECT_NEAR(puffs[1]->radius, 0.55 * r, kEps);
  EXPECT_NEAR(puffs[1]->paint.blurSigma, 0.4 * r, kEps);
  EXPECT_EQ(puffs[1]->paint.color, Color(0x00405060).withAlpha(uint8_t(std::lround(0.4 * l * 255))));
  EXPECT_EQ(puffs[0]->paint.blend, engine::BlendMode::srcOver);

  // Born invisible; nothing for a cycle that is not positive.
  rec.clearOps();
  g.boulderTime = 4;
  g.drawSmokeParticles(rec, c, 300, 400, 2);
  EXPECT_TRUE(rec.ops().empty());
  c.cycle = 0;
  g.boulderTime = 1;
  g.drawSmokeParticles(rec, c, 300, 400, 2);
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(BackdropPainterTest, SmokeRisesFromTheFarAndMiddleAnchorsOnly) {
  g.bgFarImage = pic(1280, 720, "far");
  g.bgMidImage = opaqueFrom(1280, 720, 300, "mid", 0xFF808080);
  SmokeConfig smoke;
  smoke.count = 4;
  smoke.anchors = {{200, -400}};  // far above the screen: y is not tested
  g.boulderTime = 0.7;
  g.bgFarSmoke = smoke;
  auto farOnly = record();
  EXPECT_GT(farOnly.opsOf("drawCircle").size(), 0u);
  EXPECT_EQ(flameDiscs(farOnly), 0u) << "smoke is not additive";
  // The far smoke scrolls with the far picture, drawn before the middle one.
  g.camX = 500;
  auto moved = record();
  const auto* before = farOnly.opsOf("drawCircle").front();
  const auto* after = moved.opsOf("drawCircle").front();
  EXPECT_NEAR(after->rect.center().x - before->rect.center().x, -100, kEps);
  EXPECT_LT(moved.opsOf("drawCircle").size(), size_t(moved.indexOfImage("mid")));
  for (size_t i = moved.indexOfImage("mid"); i < moved.ops().size(); ++i) EXPECT_NE(moved.ops()[i].kind, "drawCircle");
  // No smoke of the theme's own.
  g.bgFarSmoke.reset();
  g.parallaxTheme = "greece4";
  g.bgFarFire = FireConfig{};
  g.bgFarFire->anchors.clear();
  EXPECT_TRUE(record().opsOf("drawCircle").empty());
}

// ---------------------------------------------------------------- dust

TEST_F(BackdropPainterTest, TheDustBandIsOnePictureOfItsBand) {
  g.bgFarImage = pic(1536, 768, "far", 0xFF000000);
  g.boulderTime = 12.5;
  g.camX = 900;
  EXPECT_TRUE(g.dustPuffs(W, H).empty()) << "no dust without the flag";

  g.showFarDust = true;
  const double k = 0.9375;
  const Rect band = Rect::ltrb(0, 375 * k, W, 375 * k + 144 * k);
  Rect measured;
  const auto puffs = g.dustPuffs(W, H, &measured);
  EXPECT_EQ(measured, band);
  EXPECT_GT(puffs.size(), 5u);
  EXPECT_LE(puffs.size(), 3u * 18);
  for (const auto& p : puffs) {
    EXPECT_EQ(p.colour.argb & 0xFFFFFF, 0xD9C288u);
    EXPECT_NEAR(p.oval.h, p.oval.w * 0.13, kEps);
    EXPECT_NEAR(p.blurSigma, 0.7 * p.oval.h, kEps);
    EXPECT_GE(p.oval.center().x, -p.oval.w);
    EXPECT_LE(p.oval.center().x, W + p.oval.w);
  }
  // The blurred puffs reach the screen as one stretched picture over the band.
  auto rec = record();
  const auto pictures = rec.opsOf("drawImageRect");
  auto dust = std::find_if(pictures.begin(), pictures.end(), [](const auto* op) { return op->image == "dust"; });
  ASSERT_NE(dust, pictures.end());
  EXPECT_DOUBLE_EQ((*dust)->rect.top(), band.top());
  EXPECT_GE((*dust)->rect.w, W);
  EXPECT_LT((*dust)->rect.bottom() - band.bottom(), 4.0);

  // On the raster canvas: dust in the band's middle, faded at its edges, none outside it.
  auto canvas = raster();
  auto brightest = [&](int y) {
    int best = 0;
    for (int x = 0; x < W; x += 4) best = std::max(best, int(canvas->pixel(x, y).argb >> 16 & 0xFF));
    return best;
  };
  const int middle = brightest(int(band.center().y)), edge = brightest(int(band.top()) + 1);
  EXPECT_GT(middle, 40);
  EXPECT_LT(edge, middle / 3);
  EXPECT_EQ(brightest(int(band.top()) - 3), 0);
  EXPECT_EQ(brightest(int(band.bottom()) + 3), 0);
}

// ---------------------------------------------------------------- near layer cut-outs

TEST_F(BackdropPainterTest, TheNearPictureShowsBelowTheTerrainWithThePitsOpen) {
  g.bgFarImage = pic(1280, 720, "far", kFar);
  g.bgNearImage = pic(1280, 720, "near", kNear);
  terrain = {{0, 500}, {400, 450}, {800, 520}, {3000, 520}};
  addPit(500, 200);   // opening 525 .. 675
  addPit(1000, 50);   // too narrow to open
  addPit(1300, 300);  // partly beyond the right edge
  g.camX = 100;
  g.camY = 30;
  auto canvas = raster();
  struct Probe {
    double worldX, y;
    Color want;
    const char* what;
  };
  const Probe probes[] = {
      {400, 470, kFar, "above the terrain's peak"},
      {400, 490, kNear, "below the peak"},
      {200, 480, kFar, "above the slope"},     // terrain 475 + 30 = 505 here
      {200, 520, kNear, "below the slope"},
      {600, 700, kFar, "inside a pit opening"},
      {515, 700, kNear, "in the pit's inset"},
      {1020, 700, kNear, "in a narrow pit"},
      {1350, 700, kFar, "in a pit at the edge"},
      {1290, 700, kNear, "left of that pit"},
  };
  for (const Probe& p : probes) EXPECT_EQ(canvas->pixel(int(p.worldX - 100), int(p.y)), p.want) << p.what;

  // The clip's outline follows the terrain points between the screen edges.
  auto rec = record();
  auto clips = rec.opsOf("clipPath");
  ASSERT_EQ(clips.size(), 1u);
  const Rect bounds = clips[0]->path.bounds();
  EXPECT_NEAR(bounds.top(), 450 + 30, kEps);
  EXPECT_NEAR(bounds.bottom(), 100 + H + 30, kEps);
  EXPECT_NEAR(bounds.left(), 0, kEps);
  EXPECT_NEAR(bounds.right(), 1325 - 100, kEps) << "ends at the last pit's opening";
  EXPECT_LT(rec.indexOfImage("far"), rec.indexOfImage("near"));
}

TEST_F(BackdropPainterTest, FlatGroundCutsPitHolesAndWedgesOnlyInTheirSideLevel) {
  g.bgFarImage = pic(1280, 720, "far", kFar);
  g.bgNearImage = pic(1280, 720, "near", kNear);
  g.pitLeftImage = pic(100, 80, "pit_left");   // wedge 100 * 720 / 1024 = 70.3 wide
  addPit(500, 200);
  addPit(900, 40);
  const double top = 600 - kNearTop * H;
  struct Case {
    std::optional<std::string> file;
    bool right;
    size_t subpaths;
  };
  const Case cases[] = {
      {std::nullopt, true, 2},
      {"level12a", true, 2},
      {"level43a", false, 3},  // only the side whose picture is loaded
      {"level43a", true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.value_or("main"));
    g.levelFile = c.file;
    g.pitRightImage = c.right ? pic(100, 80, "pit_right") : nullptr;
    const engine::Path clip = g.bgNearClip(W, H);
    EXPECT_TRUE(clip.evenOdd);
    size_t moves = 0;
    for (const auto& cmd : clip.cmds()) moves += cmd.verb == engine::Path::Verb::move;
    EXPECT_EQ(moves, c.subpaths);
  }
  // Not moved by the vertical camera; the pit is a hole down to the canvas bottom; the wedge is a
  // hole beside it.
  g.camY = 50;
  auto canvas = raster();
  const double d = 100 * H / 1024;
  EXPECT_EQ(canvas->pixel(400, int(top) - 2), kFar);
  EXPECT_EQ(canvas->pixel(400, int(top) + 2), kNear);
  EXPECT_EQ(canvas->pixel(600, 710), kFar);
  EXPECT_EQ(canvas->pixel(520, 710), kNear);
  EXPECT_EQ(canvas->pixel(int(525 - d / 2), int(top) + 20), kFar) << "left wedge";
  EXPECT_EQ(canvas->pixel(int(675 + d / 2), int(top) + 20), kFar) << "right wedge";
  EXPECT_EQ(canvas->pixel(int(525 - d / 2), 700), kNear) << "under the wedge's slope";
  EXPECT_EQ(canvas->pixel(910, 700), kNear) << "narrow pit";
}

TEST_F(BackdropPainterTest, PitWedgesSlopeDownToTheGroundLine) {
  g.camX = 100;
  struct Case {
    int picW;
    bool mirrored;
    double top, d;
  };
  const double top = 600 - kNearTop * H;  // 353.9
  const Case cases[] = {
      {100, false, top, 100 * H / 1024},
      {100, true, top, 100 * H / 1024},
      {1000, false, top, 600 - top},  // capped: the slope meets the edge at the ground line
  };
  for (const Case& c : cases) {
    const engine::Path p = g.bgNearPitCut(pic(c.picW, 50, "edge"), c.mirrored, 525, c.top, H);
    ASSERT_EQ(p.cmds().size(), 5u);
    const double a = 425, gx = c.mirrored ? a + c.d : a - c.d;
    const Point want[] = {{a, c.top}, {gx, c.top}, {gx, 600 - c.d}, {a, 600}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(p.cmds()[i].p[0].x, want[i].x, kEps) << c.picW << " " << i;
      EXPECT_NEAR(p.cmds()[i].p[0].y, want[i].y, kEps) << c.picW << " " << i;
    }
  }
  EXPECT_TRUE(g.bgNearPitCut(nullptr, false, 525, top, H).empty());
}

TEST_F(BackdropPainterTest, TheSkirtStretchesTheRowsAboveTheLastOpaqueOneDownOnTerrainOnly) {
  g.bgFarImage = pic(1280, 720, "far", kFar);
  g.bgNearImage = halfOpaque(1280, 720, 0.5, "near", kNear);
  g.bgNearOpaqueFraction = 0.5;
  g.camY = 20;
  terrain = {{0, 500}, {5000, 500}};
  const double top = 500 + 20 - kNearTop * H, y0 = top + 0.5 * H;

  auto rec = record();
  auto near = imagesNamed(rec, "near");
  ASSERT_EQ(near.size(), 2u) << "one tile of the picture, one of the skirt";
  EXPECT_NEAR(near[1]->src.y, 0.47 * 720, kEps);
  EXPECT_NEAR(near[1]->src.bottom(), 0.5 * 720, kEps);
  EXPECT_NEAR(near[1]->rect.y, y0 - 1, kEps);
  EXPECT_NEAR(near[1]->rect.bottom(), 100 + H + 20, kEps);
  EXPECT_FALSE(near[1]->paint.antiAlias);

  auto canvas = raster();
  EXPECT_EQ(canvas->pixel(640, 710), kNear) << "the skirt fills the ground below the picture";

  // Flat ground: no skirt, the picture's transparent half shows the far layer.
  terrain.clear();
  EXPECT_EQ(imagesNamed(record(), "near").size(), 1u);
  EXPECT_EQ(raster()->pixel(640, 718), kFar);

  // A skirt that would start below the bottom, or a fraction under 3 %, stays in the picture.
  terrain = {{0, 500}, {5000, 500}};
  g.bgNearOpaqueFraction = 0.01;
  rec = record();
  near = imagesNamed(rec, "near");
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[1]->src.y, 0);
  EXPECT_NEAR(near[1]->src.h, 0.01 * 720, kEps);
}

// ---------------------------------------------------------------- ground-edge strip

struct StripClip {
  Point a;
  double angle;
  std::vector<Point> quad;
};

// The per-segment clips of the strip: where each segment starts, its direction and its band.
std::vector<StripClip> stripClips(const engine::RecordingCanvas& rec) {
  std::vector<StripClip> out;
  for (const auto* op : rec.opsOf("clipPath")) {
    if (op->path.evenOdd) continue;  // the pit clip
    StripClip c;
    c.a = op->transform.map({0, 0});
    c.angle = std::atan2(op->transform.yx, op->transform.xx);
    for (const auto& cmd : op->path.cmds())
      if (cmd.verb != engine::Path::Verb::close) c.quad.push_back(cmd.p[0]);
    out.push_back(c);
  }
  return out;
}

TEST_F(BackdropPainterTest, TheStripNeedsItsPictureAndTerrain) {
  engine::RecordingCanvas rec;
  terrain = {{0, 500}, {1000, 500}};
  g.drawBgNear2(rec);
  EXPECT_TRUE(rec.ops().empty());
  g.bgNear2Image = pic(100, 80, "near2");
  terrain.clear();
  g.drawBgNear2(rec);
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(BackdropPainterTest, StripTilesLieOnWholeTileWidthsAlongLevelGround) {
  g.bgNear2Image = pic(100, 80, "near2");  // T = 80, F = 100 at scale 1
  terrain = {{0, 500}, {1000, 500}};
  engine::RecordingCanvas rec;
  g.drawBgNear2(rec);
  auto clips = stripClips(rec);
  ASSERT_EQ(clips.size(), 3u) << "the two run-outs and the terrain";
  EXPECT_EQ(clips[0].a, Point(-3000, 500));
  EXPECT_EQ(clips[1].a, Point(0, 500));
  EXPECT_EQ(clips[2].a, Point(1000, 500));
  // Level joints are cut straight: the band from 40 above to 80 below the line.
  const std::vector<Point> band{{0, -40}, {1000, -40}, {1000, 80}, {0, 80}};
  EXPECT_EQ(clips[1].quad, band);
  for (const auto* tile : rec.opsOf("drawImageRect")) {
    const Rect r = tile->deviceRect();
    EXPECT_NEAR(std::remainder(r.x, 100), 0, kEps);
    EXPECT_NEAR(r.w, 100, kEps);
    EXPECT_NEAR(r.y, 470, kEps);
    EXPECT_NEAR(r.bottom(), 550, kEps);
  }
  EXPECT_EQ(rec.saveCount(), 1);

  // Twice the world scale: a band twice as thick.
  g.worldScale = 2;
  engine::RecordingCanvas big;
  g.drawBgNear2(big);
  const Rect r = big.opsOf("drawImageRect").front()->deviceRect();
  EXPECT_NEAR(r.y, 440, kEps);
  EXPECT_NEAR(r.bottom(), 600, kEps);
  EXPECT_NEAR(r.w, 200, kEps);
}

TEST_F(BackdropPainterTest, StripJointsAreMitredAndShortStepsDropped) {
  g.bgNear2Image = pic(100, 80, "near2");
  const double T = 80;
  // Up at 45 degrees, then level; a sub-pixel step adds no segment; a hairpin turn is capped.
  terrain = {{0, 500}, {100, 400}, {100.5, 400}, {600, 400}, {100, 410}};
  engine::RecordingCanvas rec;
  g.drawBgNear2(rec);
  auto clips = stripClips(rec);
  ASSERT_EQ(clips.size(), 5u);
  EXPECT_EQ(clips[2].a, Point(100.5, 400)) << "the next segment starts at the short step's end";
  const double k = std::tan(M_PI / 8);
  // The rising segment: both ends cut along the joint's bisector.
  EXPECT_NEAR(clips[1].angle, -M_PI / 4, kEps);
  const double len = 100 * std::sqrt(2.0);
  const std::vector<Point> want{{-k * -0.5 * T, -0.5 * T}, {len + k * 0.5 * T, -0.5 * T}, {len - k * T, T}, {-k * T, T}};
  ASSERT_EQ(clips[1].quad.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(clips[1].quad[i].x, want[i].x, 1e-9) << i;
    EXPECT_NEAR(clips[1].quad[i].y, want[i].y, 1e-9) << i;
  }
  // Turning almost back on itself: the factor stays at 4.
  EXPECT_NEAR(clips[2].quad[1].x, 499.5 + 4 * 0.5 * T, 1e-9);
  EXPECT_NEAR(clips[3].quad[0].x, 4 * -0.5 * T, 1e-9);
  // Every tile of the rising segment covers its mitred ends.
  for (const auto& c : clips)
    for (const auto& p : c.quad) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));

  // On the raster canvas the band runs through the corner without a gap.
  terrain = {{0, 500}, {100, 400}, {600, 400}};
  engine::CairoCanvas canvas(700, 600);
  g.bgNear2Image = pic(100, 80, "near2", kStrip);
  g.drawBgNear2(canvas);
  for (double y : {405.0, 420.0, 440.0, 460.0}) EXPECT_EQ(canvas.pixel(100, int(y)), kStrip) << y;
  EXPECT_EQ(canvas.pixel(100, 360), Color(0)) << "the picture starts 30 above the line";
  EXPECT_EQ(canvas.pixel(300, 449), kStrip);
  EXPECT_EQ(canvas.pixel(300, 451), Color(0)) << "and ends 50 below it";
}

TEST_F(BackdropPainterTest, StripIsCutAtPitOpenings) {
  g.bgNear2Image = pic(100, 80, "near2", kStrip);
  terrain = {{0, 500}, {1000, 500}};
  addPit(300, 200);  // opening 325 .. 475
  addPit(700, 50);   // none
  engine::CairoCanvas canvas(1000, 700);
  g.drawBgNear2(canvas);
  EXPECT_EQ(canvas.pixel(320, 500), kStrip);
  EXPECT_EQ(canvas.pixel(330, 500), Color(0));
  EXPECT_EQ(canvas.pixel(470, 500), Color(0));
  EXPECT_EQ(canvas.pixel(480, 500), kStrip);
  EXPECT_EQ(canvas.pixel(725, 500), kStrip);
}

// ---------------------------------------------------------------- bad numbers

TEST_F(BackdropPainterTest, BadNumbersDrawNothingThatIsNotANumber) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  g.bgFarImage = pic(1280, 720, "far");
  g.bgMidImage = pic(1, 0, "mid");
  g.bgNearImage = pic(1280, 720, "near");
  g.bgNear2Image = pic(100, 80, "near2");
  g.bgMidFireImage = pic(450, 50, "fire");
  g.bgFarSmoke = SmokeConfig{};
  g.bgFarSmoke->anchors = {{10, 10}};
  g.showFarDust = true;
  addPit(100, 300);
  auto allFinite = [](const engine::RecordingCanvas& rec) {
    for (const auto& op : rec.ops()) {
      const Rect r = op.rect;
      if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return false;
      for (const auto& cmd : op.path.cmds())
        if (!std::isfinite(cmd.p[0].x) || !std::isfinite(cmd.p[0].y)) return false;
    }
    return true;
  };
  for (double bad : {nan, inf, -inf, 1e300}) {
    SCOPED_TRACE(bad);
    for (int which = 0; which < 3; ++which) {
      GamePainter p = g;
      (which == 0 ? p.camX : which == 1 ? p.boulderTime : p.bgNearOpaqueFraction) = bad;
      for (const auto& pts : {std::vector<Point>{}, std::vector<Point>{{0, 500}, {nan, 400}, {900, 450}}}) {
        terrain = pts;
        engine::RecordingCanvas rec;
        p.drawBackground(rec, {W, H});
        p.drawBgNear2(rec);
        EXPECT_TRUE(allFinite(rec)) << which;
        EXPECT_EQ(rec.saveCount(), 1);
      }
    }
  }
  // A canvas of no height draws no tiles.
  engine::RecordingCanvas flat(1280, 0);
  g.drawBackground(flat, {W, 0});
  EXPECT_TRUE(flat.opsOf("drawImageRect").empty());
}

}  // namespace
}  // namespace orvanta
