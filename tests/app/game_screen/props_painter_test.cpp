// The scene's flying things, flames, terrain props and pickups, read back from a recording canvas
// (shapes, order, transforms) and probed on the raster canvas where colour matters.
#include <gtest/gtest.h>

#include <climits>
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
using testing::brightness;
using testing::expectRect;
using testing::kinds;
using testing::pic;

// Checks how a game painter turns scene state into drawing calls. Tests put objects into lists the
// fixture owns, set the painter's clocks and scales, call one draw method and read back the
// recorded shapes, transforms and paints. Cases that share a canvas clear its operations before
// drawing again, since recordings otherwise accumulate. Expected geometry is recomputed from the
// same numbers the test set up, so changing a proportion or timing constant in the painter means
// changing it here too. Blending and blur, which a recording cannot show, are probed as pixels on
// a raster canvas.
constexpr double kEps = 1e-6;

// A painter whose snapshot points at lists and maps owned by the test.
class PropsPainterTest : public ::testing::Test {
 protected:
  // The painter gets addresses, not contents, so a test may fill, clear or reassign a container at
  // any time afterwards and the next draw call sees it. Pictures and scales stay at their defaults
  // here, so tests that set no picture exercise the fallback shapes. The ground line of 600 is
  // behind many expected y values below.
  void SetUp() override {
    g.enemySpears = &spears;
    g.playerSpears = &playerSpears;
    g.arrows = &arrows;
    g.fires = &fires;
    g.enemySheets = &sheets;
    g.mammothProps = &props;
    g.platforms = &platforms;
    g.obstacles = &obstacles;
    g.terrain = &terrain;
    g.decorStones = &stones;
    g.stoneImages = &stoneImages;
    g.totemImages = &totemImages;
    g.slopeImages = &slopeImages;
    g.cartImages = &cartImages;
    g.scrolls = &scrolls;
    g.artifacts = &artifacts;
    g.rollingBoulders = &boulders;
    g.groundY = 600;
  }

  // Appends a new object and returns a second shared owner of it. Changes made through the
  // returned pointer therefore reach the painter, and the pointer stays valid after the list is
  // cleared, although the painter then no longer finds the object.
  template <class T, class... A>
  static std::shared_ptr<T> add(Items<T>& list, A&&... args) {
    list.push_back(std::make_shared<T>(std::forward<A>(args)...));
    return list.back();
  }

  GamePainter g;
  engine::RecordingCanvas rec{1280, 720};
  Items<GSpear> spears, playerSpears;
  Items<GArrow> arrows;
  Items<GFire> fires;
  game_painter::SheetMap sheets;
  JsonValue props = JsonValue::object();
  Items<GPlatform> platforms;
  Items<GObstacle> obstacles;
  std::vector<Point> terrain;
  Items<GScatterStone> stones;
  game_painter::ImageMap stoneImages, totemImages, slopeImages, cartImages;
  Items<GScroll> scrolls;
  Items<GArtifact> artifacts;
  Items<GRollingBoulder> boulders;
};

// ---------------------------------------------------------------- flame emitter

FireConfig oneParticle() {
  // With one particle and a cycle of 1, the particle's life is simply the fractional part of the
  // clock, which lets the tests work out its position, size and colour by hand.
  FireConfig c;
  c.count = 1;
  c.cycle = 1;
  c.riseH = 100;
  c.jitterW = 10;
  c.baseRadius = 20;
  c.colorOuter = 0xFFFF7A1A;
  c.colorInner = 0xFFFFE9A8;
  return c;
}

TEST_F(PropsPainterTest, FlameParticleIsInvisibleAtBirthAndRestartsEveryCycle) {
  // Whole multiples of the cycle all map to life 0, so a particle that failed to wrap would show
  // up at 1 and 3 although it is hidden at 0.
  for (double t : {0.0, 1.0, 3.0}) {
    g.boulderTime = t;
    rec.clearOps();
    g.drawFireParticles(rec, oneParticle(), 100, 200, 1);
    EXPECT_TRUE(rec.ops().empty()) << "t=" << t << ": life 0 has no intensity";
  }

  // At a quarter of its life: full rise so far, faded to 1 - 0.13/0.88.
  g.boulderTime = 2.25;
  rec.clearOps();
  g.drawFireParticles(rec, oneParticle(), 100, 200, 2);
  auto discs = rec.opsOf("drawCircle");
  ASSERT_EQ(discs.size(), 3u);
  // The clock 2.25 gives life h = 0.25. The fade l is then about 0.852, the radius r is 0.8625 *
  // 20 * 2 = 34.5 and the centre has risen 50 to y = 150. The sideways sway takes its angle from
  // the clock (5 * 2.25) but its width from the life, so it widens as the particle climbs.
  const double h = 0.25, l = 1 - (h - 0.12) / 0.88, k = 2;
  const double r = (1 - 0.55 * h) * 20 * k;
  const Point c{100 + std::sin(5 * 2.25) * 10 * h * k, 200 - 100 * h * k};
  const double radii[] = {r, 0.5 * r, 0.22 * r};
  const double sigmas[] = {0.9 * r, 0.5 * r, 0};
  // The colours come in drawing order, from the wide outer glow to the small white centre. With l
  // near 0.852 the alphas round to 185 for the outer disc and 217 for the two inner ones.
  // Comparing by index also pins that order.
  const Color colours[] = {Color(0xFFFF7A1A).withAlpha(uint8_t(std::lround(0.85 * l * 255))),
                           Color(0xFFFFE9A8).withAlpha(uint8_t(std::lround(l * 255))),
                           Color(0xFFFFFFFF).withAlpha(uint8_t(std::lround(l * 255)))};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(discs[i]->radius, radii[i], kEps);
    EXPECT_NEAR(discs[i]->rect.center().x, c.x, kEps);
    EXPECT_NEAR(discs[i]->rect.center().y, c.y, kEps);
    EXPECT_NEAR(discs[i]->paint.blurSigma, sigmas[i], kEps);
    EXPECT_EQ(discs[i]->paint.color, colours[i]);
    EXPECT_EQ(discs[i]->paint.blend, engine::BlendMode::plus);
  }
}

TEST_F(PropsPainterTest, FlamePhaseShiftsTheEmitterClock) {
  FireConfig c = oneParticle();
  c.count = 3;
  // Half a cycle of phase shows what the plain emitter shows half a cycle later.
  g.boulderTime = 0.3;
  // The phase is added to the clock, so 0.3 + 0.5 must match a plain emitter at 0.8. Comparing x
  // as well as y proves that the sway is shifted along with the rise.
  g.drawFireParticles(rec, c, 50, 60, 1, c.cycle / 2);
  // A separate canvas keeps both recordings alive for the comparison; clearing and reusing the
  // first would lose one side of it.
  engine::RecordingCanvas later;
  g.boulderTime = 0.8;
  g.drawFireParticles(later, c, 50, 60, 1);
  auto a = rec.opsOf("drawCircle"), b = later.opsOf("drawCircle");
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i]->rect.y, b[i]->rect.y, kEps);
    EXPECT_NEAR(a[i]->rect.x, b[i]->rect.x, kEps);
    EXPECT_EQ(a[i]->paint.color, b[i]->paint.color);
  }

  // A clock before zero still gives a life in [0, 1): t = -0.25 is three quarters through.
  rec.clearOps();
  g.boulderTime = -0.25;
  g.drawFireParticles(rec, oneParticle(), 0, 0, 1);
  auto d = rec.opsOf("drawCircle");
  ASSERT_EQ(d.size(), 3u);
  // Life 0.75 has risen 0.75 * 100 at scale 1, hence y = -75. A remainder that kept the clock's
  // sign would give a life of -0.25 and put the particle below its source.
  EXPECT_NEAR(d[0]->rect.center().y, -75, kEps);
}

