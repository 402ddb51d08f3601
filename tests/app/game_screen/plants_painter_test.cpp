// The foreground layers: rigged plants swaying on the plant clock, the vector fern without part
// pictures, the bog water over whatever stands in a moor, and the dark ages' fog in screen space.
// Read back from a recording canvas, probed on the raster canvas where colour matters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
constexpr double kDeg = M_PI / 180;

// Pictures named <prefix>1 … <prefix>n, each of its own size.
std::vector<engine::ImageRef> parts(const std::string& prefix, int n) {
  // Sizes grow with the index, 14 by 36 for the first and 18 by 42 for the second, so a swapped
  // part shows up in the size checks as well as in the names.
  std::vector<engine::ImageRef> out;
  for (int i = 1; i <= n; ++i) out.push_back(pic(10 + 4 * i, 30 + 6 * i, prefix + std::to_string(i)));
  return out;
}

// Turns a point about the origin by r radians. With y pointing down, a positive r is clockwise on
// the screen: (1, 0) turned by a quarter goes to (0, 1), which is below.
Point rotated(Point p, double r) {
  return {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
}

bool finite(const engine::Affine& t) {
  return std::isfinite(t.xx) && std::isfinite(t.yx) && std::isfinite(t.xy) && std::isfinite(t.yy) &&
         std::isfinite(t.x0) && std::isfinite(t.y0);
}

// The radius is checked along with the rectangle and the transform because a recorded "rotate"
// keeps its angle in that field, so a NaN turn is caught here too.
bool allFinite(const engine::RecordingCanvas& rec) {
  for (const auto& op : rec.ops()) {
    if (!finite(op.transform) || !testing::isFinite(op.rect) || !std::isfinite(op.radius)) return false;
  }
  return true;
}

// Gives each test a fresh painter, recorder and pair of lists. The painter reads the lists through
// pointers, so plants and obstacles added after SetUp are seen by the next draw. The recorder
// keeps adding operations until clearOps, which is why tests that draw repeatedly clear it first.
class PlantsPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.ferns = &ferns;
    g.obstacles = &obstacles;
    g.groundY = 600;
  }

  // A plant's root lies at groundY less yCorrect: 640 with a correction of 40 puts it at 600.
  void addFern(double x, double groundY, double height, double yCorrect = 0) {
    auto f = std::make_shared<GFern>();
    f->x = x;
    f->groundY = groundY;
    f->height = height;
    f->yCorrect = yCorrect;
    ferns.push_back(f);
  }

  // The top and height are fixed because the water tests take their expected places from x, the
  // width and the painter's ground line instead.
  void addObstacle(double x, double w, ObstacleType type) {
    obstacles.push_back(std::make_shared<GObstacle>(x, 580, w, 40, type, "o"));
  }

  GamePainter g;
  engine::RecordingCanvas rec{1280, 720};
  Items<GFern> ferns;
  Items<GObstacle> obstacles;
};

// ---------------------------------------------------------------- rigs

TEST_F(PlantsPainterTest, KeyAnglesInterpolateBetweenKeysAndHoldAfterTheLast) {
  // The rotation keys belong to the rig itself, so they can be read without loading any part
  // pictures.
  const auto papyrus = g.plantConfigForTheme("egypt").rotKeys;
  const auto fern = g.plantConfigForTheme("primal").rotKeys;
  struct Case {
    std::vector<FernRotKey> keys;
    double time, angle;
  };
  // An empty list gives 0. Before the first key the first angle holds, as in the last case, where
  // time 0.5 lies ahead of both keys at 1 and gives 5. At time 1 exactly the later of the two keys
  // wins and gives 9.
  const Case cases[] = {
      {{}, 1, 0},
      {papyrus[1], 2, -9.93},
      {papyrus[0], 3, 5.465},
      {fern[2], 0.1, 8.715},
      {fern[4], 0.5, -37.45},   // past every key
      {{{1, 7}}, 0, 7},         // one key: its angle throughout
      {{{1, 5}, {1, 9}}, 1, 9},  // two keys at one time: a jump, no division by zero
      {{{1, 5}, {1, 9}}, 0.5, 5},
  };
  for (const Case& c : cases) EXPECT_NEAR(game_screen::fernRotAt(c.keys, c.time), c.angle, 1e-9) << c.time;

  // Every rig starts from its rest pose.
  for (const char* theme : {"egypt", "mesopotamia", "phoenicia", "india", "primal"})
    for (const auto& keys : g.plantConfigForTheme(theme).rotKeys)
      EXPECT_EQ(game_screen::fernRotAt(keys, 0), 0) << theme;
}

