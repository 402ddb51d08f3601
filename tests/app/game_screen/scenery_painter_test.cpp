// The level's landmarks: trees, the two buildings with their flames and shimmer, portals and flags,
// read back from a recording canvas (placement, size, order, clips) and probed on the raster canvas
// where colour matters.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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
using testing::brightness;
using testing::expectRect;
using testing::pic;
using Polygon = std::vector<Point>;

// Tolerance for path points that test and painter each work out in floating point, perhaps with
// operations in a different order.
constexpr double kEps = 1e-6;

// The rectangle of a picture w x h scaled by k, centred on x, its bottom at `bottom`.
Rect bottomCentred(double w, double h, double k, double x, double bottom) {
  // A 40 x 100 picture at k = 0.375, x = 300 and bottom = 600 is 15 wide and 37.5 high, so it
  // spans 292.5 to 307.5 across and 562.5 to 600 down.
  return Rect::ltrb(x - w * k / 2, bottom - h * k, x + w * k / 2, bottom);
}

// Builds the expected fire settings. The jitter and both colours are the same for all torches
// here; they still count in the comparisons, because the discs are matched by rectangle and
// colour. Anchors are in picture pixels and get scaled when the flames are placed.
FireConfig torch(int count, double cycle, double riseH, double baseRadius, std::vector<Point> anchors) {
  FireConfig c;
  c.count = count;
  c.cycle = cycle;
  c.riseH = riseH;
  c.jitterW = 20;
  c.baseRadius = baseRadius;
  c.colorOuter = 0xFFFF7A1A;
  c.colorInner = 0xFFFFE9A8;
  c.anchors = std::move(anchors);
  return c;
}

// Outline in picture pixels, not screen pixels. The start-opening test compares it vertex by
// vertex with the clip path, so the order and the first vertex matter as much as the shape.
const Polygon kDarkagesArch{{240, 165}, {282, 152}, {325, 160}, {359, 189}, {376, 213}, {387, 277},
                            {386, 337}, {385, 430}, {193, 433}, {194, 335}, {200, 241}, {214, 199}};
// This outline overlaps the first one (x from 273 against a right edge of 387), yet it is expected
// as a clip of its own with its own strips and glint.
const Polygon kDarkagesSecond{{375, 153}, {404, 160}, {432, 187}, {452, 225}, {462, 447}, {288, 447},
                              {274, 429}, {273, 263}, {281, 236}, {282, 207}, {312, 165}, {357, 150}};
// The portal test checks this outline's vertex count and the position of its first vertex.
const Polygon kCarthageArch{{142, 409}, {129, 348}, {136, 131}, {171, 84},
                            {226, 81},  {261, 133}, {266, 393}, {244, 434}};

// Keeps the end point of move and line commands and skips the rest, so a polygon ended by a close
// command yields exactly its vertices. A line drawn back to the start would add a point and fail
// the size checks.
std::vector<Point> pathPoints(const engine::Path& path) {
  std::vector<Point> out;
  for (const auto& cmd : path.cmds())
    if (cmd.verb == engine::Path::Verb::move || cmd.verb == engine::Path::Verb::line) out.push_back(cmd.p[0]);
  return out;
}

// Looks at rectangles, radii and path vertices. A recording without operations passes, so skipping
// a landmark with bad numbers is an accepted outcome.
bool allFinite(const engine::RecordingCanvas& rec) {
  for (const RecordedOp& op : rec.ops()) {
    if (!testing::isFinite(op.rect)) return false;
    if (!std::isfinite(op.radius)) return false;
    for (Point p : pathPoints(op.path))
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  }
  return true;
}

// A painter whose snapshot points at lists and maps owned by the test, on a gently rising terrain.
class SceneryPainterTest : public ::testing::Test {
 protected:
  // The painter gets addresses, not copies, so a test can fill the lists after this has run. It
  // sets numbers and pointers but does not empty the lists; the bad-numbers test, which calls it
  // again before each case, replaces their contents itself.
  void SetUp() override {
    g.trees = &trees;
    g.treeImages = &treeImages;
    g.portals = &portals;
    g.portalImages = &portalImages;
    g.flags = &flags;
    g.flagImages = &flagImages;
    g.terrain = &terrain;
    g.groundY = 600;
    g.worldScale = 1.5;
    g.settings.spriteH = 100;  // pixelScale 0.375
    g.parallaxTheme = "primal";
    g.caveStartZoom = 0.5;
    g.caveExitZoom = 0.4;
    g.caveStartYCorrect = 30;
    g.caveExitYCorrect = 20;
    g.playerStartX = 100;
    g.examX = 2000;
    g.finishX = 3000;
    // The clock stands still until a test sets another value, so flames drawn by the painter and
    // flames drawn as the expectation show the same moment.
    g.boulderTime = 0.37;
  }