TEST_F(PropsPainterTest, FlameEmitterToleratesBadConfigurations) {
  struct Case {
    const char* name;
    int count;
    double cycle;
    // This is an upper bound and not an exact count, because a particle at life 0 draws nothing.
    // The bound of 3 * 256 allows at most 256 particles of three discs, whatever count the
    // configuration asks for.
    size_t maxDiscs;
  };
  const Case cases[] = {
      {"no particles", 0, 1, 0},
      {"negative count", -3, 1, 0},
      {"zero cycle", 4, 0, 0},
      {"negative cycle", 4, -1, 0},
      {"huge count is bounded", 1000000, 1, 3 * 256},
  };
  g.boulderTime = 0.5;
  for (const auto& k : cases) {
    FireConfig c = oneParticle();
    c.count = k.count;
    c.cycle = k.cycle;
    rec.clearOps();
    g.drawFireParticles(rec, c, 0, 0, 1);
    EXPECT_LE(rec.opsOf("drawCircle").size(), k.maxDiscs) << k.name;
    // A cycle of zero would divide by zero when the life is computed, so the radii of whatever
    // does get drawn must be finite as well as few.
    for (const auto* op : rec.opsOf("drawCircle")) EXPECT_TRUE(std::isfinite(op->radius)) << k.name;
  }
}

TEST_F(PropsPainterTest, OverlappingFlamesBrightenEachOther) {
  FireConfig c = oneParticle();
  // A small radius keeps the flame well inside the 60 x 60 canvas. At life 0.06 the particle has
  // risen 6 from y = 40 and swayed less than 0.2, so the pixel at (30, 34) lies practically at its
  // centre.
  c.baseRadius = 6;
  g.boulderTime = 0.06;  // a young, half-bright particle, barely risen
  auto probe = [&](int emitters) {
    engine::CairoCanvas canvas(60, 60);
    canvas.clear(0xFF000000);
    for (int i = 0; i < emitters; ++i) g.drawFireParticles(canvas, c, 30, 40, 1);
    return canvas.pixel(30, 34);
  };
  const Color one = probe(1), two = probe(2);
  EXPECT_GT(brightness(one), 0);
  EXPECT_GT(brightness(two), brightness(one) + 40) << "additive: a second fire adds its light";
  // Red may already be at its maximum with a single flame, so it is only required not to fall; the
  // brightness check above is what proves the light adds up.
  EXPECT_GE(two.argb >> 16 & 0xFF, one.argb >> 16 & 0xFF);
}

// ---------------------------------------------------------------- spears and arrows

struct FlightCase {
  // One velocity and the transform expected for it. An empty rotation means that no rotate call
  // may be recorded at all, which is stricter than a rotation by zero.
  const char* name;
  double vx, vy;
  bool mirrored;
  std::optional<double> rotation;
};

// Flights that do not go right are mirrored first, and the angle is then taken from vy against the
// absolute value of vx. Falling left at (-3, 3) thus gives +45 degrees on top of the mirror, while
// rising right at (3, -3) gives -45. Negative angles point up because y grows downwards.
const FlightCase kFlights[] = {
    {"level right", 5, 0, false, std::nullopt},
    {"level left", -5, 0, true, std::nullopt},
    {"straight down counts as left", 0, 4, true, M_PI / 2},
    {"rising right", 3, -3, false, -M_PI / 4},
    {"falling left", -3, 3, true, M_PI / 4},
};

TEST_F(PropsPainterTest, SpearPicturesFaceTheirFlight) {
  g.worldScale = 2;
  sheets["spearman"]["spear"] = pic(4, 40, "enemy_spear");
  g.spearThrowSheet = pic(6, 30, "player_spear");
  for (const auto& f : kFlights) {
    for (bool player : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (player ? " (player)" : " (enemy)"));
      spears.clear();
      playerSpears.clear();
      auto& list = player ? playerSpears : spears;
      auto s = add(list);
      // The owner id selects the enemy's sheet. It is set on the player's spear too, which must
      // still use the player's own picture.
      s->x = 300, s->y = 200, s->vx = f.vx, s->vy = f.vy, s->ownerId = "spearman";
      rec.clearOps();
      player ? g.drawPlayerSpears(rec) : g.drawSpears(rec);

      const RecordedOp* img = rec.findImage(player ? "player_spear" : "enemy_spear");
      ASSERT_NE(img, nullptr);
      // At world scale 2 the enemy spear is 13.5 long and the player's 20.25. The width follows
      // the picture's proportions: a tenth of the length for 4 x 40, a fifth for 6 x 30. The
      // rectangle starts 0.4 of a length away from the origin, so the picture does not cover the
      // pivot it turns about.
      const double L = (player ? 10.125 : 6.75) * 2;
      const double w = (player ? 6.0 / 30 : 4.0 / 40) * L;
      expectRect(img->rect, Rect::ltrb(-w / 2, -1.4 * L, w / 2, -0.4 * L));
      EXPECT_EQ(img->paint.filter, engine::FilterQuality::none);
      // The determinant is negative exactly when the transform contains a mirror, whatever
      // rotation is combined with it. The sign of a single matrix element would not tell the two
      // apart for the steep flights.
      EXPECT_EQ(img->transform.determinant() < 0, f.mirrored);
      auto rot = rec.opsOf("rotate");
      ASSERT_EQ(rot.size(), f.rotation ? 1u : 0u);
      if (f.rotation) {
        EXPECT_NEAR(rot[0]->radius, *f.rotation, kEps);
      }
      // A count of 1 is the canvas's base state, so every save made while drawing has been matched
      // by a restore and no transform leaks into the next object.
      EXPECT_EQ(rec.saveCount(), 1);
    }
  }
}

TEST_F(PropsPainterTest, SpearWithoutPictureIsAShaftAndHead) {
  for (double vx : {4.0, -4.0}) {
    spears.clear();
    auto s = add(spears);
    s->x = 100, s->y = 50, s->vx = vx, s->vy = 7;  // the stand-in stays level whatever the angle
    rec.clearOps();
    g.drawSpears(rec);
    const double side = vx > 0 ? 1 : -1;
    auto lines = rec.opsOf("drawLine");
    ASSERT_EQ(lines.size(), 1u);
    // The object's position is where shaft and head meet. Flying right, the shaft runs from x = 64
    // to 100 and the tip is at 110; flying left, it runs from 136 to 100 with the tip at 90.
    EXPECT_EQ(lines[0]->p1, (Point{100 - side * 36, 50}));
    EXPECT_EQ(lines[0]->p2, (Point{100, 50}));
    EXPECT_EQ(lines[0]->paint.color, Color(0xFF8B6914));
    EXPECT_EQ(lines[0]->paint.strokeWidth, 3);
    EXPECT_EQ(lines[0]->paint.cap, engine::StrokeCap::round);
    auto heads = rec.opsOf("drawPath");
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0]->paint.color, Color(0xFFBBBBBB));
    EXPECT_EQ(heads[0]->path.cmds()[0].p[0], (Point{100 + side * 10, 50}));
    // The head's tip changes sides with the direction, so min and max keep the expected
    // rectangle's left edge below its right one.
    expectRect(heads[0]->rect, Rect::ltrb(std::min(100.0, 100 + side * 10), 45, std::max(100.0, 100 + side * 10), 55));
  }
}