TEST_F(PlantsPainterTest, ThePlantThemeChoosesTheRig) {
  g.fernParts = parts("fern", 5);
  g.papyrusParts = parts("papyrus", 3);
  g.reedParts = parts("reed", 5);
  g.oleandrParts = parts("oleandr", 4);
  g.sugarCaneParts = parts("cane", 6);
  // Five different zooms, so a theme that picked up another rig's zoom would fail. The half period
  // set next reaches the fern rig alone; the other four keep their own 4 seconds.
  g.fernZoom = 1.1, g.papyrusZoom = 1.2, g.reedZoom = 1.3, g.oleandrZoom = 1.4, g.sugarCaneZoom = 1.5;
  g.fernHalfPeriod = 0.7;
  addFern(300, 600, 100);

  struct Case {
    std::string theme, prefix;
    int count;
    double zoom, halfPeriod, keySpan, refHeight, yOffsetFactor, yOffsetPx;
  };
  // "primal" and the empty theme both give the fern rig. Its keys span 0.4 while its half period
  // is 0.7 here, so the two must stay separate: the clock's swing is stretched over the key times
  // instead of being read as a key time directly.
  const Case cases[] = {
      {"egypt", "papyrus", 3, 1.2, 4, 4, 188.7, 0, 20},
      {"mesopotamia", "reed", 5, 1.3, 4, 4, 240, -168.9, 50},
      {"phoenicia", "oleandr", 4, 1.4, 4, 4, 415.09, -119.12, 30},
      {"india", "cane", 6, 1.5, 4, 4, 490.16, -86.28, 20},
      {"primal", "fern", 5, 1.1, 0.7, 0.4, 243.5, 0, 20},
      {"", "fern", 5, 1.1, 0.7, 0.4, 243.5, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    const PlantConfig config = g.plantConfigForTheme(c.theme);
    // This one is an assertion that ends the test, since a wrong number of pictures would make the
    // later comparisons of this rig meaningless.
    ASSERT_EQ(config.partImages.size(), size_t(c.count));
    EXPECT_EQ(config.parts.size(), size_t(c.count));
    EXPECT_EQ(config.rotKeys.size(), size_t(c.count));
    EXPECT_DOUBLE_EQ(config.zoom, c.zoom);
    EXPECT_DOUBLE_EQ(config.halfPeriod, c.halfPeriod);
    EXPECT_DOUBLE_EQ(config.keySpan, c.keySpan);
    EXPECT_DOUBLE_EQ(config.refHeight, c.refHeight);
    EXPECT_DOUBLE_EQ(config.yOffsetFactor, c.yOffsetFactor);
    EXPECT_DOUBLE_EQ(config.yOffsetPx, c.yOffsetPx);

    // The plants of the level are drawn from that rig's parts, in order.
    g.plantTheme = c.theme;
    rec.clearOps();
    g.drawFerns(rec);
    std::vector<std::string> want;
    for (int i = 1; i <= c.count; ++i) want.push_back(c.prefix + std::to_string(i));
    EXPECT_EQ(rec.imageNames(), want);
    // No filtering keeps the edges of the art's pixels hard when the parts are scaled.
    for (const RecordedOp* op : rec.opsOf("drawImageRect")) EXPECT_EQ(op->paint.filter, engine::FilterQuality::none);
  }
  // A spot check of the geometry: the reed's first part.
  const PlantPart reed1 = g.plantConfigForTheme("mesopotamia").parts[0];
  EXPECT_EQ(reed1.boneY, -111.5);
  EXPECT_EQ(reed1.boneRotation, 11.52);
  EXPECT_EQ(reed1.attachY, 168.58);
}

TEST_F(PlantsPainterTest, RigPartsHangFromTheirBonesAndAMissingPartLeavesTheOthers) {
  // Reed: parts with bone offsets and rest angles; scale A = 480 * 1.5 / 240 = 3.
  g.plantTheme = "mesopotamia";
  g.reedParts = parts("reed", 5);
  g.reedZoom = 1.5;
  // With a half period of 4 the full swing takes 8 seconds. The plant's phase is 0.003 per unit of
  // x, so 1000 gives 3, and 1.25 + 3 = 4.25 is already on the way back. The fraction (8 - 4.25) /
  // 4 = 0.9375 of the key span 4 gives 3.75.
  g.fernAnimTime = 1.25;
  addFern(1000, 640, 480, 40);  // the lift puts the root at 600
  const double a = 3;
  const PlantConfig config = g.plantConfigForTheme("mesopotamia");
  // Own phase 3 s, so τ = 4.25 and u = (8 - 4.25) / 4: key time 3.75.
  const double k = 3.75;
  // The rig's origin is not the ground point. The offset factor grows with the scale and the pixel
  // offset does not: 600 - 168.9 * 3 + 50 = 143.3.
  const Point root{1000, 600 - 168.9 * a + 50};

  g.drawFerns(rec);
  const auto pictures = rec.opsOf("drawImageRect");
  const auto turns = rec.opsOf("rotate");
  ASSERT_EQ(pictures.size(), 5u);
  ASSERT_EQ(turns.size(), 5u);
  std::vector<Point> centres;
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const PlantPart& p = config.parts[i];
    // The bone's rest angle and the animated angle add up in degrees. The canvas receives the
    // negated sum in radians, because the rig's angles run the other way from the canvas's.
    const double angle = p.boneRotation + game_screen::fernRotAt(config.rotKeys[i], k);
    EXPECT_NEAR(turns[i]->radius, -angle * kDeg, 1e-12);
    const auto& img = *g.reedParts[i];
    EXPECT_NEAR(pictures[i]->rect.w, img.width() * a, kEps);
    EXPECT_NEAR(pictures[i]->rect.h, img.height() * a, kEps);
    // The rig measures y upwards and the canvas downwards, so the attachment's y is negated before
    // it is turned together with the bone.
    const Point arm = rotated({p.attachX * a, -p.attachY * a}, -angle * kDeg);
    // The bone's own offset is scaled but not turned. For the first part, boneY -111.5 puts the
    // bone at 143.3 + 334.5 = 477.8, and the turned arm then leads from there to the picture's
    // centre.
    const Point want{root.x + p.boneX * a + arm.x, root.y - p.boneY * a + arm.y};
    const Point got = pictures[i]->toDevice(pictures[i]->rect.center());
    EXPECT_NEAR(got.x, want.x, 1e-6);
    EXPECT_NEAR(got.y, want.y, 1e-6);
    centres.push_back(got);
  }
  // One is the count of an untouched canvas, so every save made for a part has been undone.
  EXPECT_EQ(rec.saveCount(), 1);

  // Without its third picture the rig draws the other four exactly where they were.
  g.reedParts[2] = nullptr;
  rec.clearOps();
  g.drawFerns(rec);
  const auto rest = rec.opsOf("drawImageRect");
  ASSERT_EQ(rest.size(), 4u);
  // Maps the four remaining pictures back to their places in the full rig. Without it the fourth
  // part would be compared with the centre of the third.
  const size_t kept[] = {0, 1, 3, 4};
  for (size_t j = 0; j < 4; ++j) {
    const Point got = rest[j]->toDevice(rest[j]->rect.center());
    EXPECT_NEAR(got.x, centres[kept[j]].x, 1e-9);
    EXPECT_NEAR(got.y, centres[kept[j]].y, 1e-9);
  }
}