  // Emitter discs at the anchors of `fire` for a picture at (left, top) scaled by k.
  std::vector<const RecordedOp*> expectedFlames(engine::RecordingCanvas& out, const FireConfig& fire, double left,
                                                double top, double k) const {
    // Uses the painter's own particle code, so a comparison with it checks which fire was chosen,
    // where and how large, not how a flame moves. An anchor {10, 20} at k = 0.75 lies 7.5 right of
    // and 15 below the picture's corner. The returned pointers lead into `out`, which is why the
    // caller supplies that canvas and must keep it alive.
    for (Point a : fire.anchors) g.drawFireParticles(out, fire, left + a.x * k, top + a.y * k, k);
    return out.opsOf("drawCircle");
  }

  static void expectSameDiscs(const std::vector<const RecordedOp*>& got,
                              const std::vector<const RecordedOp*>& want, const std::string& what) {
    // A failed ASSERT leaves this helper, not the calling test. It keeps the loop from indexing
    // past the shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
      // Discs are matched by position in the list, so the anchors must also burn in the expected
      // order.
      expectRect(got[i]->rect, want[i]->rect, what);
      EXPECT_EQ(got[i]->paint.color, want[i]->paint.color) << what;
    }
  }

  GamePainter g;
  engine::RecordingCanvas rec{1280, 720};
  Items<GTree> trees;
  Items<GPortal> portals;
  Items<GFlag> flags;
  game_painter::ImageMap treeImages, portalImages, flagImages;
  // The slope gives different x positions different heights, for example 579 at x = 100 and 570 at
  // x = 1000, so a landmark that reads the terrain at the wrong x is noticed.
  std::vector<Point> terrain{{0, 580}, {4000, 540}};  // 1 px higher every 100 px
};

// ---------------------------------------------------------------- trees

TEST_F(SceneryPainterTest, TreesStandCentredOnTheirGroundAtSpriteScale) {
  treeImages["oak"] = pic(40, 100, "oak");
  treeImages["pine"] = pic(30, 120, "pine");
  // A groundY of 0 means the tree has no ground of its own and stands on the level's ground line,
  // here 600.
  auto tree = [&](double x, const char* id, double zoom, double groundY, double offset) {
    auto t = std::make_shared<GTree>();
    t->x = x, t->id = id, t->zoom = zoom, t->groundY = groundY, t->groundOffset = offset;
    trees.push_back(t);
  };
  tree(300, "oak", 1, 0, 0);          // on the ground line, although the terrain stands higher there
  tree(500, "missing", 1, 0, 0);      // no picture: skipped
  tree(900, "pine", 2, 550, 10);      // its own ground, lifted by its offset in sheet pixels
  tree(1200, "oak", 0.5, 0, -8);      // a negative offset sinks it
  g.drawTrees(rec);

  // Trees scale with pixelScale, whereas buildings and portals below scale with worldScale.
  const double u = g.pixelScale();
  // Besides the order, this guards the indexing below: with fewer than three pictures the test
  // stops here.
  ASSERT_EQ(rec.imageNames(), (std::vector<std::string>{"oak", "pine", "oak"}));
  auto drawn = rec.opsOf("drawImageRect");
  expectRect(drawn[0]->rect, bottomCentred(40, 100, u, 300, 600), "ground line");
  // The offset is scaled by u but not by the tree's zoom: with u = 0.375 it lifts by 3.75, to
  // 546.25, while zoom 2 makes the picture 22.5 x 90.
  expectRect(drawn[1]->rect, bottomCentred(30, 120, 2 * u, 900, 550 - 10 * u), "own ground");
  expectRect(drawn[2]->rect, bottomCentred(40, 100, 0.5 * u, 1200, 600 + 8 * u), "sunk");
  for (const auto* op : drawn) EXPECT_EQ(op->paint.filter, engine::FilterQuality::medium);
}

// ---------------------------------------------------------------- buildings

TEST_F(SceneryPainterTest, BuildingsStandAtTheStartAndBeyondTheExamPointSunkByTheirCorrection) {
  g.caveStartImage = pic(200, 100, "cave_start");
  g.caveExitImage = pic(300, 120, "cave_exit");
  g.drawCaves(rec);

  const double s = 1.5;
  // The exit building stands 500 unscaled pixels past the exam point: 2000 + 750 = 2750.
  const double exitX = 2000 + 500 * s;
  ASSERT_EQ(rec.imageNames(), (std::vector<std::string>{"cave_start", "cave_exit"}));
  auto drawn = rec.opsOf("drawImageRect");
  // The correction grows with the world scale but not with the building's zoom, and it points
  // down: 30 becomes 45, so the base lies at 579 + 45 = 624. The picture itself shrinks to 150 x
  // 75.
  expectRect(drawn[0]->rect, bottomCentred(200, 100, s * 0.5, 100, g.terrainYAt(100) + 30 * s), "start");
  expectRect(drawn[1]->rect, bottomCentred(300, 120, s * 0.4, exitX, g.terrainYAt(exitX) + 20 * s), "exit");
  for (const auto* op : drawn) EXPECT_EQ(op->paint.filter, engine::FilterQuality::high);
  // Level 1's theme has no built-in flames.
  EXPECT_TRUE(rec.opsOf("drawCircle").empty());
}

