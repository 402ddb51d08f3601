// The full-screen picture over the game screen: where it fits under the HUD bar, the gold
// highlights of the level's places and periods with their pulse, closing it with a tap, and
// pictures that cannot load.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "tests/support/fixtures.h"
#include "tests/support/composed_screen.h"
#include "tests/support/navigator_root.h"
#include "tests/support/sim_fixture.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;
using engine::RecordedOp;

// Draws the enlarged picture through a whole composed screen and checks the recorded drawing
// operations. fitPicture and the highlight tables are first tested alone, and the screen tests
// then use fitPicture to work out where things should be. open() sets the picture and the
// highlighted keys before the screen is pushed, space() gives the area the picture may fill, and
// the finders below it pick operations by image key, colour and paint style. A test that opens
// several pictures pops the route between cases, so that one screen is on show at a time.
constexpr Color kGold(0xFFFFD700);
constexpr Color kPaleGold(0xFFFFE680);
constexpr const char* kBrokenIcon = "\uE3AD";

using PictureScreen = orvanta::testing::ComposedScreen;


class FullscreenTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (int chapter = 1; chapter <= 4; ++chapter)
      assets->put("assets/images/" + std::to_string(chapter) + "_status.png", testing::pngOf(Color(0xFF807060)));
    for (const char* icon : {"icon_svitok", "icon_map", "icon_time"})
      assets->put(std::string("assets/images/") + icon + ".png", testing::pngOf(Color(0xFFC0A040)));
    // Pictures of the ratios the highlights are laid out for.
    assets->put("assets/images/2_map.png", testing::pngOf(Color(0xFFC8B080), 30, 20));
    // The sizes matter through their ratios: 48 × 18 is 8:3 and the map's 30 × 20 is 3:2, the same
    // ratios the tests pass to fitPicture.
    assets->put("assets/images/2_time.png", testing::pngOf(Color(0xFFC8B080), 48, 18));
    // A ratio of 0.25 that no highlight table covers, so the fit has to come from the picture's
    // own size.
    assets->put("assets/images/scrolls/plan.png", testing::pngOf(Color(0xFF605040), 10, 40));
    root = std::make_shared<orvanta::testing::NavigatorRoot>();
    engine::stage().setRoot(root);
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    UiTest::TearDown();
  }

  // The navigator owns the screen, and the returned reference ends with popUntilFirst. Keys left
  // out mean that nothing is highlighted.
  PictureScreen& open(std::optional<std::string> picture, std::vector<std::string> mapKeys = {},
                      std::vector<std::string> timeKeys = {}) {
    auto screen = std::make_unique<PictureScreen>(GameEngine{LevelInfo{12, "Проба"}, std::nullopt, 0});
    testing::useDesignScale(*screen, 600);
    screen->spritesReady = true;
    screen->fullscreenImage = std::move(picture);
    screen->highlightMap = std::move(mapKeys);
    screen->highlightTimeline = std::move(timeKeys);
    PictureScreen& s = *screen;
    root->nav.push(std::move(screen), engine::RouteOptions::none());
    frame();
    frame();
    return s;
  }

  // The space the picture gets: under the HUD bar, 24 px in from every side.
  Rect space() const {
    // The bar's height follows the window's width. At 1280 × 720 it is 1280 × 128 / 1672, about 98
    // px, so the picture may use x from 24 to 1256 and y from about 122 to 696.
    const double inset = size.width * 128 / 1672;
    return Rect::ltrb(24, inset + 24, size.width - 24, size.height - 24);
  }
  // Finds the first image whose key contains the given text, and returns null when the picture is
  // not drawn, which is how the tests see that it has closed.
  const RecordedOp* picture(const std::string& key) const {
    for (const RecordedOp* op : canvas->opsOf("drawImageRect"))
      if (op->image.find(key) != std::string::npos) return op;
    return nullptr;
  }
  // The highlight dots: gold circles filled without blur.
  std::vector<const RecordedOp*> dots() const {
    std::vector<const RecordedOp*> out;
    for (const RecordedOp* op : canvas->opsOf("drawCircle"))
      if (op->paint.color == kGold && op->paint.style == engine::PaintStyle::fill) out.push_back(op);
    return out;
  }
  // The stroke's opacity is set to 1 before the comparison, so a ring counts whatever its
  // transparency at that moment.
  std::vector<const RecordedOp*> rectRings() const {
    std::vector<const RecordedOp*> out;
    for (const RecordedOp* op : canvas->opsOf("drawRRect"))
      if (op->paint.style == engine::PaintStyle::stroke && op->paint.color.withOpacity(1) == kPaleGold)
        out.push_back(op);
    return out;
  }

  std::shared_ptr<orvanta::testing::NavigatorRoot> root;
};