TEST_F(PlantsPainterTest, RiggedFernsSwingOnThePlantClockOutOfStepByX) {
  g.fernParts = parts("fern", 5);
  // The half period equals the fern's key span of 0.4, so the key time is simply the clock folded
  // back and forth between 0 and 0.4.
  g.fernHalfPeriod = 0.4;
  const auto keys = g.plantConfigForTheme("primal").rotKeys;
  struct Case {
    double clock, x, keyTime;
  };
  // At x = 100 and clock 0.3 the sum is 0.6, folded to 0.8 - 0.6 = 0.2. At x = -100 the phase of
  // -0.3 wraps by the full period 0.8 to 0.5, which folds to 0.3.
  const Case cases[] = {
      {0, 0, 0},       {0.2, 0, 0.2},   {0.4, 0, 0.4},  // out …
      {0.6, 0, 0.2},   {0.8, 0, 0},                     // … and back
      {0, 100, 0.3},   {0.3, 100, 0.2},                 // 0.3 s ahead at x = 100
      {0, -100, 0.3},                                   // a negative phase wraps forward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.clock << " @ " << c.x);
    ferns.clear();
    // The height equals the fern's reference height, so the plant adds no scale of its own to the
    // zoom.
    addFern(c.x, 600, 243.5);
    g.fernAnimTime = c.clock;
    for (double foliage : {0.0, 2.0}) {  // the other clock does not move the rig
      g.foliageAnimTime = foliage;
      rec.clearOps();
      g.drawFerns(rec);
      const auto turns = rec.opsOf("rotate");
      ASSERT_EQ(turns.size(), 5u);
      for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(turns[i]->radius, -game_screen::fernRotAt(keys[i], c.keyTime) * kDeg, 1e-9) << i;
    }
  }
}