TEST_F(SceneryPainterTest, BuildingFlamesComeFromTheLevelFileThenTheSideLevelThenTheTheme) {
  g.caveStartImage = pic(800, 700, "cave_start");
  g.caveExitImage = pic(700, 600, "cave_exit");
  // Differs from the presets below in every argument, so a preset used in its place cannot pass
  // for it.
  const FireConfig own = torch(4, 0.9, 50, 12, {{10, 20}});
  const FireConfig knossosStart = torch(15, 1.1, 100, 30, {{229, 330}, {705, 352}});
  const FireConfig knossosExit = torch(15, 1.1, 100, 30, {{136, 353}, {615, 326}});
  const FireConfig sideStart = torch(10, 1.2, 70, 30, {{171, 661}, {438, 641}});
  const FireConfig sideExit = torch(10, 1.2, 70, 30, {{86, 640}, {350, 662}});
  struct Case {
    const char* name;
    std::string theme;
    std::optional<std::string> levelFile;
    bool ownStart;
    std::optional<FireConfig> wantStart, wantExit;
  };
  // The start and exit fires are decided separately. In the fourth case just the start has its own
  // fire, so the exit still falls back to the side level's, which in turn goes before the theme's.
  const Case cases[] = {
      {"theme without presets", "primal", std::nullopt, false, std::nullopt, std::nullopt},
      {"theme presets", "knossos", std::nullopt, false, knossosStart, knossosExit},
      {"side level 27a burns whatever the theme", "primal", "level27a", false, sideStart, sideExit},
      {"the level file's own fire wins", "knossos", "level27a", true, own, sideExit},
      {"another side level keeps the theme's", "knossos", "level12a", false, knossosStart, knossosExit},
  };
  const double s = 1.5, exitX = 2000 + 500 * s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.parallaxTheme = c.theme;
    g.levelFile = c.levelFile;
    // Assigned in each round, also when there is none, so that one case's fire does not carry over
    // into the next.
    g.caveStartFire = c.ownStart ? std::optional<FireConfig>(own) : std::nullopt;
    // Separate canvases keep the two buildings' discs apart; on a shared one they would form a
    // single list.
    engine::RecordingCanvas start, exit;
    g.drawOneCave(start, true, 100);
    g.drawOneCave(exit, false, exitX);

    engine::RecordingCanvas wantStart, wantExit;
    // The flames are measured from where the picture was really drawn; the placement itself is
    // covered by the test above. If no picture was drawn, at(0) throws and the test fails.
    const Rect a = start.opsOf("drawImageRect").at(0)->rect, b = exit.opsOf("drawImageRect").at(0)->rect;
    // Stands for a building without a fire: the comparison then demands that no disc was drawn at
    // all.
    std::vector<const RecordedOp*> none;
    expectSameDiscs(start.opsOf("drawCircle"),
                    c.wantStart ? expectedFlames(wantStart, *c.wantStart, a.x, a.y, s * 0.5) : none, "start");
    expectSameDiscs(exit.opsOf("drawCircle"),
                    c.wantExit ? expectedFlames(wantExit, *c.wantExit, b.x, b.y, s * 0.4) : none, "exit");
    // The flames burn over the building.
    if (c.wantStart) {
      EXPECT_EQ(start.ops().front().kind, "drawImageRect");
    }
  }
}

TEST_F(SceneryPainterTest, ABuildingWithoutItsPictureShowsNeitherFlamesNorShimmer) {
  // Flames are configured for both buildings, by the start's own fire and by the side level, and
  // the start has a shimmering opening too. The missing picture of the start and the empty one of
  // the exit must be enough to suppress them.
  g.caveStartFire = torch(4, 0.9, 50, 12, {{10, 20}});
  g.levelFile = "level27a";
  g.caveStartId = "cave_start_darkages";
  g.caveExitId = "cave_exit_darkages";
  g.caveExitImage = pic(0, 0, "empty");  // decoded to nothing
  g.drawCaves(rec);
  g.drawCaveShimmer(rec);
  EXPECT_TRUE(rec.ops().empty());
}

// ---------------------------------------------------------------- shimmer