TEST_F(PropsPainterTest, StonesAndArrows) {
  g.worldScale = 2;
  g.settings.spriteH = 100;  // pixelScale 0.5
  sheets["archer"]["arrow"] = pic(40, 8, "arrow");
  g.stoneImage = pic(16, 16, "stone");

  auto stone = add(arrows);
  stone->x = 200, stone->y = 100, stone->stoneRadius = 6, stone->angle = 0.7, stone->ownerId = "archer";
  g.drawArrows(rec);
  // The order matters: the clip is set before the translate and rotate, so it stays a fixed circle
  // in world coordinates while the picture turns inside it. Set afterwards, it would be read in
  // the stone's local coordinates.
  EXPECT_EQ(kinds(rec), (std::vector<std::string>{"save", "clipPath", "translate", "rotate", "drawImageRect",
                                                   "restore"}));
  const RecordedOp* img = rec.findImage("stone");
  expectRect(img->rect, Rect::ltrb(-6, -6, 6, 6));
  EXPECT_EQ(img->paint.filter, engine::FilterQuality::high);
  expectRect(rec.opsOf("clipPath")[0]->rect, Rect::ltrb(194, 94, 206, 106));
  EXPECT_NEAR(rec.opsOf("rotate")[0]->radius, 0.7, kEps);

  // Without the stone picture: a plain disc inside the same clip.
  g.stoneImage = nullptr;
  rec.clearOps();
  g.drawArrows(rec);
  auto discs = rec.opsOf("drawCircle");
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_EQ(discs[0]->paint.color, Color(0xFF7A6A57));
  EXPECT_NEAR(discs[0]->radius, 6, kEps);

  // Radius 0 is an arrow, not a stone: drawn at picture size × pixelScale, facing its flight.
  stone->stoneRadius = 0;
  stone->vx = -3;
  stone->vy = 0;
  rec.clearOps();
  g.drawArrows(rec);
  EXPECT_TRUE(rec.opsOf("clipPath").empty());
  const RecordedOp* arrow = rec.findImage("arrow");
  ASSERT_NE(arrow, nullptr);
  expectRect(arrow->rect, Rect::ltrb(-10, -2, 10, 2));
  EXPECT_EQ(arrow->paint.filter, engine::FilterQuality::high);
  // The arrow's rectangle is symmetric about its origin, so mirroring leaves the device rectangle
  // below unchanged. Only the sign of the x scale shows which way the arrow faces.
  EXPECT_LT(arrow->transform.xx, 0) << "flying left: mirrored";
  expectRect(arrow->deviceRect(), Rect::ltrb(190, 98, 210, 102));

  // Neither stone nor picture: a short line behind the point.
  stone->ownerId = "slinger";
  rec.clearOps();
  g.drawArrows(rec);
  auto lines = rec.opsOf("drawLine");
  ASSERT_EQ(lines.size(), 1u);
  // The arrow flies left, so behind it means a larger x: the line starts 48 to the right of the
  // arrow's position at 200.
  EXPECT_EQ(lines[0]->p1, (Point{248, 100}));
  EXPECT_EQ(lines[0]->paint.color, Color(0xFF6B3A1F));
  EXPECT_EQ(lines[0]->paint.strokeWidth, 2);
}

TEST_F(PropsPainterTest, ZeroSizePicturesFallBackToStandIns) {
  sheets["spearman"]["spear"] = pic(0, 0, "flat_spear");
  // One zero side is enough to make a picture unusable. Sizes derived from width over height would
  // otherwise divide by zero.
  sheets["spearman"]["arrow"] = pic(12, 0, "flat_arrow");
  auto s = add(spears);
  s->x = 10, s->y = 10, s->vx = 1, s->ownerId = "spearman";
  auto a = add(arrows);
  a->x = 10, a->y = 10, a->vx = 1, a->ownerId = "spearman";
  g.drawSpears(rec);
  g.drawArrows(rec);
  EXPECT_TRUE(rec.imageNames().empty());
  // The recording is not cleared between the two calls, so the two lines are one spear shaft and
  // one arrow line.
  EXPECT_EQ(rec.opsOf("drawLine").size(), 2u);
}

// ---------------------------------------------------------------- boss fires