// The two kinds of bad number end differently. A half period that is zero, negative or not finite,
// or a clock that is NaN, stops the motion but keeps all five parts. A zoom that is zero, negative
// or NaN leaves no usable scale, so nothing is drawn.
TEST_F(PlantsPainterTest, BadRigNumbersDrawAtRestOrNotAtAll) {
  g.fernParts = parts("fern", 5);
  // At x = 200 the phase is 0.6. With a sound half period of 0.4 and the clock at 0.3 the rig
  // would stand at 0.9 - 0.8 = 0.1, away from its start, so the zero turns below come from the
  // fallback and not from a lucky moment.
  addFern(200, 600, 243.5);
  g.fernAnimTime = 0.3;
  struct Case {
    double halfPeriod, zoom, clock;
    size_t drawn;
  };
  const Case cases[] = {
      {0, 1, 0.3, 5},  {-1, 1, 0.3, 5}, {NAN, 1, 0.3, 5}, {INFINITY, 1, 0.3, 5},
      {0.4, 1, NAN, 5}, {0.4, 0, 0.3, 0}, {0.4, NAN, 0.3, 0}, {0.4, -2, 0.3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.halfPeriod << " " << c.zoom << " " << c.clock);
    g.fernHalfPeriod = c.halfPeriod;
    g.fernZoom = c.zoom;
    g.fernAnimTime = c.clock;
    rec.clearOps();
    g.drawFerns(rec);
    EXPECT_EQ(rec.opsOf("drawImageRect").size(), c.drawn);
    EXPECT_TRUE(allFinite(rec));
    // The fern's bones have no rest angle, so at rest each turn is exactly 0 and no tolerance is
    // needed.
    for (const RecordedOp* turn : rec.opsOf("rotate")) EXPECT_EQ(turn->radius, 0);
  }
}

// ---------------------------------------------------------------- vector fern

TEST_F(PlantsPainterTest, WithoutPartPicturesEachPlantIsASixFrondVectorFern) {
  // Sugar cane has no pictures, the fern has: the theme's rig decides, so vector ferns.
  g.plantTheme = "india";
  // Six empty references rather than an empty list: what counts is that there is no picture to
  // draw, not how long the list is.
  g.sugarCaneParts = std::vector<engine::ImageRef>(6);
  g.fernParts = parts("fern", 5);
  g.foliageAnimTime = 1.7;
  addFern(300, 650, 200, 50);  // drawn from a root at 600
  // Two slow waves move this plant. The first tilts all six fronds together by up to 0.15 radians,
  // the second shifts their common pivot by up to 4 sideways. At clock 1.7 they are about -0.94
  // and 0.71, a tilt of -0.14 and a shift of 2.8.
  const double s1 = std::sin(0.8 * 1.7 + 3), s2 = std::sin(0.5 * 1.7 + 1.5);

  g.drawFerns(rec);
  EXPECT_TRUE(rec.imageNames().empty());
  const auto fronds = rec.opsOf("drawPath");
  const auto turns = rec.opsOf("rotate");
  ASSERT_EQ(fronds.size(), 6u);
  ASSERT_EQ(turns.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fronds[i]->paint.color, Color(0xFF558B2F));
    // The fronds are 30 degrees apart and cover half a turn, from 0 to 150. Each reaches 70 to
    // both sides of its pivot, so six of them fill the whole circle.
    EXPECT_NEAR(turns[i]->radius, i / 6.0 * M_PI + 0.15 * s1, 1e-12);
    const Point pivot = fronds[i]->toDevice({0, 0});
    EXPECT_NEAR(pivot.x, 300 + 4 * s2, 1e-9);
    // The pivot is half the plant's height above the root: 600 - 200 / 2 = 500.
    EXPECT_NEAR(pivot.y, 600 - 100, 1e-9);
    const Rect b = fronds[i]->path.bounds();
    EXPECT_NEAR(b.x, -15, 1e-9);
    EXPECT_NEAR(b.y, -70, 1e-9);
    EXPECT_NEAR(b.w, 30, 1e-9);
    EXPECT_NEAR(b.h, 140, 1e-9);
  }

  // It sways with the foliage clock, not with the plant clock.
  auto frondTransforms = [&] {
    // Clears the recorder and draws again with the current clocks, so each call returns the six
    // transforms of one drawing.
    rec.clearOps();
    g.drawFerns(rec);
    std::vector<engine::Affine> out;
    for (const RecordedOp* op : rec.opsOf("drawPath")) out.push_back(op->transform);
    return out;
  };
  const auto before = frondTransforms();
  g.fernAnimTime = 0.3;
  const auto plantClock = frondTransforms();
  g.foliageAnimTime = 0.2;
  const auto foliageClock = frondTransforms();
  ASSERT_EQ(plantClock.size(), 6u);
  ASSERT_EQ(foliageClock.size(), 6u);
  // The third frond stands near 60 degrees, where the cosine in xx changes clearly with a small
  // tilt. Exact equality is right here, since the plant clock must not enter the calculation at
  // all.
  EXPECT_EQ(plantClock[2].xx, before[2].xx);
  EXPECT_EQ(plantClock[2].x0, before[2].x0);
  EXPECT_NE(foliageClock[2].xx, before[2].xx);

  // On the raster: the fronds cross at the centre in their green.
  engine::CairoCanvas raster(600, 700);
  g.foliageAnimTime = 0;
  g.drawFerns(raster);
  // At clock 0 the shift is 4 * sin(1.5), about 3.99, so the sample is taken at x 304, where the
  // fronds cross.
  EXPECT_EQ(raster.pixel(300 + int(std::lround(4 * std::sin(1.5))), 500), Color(0xFF558B2F));
  // About 200 to the left of the pivot, far beyond a frond's reach of 70, the canvas is still
  // transparent.
  EXPECT_EQ(raster.pixel(100, 500).a(), 0);
}