TEST_F(SceneryPainterTest, EachStartOpeningShimmersClippedToItself) {
  g.caveStartImage = pic(500, 500, "cave_start");
  g.caveStartId = "cave_start_darkages";
  g.boulderTime = 2.0;  // q = 0.44: the glint is crossing
  g.drawCaveShimmer(rec);

  const double s = 1.5, k = s * 0.5;
  // At k = 0.75 the picture is 375 x 375 with its top left corner at (-87.5, 249). Part of it lies
  // left of the canvas, which does not change the expected numbers.
  const Rect placed = bottomCentred(500, 500, k, 100, g.terrainYAt(100) + 30 * s);
  const double t = 2.0, q = 0.22 * t;
  auto clips = rec.opsOf("clipPath");
  ASSERT_EQ(clips.size(), 2u);
  const Polygon* polygons[] = {&kDarkagesArch, &kDarkagesSecond};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Polygon& poly = *polygons[i];
    std::vector<Point> want;
    // The bounding box is gathered in picture pixels because the strips' source rectangles need it
    // unscaled; the screen box r is derived from it. For the first arch it runs from 193 to 387
    // across and 152 to 433 down.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (Point p : poly) {
      want.push_back({placed.x + p.x * k, placed.y + p.y * k});
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    auto got = pathPoints(clips[i]->path);
    ASSERT_EQ(got.size(), want.size());
    for (size_t j = 0; j < got.size(); ++j) {
      EXPECT_NEAR(got[j].x, want[j].x, kEps);
      EXPECT_NEAR(got[j].y, want[j].y, kEps);
    }
    EXPECT_TRUE(clips[i]->antiAlias);
    const Rect r = Rect::ltrb(placed.x + minX * k, placed.y + minY * k, placed.x + maxX * k, placed.y + maxY * k);

    // The ops between this clip and its restore.
    const int from = int(clips[i] - &rec.ops()[0]);
    std::vector<const RecordedOp*> strips, bands;
    // Stops at the first restore, so it relies on the haze and glint of an opening having no save
    // and restore of their own inside the clip.
    for (int j = from + 1; rec.ops()[j].kind != "restore"; ++j) {
      if (rec.ops()[j].kind == "drawImageRect") strips.push_back(&rec.ops()[j]);
      if (rec.ops()[j].kind == "drawRect") bands.push_back(&rec.ops()[j]);
    }
    // The haze is cut into strips 5 screen pixels apart, the last one possibly reaching below the
    // box. The first arch is 281 * 0.75 = 210.75 high, which gives ceil(42.15) = 43 strips.
    ASSERT_EQ(strips.size(), size_t(std::ceil(r.h / 5)));
    for (size_t n : {size_t(0), strips.size() / 2, strips.size() - 1}) {
      const double y = r.y + 5.0 * n;
      // Turns the strip's screen position back into a picture row: for the first strip of the
      // first arch that is row 152, the top of the box.
      const double row = (y - placed.y) / k;
      expectRect(strips[n]->src, Rect::ltrb(minX, row, maxX, row + 5 / k + 1), "strip source");
      // Strips are 6 high at a spacing of 5, so neighbours overlap by a pixel and leave no gaps.
      // The sideways sway is at most 2.6 * 0.75 = 1.95 pixels; its phase depends on the height
      // within the opening and on the clock, which makes the wave travel.
      expectRect(strips[n]->rect, {r.x + 2.6 * k * std::sin(0.06 * (y - r.y) + 2.4 * t), y, r.w, 6}, "strip");
      EXPECT_EQ(strips[n]->paint.filter, engine::FilterQuality::low);
      EXPECT_EQ(strips[n]->image, "cave_start");
    }

    ASSERT_EQ(bands.size(), 1u);
    // The rectangle always covers the whole box; what crosses the opening is the gradient inside
    // it.
    expectRect(bands[0]->rect, r, "glint");
    EXPECT_EQ(bands[0]->paint.blend, engine::BlendMode::plus);
    const auto* grad = std::get_if<engine::LinearGradient>(&bands[0]->paint.shader);
    ASSERT_NE(grad, nullptr);
    // The band's centre goes from 0.3 widths left of the box at q = 0 to 0.3 widths right of it at
    // q = 1. At q = 0.44 it is 0.404 widths from the left edge.
    const double cx = r.x - 0.3 * r.w + 1.6 * r.w * q;
    EXPECT_NEAR(grad->from.x, cx - 0.16 * r.w, kEps);
    EXPECT_NEAR(grad->from.y, r.y, kEps);
    EXPECT_NEAR(grad->to.x, cx + 0.16 * r.w, kEps);
    EXPECT_NEAR(grad->to.y, r.bottom(), kEps);
    // The sine lets the glint fade in and out, with no light at q = 0 and q = 1. Here 0.22 *
    // sin(0.44 pi) * 255 is about 55.1, so the alpha is 55. The rounding must agree with the
    // painter's, since the colours are compared exactly.
    const uint8_t peak = uint8_t(std::lround(0.22 * std::sin(M_PI * q) * 255));
    EXPECT_EQ(grad->colors, (std::vector<Color>{0x00FFFFFF, Color(0xFFFFFFFF).withAlpha(peak), 0x00FFFFFF}));
    EXPECT_EQ(grad->stops, (std::vector<double>{0, 0.5, 1}));
  }
  // A count of 1 means that every save was matched by a restore, so no clip leaks into what is
  // drawn next.
  EXPECT_EQ(rec.saveCount(), 1);
}

TEST_F(SceneryPainterTest, TheGlintComesForAboutFourAndAHalfSecondsOfEachSweepTheHazeNeverStops) {
  struct Case {
    double t;
    bool glint;
  };
  // The sweep lasts 2.6 / 0.22 s; the glint its first 1 / 0.22 s.
  const double sweep = 2.6 / 0.22;
  const Case cases[] = {{0.5, true},          {4.4, true},          {4.6, false},         {8, false},
                        {sweep - 0.1, false}, {sweep + 0.1, true},  {3 * sweep + 2, true}, {3 * sweep + 6, false}};
  g.caveExitImage = pic(500, 500, "cave_exit");
  g.caveExitId = "cave_exit_carthage";
  for (const Case& c : cases) {
    g.boulderTime = c.t;
    rec.clearOps();
    g.drawCaveShimmer(rec);
    // The clip and the strips are required in the dark part of the sweep too: there the glint
    // alone is left out.
    EXPECT_EQ(rec.opsOf("clipPath").size(), 1u) << c.t;
    EXPECT_FALSE(rec.opsOf("drawImageRect").empty()) << c.t;
    EXPECT_EQ(rec.opsOf("drawRect").size(), c.glint ? 1u : 0u) << c.t;
  }
}