TEST_F(PropsPainterTest, AxesSpinInFlightAndFadeWhenTheyBurst) {
  g.worldScale = 2;
  g.boulderTime = 1.5;
  sheets["boss"]["axe"] = pic(20, 40, "axe");
  auto f = add(fires);
  f->x = 400, f->y = 300, f->ownerId = "boss";

  // A burst of 0 means the axe is still in flight and spins by 16 radians per second of the clock.
  // A positive burst counts down from 0.35, stops the spin and sets the opacity to burst / 0.35,
  // so 0.175 gives one half.
  struct Case {
    const char* name;
    double vx, burst;
    std::optional<double> rotation;
    double opacity;
  };
  const Case cases[] = {
      {"thrown right spins clockwise", 5, 0, 1.5 * 16, 1},
      {"standing still counts as right", 0, 0, 1.5 * 16, 1},
      {"thrown left spins anticlockwise", -5, 0, -1.5 * 16, 1},
      {"burst stops the spin, half faded", 5, 0.175, std::nullopt, 0.5},
      {"burst begins at full opacity", -5, 0.35, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    f->vx = c.vx;
    f->burst = c.burst;
    rec.clearOps();
    g.drawFires(rec);
    const RecordedOp* axe = rec.findImage("axe");
    ASSERT_NE(axe, nullptr);
    const double L = 80 * 2;  // no "axeLength" in the boss's props
    // The 20 x 40 picture is drawn 160 high and 80 wide. It turns about a point 38 % of the way
    // down from its top, so the rectangle reaches from -60.8 to 99.2 and is not centred.
    expectRect(axe->rect, Rect::ltrb(-L / 4, -0.38 * L, L / 4, 0.62 * L));
    // Opacity passes through an 8-bit alpha channel, so one step of that channel is the finest
    // match possible.
    EXPECT_NEAR(axe->paint.color.a(), c.opacity, 1.0 / 255);
    EXPECT_EQ(axe->paint.filter, engine::FilterQuality::high);
    auto rot = rec.opsOf("rotate");
    ASSERT_EQ(rot.size(), c.rotation ? 1u : 0u);
    if (c.rotation) {
      EXPECT_NEAR(rot[0]->radius, *c.rotation, kEps);
    }
    EXPECT_TRUE(rec.opsOf("drawCircle").empty()) << "an axe is not a fireball";
  }

  // The configured length is multiplied by the world scale: 50 becomes 100, giving a width of 50
  // and a span from -38 to 62. The axe still carries the burst of the last case, which affects its
  // opacity and spin but not this rectangle.
  props["axeLength"] = 50;
  rec.clearOps();
  g.drawFires(rec);
  expectRect(rec.findImage("axe")->rect, Rect::ltrb(-25, -38, 25, 62));
  props["axeLength"] = "long";
  rec.clearOps();
  g.drawFires(rec);
  EXPECT_NEAR(rec.findImage("axe")->rect.h, 160, kEps) << "a non-number length keeps the default";
}

TEST_F(PropsPainterTest, FireballInFlightIsAFlameWithACore) {
  g.worldScale = 2;
  g.boulderTime = 0.2;
  auto f = add(fires);
  f->x = 400, f->y = 300, f->ownerId = "boss";
  g.drawFires(rec);
  auto discs = rec.opsOf("drawCircle");
  // This has to stop the test, because the index of the second-last disc is unsigned and would
  // wrap round on a shorter list.
  ASSERT_GE(discs.size(), 2u);
  for (const auto* d : discs) EXPECT_EQ(d->paint.blend, engine::BlendMode::plus);
  // The core and the white centre are the last two discs, so they are drawn over the flame. The
  // core's radius is 9 at world scale 2, and the white one is 0.4 of it.
  const RecordedOp& core = *discs[discs.size() - 2];
  const RecordedOp& white = *discs.back();
  EXPECT_NEAR(core.radius, 18, kEps);
  EXPECT_NEAR(core.paint.blurSigma, 0.6 * 18, kEps);
  EXPECT_EQ(core.paint.color, Color(0xFFFFE9A8));
  EXPECT_NEAR(white.radius, 7.2, kEps);
  EXPECT_EQ(white.paint.color, Color(0xFFFFFFFF));
  EXPECT_EQ(white.paint.blurSigma, 0);
  // The flame is the fireball emitter: 7 particles, each three discs (none at life 0 here).
  EXPECT_EQ(discs.size(), 7u * 3 + 2);
}

TEST_F(PropsPainterTest, FireballBurstGrowsWhileItFades) {
  g.worldScale = 2;
  auto f = add(fires);
  f->x = 400, f->y = 300, f->ownerId = "boss";
  struct Case {
    double burst, radius;
    int outerAlpha, innerAlpha;
  };
  // With f = burst / 0.35, the radius is (18 + 46 * (1 - f)) * 2 and the alphas are 0.75 f and 0.9
  // f of 255. At 0.0875 f is a quarter, so the radius has grown from 36 to 105 while the alphas
  // have dropped from 191 and 230 to 48 and 57.
  const Case cases[] = {
      {0.35, 18 * 2, 191, 230},
      {0.0875, (46 * 0.75 + 18) * 2, 48, 57},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.burst);
    f->burst = c.burst;
    rec.clearOps();
    g.drawFires(rec);
    auto discs = rec.opsOf("drawCircle");
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_NEAR(discs[0]->radius, c.radius, kEps);
    EXPECT_EQ(discs[0]->paint.color, Color(0xFFFF7A1A).withAlpha(uint8_t(c.outerAlpha)));
    EXPECT_NEAR(discs[0]->paint.blurSigma, 0.7 * c.radius, kEps);
    EXPECT_NEAR(discs[1]->radius, 0.45 * c.radius, kEps);
    EXPECT_EQ(discs[1]->paint.color, Color(0xFFFFE9A8).withAlpha(uint8_t(c.innerAlpha)));
    EXPECT_NEAR(discs[1]->paint.blurSigma, 0.35 * c.radius, kEps);
  }
}

TEST_F(PropsPainterTest, FireballBurstOnTheRasterCanvas) {
  auto f = add(fires);
  f->x = 60, f->y = 60, f->ownerId = "boss";
  // Every render starts on a fresh transparent canvas, so the alpha read back comes from this
  // burst alone and nothing accumulates between the two moments.
  auto render = [&](double burst) {
    f->burst = burst;
    auto canvas = std::make_unique<engine::CairoCanvas>(120, 120);
    g.drawFires(*canvas);
    return canvas;
  };
  // At its start, on its rim: a disc blurred with sigma 0.7 R keeps about 35 % of its alpha at its
  // own edge (191 -> 66) and the core's blur adds about 8 there. Full alpha would give about 96.
  auto start = render(0.35);
  const Color rim = start->pixel(60 + 18, 60);
  EXPECT_NEAR(rim.alpha8(), 74, 10);
  EXPECT_GT(rim.argb >> 16 & 0xFF, rim.argb & 0xFF) << "orange, not blue";
  EXPECT_GT(start->pixel(60, 60).alpha8(), 200);
  EXPECT_EQ(start->pixel(2, 2), Color(0)) << "nothing beyond the blur";

  auto late = render(0.02);
  // At 0.02 only about 6 % of the burst remains. The two discs have alphas of about 11 and 13, so
  // even without blur their overlap stays below 30.
  EXPECT_LT(late->pixel(60, 60).alpha8(), 30) << "almost faded out";
}

// ---------------------------------------------------------------- platforms

TEST_F(PropsPainterTest, PlatformTilesKeepTheirProportionsAndTheLastIsCut) {
  // A tile is as high as its platform and keeps the picture's 2:1 shape, so it is 20 wide here.
  // The width of 50 is covered by two full tiles and a half one.
  g.platformImage = pic(20, 10, "plank");
  add(platforms, 100, 300, 50, 10, Color(0xFF00FF00), false);
  add(platforms, 400, 300, 8, 10, Color(0xFF00FF00), false);   // narrower than one tile
  add(platforms, 0, 0, 500, 10, Color(0xFF00FF00), true);      // a ground piece
  add(platforms, 700, 300, 50, 10, Color(0xFF00FF00), false)->fallen = true;
  g.drawPlatforms(rec);

  auto tiles = rec.opsOf("drawImageRect");
  // The ground piece and the fallen platform contribute no tiles: three come from the first
  // platform and one from the second.
  ASSERT_EQ(tiles.size(), 4u);
  const Rect dst[] = {{100, 300, 20, 10}, {120, 300, 20, 10}, {140, 300, 10, 10}, {400, 300, 8, 10}};
  // A cut tile takes an equally reduced part of the source, so the picture is cropped and not
  // squeezed. The platform is as high as the picture, which makes source and target widths equal
  // here.
  const Rect src[] = {{0, 0, 20, 10}, {0, 0, 20, 10}, {0, 0, 10, 10}, {0, 0, 8, 10}};
  for (int i = 0; i < 4; ++i) {
    expectRect(tiles[i]->rect, dst[i], "tile " + std::to_string(i));
    expectRect(tiles[i]->src, src[i], "tile " + std::to_string(i));
    EXPECT_EQ(tiles[i]->paint.filter, engine::FilterQuality::high);
  }

  g.platformImage = nullptr;
  rec.clearOps();
  g.drawPlatforms(rec);
  auto plain = rec.opsOf("drawRRect");
  // The same two platforms are skipped without a picture, so that filter does not depend on how a
  // platform is painted.
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0]->rect, (Rect{100, 300, 50, 10}));
  EXPECT_EQ(plain[0]->radius, 4);
  EXPECT_EQ(plain[0]->paint.color, Color(0xFF00FF00));
}