// ---------------------------------------------------------------- bog water

TEST_F(PlantsPainterTest, BogWaterIsTheMoorPictureBelowItsWaterLineHalfSeen) {
  g.moorImage = pic(200, 400, "moor");
  // The strip below the water line is 400 - 335 = 65 picture pixels high. The picture is scaled to
  // the moor's width, so it becomes 130 high for the moor 400 wide and 32.5 for the one 100 wide.
  g.moorWaterLinePx = 335;
  g.worldScale = 1.5;
  g.bgScale = 0.8;
  g.moorWaterOffset = 12;
  addObstacle(100, 400, ObstacleType::moor);   // s = 2
  addObstacle(600, 50, ObstacleType::totem);   // not water
  addObstacle(900, 100, ObstacleType::moor);   // s = 0.5

  struct Case {
    std::optional<double> floorLine;
    double waterY;
  };
  // With a floor line set, the water starts at the ground plus the offset in background scale: 600
  // + 12 * 0.8 = 609.6. Without one, it starts 20 world-scaled units below the ground: 600 + 20 *
  // 1.5 = 630. The floor line's own value does not enter the height.
  const Case cases[] = {{380.0, 600 + 12 * 0.8}, {std::nullopt, 600 + 20 * 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waterY);
    g.moorFloorLinePx = c.floorLine;
    rec.clearOps();
    g.drawMoorOverlay(rec);
    const auto water = rec.opsOf("drawImageRect");
    ASSERT_EQ(water.size(), 2u);
    const Rect want[] = {Rect::ltrb(100, c.waterY, 500, c.waterY + 65 * 2),
                         Rect::ltrb(900, c.waterY, 1000, c.waterY + 65 * 0.5)};
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(water[i]->src, Rect::ltrb(0, 335, 200, 400));
      EXPECT_NEAR(water[i]->rect.x, want[i].x, kEps);
      EXPECT_NEAR(water[i]->rect.y, want[i].y, kEps);
      EXPECT_NEAR(water[i]->rect.w, want[i].w, kEps);
      EXPECT_NEAR(water[i]->rect.h, want[i].h, kEps);
      EXPECT_EQ(water[i]->paint.color.alpha8(), 0x80);
      EXPECT_EQ(water[i]->paint.filter, engine::FilterQuality::high);
    }
  }

  // No water below a line at or under the picture's foot, nor without the picture.
  for (double line : {400.0, 450.0, double(NAN)}) {
    // At 400 the strip has no height, at 450 it would be negative, and a NaN compares false with
    // everything, so it needs its own case.
    g.moorWaterLinePx = line;
    rec.clearOps();
    g.drawMoorOverlay(rec);
    EXPECT_TRUE(rec.ops().empty()) << line;
  }
  g.moorWaterLinePx = 335;
  g.moorImage = nullptr;
  rec.clearOps();
  g.drawMoorOverlay(rec);
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(PlantsPainterTest, BogWaterTintsOnlyWhatStandsInTheMoor) {
  // A blue moor picture with its water line halfway; the moor spans x 100 to 200 and its water
  // runs from y 170 (20 below the ground line) to 220.
  g.moorImage = pic(100, 100, "moor", 0xFF0000FF);
  g.moorWaterLinePx = 50;
  g.groundY = 150;
  addObstacle(100, 100, ObstacleType::moor);

  engine::CairoCanvas raster(300, 300);
  // The red body is wider than the moor on both sides, starts above the water and ends at 210, ten
  // short of the water's foot. One picture thus offers wading, dry, sideways and empty places to
  // sample.
  raster.drawRect(Rect::ltrb(50, 120, 250, 210), engine::Paint::fill(0xFFFF0000));  // an actor's body
  g.drawMoorOverlay(raster);

  const Color wading = raster.pixel(150, 200);
  // Alpha 0x80 is 128 of 255, so the blue covers just over half of the red: red falls to about 127
  // and blue rises to about 128. The tolerance of 2 leaves room for rounding in the blend.
  EXPECT_NEAR(wading.argb >> 16 & 0xFF, 0x7F, 2);
  EXPECT_NEAR(wading.argb & 0xFF, 0x80, 2);
  EXPECT_EQ(raster.pixel(150, 140), Color(0xFFFF0000));  // above the water line
  EXPECT_EQ(raster.pixel(60, 200), Color(0xFFFF0000));   // beside the moor
  EXPECT_NEAR(raster.pixel(150, 215).alpha8(), 0x80, 1);  // water over nothing
}