TEST_F(SceneryPainterTest, OnlyBuildingsWithAnOpeningRowShimmer) {
  g.caveStartImage = pic(500, 500, "cave_start");
  g.caveExitImage = pic(500, 500, "cave_exit");
  struct Case {
    const char* start;
    const char* exit;
    size_t clips;
  };
  // The clip counts are the sum over both buildings. In the last case the two ids are swapped, so
  // a lookup in one shared table would find openings where none are expected.
  const Case cases[] = {
      {"cave_start", "cave_exit", 0},                   // level 1's buildings have no openings
      {"cave_start_myonnesus", "cave_exit", 1},
      {"cave_start_carthage", "cave_exit_myonnesus", 3},
      {"cave_exit_darkages", "cave_start_darkages", 0},  // each building reads its own table
  };
  for (const Case& c : cases) {
    g.caveStartId = c.start;
    g.caveExitId = c.exit;
    rec.clearOps();
    g.drawCaveShimmer(rec);
    EXPECT_EQ(rec.opsOf("clipPath").size(), c.clips) << c.start << " / " << c.exit;
  }
}

TEST_F(SceneryPainterTest, TheHazeStaysInsideTheOpeningAndTheGlintBrightensIt) {
  // With a picture of one flat colour, swaying strips cannot change a pixel well inside the arch,
  // so the grey can be compared exactly and any brightening comes from the glint.
  const auto picture = pic(500, 500, "arch", 0xFF404040);
  auto paintAt = [&](double t) {
    auto canvas = std::make_unique<engine::CairoCanvas>(250, 250);
    canvas->clear(0xFF000000);
    g.boulderTime = t;
    // At scale 0.5 from the origin the arch's box spans 96.5 to 193.5 across and 76 to 216.5 down,
    // so it fits on the 250 x 250 canvas.
    g.drawShimmerInOpenings(*canvas, *picture, {kDarkagesArch}, 0, 0, 0.5);
    return canvas;
  };
  // Here q = 0.5, which puts the band's centre at -0.3 + 1.6 * 0.5 = 0.5 of the width, with the
  // sine at its maximum.
  auto crossing = paintAt(0.5 / 0.22);  // the band's middle at the opening's middle
  // At 6 s the phase is 1.32, past the glint, so just the haze is drawn.
  auto plain = paintAt(6);
  // Inside the arch the picture's own grey; the bounding box's corner outside the arch stays black.
  const Point inside{145, 150}, corner{100, 80};
  EXPECT_EQ(plain->pixel(int(inside.x), int(inside.y)), Color(0xFF404040));
  EXPECT_EQ(plain->pixel(int(corner.x), int(corner.y)), Color(0xFF000000));
  EXPECT_EQ(crossing->pixel(int(corner.x), int(corner.y)), Color(0xFF000000));
  EXPECT_GT(brightness(crossing->pixel(int(inside.x), int(inside.y))), brightness(Color(0xFF404040)) + 60);
}

// ---------------------------------------------------------------- portals

TEST_F(SceneryPainterTest, PortalsStandOnTheTerrainAtHalfTheWorldScaleUsedOrNot) {
  portalImages["portal_darkages"] = pic(600, 700, "portal_darkages");
  portalImages["portal_knossos"] = pic(500, 720, "portal_knossos");
  portals.push_back(std::make_shared<GPortal>(1000, "portal_darkages", "level5a", "В прошлое", 100, 1.2, 15));
  // No picture is registered under this id, so the portal must be passed over without stopping the
  // ones after it.
  portals.push_back(std::make_shared<GPortal>(1500, "portal_lost", "level5b", "", 100, 1, 0));
  portals.push_back(std::make_shared<GPortal>(2200, "portal_knossos", "level5c", "", 100, 0.8, -10));
  portals.back()->used = true;
  g.drawPortals(rec);

  const double s = 1.5;
  ASSERT_EQ(rec.imageNames(), (std::vector<std::string>{"portal_darkages", "portal_knossos"}));
  auto drawn = rec.opsOf("drawImageRect");
  // The scale is 0.5 * 1.5 * 1.2 = 0.9, giving 540 x 630. Unlike a building's correction, a
  // portal's lifts and is taken in screen pixels without scaling: 570 - 15 = 555.
  expectRect(drawn[0]->rect, bottomCentred(600, 700, 0.5 * s * 1.2, 1000, g.terrainYAt(1000) - 15));
  expectRect(drawn[1]->rect, bottomCentred(500, 720, 0.5 * s * 0.8, 2200, g.terrainYAt(2200) + 10));
  for (const auto* op : drawn) {
    EXPECT_EQ(op->paint.filter, engine::FilterQuality::high);
    // Full opacity is asked of the used portal as well, so use must not fade it.
    EXPECT_DOUBLE_EQ(op->paint.color.a(), 1.0);
  }
}