static void expectRectNear(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 0.01);
  EXPECT_NEAR(a.y, b.y, 0.01);
  EXPECT_NEAR(a.w, b.w, 0.01);
  EXPECT_NEAR(a.h, b.h, 0.01);
}

TEST(FitPicture, KeepsTheRatioInsideTheSpaceCentred) {
  struct Case {
    Rect space;
    double ratio;
    Rect fitted;
  };
  for (const Case& c : {
           // At ratio 1.5 a height of 100 allows a width of 150, and the spare 150 px are halved
           // to give x = 75. In the tall case the width of 150 gives a height of 100, and y = 20 +
           // (400 - 100) / 2 = 170. A zero width or ratio gives an empty rectangle at the centre
           // instead of a division by zero.
           Case{Rect{0, 0, 300, 100}, 1.5, Rect{75, 0, 150, 100}},      // wide space: full height
           Case{Rect{10, 20, 150, 400}, 1.5, Rect{10, 170, 150, 100}},  // tall space: full width
           Case{Rect{0, 0, 150, 100}, 1.5, Rect{0, 0, 150, 100}},       // same ratio
           Case{Rect{0, 0, 0, 100}, 1.5, Rect{0, 50, 0, 0}},            // no width: nothing
           Case{Rect{0, 0, 100, 100}, 0, Rect{50, 50, 0, 0}},           // no ratio: nothing
       }) {
    SCOPED_TRACE(::testing::Message() << c.space.w << "x" << c.space.h << " r " << c.ratio);
    expectRectNear(game_screen::fitPicture(c.space, c.ratio), c.fitted);
  }
}

TEST(HighlightTables, KnownPicturesPointAtTheirTables) {
  for (const char* set : {"2_map", "2_map2", "3_map_1", "3_map_2", "4_map_1", "4_map_2"}) {
    const auto* known = game_screen::knownPicture(std::string("assets/images/") + set + ".png");
    ASSERT_NE(known, nullptr) << set;
    EXPECT_TRUE(known->isMap);
    // Compares addresses: the picture's entry must refer to the very table the lookup returns, so
    // the two cannot drift apart.
    EXPECT_EQ(known->points, &game_screen::mapHighlightPoints(set)) << set;
    for (const auto& [key, points] : *known->points)
      for (Point p : points) {
        // Points are fractions of the picture's width and height. They must lie strictly inside,
        // while the time-scale rectangles further down may touch the edges.
        EXPECT_TRUE(p.x > 0 && p.x < 1 && p.y > 0 && p.y < 1) << set << " " << key;
      }
  }
  for (const char* set : {"2_time", "3_time", "4_time"}) {
    const auto* known = game_screen::knownPicture(std::string("assets/images/") + set + ".png");
    ASSERT_NE(known, nullptr) << set;
    EXPECT_FALSE(known->isMap);
    EXPECT_EQ(known->rects, &game_screen::timelineHighlightRects(set)) << set;
    for (const auto& [key, rects] : *known->rects)
      for (Rect r : rects) EXPECT_TRUE(r.x >= 0 && r.right() <= 1 && r.y >= 0 && r.bottom() <= 1) << set << key;
  }
  EXPECT_EQ(game_screen::knownPicture("assets/images/5_map.png"), nullptr);
  // One key can light several points; this route has six.
  EXPECT_EQ(game_screen::mapHighlightPoints("4_map_2").at("hannibalRoute").size(), 6u);
  expectRectNear(game_screen::timelineHighlightRects("4_time").at("etruscans")[1],
                 Rect::ltrb(0.02901, 0.46976, 0.21879, 0.62097));
  expectRectNear(game_screen::timelineHighlightRects("3_time").at("minoan")[0],
                 Rect::ltrb(0.05864, 0.26008, 0.30202, 0.30242));
}