// ---------------------------------------------------------------- in the frame

TEST_F(PlantsPainterTest, WaterAndPlantsComeOverTheActorsAndUnderTheBadge) {
  g.runSheet = pic(80, 100, "run");
  g.spritesReady = true;
  g.isMoving = true;
  g.onGround = true;
  g.settings.runFrames = 1;
  // The player at 120 and the fern at 160 both stand by the moor from 100 to 200, so the scene has
  // something for the water to cover.
  g.px = 120;
  g.py = 540;
  g.iconJump = pic(30, 30, "icon_jump");
  g.badge = PlayerBadge::canJump;
  g.badgeTimer = 1;
  g.moorImage = pic(100, 100, "moor");
  g.moorWaterLinePx = 50;
  g.fernParts = parts("fern", 5);
  addObstacle(100, 100, ObstacleType::moor);
  addFern(160, 600, 243.5);

  g.paint(rec, {1280, 720});
  int last = -1;
  for (const char* name : {"run", "moor", "fern1", "fern5", "icon_jump"}) {
    // Each search starts after the previous hit, so the names must appear in this order as a
    // sequence. A missing name ends the test at the assertion.
    const int at = rec.indexOfImage(name, last + 1);
    ASSERT_GT(at, last) << name;
    last = at;
  }
}

// ---------------------------------------------------------------- fog

// One puff: centre and size on the screen, with its paint.
struct Puff {
  double cx, cy, w, h, sigma;
  uint8_t alpha;
};

// Reduces the painter's puffs to plain numbers, with the oval given by its centre, so they can be
// compared with values computed independently.
std::vector<Puff> puffsOf(const std::vector<FogPuff>& puffs) {
  std::vector<Puff> out;
  for (const FogPuff& p : puffs)
    out.push_back({p.oval.center().x, p.oval.center().y, p.oval.w, p.oval.h, p.blurSigma, p.colour.alpha8()});
  return out;
}

// The puffs of both bands as they should be drawn, for comparison.
std::vector<Puff> expectedPuffs(double camX, double t, double groundY, double W, double H) {
  struct Band {
    int count;
    double spacing, drift, rWBase, rWVar, alphaBase, alphaVar, alphaSpeed, blurMul;
    bool low;
  };
  // The low band repeats every 13 * 190 = 2470 and the high one every 5 * 460 = 2300. The low
  // puffs are larger, denser and tied to the ground line, while the high ones follow the screen's
  // height.
  const Band bands[] = {{13, 190, 10, 380, 110, 0.64, 0.36, 0.3, 0.55, true},
                        {5, 460, 5, 280, 70, 0.32, 0.24, 0.25, 0.7, false}};
  std::vector<Puff> out;
  for (const Band& b : bands) {
    const double span = b.count * b.spacing;
    for (int i = 0; i < b.count; ++i) {
      const double s = 53.0 * i;
      // The drift differs by index in four steps, 10, 14, 18 and 22 per second in the low band, so
      // neighbours slide past one another. The camera counts at 0.7, so the fog moves more slowly
      // than the world.
      double x = i * b.spacing + (4 * (i % 4) + b.drift) * t - 0.7 * camX;
      // Wraps x into the range from 0 up to the span. floor is used because fmod would leave
      // negative values negative: -70 becomes 2400 in the low band.
      x = x - std::floor(x / span) * span;
      const double rw = b.rWBase + b.rWVar * std::sin(1.3 * s), rh = 0.32 * rw;
      // The first low puff at time 0 has 0.64 + 0.36 * 0.5 = 0.82, which is stored as alpha 209.
      const double a =
          std::clamp(b.alphaBase + b.alphaVar * (0.5 + 0.5 * std::sin(b.alphaSpeed * t + 1.9 * s)), 0.0, 1.0);
      const double cy = b.low ? groundY - 40 - (0.5 + 0.5 * std::sin(s)) * 90 + 10 * std::sin(0.5 * t + s)
                              : H * (0.18 + 0.16 * std::sin(s)) + 12 * std::sin(0.4 * t + s);
      // Copies one span to either side cover what the wrap moved away. A puff wrapped from -70 to
      // 2400 is seen again at -70 through the copy at minus one span.
      for (double o : {-span, 0.0, span}) {
        // A puff is dropped once its centre is a whole width outside, not half a width, which
        // leaves room for the blurred edge to fade before it vanishes.
        if (x + o < -rw || x + o > W + rw) continue;
        out.push_back({x + o, cy, rw, rh, rh * b.blurMul, uint8_t(std::lround(a * 255))});
      }
    }
  }
  return out;
}