TEST_F(SceneryPainterTest, PortalFlamesAndShimmerFollowTheirTables) {
  portalImages["portal_knossos"] = pic(600, 720, "portal_knossos");
  portalImages["portal_carthage"] = pic(400, 500, "portal_carthage");
  portals.push_back(std::make_shared<GPortal>(800, "portal_knossos", "a", "", 0, 1, 0));
  portals.push_back(std::make_shared<GPortal>(1800, "portal_carthage", "b", "", 0, 1.5, 5));
  // This portal does have torches when its picture is present, as the next test shows; here it
  // must add no discs to the list.
  portals.push_back(std::make_shared<GPortal>(2400, "portal_xerxes", "c", "", 0, 1, 0));  // no picture
  const double s = 1.5;

  g.drawPortalFire(rec);
  const double a = 0.5 * s;
  const Rect knossos = bottomCentred(600, 720, a, 800, g.terrainYAt(800));
  engine::RecordingCanvas want;
  // The Knossos portal has torches of its own, fewer and smaller than those of the Knossos
  // buildings. An exact match also shows that the Carthage portal adds no flames.
  expectSameDiscs(rec.opsOf("drawCircle"),
                  expectedFlames(want, torch(7, 1.1, 92, 14, {{145, 679}, {459, 680}}), knossos.x, knossos.y, a),
                  "knossos torches");

  rec.clearOps();
  g.drawPortalShimmer(rec);
  auto clips = rec.opsOf("clipPath");
  // A single clip means that the Carthage portal shimmers and the Knossos one, although it has a
  // picture, does not.
  ASSERT_EQ(clips.size(), 1u);
  const double ac = 0.5 * s * 1.5;
  const Rect carthage = bottomCentred(400, 500, ac, 1800, g.terrainYAt(1800) - 5);
  auto got = pathPoints(clips[0]->path);
  ASSERT_EQ(got.size(), kCarthageArch.size());
  // With ac = 1.125 the picture is 450 wide and starts at 1575, so the first vertex lies at 1575 +
  // 159.75 = 1734.75.
  EXPECT_NEAR(got[0].x, carthage.x + 142 * ac, kEps);
  EXPECT_NEAR(got[0].y, carthage.y + 409 * ac, kEps);
  EXPECT_EQ(rec.opsOf("drawImageRect").front()->image, "portal_carthage");
}

TEST_F(SceneryPainterTest, TheXerxesPortalBurnsWithItsOwnTorches) {
  portalImages["portal_xerxes"] = pic(450, 700, "portal_xerxes");
  portals.push_back(std::make_shared<GPortal>(600, "portal_xerxes", "a", "", 0, 2, 12));
  g.drawPortalFire(rec);
  // The portal's own zoom of 2 enters the scale, making it 1.5, and so enlarges the torches
  // together with the picture.
  const double a = 0.5 * 1.5 * 2;
  const Rect r = bottomCentred(450, 700, a, 600, g.terrainYAt(600) - 12);
  engine::RecordingCanvas want;
  expectSameDiscs(rec.opsOf("drawCircle"),
                  expectedFlames(want, torch(10, 1.2, 70, 30, {{86, 640}, {350, 662}}), r.x, r.y, a), "xerxes");
}

// ---------------------------------------------------------------- flags

TEST_F(SceneryPainterTest, WithoutFlagsInTheLevelTheFinishAndExamFlagsStandAtTheirPoints) {
  g.flagImage1 = pic(50, 100, "flag1");
  g.flagImage2 = pic(40, 100, "flag2");
  g.drawFinish(rec);
  ASSERT_EQ(rec.imageNames(), (std::vector<std::string>{"flag1", "flag2"}));
  // A flag's height is 35 percent of the ground line's y, here 210, whatever the picture's size;
  // the width follows from the picture's proportions, 105 for the first flag and 84 for the
  // second.
  const double f = 0.35 * 600;
  auto drawn = rec.opsOf("drawImageRect");
  const double w1 = 0.5 * f, w2 = 0.4 * f;
  // The picture is not centred: 5 percent of its width lies left of the point and the rest right
  // of it. For the finish flag that is 5.25 and 99.75 pixels.
  expectRect(drawn[0]->rect, Rect::ltrb(3000 - 0.05 * w1, g.terrainYAt(3000) - f, 3000 + 0.95 * w1, g.terrainYAt(3000)));
  expectRect(drawn[1]->rect, Rect::ltrb(2000 - 0.05 * w2, g.terrainYAt(2000) - f, 2000 + 0.95 * w2, g.terrainYAt(2000)));
  for (const auto* op : drawn) EXPECT_EQ(op->paint.filter, engine::FilterQuality::high);
}