TEST_F(FullscreenTest, ChapterPictureFitsUnderTheHudBarAndUnknownOnesKeepTheirShape) {
  struct Case {
    engine::Size window;
    std::string key;
    double ratio;
  };
  // The cases cover both limits. At 1280 × 720 the space is about 1232 × 574, so the map is held
  // by its height and drawn about 861 wide, while the 8:3 time scale is held by its width and
  // drawn 462 high. The 800 × 1000 window makes the map's width the limit instead.
  for (const Case& c : {Case{{1280, 720}, "assets/images/2_map.png", 1.5},
                        Case{{800, 1000}, "assets/images/2_map.png", 1.5},
                        Case{{1280, 720}, "assets/images/2_time.png", 8.0 / 3.0},
                        Case{{1280, 720}, "assets/images/scrolls/plan.png", 0.25}}) {
    SCOPED_TRACE(c.key + " " + std::to_string(c.window.width));
    setSize(c.window);
    open(c.key);
    const RecordedOp* op = picture(c.key);
    ASSERT_NE(op, nullptr);
    const Rect dst = op->deviceRect();
    expectRectNear(dst, game_screen::fitPicture(space(), c.ratio));
    EXPECT_NEAR(dst.w / dst.h, c.ratio, 1e-6);
    // The dark veil covers the screen below the HUD.
    bool veil = false;
    // The veil is recognised by its rectangle, equal to the whole window, and its opacity of 0.92;
    // the tolerance leaves room for rounding of the alpha value.
    for (const RecordedOp* r : canvas->opsOf("drawRect"))
      veil |= r->deviceRect() == Rect{0, 0, c.window.width, c.window.height} &&
              std::abs(r->paint.color.a() - 0.92) < 0.01;
    EXPECT_TRUE(veil);
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(FullscreenTest, MapDotsSitOnTheFittedPictureNotOnTheMargins) {
  setSize({1600, 500});  // much wider than the map
  PictureScreen& s = open("assets/images/2_map.png", {"babylon", "assyria", "atlantis"});
  // In this window the space is about 1552 × 330 and the map about 494 × 330, starting near x =
  // 553. The first dot belongs near 553 + 0.43945 × 494 = 770; measured against the whole space it
  // would land near 706.
  const Rect fitted = game_screen::fitPicture(space(), 1.5);
  const auto found = dots();
  ASSERT_EQ(found.size(), 3u);  // a key with no row draws nothing
  // The first point is Babylon's and the other two are Assyria's, so the check also fixes that
  // dots are drawn in the order of the keys.
  const std::vector<Point> expected{{0.43945, 0.47266}, {0.56576, 0.13574}, {0.54688, 0.22559}};
  // The dot grows with the shorter side of the fitted picture, here about 330 px, which gives a
  // radius of about 5.3 px.
  const double radius = 0.016 * std::min(fitted.w, fitted.h);
  for (size_t i = 0; i < found.size(); ++i) {
    const Point centre = found[i]->deviceRect().center();
    EXPECT_NEAR(centre.x, fitted.x + expected[i].x * fitted.w, 0.01);
    EXPECT_NEAR(centre.y, fitted.y + expected[i].y * fitted.h, 0.01);
    EXPECT_NEAR(found[i]->radius, radius, 1e-6);
  }
  // Time-scale keys do not light the map; map keys do not light the time scale.
  s.highlightMap.clear();
  s.highlightTimeline = {"sumer"};
  frame();
  EXPECT_TRUE(dots().empty());
  EXPECT_TRUE(rectRings().empty());
}

TEST_F(FullscreenTest, TimeScaleHighlightsPulseWithTheirClock) {
  PictureScreen& s = open("assets/images/2_time.png", {}, {"oldBabylon", "neoBabylon"});
  const Rect fitted = game_screen::fitPicture(space(), 8.0 / 3.0);
  const Rect row = Rect::ltrb(0.46436, 0.21745, 0.58447, 0.33203);
  // The table row holds fractions of the picture, so it is scaled by the fitted size and shifted
  // by the fitted corner before the pulse margin is added.
  const Rect base = Rect::ltrb(fitted.x + row.left() * fitted.w, fitted.y + row.top() * fitted.h,
                               fitted.x + row.right() * fitted.w, fitted.y + row.bottom() * fitted.h);
  struct Step {
    double advanceMs;
    double margin;
  };
  // Phase 0, a quarter beat (widest), three quarters (narrowest), a whole beat later again.
  for (const Step& step : {Step{0, 11}, Step{350, 14}, Step{700, 8}, Step{1400, 8}}) {
    SCOPED_TRACE(step.advanceMs);
    pump(step.advanceMs);
    const auto rings = rectRings();
    ASSERT_EQ(rings.size(), 2u);  // both Babylon periods light the same rectangle
    for (const RecordedOp* ring : rings) {
      // The ring grows by the same number of pixels on each side, while its corner radius stays at
      // 12.
      expectRectNear(ring->deviceRect(), base.inflated(step.margin));
      EXPECT_EQ(ring->radius, 12);
    }
  }
  // Closing and opening again starts a new pulse.
  s.fullscreenImage.reset();
  pump(300);
  s.fullscreenImage = "assets/images/2_time.png";
  frame();
  ASSERT_EQ(rectRings().size(), 2u);
  // A margin of 11 means phase 0. A clock paused at 2450 ms would give 8, and one that ran on
  // through the 300 ms closed would give about 10.3, so both would fail here.
  expectRectNear(rectRings()[0]->deviceRect(), base.inflated(11));
}

TEST_F(FullscreenTest, NoKeysMeansNoHighlightLayer) {
  open("assets/images/2_map.png");
  ASSERT_NE(picture("assets/images/2_map.png"), nullptr);
  EXPECT_TRUE(dots().empty());
  // Also looks for circles with a blur of 18, so a glow left without its dot would be caught.
  for (const RecordedOp* op : canvas->opsOf("drawCircle")) EXPECT_NE(op->paint.blurSigma, 18);
}

TEST_F(FullscreenTest, ATapAnywhereClosesItEvenOnADot) {
  struct Case {
    const char* name;
    bool onDot;
  };
  for (const Case& c : {Case{"dot", true}, Case{"margin", false}}) {
    SCOPED_TRACE(c.name);
    PictureScreen& s = open("assets/images/2_map.png", {"babylon"});
    const auto found = dots();
    ASSERT_EQ(found.size(), 1u);
    // The corner point is 5 px from the edges, inside the 24 px margin and so off the picture. The
    // tap on the dot checks that a highlight does not swallow the touch.
    tap(c.onDot ? found[0]->deviceRect().center() : Point{size.width - 5, size.height - 5});
    frame();
    EXPECT_FALSE(s.fullscreenImage.has_value());
    EXPECT_EQ(picture("assets/images/2_map.png"), nullptr);
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(FullscreenTest, APictureThatCannotLoadShowsTheBrokenIcon) {
  struct Case {
    std::string key;
    bool watermark;
  };
  // The credit text depends on the key lying in the scrolls folder, not on the picture loading.
  // The last case is a known map whose file was not put among the assets, and a path that climbs
  // out of the assets ends in the same icon as a missing file.
  for (const Case& c : {Case{"assets/images/missing.png", false}, Case{"assets/images/scrolls/missing.png", true},
                        Case{"../../etc/passwd", false}, Case{"assets/images/3_map_1.png", false}}) {
    SCOPED_TRACE(c.key);
    open(c.key, {"troy"});
    frame();
    const RecordedOp* icon = canvas->findText(kBrokenIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_NEAR(icon->textStyle.size, 64, 1e-9);
    EXPECT_NEAR(icon->textStyle.color.a(), 0.54, 0.01);
    // A known picture keeps its 3:2 box even when its file is missing, so the icon is centred in
    // that box; for the other keys there is no ratio to go by and the whole space is used.
    const Rect box = c.key == "assets/images/3_map_1.png" ? game_screen::fitPicture(space(), 1.5) : space();
    EXPECT_NEAR(icon->deviceRect().center().x, box.center().x, 0.5);
    EXPECT_NEAR(icon->deviceRect().center().y, box.center().y, 0.5);
    const RecordedOp* mark = canvas->findText(game_screen::kScrollWatermarkText);
    EXPECT_EQ(mark != nullptr, c.watermark);
    if (mark) {
      // With no picture to sit on, the credit text is placed against the bottom of the space,
      // raised by 0.6 % of the window's width, about 7.7 px at 1280.
      EXPECT_NEAR(mark->deviceRect().bottom(), space().bottom() - 0.006 * size.width, 0.5);
    }
    root->nav.popUntilFirst();
    frame();
  }
}

TEST_F(FullscreenTest, ScrollPictureCarriesTheCreditStripAlongItsBottom) {
  open("assets/images/scrolls/plan.png");
  const RecordedOp* op = picture("assets/images/scrolls/plan.png");
  ASSERT_NE(op, nullptr);
  const Rect dst = op->deviceRect();
  const RecordedOp* mark = canvas->findText(game_screen::kScrollWatermarkText);
  ASSERT_NE(mark, nullptr);
  // The text size follows the window's width within limits: 0.013 × 1280 = 16.64, but it stays at
  // 11 below about 846 px and at 22 above about 1692 px.
  EXPECT_NEAR(mark->textStyle.size, std::clamp(0.013 * size.width, 11.0, 22.0), 1e-9);
  EXPECT_NEAR(mark->textStyle.letterSpacing, 1.1, 1e-9);
  EXPECT_NEAR(mark->deviceRect().bottom(), dst.bottom() - 0.006 * size.width, 0.5);
  bool strip = false;
  // The strip is told from the veil by its opacity of 0.18, and it must be as wide as the picture
  // itself and end on its bottom edge, not on the window's.
  for (const RecordedOp* r : canvas->opsOf("drawRect"))
    strip |= std::abs(r->deviceRect().bottom() - dst.bottom()) < 0.01 && std::abs(r->deviceRect().w - dst.w) < 0.01 &&
             std::abs(r->paint.color.a() - 0.18) < 0.01;
  EXPECT_TRUE(strip);
}

}  // namespace
}  // namespace orvanta