TEST_F(PropsPainterTest, FallingPlatformShake) {
  g.worldScale = 2;
  struct Case {
    const char* name;
    PlatformKind kind;
    bool falling;
    double standTime, fallDelay, expected;
  };
  // The offset is sin(38 * standTime) * (3.5 * p + 1.5) * worldScale, where p is standTime /
  // fallDelay limited to 1. Half way gives an amplitude of 3.25 * 2 = 6.5. A delay of zero or less
  // counts as fully elapsed, which avoids the division and gives the full amplitude of 10.
  const Case cases[] = {
      {"not a falling platform", PlatformKind::static_, false, 0.5, 1, 0},
      {"nobody stood on it", PlatformKind::falling, false, 0, 1, 0},
      {"already falling", PlatformKind::falling, true, 0.5, 1, 0},
      {"half way", PlatformKind::falling, false, 0.5, 1, std::sin(19) * (3.5 * 0.5 + 1.5) * 2},
      {"past its delay", PlatformKind::falling, false, 2, 1, std::sin(76) * 5 * 2},
      {"no delay", PlatformKind::falling, false, 0.1, 0, std::sin(3.8) * 5 * 2},
      {"negative delay", PlatformKind::falling, false, 0.1, -1, std::sin(3.8) * 5 * 2},
  };
  for (const auto& c : cases) {
    GPlatform p(10, 20, 30, 5, Color(0xFF000000), false);
    p.kind = c.kind;
    p.falling = c.falling;
    p.standTime = c.standTime;
    p.fallDelay = c.fallDelay;
    const double dx = g.fallingShakeDx(p);
    EXPECT_TRUE(std::isfinite(dx)) << c.name;
    EXPECT_NEAR(dx, c.expected, kEps) << c.name;
  }

  auto p = add(platforms, 100, 300, 50, 10, Color(0xFF00FF00), false);
  p->kind = PlatformKind::falling;
  p->standTime = 0.5;
  g.drawPlatforms(rec);
  auto body = rec.opsOf("drawRRect");
  ASSERT_EQ(body.size(), 1u);
  // The shake is applied as a transform, so it is visible in the device rectangle. Taking the
  // offset from the painter itself keeps this check independent of the platform's default delay.
  EXPECT_NEAR(body[0]->deviceRect().x, 100 + g.fallingShakeDx(*p), kEps);
  EXPECT_EQ(rec.saveCount(), 1);
}

// ---------------------------------------------------------------- obstacles

TEST_F(PropsPainterTest, SlopePictureMirroredOnlyForUpLeft) {
  slopeImages["dune"] = pic(40, 20, "dune");
  g.stone32Image = pic(32, 32, "stone32");
  struct Case {
    std::string dir;
    std::optional<std::string> id;
    const char* picture;
    bool mirrored;
  };
  // Only the exact direction "up_left" mirrors. A slope without an id, or with one that is not in
  // the map, falls back to the shared stone picture and is mirrored by the same rule.
  const Case cases[] = {
      {"up_left", "dune", "dune", true},
      {"up_right", "dune", "dune", false},
      {"none", "dune", "dune", false},
      {"up_left", std::nullopt, "stone32", true},
      {"up_right", "unknown", "stone32", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir + " " + c.picture);
    obstacles.clear();
    auto o = add(obstacles, 100, 200, 80, 40, ObstacleType::slope, "slope");
    o->slopeDir = c.dir;
    o->id = c.id;
    rec.clearOps();
    g.drawObstacles(rec);
    ASSERT_EQ(rec.imageNames(), std::vector<std::string>{c.picture});
    const RecordedOp* img = rec.findImage(c.picture);
    // Mirroring happens about the slope's own centre, so the covered area is the same both ways. A
    // flip about any other axis would move the picture off its obstacle.
    expectRect(img->deviceRect(), Rect{100, 200, 80, 40});
    EXPECT_EQ(img->transform.xx < 0, c.mirrored);
  }
}

TEST_F(PropsPainterTest, SlopeWithoutPictureIsAShadedTriangle) {
  auto o = add(obstacles, 100, 200, 80, 40, ObstacleType::slope, "slope");
  o->peakT = 0.25;
  o->peakDepth = 0.5;
  g.drawObstacles(rec);
  auto paths = rec.opsOf("drawPath");
  ASSERT_EQ(paths.size(), 1u);
  const auto& cmds = paths[0]->path.cmds();
  ASSERT_GE(cmds.size(), 3u);
  // The base runs along the bottom of the box at y = 240. The peak is a quarter of the 80 width in
  // from the left, at x = 120, and half way down the 40 height, at y = 220.
  EXPECT_EQ(cmds[0].p[0], (Point{100, 240}));
  EXPECT_EQ(cmds[1].p[0], (Point{120, 220}));
  EXPECT_EQ(cmds[2].p[0], (Point{180, 240}));
  const auto* shade = std::get_if<engine::LinearGradient>(&paths[0]->paint.shader);
  ASSERT_NE(shade, nullptr);
  // The gradient spans the box's diagonal and not the triangle's, so the shading does not shift
  // when the peak moves.
  EXPECT_EQ(shade->from, (Point{100, 200}));
  EXPECT_EQ(shade->to, (Point{180, 240}));
  EXPECT_EQ(shade->colors, (std::vector<Color>{0xFF9E8B72, 0xFF5C4A3A, 0xFF3A2818}));
  EXPECT_EQ(shade->stops, (std::vector<double>{0, 0.55, 1}));
}