TEST_F(SceneryPainterTest, LevelFlagsTakeTheirOwnPictureElseTheOneOfTheirRole) {
  g.flagImage1 = pic(50, 100, "flag1");
  g.flagImage2 = pic(40, 100, "flag2");
  flagImages["flag_exam_primal"] = pic(60, 100, "exam_own");
  flagImages["flag_finish_primal"] = pic(70, 100, "finish_own");
  auto flag = [&](double x, const char* id, const char* role, double zoom = 1, double yCorrect = 0) {
    auto f = std::make_shared<GFlag>();
    f->x = x, f->id = id, f->role = role, f->zoom = zoom, f->yCorrect = yCorrect;
    flags.push_back(f);
  };
  flag(1000, "flag_finish_primal", "finish", 2, 10);
  flag(1500, "flag_exam_primal", "exam");
  // No picture has this id, so the role decides: the exam role gets the second flag picture, and
  // the start role below gets the first.
  flag(1700, "flag_other", "exam");
  flag(1900, "flag_other", "start");
  g.drawFinish(rec);
  // Four names for four flags also show that the default finish and exam flags are not added once
  // the level has flags of its own.
  ASSERT_EQ(rec.imageNames(), (std::vector<std::string>{"finish_own", "exam_own", "flag2", "flag1"}));
  // Zoom 2 doubles the height to 420, which makes the width 294. The correction lifts the base by
  // 10 unscaled pixels, from 570 to 560.
  const double f = 0.35 * 600 * 2, w = 0.7 * f, base = g.terrainYAt(1000) - 10;
  expectRect(rec.opsOf("drawImageRect")[0]->rect, Rect::ltrb(1000 - 0.05 * w, base - f, 1000 + 0.95 * w, base));
}

TEST_F(SceneryPainterTest, FlagsWithoutPicturesAreAPoleAndAPennantOfTheirRolesColour) {
  struct Case {
    const char* role;
    Color colour;
  };
  const Case cases[] = {{"finish", 0xFF00C853}, {"exam", 0xFFAB47BC}, {"start", 0xFF00C853}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    flags.clear();
    auto fl = std::make_shared<GFlag>();
    fl->x = 100, fl->id = "bare", fl->role = c.role, fl->yCorrect = 30;
    flags.push_back(fl);
    // Without terrain points the flag stands on the ground line. With groundY = 400 and a
    // correction of 30 the base is at 370 and the top at 230, so the whole flag fits on the small
    // canvas used for the colours.
    g.terrain = &game_painter::noPoints();
    g.groundY = 400;

    rec.clearOps();
    g.drawFinish(rec);
    const double base = 400 - 30, top = base - 0.35 * 400;
    auto poles = rec.opsOf("drawLine");
    ASSERT_EQ(poles.size(), 1u);
    EXPECT_EQ(poles[0]->p1, (Point{100, top}));
    EXPECT_EQ(poles[0]->p2, (Point{100, base}));
    EXPECT_EQ(poles[0]->paint.color, Color(0xFF8B6914));
    EXPECT_EQ(poles[0]->paint.strokeWidth, 5);
    auto pennants = rec.opsOf("drawPath");
    ASSERT_EQ(pennants.size(), 1u);
    // The pennant keeps its size of 60 x 40 pixels, hanging from the top of the pole.
    EXPECT_EQ(pathPoints(pennants[0]->path), (std::vector<Point>{{100, top}, {160, top + 20}, {100, top + 40}}));

    engine::CairoCanvas canvas(300, 400);
    canvas.clear(0xFF000000);
    // Drawn a second time on real pixels to check how the pennant is filled and that the pole
    // shows below it.
    g.drawFinish(canvas);
    // A quarter of the way along the pennant and halfway down it, clear of the slanted edges and
    // of the 5 pixel pole, so no blended edge colour is read.
    EXPECT_EQ(canvas.pixel(115, int(top + 20)), c.colour);
    // The pennant ends 40 below the top, so at 80 the pole alone is hit.
    EXPECT_EQ(canvas.pixel(100, int(top + 80)), Color(0xFF8B6914));
  }
}

TEST_F(SceneryPainterTest, SideLevelsShowNoFlags) {
  g.flagImage1 = pic(50, 100, "flag1");
  g.inSubLevel = true;
  // The first call covers the default flags, the second a flag from the level's list; both must
  // leave the canvas empty.
  g.drawFinish(rec);
  auto fl = std::make_shared<GFlag>();
  fl->x = 100, fl->id = "f", fl->role = "finish";
  flags.push_back(fl);
  g.drawFinish(rec);
  EXPECT_TRUE(rec.ops().empty());
}

// ---------------------------------------------------------------- the whole scene