// Takes both lists by value so that it can sort them: the order of the puffs is not compared, just
// their places, sizes, blur and alpha. Copies of one puff share the same height, so x decides
// between them.
void expectSamePuffs(std::vector<Puff> got, std::vector<Puff> want) {
  auto byPlace = [](const Puff& a, const Puff& b) { return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx; };
  std::sort(got.begin(), got.end(), byPlace);
  std::sort(want.begin(), want.end(), byPlace);
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].cx, want[i].cx, 1e-6);
    EXPECT_NEAR(got[i].cy, want[i].cy, 1e-6);
    EXPECT_NEAR(got[i].w, want[i].w, 1e-6);
    EXPECT_NEAR(got[i].h, want[i].h, 1e-6);
    EXPECT_NEAR(got[i].sigma, want[i].sigma, 1e-6);
    EXPECT_EQ(got[i].alpha, want[i].alpha);
  }
}

TEST_F(PlantsPainterTest, FogBelongsToTheDarkAgesOnly) {
  // The theme has to match exactly; "darkages2" shows that a shared beginning is not enough.
  for (const char* theme : {"primal", "greece4", "", "darkages2"}) {
    g.parallaxTheme = theme;
    rec.clearOps();
    g.drawFog(rec, {1280, 720});
    EXPECT_TRUE(rec.ops().empty()) << theme;
    EXPECT_TRUE(g.fogPuffs({1280, 720}).empty()) << theme;
  }
  g.parallaxTheme = "darkages";
  const auto puffs = g.fogPuffs({1280, 720});
  ASSERT_FALSE(puffs.empty());
  for (const FogPuff& p : puffs) EXPECT_EQ(p.colour.argb & 0xFFFFFF, 0xEDEDEDu);

  // One smooth veil over the whole screen.
  g.drawFog(rec, {1280, 720});
  const auto veil = rec.opsOf("drawImageRect");
  ASSERT_EQ(veil.size(), 1u);
  EXPECT_EQ(veil[0]->paint.filter, engine::FilterQuality::high);
  // The veil may overhang the screen but must not leave an edge uncovered, hence the one-sided
  // comparisons.
  EXPECT_LE(veil[0]->rect.x, 0);
  EXPECT_LE(veil[0]->rect.y, 0);
  EXPECT_GE(veil[0]->rect.right(), 1280);
  EXPECT_GE(veil[0]->rect.bottom(), 720);
}