TEST_F(PropsPainterTest, CartFrameMirrorAndTilt) {
  cartImages["cart"] = pic(120, 30, "cart");  // four frames of 30
  g.boulderTime = 0.25;
  auto o = add(obstacles, 200, 400, 60, 30, ObstacleType::cart, "cart");
  o->id = "cart";
  o->frames = 4;
  o->frameSec = 0.1;

  struct Case {
    const char* name;
    double dir, tilt;
    bool mirrored;
  };
  const Case cases[] = {
      {"right, level", 1, 0, false},
      {"left, level", -1, 0, true},
      {"right, tilted", 1, 0.3, false},
      {"left, tilted", -1, -0.2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    o->dir = c.dir;
    o->tilt = c.tilt;
    rec.clearOps();
    g.drawObstacles(rec);
    const RecordedOp* img = rec.findImage("cart");
    ASSERT_NE(img, nullptr);
    expectRect(img->src, Rect{60, 0, 30, 30}, "frame floor(0.25 / 0.1) = 2");
    expectRect(img->rect, Rect{200, 400, 60, 30});
    // A tilted cart combines rotation and mirror, so the determinant is used to detect the mirror.
    // The recorded angle is the tilt itself in both directions, without a change of sign.
    EXPECT_EQ(img->transform.determinant() < 0, c.mirrored);
    auto rot = rec.opsOf("rotate");
    ASSERT_EQ(rot.size(), c.tilt != 0 ? 1u : 0u);
    if (c.tilt != 0) {
      EXPECT_NEAR(rot[0]->radius, c.tilt, kEps);
    }
    // Whatever the turn, the cart's bottom centre stays where it stands.
    const Point bottom = img->toDevice({230, 430});
    EXPECT_NEAR(bottom.x, 230, kEps);
    EXPECT_NEAR(bottom.y, 430, kEps);
  }

  // Broken frame numbers still draw one whole frame; no picture draws nothing.
  o->tilt = 0;
  o->dir = 1;
  // A frame count below 1 is treated as 1, so the whole 120-wide picture becomes the single frame
  // and nothing is divided by zero.
  for (int frames : {0, -2}) {
    o->frames = frames;
    rec.clearOps();
    g.drawObstacles(rec);
    ASSERT_NE(rec.findImage("cart"), nullptr);
    expectRect(rec.findImage("cart")->src, Rect{0, 0, 120, 30});
  }
  o->frames = 4;
  // A frame time of zero cannot be divided into the clock, so the cart stays on frame 0 while the
  // picture is still split into four.
  o->frameSec = 0;
  rec.clearOps();
  g.drawObstacles(rec);
  expectRect(rec.findImage("cart")->src, Rect{0, 0, 30, 30});
  // Unlike slopes, carts have no fallback picture or shape: an unknown id records no operation,
  // not even a save.
  o->id = "other";
  rec.clearOps();
  g.drawObstacles(rec);
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(PropsPainterTest, MoorTotemAndStillBoulder) {
  g.worldScale = 2;
  g.bgScale = 0.5;
  auto moor = add(obstacles, 100, 600, 400, 50, ObstacleType::moor, "moor");
  add(obstacles, 600, 500, 20, 100, ObstacleType::totem, "totem")->id = "pole";
  add(obstacles, 700, 500, 40, 40, ObstacleType::boulder, "boulder");
  // The pit is there to show that this method passes over it: the single rectangle expected below
  // belongs to the moor.
  add(obstacles, 800, 600, 100, 100, ObstacleType::pit, "pit");
  g.boulderTime = 0.5;

  // No moor geometry and no pictures: the stand-ins.
  g.drawObstacles(rec);
  auto rects = rec.opsOf("drawRect");
  ASSERT_EQ(rects.size(), 1u);
  const double waterY = 600 + 20 * 2;
  // The water line is at 640, and the top lies 335 background units above it at background scale
  // 0.5, which gives 472.5. The height of 50 is the obstacle's own.
  expectRect(rects[0]->rect, Rect::ltrb(100, waterY - 0.5 * 335, 500, waterY - 0.5 * 335 + 50));
  EXPECT_EQ(rects[0]->paint.color, Color(0xFF3D5D2A));
  auto totem = rec.opsOf("drawRRect");
  ASSERT_EQ(totem.size(), 1u);
  EXPECT_EQ(totem[0]->paint.color, Color(0xFF5D3B1A));

  // The still boulder: shadow, shaded body, four turning spokes, outline.
  auto ovals = rec.opsOf("drawOval");
  ASSERT_EQ(ovals.size(), 1u);
  // The boulder fills a 40 x 40 box, so its centre is (720, 520) and its radius 20. The shadow is
  // 0.8 of the radius to each side, 0.2 up and down, and sits 0.7 below the centre.
  expectRect(ovals[0]->rect, Rect::ltrb(720 - 16, 520 + 14 - 4, 720 + 16, 520 + 14 + 4));
  EXPECT_EQ(ovals[0]->paint.color, Color(0x44000000));
  auto circles = rec.opsOf("drawCircle");
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<engine::RadialGradient>(circles[0]->paint.shader));
  EXPECT_EQ(circles[1]->paint.style, engine::PaintStyle::stroke);
  EXPECT_EQ(circles[1]->paint.color, Color(0xFF1A0D00));
  EXPECT_EQ(rec.opsOf("drawLine").size(), 4u);
  EXPECT_NEAR(rec.opsOf("rotate")[0]->radius, 3.5 * 0.5, kEps);
  // The spokes are clipped to a circle of radius 19, one less than the body, so their ends stay
  // inside the outline as they turn.
  expectRect(*rec.opsOf("drawLine")[0]->clip, Rect::ltrb(701, 501, 739, 539));

  // With moor geometry and pictures.
  g.moorImage = pic(200, 100, "moor");
  g.moorFloorLinePx = 80;
  g.moorWaterLinePx = 30;
  g.moorWaterOffset = 12;
  g.totemImage = pic(10, 50, "totem");
  rec.clearOps();
  g.drawObstacles(rec);
  // The picture is scaled to the moor's width, 400 / 200 = 2, and its height follows. It is placed
  // so that row 30 of the picture lands on the water level at 606, which puts the top at 546.
  const double gScale = 400.0 / 200;
  const double top = 600 + 12 * 0.5 - gScale * 30;
  expectRect(rec.findImage("moor")->rect, Rect::ltrb(100, top, 500, top + 200));
  // The totem's id has no entry in the picture map, so the general totem picture is used and
  // stretched to the obstacle's box.
  expectRect(rec.findImage("totem")->rect, Rect{600, 500, 20, 100});
  EXPECT_EQ(rec.findImage("totem")->paint.filter, engine::FilterQuality::none);
  (void)moor;
}

// ---------------------------------------------------------------- stones

TEST_F(PropsPainterTest, ScatterStonesStandOnTheirGround) {
  g.worldScale = 2;  // pixelScale 0.4
  stoneImages["pebble"] = pic(50, 20, "pebble");
  auto a = add(stones);
  a->x = 100, a->id = "pebble", a->zoom = 2, a->yCorrect = 3;
  auto b = add(stones);
  b->x = 300, b->id = "pebble", b->groundY = 550;
  auto c = add(stones);
  c->x = 500, c->id = "missing";
  g.drawScatterStones(rec);
  auto imgs = rec.opsOf("drawImageRect");
  ASSERT_EQ(imgs.size(), 2u);
  // The picture measures 20 x 8 at pixel scale 0.4, doubled by the zoom. The bottom edge rests on
  // the ground line of 600, raised by the correction of 3, which is not multiplied by the world
  // scale.
  expectRect(imgs[0]->rect, Rect::ltrb(100 - 20, 597 - 16, 100 + 20, 597));
  // A ground height of the stone's own replaces the painter's ground line. The third stone has no
  // picture and is skipped without a fallback shape.
  expectRect(imgs[1]->rect, Rect::ltrb(300 - 10, 550 - 8, 300 + 10, 550));
}

TEST_F(PropsPainterTest, PickPitStoneByTheLoadedCandidates) {
  EXPECT_EQ(g.pickPitStone(7), nullptr);
  g.stone2Image = pic(4, 4, "s2");
  g.stone4Image = pic(4, 4, "s4");
  g.stone3Image = pic(0, 4, "empty");  // not a usable picture
  struct Case {
    long seed;
    const char* name;
  };
  // Two usable pictures leave the seed's parity to decide, also for negative seeds: -3 is odd and
  // gives the second. LONG_MIN has no positive counterpart in a long, so simply negating it would
  // overflow; being even, it must still give the first.
  const Case cases[] = {{0, "s2"}, {1, "s4"}, {2, "s2"}, {-3, "s4"}, {LONG_MIN, "s2"}, {LONG_MAX, "s4"}};
  for (const auto& c : cases) {
    auto img = g.pickPitStone(c.seed);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->name(), c.name) << c.seed;
  }
}