TEST_F(SceneryPainterTest, LandmarksComeInTheScenesOrder) {
  treeImages["oak"] = pic(40, 100, "oak");
  auto tree = std::make_shared<GTree>();
  tree->x = 300, tree->id = "oak";
  trees.push_back(tree);
  g.caveStartImage = pic(200, 100, "cave_start");
  g.caveExitImage = pic(200, 100, "cave_exit");
  g.caveStartId = "cave_start_myonnesus";
  g.caveExitId = "cave_exit_myonnesus";
  portalImages["portal_darkages"] = pic(500, 500, "portal");
  portals.push_back(std::make_shared<GPortal>(900, "portal_darkages", "a", "", 0, 1, 0));
  g.platformImage = pic(40, 20, "platform");
  // The painter keeps the address of this local list, so the list has to live until paint has
  // returned.
  Items<GPlatform> platforms{std::make_shared<GPlatform>(300, 400, 120, 20, Color(0xFF886644), false)};
  g.platforms = &platforms;
  g.flagImage1 = pic(50, 100, "flag1");
  g.flagImage2 = pic(50, 100, "flag2");

  g.paint(rec, {1280, 720});
  // The second flag is left out, since the test is about the layers and one flag stands for
  // theirs.
  const std::vector<std::string> order{"oak", "cave_start", "cave_exit", "portal", "platform", "flag1"};
  int last = -1;
  for (const auto& name : order) {
    // The search starts after the previous match, because the shimmer draws a building's picture
    // more than once. A layer drawn too early is not found again, and the negative index fails the
    // next line.
    const int at = rec.indexOfImage(name, last + 1);
    ASSERT_GE(at, 0) << name << " was not drawn after the layer before";
    last = at;
  }
  EXPECT_EQ(rec.saveCount(), 1);
}

TEST_F(SceneryPainterTest, BadNumbersDrawNothingBrokenAndBoundTheHaze) {
  // Gives every landmark a picture and something to draw. It assigns the lists instead of
  // appending, so each case works on one fresh tree, portal and flag, and it must follow SetUp,
  // which would put the theme back to one without flames.
  auto setUpEverything = [&] {
    treeImages["oak"] = pic(40, 100, "oak");
    auto tree = std::make_shared<GTree>();
    tree->x = 300, tree->id = "oak";
    trees.assign({tree});
    g.caveStartImage = pic(500, 500, "cave_start");
    g.caveExitImage = pic(500, 500, "cave_exit");
    g.caveStartId = "cave_start_darkages";
    g.caveExitId = "cave_exit_carthage";
    g.parallaxTheme = "knossos";
    portalImages["portal_knossos"] = pic(500, 500, "portal");
    portals.assign({std::make_shared<GPortal>(900, "portal_knossos", "a", "", 0, 1, 0)});
    auto fl = std::make_shared<GFlag>();
    fl->x = 100, fl->id = "f", fl->role = "exam";
    flags.assign({fl});
  };
  struct Case {
    const char* name;
    // A plain function pointer, to which lambdas without captures convert. They cannot reach the
    // fixture that way, so the painter and the lists are passed in.
    void (*spoil)(GamePainter&, Items<GTree>&, Items<GPortal>&, Items<GFlag>&);
  };
  const Case cases[] = {
      {"world scale NaN", [](GamePainter& p, auto&, auto&, auto&) { p.worldScale = std::nan(""); }},
      {"world scale infinite", [](GamePainter& p, auto&, auto&, auto&) { p.worldScale = INFINITY; }},
      {"negative zooms",
       [](GamePainter& p, auto& t, auto& po, auto&) {
         p.caveStartZoom = p.caveExitZoom = -1;
         t[0]->zoom = -2;
         po[0]->zoom = -1;
       }},
      {"ground line NaN", [](GamePainter& p, auto&, auto&, auto&) { p.groundY = std::nan(""); }},
      {"positions NaN",
       [](GamePainter& p, auto& t, auto& po, auto& f) {
         p.playerStartX = p.examX = std::nan("");
         t[0]->x = po[0]->x = f[0]->x = std::nan("");
       }},
      {"clock NaN", [](GamePainter& p, auto&, auto&, auto&) { p.boulderTime = std::nan(""); }},
      {"clock infinite", [](GamePainter& p, auto&, auto&, auto&) { p.boulderTime = -INFINITY; }},
      {"corrections NaN",
       [](GamePainter& p, auto& t, auto& po, auto& f) {
         p.caveStartYCorrect = std::nan("");
         t[0]->groundOffset = po[0]->yCorrect = f[0]->yCorrect = f[0]->zoom = std::nan("");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the numbers spoiled by the case before, so that each case tests its own fault alone.
    SetUp();
    setUpEverything();
    c.spoil(g, trees, portals, flags);
    rec.clearOps();
    g.drawTrees(rec);
    g.drawCaves(rec);
    g.drawCaveShimmer(rec);
    g.drawPortals(rec);
    g.drawPortalFire(rec);
    g.drawPortalShimmer(rec);
    g.drawFinish(rec);
    EXPECT_TRUE(allFinite(rec));
    // Giving up on bad numbers halfway must not leave a save open.
    EXPECT_EQ(rec.saveCount(), 1);
  }

  // A building scaled far beyond any screen still draws a bounded number of haze strips.
  SetUp();
  setUpEverything();
  // At this zoom the first arch would be about 420 million pixels high, or some 84 million strips
  // at the usual spacing of 5.
  g.caveStartZoom = 1e6;
  rec.clearOps();
  g.drawOneCaveShimmer(rec, true, 100);
  EXPECT_EQ(rec.opsOf("clipPath").size(), 2u);
  // The limit is 2048 strips for each of the two openings.
  EXPECT_LE(rec.opsOf("drawImageRect").size(), 2u * 2048);
  EXPECT_TRUE(allFinite(rec));
}

}  // namespace
}  // namespace orvanta