TEST_F(PlantsPainterTest, FogPuffsDriftScrollAndAreCulledOffScreen) {
  g.parallaxTheme = "darkages";
  struct Case {
    double camX, t, W, H;
  };
  // Beside the plain start these cover a camera left of 0, a long-running clock on a small screen,
  // and a screen of 5000, wider than both spans, where repeated copies of a puff are visible
  // together.
  const Case cases[] = {{0, 0, 1280, 720}, {100, 0, 1280, 720}, {-3000, 7.5, 1280, 720},
                        {5321, 123.4, 800, 600}, {0, 2, 5000, 720}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.camX << " " << c.t << " " << c.W);
    g.camX = c.camX;
    g.boulderTime = c.t;
    const auto got = puffsOf(g.fogPuffs({c.W, c.H}));
    for (const Puff& p : got) {
      EXPECT_GE(p.cx, -p.w);
      EXPECT_LE(p.cx, c.W + p.w);
    }
    expectSamePuffs(got, expectedPuffs(c.camX, c.t, g.groundY, c.W, c.H));
  }

  // The first low puff (380 wide, at 0 with a still camera): the camera 100 to the right moves it
  // 70 to the left.
  auto firstPuffX = [&](double camX) {
    g.camX = camX;
    g.boulderTime = 0;
    // Width 380 and a centre at 600 - 85 = 515 single out the first low puff at time 0, since its
    // sine terms are then zero. The search returns a list so that a doubled copy would be noticed.
    std::vector<double> xs;
    for (const Puff& p : puffsOf(g.fogPuffs({1280, 720})))
      if (std::abs(p.w - 380) < 1e-9 && std::abs(p.cy - (600 - 85)) < 1e-9) xs.push_back(p.cx);
    return xs;
  };
  EXPECT_EQ(firstPuffX(0), std::vector<double>{0});
  const auto moved = firstPuffX(100);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NEAR(moved[0], -70, 1e-9);
  // Both bands look as at 0 again once the camera has scrolled them by a common multiple of their
  // spans (2470 and 2300).
  g.camX = 0;
  const auto still = puffsOf(g.fogPuffs({1280, 720}));
  // 568100 is 230 * 2470 and also 247 * 2300. Dividing by 0.7 cancels the camera's factor, so both
  // bands move by whole spans and the wrap must bring back the same picture.
  g.camX = 568100 / 0.7;
  expectSamePuffs(puffsOf(g.fogPuffs({1280, 720})), still);

  // A clock or camera that is not a number, or a screen of no size, draws nothing.
  for (double bad : {double(NAN), double(INFINITY)}) {
    g.camX = 0;
    g.boulderTime = bad;
    EXPECT_TRUE(g.fogPuffs({1280, 720}).empty());
    g.boulderTime = 0;
    g.camX = bad;
    EXPECT_TRUE(g.fogPuffs({1280, 720}).empty());
  }
  g.camX = 0;
  // The clock and camera are sound again at this point, so the empty recording is due to the
  // screen size alone.
  rec.clearOps();
  g.drawFog(rec, {0, 0});
  g.drawFog(rec, {NAN, 720});
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(PlantsPainterTest, FogStaysInScreenSpaceOverTheWholeFrame) {
  g.parallaxTheme = "darkages";
  g.iconJump = pic(30, 30, "icon_jump");
  g.badge = PlayerBadge::canJump;
  g.badgeTimer = 1;
  g.boulderTime = 3;
  for (double camY : {0.0, 40.0}) {
    g.camY = camY;
    rec.clearOps();
    g.paint(rec, {1280, 720});
    const int fog = rec.indexOfImage("fog");
    // The fog has to come after the badge as well, which makes it a layer over the player's icon
    // and not just over the world.
    ASSERT_GT(fog, rec.indexOfImage("icon_jump")) << camY;
    const RecordedOp& op = rec.ops()[fog];
    // Depth 1 is the canvas's base level, so the fog is drawn outside any save, after the camera's
    // transform has been undone.
    EXPECT_EQ(op.depth, 1);
    EXPECT_TRUE(op.transform.xx == 1 && op.transform.yy == 1 && op.transform.x0 == 0 && op.transform.y0 == 0);
    EXPECT_EQ(op.rect.x, 0);
    EXPECT_EQ(op.rect.y, 0);
  }
}

TEST_F(PlantsPainterTest, TheFogVeilMatchesItsPuffsBlurredAtFullSize) {
  g.parallaxTheme = "darkages";
  // The factor 0.7 turns this camera into a shift of +640. The drift of 10 per second then adds 15
  // by time 1.5, so the puff's centre is at 655.
  g.camX = -640 / 0.7;  // the first low puff in the middle
  g.boulderTime = 1.5;

  engine::CairoCanvas veil(1280, 720), direct(1280, 720);
  // Both canvases start from opaque black, so a difference in the fog's coverage appears directly
  // as a difference in brightness.
  veil.clear(0xFF000000);
  direct.clear(0xFF000000);
  g.drawFog(veil, {1280, 720});
  for (const FogPuff& p : g.fogPuffs({1280, 720})) {
    // The reference draws each puff directly as a blurred oval at full size, using the same ovals,
    // colours and blur that the painter reports.
    engine::Paint paint = engine::Paint::fill(p.colour);
    paint.blurSigma = p.blurSigma;
    direct.drawOval(p.oval, paint);
  }

  int worst = 0;
  // Samples a grid of 80 by 45 points, 16 apart, which is dense enough for shapes this soft and
  // far cheaper than reading every pixel.
  for (int y = 4; y < 720; y += 16)
    for (int x = 4; x < 1280; x += 16) {
      const Color a = veil.pixel(x, y), b = direct.pixel(x, y);
      // Compares red, green and blue separately and keeps the largest difference found anywhere,
      // so one bad spot cannot be hidden by a good average.
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int(a.argb >> shift & 0xFF) - int(b.argb >> shift & 0xFF)));
    }
  EXPECT_LE(worst, 8);  // of 255: the eye cannot tell

  // A pale grey over the dark where the puffs are thickest.
  const Color mid = veil.pixel(640, 515);
  const int r = mid.argb >> 16 & 0xFF;
  EXPECT_GT(r, 60);
  // Fog of colour 0xEDEDED over black can at most reach 0xED. Equal channels below show that the
  // blend adds no tint.
  EXPECT_LE(r, 0xED);
  EXPECT_EQ(r, int(mid.argb >> 8 & 0xFF));
  EXPECT_EQ(r, int(mid.argb & 0xFF));
}

}  // namespace
}  // namespace orvanta