TEST_F(PropsPainterTest, PitStonesAtTheOpening) {
  g.worldScale = 2;
  const engine::Size size{1280, 1024};
  // The stone height hs is 0.22 * 774 = 170.28 here. Both stones get this height and derive their
  // width from their own picture's proportions.
  const double a = 350, hs = 0.22 * (1024 - 600 + a);
  g.stone1Image = pic(20, 10, "s1");
  g.stone2Image = pic(10, 10, "s2");
  g.stone3Image = pic(10, 10, "s3");  // a candidate too, once the first or second is loaded
  // The fraction of x is dropped to form the seed. With three candidates, 301 mod 3 = 1 picks the
  // second for the left side, and 301 ^ 0x5A5A = 23415, which is divisible by 3, picks the first
  // for the right.
  add(obstacles, 301.7, 600, 200, 100, ObstacleType::pit, "pit");  // seed 301 -> s2; 301^0x5A5A -> s1
  add(obstacles, 900, 600, 100, 100, ObstacleType::pit, "narrow");  // opening of 100 - 2 × 50: none
  g.drawPitStones(rec, size);
  auto imgs = rec.opsOf("drawImageRect");
  ASSERT_EQ(imgs.size(), 2u);
  EXPECT_EQ(imgs[0]->image, "s2");
  const double wl = hs;
  // The opening starts 50 inside the pit's edge. A fifth of the stone's width reaches into the
  // opening and the rest lies on the bank; the right side mirrors this. Both stones stand on the
  // ground line.
  expectRect(imgs[0]->rect, Rect::ltrb(301.7 + 50 + 0.2 * wl - wl, 600 - hs, 301.7 + 50 + 0.2 * wl, 600));
  EXPECT_EQ(imgs[1]->image, "s1");
  const double wr = 2 * hs;
  expectRect(imgs[1]->rect, Rect::ltrb(501.7 - 50 - 0.2 * wr, 600 - hs, 501.7 - 50 - 0.2 * wr + wr, 600));

  // Only the third and fourth stones: no pit gets any.
  g.stone1Image = g.stone2Image = nullptr;
  g.stone3Image = pic(10, 10, "s3");
  g.stone4Image = pic(10, 10, "s4");
  rec.clearOps();
  g.drawPitStones(rec, size);
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(PropsPainterTest, PitEdgePicturesOnTheTerrainEvenForNarrowPits) {
  g.worldScale = 2;
  const engine::Size size{1280, 2048};  // background scale 2
  g.stone1Image = pic(10, 10, "s1");    // edge pictures win over stones
  g.pitLeftImage = pic(100, 1024, "edge_left");
  g.pitRightImage = pic(60, 512, "edge_right");
  terrain = {{0, 500}, {1000, 700}};
  add(obstacles, 200, 600, 40, 100, ObstacleType::pit, "narrow");
  g.drawPitStones(rec, size);
  EXPECT_EQ(rec.imageNames(), (std::vector<std::string>{"edge_left", "edge_right"}));
  const RecordedOp* left = rec.findImage("edge_left");
  const RecordedOp* right = rec.findImage("edge_right");
  // The terrain is sampled 50 inwards from each edge: at 200 + 50 and 240 - 50. This pit is only
  // 40 wide, so both samples lie beyond its far side. The tops come out at 550 - 700 = -150 and
  // 538 - 700 = -162.
  const double topL = g.terrainYAt(250) - 700, topR = g.terrainYAt(190) - 700;
  EXPECT_NEAR(g.terrainYAt(250), 550, kEps);
  expectRect(left->rect, Rect::ltrb(200 - 100, topL, 200 + 100, topL + 2048));
  // The width follows the background scale, 60 * 2 = 120, centred on the pit's edge. The height is
  // 2048 although the picture is only 512 high, so the picture's own height plays no part and it
  // is stretched.
  expectRect(right->rect, Rect::ltrb(240 - 60, topR, 240 + 60, topR + 2048));

  // One edge picture is enough to draw that edge; the other edge stays bare.
  g.pitRightImage = nullptr;
  rec.clearOps();
  g.drawPitStones(rec, size);
  EXPECT_EQ(rec.imageNames(), (std::vector<std::string>{"edge_left"}));
}

TEST_F(PropsPainterTest, TerrainHeight) {
  EXPECT_EQ(g.terrainYAt(123), 600) << "no terrain: the ground line";
  terrain = {{100, 500}, {200, 520}, {300, 480}};
  struct Case {
    double x, y;
  };
  // Between points the height is interpolated linearly: x = 150 is half way from 500 to 520 and
  // gives 510. Outside the terrain the nearest end point's height is held, so -50 gives 500 and
  // 900 gives 480.
  const Case cases[] = {{-50, 500}, {100, 500}, {150, 510}, {250, 500}, {300, 480}, {900, 480}};
  for (const auto& c : cases) EXPECT_NEAR(g.terrainYAt(c.x), c.y, kEps) << c.x;
}

// ---------------------------------------------------------------- pickups

TEST_F(PropsPainterTest, CollectedPickupsAreNotDrawnAtAll) {
  add(scrolls, 100, 500, "s1", "Title", "")->collected = true;
  add(artifacts, 200, 400, "Меч")->collected = true;
  g.swordImage = pic(10, 30, "sword");
  g.drawScrolls(rec);
  g.drawArtifacts(rec);
  // The whole recording must be empty, so the glow has to be skipped together with the picture or
  // fallback shape.
  EXPECT_TRUE(rec.ops().empty());
}

TEST_F(PropsPainterTest, ScrollGlowAndPicture) {
  g.pickupScale = 2;
  g.foliageAnimTime = M_PI / 6;  // sin(3f) = 1: the full pulse
  add(scrolls, 100, 500, "s1", "Title", "");
  g.drawScrolls(rec);
  auto glow = rec.opsOf("drawCircle");
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_NEAR(glow[0]->radius, 72, kEps);
  // The glow is centred 62 above the scroll's position. That is the middle of the picture checked
  // further down, which stands on the position with its bottom edge at 500.
  EXPECT_EQ(glow[0]->rect.center(), (Point{100, 438}));
  EXPECT_EQ(glow[0]->paint.color, Color(0xB4FFD700));
  EXPECT_NEAR(glow[0]->paint.blurSigma, 32, kEps);
  auto body = rec.opsOf("drawRRect");
  ASSERT_EQ(body.size(), 1u);
  // The fallback shape is placed differently from the picture: its 56 x 72 box is centred on the
  // scroll's position at (100, 500).
  EXPECT_EQ(body[0]->rect, (Rect{72, 464, 56, 72}));
  EXPECT_EQ(body[0]->radius, 8);
  EXPECT_EQ(body[0]->paint.color, Color(0xFFFFEA00));

  g.scrollImage = pic(30, 30, "scroll");
  g.foliageAnimTime = M_PI / 2;  // sin(3f) = -1: a fifth of the radius
  rec.clearOps();
  g.drawScrolls(rec);
  EXPECT_NEAR(rec.opsOf("drawCircle")[0]->radius, 72 * 0.2, kEps);
  // The pulse scales alpha and radius together: a fifth of the full 180 is 36, and the tolerance
  // covers rounding.
  EXPECT_NEAR(rec.opsOf("drawCircle")[0]->paint.color.alpha8(), 36, 1);
  const RecordedOp* img = rec.findImage("scroll");
  ASSERT_NE(img, nullptr);
  // The box is a fixed 112 x 124, so a square picture is stretched to fit it and does not keep its
  // proportions.
  expectRect(img->rect, Rect::ltrb(44, 376, 156, 500));
  EXPECT_EQ(img->paint.filter, engine::FilterQuality::high);
}

TEST_F(PropsPainterTest, ArtefactsByLabel) {
  g.pickupScale = 1;
  g.foliageAnimTime = M_PI / 5;  // sin(2.5f) = 1: the bob at its lowest
  g.swordImage = pic(10, 30, "sword");
  g.amuletImage = pic(20, 20, "amulet");
  struct Case {
    const char* label;
    std::optional<Rect> picture;  // none: the diamond
    int glows;
  };
  const Case cases[] = {
      {"Меч", Rect::ltrb(72, 266, 128, 346), 2},
      {"Амулет", Rect::ltrb(68, 260, 132, 340), 1},
      {"Копьё", std::nullopt, 1},  // its picture has not loaded
      {"Ваза", std::nullopt, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    artifacts.clear();
    add(artifacts, 100, 300, c.label);
    rec.clearOps();
    g.drawArtifacts(rec);
    auto glows = rec.opsOf("drawCircle");
    ASSERT_EQ(int(glows.size()), c.glows);
    // The mask drops the alpha, so the check covers the hue without depending on how strong the
    // glow is at this moment.
    EXPECT_EQ(glows[0]->paint.color.argb & 0xFFFFFF, 0x00E676u);
    EXPECT_EQ(glows[0]->rect.center(), (Point{100, 300}));
    if (c.picture) {
      ASSERT_EQ(rec.opsOf("drawImageRect").size(), 1u);
      expectRect(rec.opsOf("drawImageRect")[0]->rect, *c.picture);
      if (c.glows == 2) {
        EXPECT_EQ(glows[1]->paint.color.argb & 0xFFFFFF, 0xFFD700u);
        EXPECT_NEAR(glows[1]->rect.center().y, 306, kEps) << "the gold glow bobs with the sword";
      }
    } else {
      auto paths = rec.opsOf("drawPath");
      ASSERT_EQ(paths.size(), 2u);
      expectRect(paths[0]->rect, Rect::ltrb(84, 280, 116, 320));
      EXPECT_EQ(paths[0]->paint.color, Color(0xFF4CAF50));
      EXPECT_EQ(paths[1]->paint.style, engine::PaintStyle::stroke);
      EXPECT_EQ(paths[1]->paint.color, Color(0xFF81C784));
      EXPECT_EQ(paths[1]->paint.strokeWidth, 2);
    }
  }

  // The spear item: 160 p high by its proportions, centred, bobbing.
  g.spearItemImage = pic(10, 80, "spear_item");
  artifacts.clear();
  add(artifacts, 100, 300, "Копьё");
  rec.clearOps();
  g.drawArtifacts(rec);
  // The 10 x 80 picture at a height of 160 is 20 wide. Its centre is at 306, moved down by the
  // same 6 as the sword, and the second glow moves with it.
  expectRect(rec.findImage("spear_item")->rect, Rect::ltrb(90, 226, 110, 386));
  EXPECT_NEAR(rec.opsOf("drawCircle")[1]->rect.center().y, 306, kEps);
}

TEST_F(PropsPainterTest, RollingBouldersCulledOnlyOnceRolling) {
  g.camX = 1000;
  const double W = 1280;
  struct Case {
    const char* name;
    double x, y, dir;
    bool activated, drawn;
  };
  // The screen covers x from 1000 to 2280. A rolling boulder of radius 20 is dropped once its
  // nearer rim is more than 40 past the edge it is heading for: rolling left at 939 the rim is at
  // 959 and it goes, at 940 it stays. Off the opposite edge it is kept, since it is still on its
  // way in. The lower limit is a y above 1000, with 1000 itself still drawn.
  const Case cases[] = {
      {"waiting far off screen", 5000, 600, -1, false, true},
      {"waiting below the world", 100, 2000, 1, false, true},
      {"rolling on screen", 1500, 600, -1, true, true},
      {"rolling left, gone behind", 1000 - 20 - 41, 600, -1, true, false},
      {"rolling left, just in reach", 1000 - 20 - 40, 600, -1, true, true},
      {"rolling right, ahead off screen", 2280 + 20 + 41, 600, 1, true, false},
      {"rolling left, ahead off screen", 2280 + 20 + 41, 600, -1, true, true},
      {"rolling right, behind the screen", 500, 600, 1, true, true},
      {"dropped out of the world", 1500, 1000.5, 1, true, false},
      {"just inside the world", 1500, 1000, 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boulders.clear();
    auto b = add(boulders, c.x, c.y, 20, c.x, 100, 0, c.dir);
    b->activated = c.activated;
    rec.clearOps();
    g.drawRollingBoulders(rec, W);
    EXPECT_EQ(!rec.ops().empty(), c.drawn);
    EXPECT_EQ(rec.opsOf("drawOval").size(), c.drawn && c.activated ? 1u : 0u) << "shadow only when rolling";
  }
}

TEST_F(PropsPainterTest, RollingBoulderTurnsInsideItsCircle) {
  auto b = add(boulders, 300, 600, 20, 300, 100, 0, 1);
  b->angle = 1.2;
  b->activated = true;
  g.drawRollingBoulders(rec, 1280);
  // The shadow comes before the save, so it is neither clipped nor turned with the boulder. The
  // clip precedes the rotation and thus stays fixed while the body spins inside it.
  EXPECT_EQ(kinds(rec), (std::vector<std::string>{"drawOval", "save", "clipPath", "translate", "rotate",
                                                   "drawCircle", "restore"}));
  expectRect(rec.opsOf("drawOval")[0]->rect, Rect::ltrb(300 - 17, 597 - 3.5, 300 + 17, 597 + 3.5));
  const RecordedOp* clip = rec.opsOf("clipPath")[0];
  // The boulder's y is its lowest point and not its centre: with radius 20 and y = 600 the circle
  // spans 560 to 600.
  expectRect(clip->rect, Rect::ltrb(280, 560, 320, 600));
  EXPECT_TRUE(clip->antiAlias);
  EXPECT_NEAR(rec.opsOf("rotate")[0]->radius, 1.2, kEps);
  const auto* body = std::get_if<engine::RadialGradient>(&rec.opsOf("drawCircle")[0]->paint.shader);
  ASSERT_NE(body, nullptr);
  // The highlight is offset by 0.3 of the radius in the boulder's local coordinates, so it turns
  // with the boulder. The gradient reaches 1.3 radii, which is 26.
  EXPECT_EQ(body->center, (Point{-6, -6}));
  EXPECT_NEAR(body->radius, 26, kEps);
  EXPECT_EQ(body->stops, (std::vector<double>{0, 0.5, 1}));

  g.stoneImage = pic(16, 16, "stone");
  rec.clearOps();
  g.drawRollingBoulders(rec, 1280);
  const RecordedOp* img = rec.findImage("stone");
  ASSERT_NE(img, nullptr);
  expectRect(img->rect, Rect::ltrb(-20, -20, 20, 20));
  EXPECT_EQ(img->paint.filter, engine::FilterQuality::none);

  // A zero radius suppresses the shadow as well as the body, even though the boulder is active and
  // on screen.
  b->r = 0;
  rec.clearOps();
  g.drawRollingBoulders(rec, 1280);
  EXPECT_TRUE(rec.ops().empty()) << "a boulder without size draws nothing";
}

}  // namespace
}  // namespace orvanta
