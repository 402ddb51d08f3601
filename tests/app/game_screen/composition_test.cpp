// The game screen's layers: the scene at the bottom, the loading veil until the pictures and the
// first layout are in, and the two flying pick-up icons along their paths.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/composition.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/image.h"
#include "engine/recording_canvas.h"
#include "tests/support/fixtures.h"
#include "tests/support/sim_fixture.h"

namespace orvanta {
namespace {

using engine::Color;
using engine::Point;
using engine::Rect;
using engine::RecordedOp;
using engine::RecordingCanvas;
using engine::Size;
using game_screen::FlyingIcon;

// Colours are written alpha first, so the leading FF makes this gold fully opaque. The lookups and
// checks below compare against it exactly.
constexpr Color kGold(0xFFFFD700);
// Both glyphs are private-use code points drawn as text, so an icon can be found among the
// recorded ops by exact string match.
constexpr const char* kArticleGlyph = "\uEF42";
constexpr const char* kArrowGlyph = "\uE5D8";

// Each test sets up a state, records one composed frame and searches the recorded ops. The helpers
// build on each other: compose records the frame, afterScene finds where the painter's part ends,
// overScene collects what follows, and the finders pick single ops from that list. They return
// pointers into the canvas's own ops, so that canvas must outlive every pointer taken from it.
class CompositionTest : public testing::LoopTest {
 protected:
  std::unique_ptr<GameEngineState> make() {
    auto g = std::make_unique<GameEngineState>(GameEngine{LevelInfo{3, "Проба"}, std::nullopt, 0});
    testing::useDesignScale(*g, 600);
    // Tests that clear or set only this flag count on layoutReady already being true once make
    // returns.
    g->spritesReady = true;
    return g;
  }

  RecordingCanvas compose(GameEngineState& g, Size size = {1280, 720}) {
    RecordingCanvas rc(int(size.width), int(size.height));
    engine::Frame frame(rc, size);
    g.buildScene(frame);
    return rc;
  }

  // Index just past the painter's own ops within a composed frame; -1 when they are not there.
  static int afterScene(const GameEngineState& g, const RecordingCanvas& composed, Size size = {1280, 720}) {
    // The painter is run again by itself on a canvas of the same size, giving a reference list to
    // look for in the composed frame. The state and the clock must not change between composing
    // and this call, or the two lists may differ.
    RecordingCanvas alone(int(size.width), int(size.height));
    GamePainter::fromState(g).paint(alone, size);
    const auto& ops = composed.ops();
    const auto& scene = alone.ops();
    // Tries each offset as the scene's start. Adding on the left side, rather than subtracting the
    // sizes, keeps the unsigned arithmetic from wrapping when the frame holds fewer ops than the
    // scene.
    for (size_t start = 0; start + scene.size() <= ops.size(); ++start) {
      bool same = true;
      // Only kind and device rectangle are compared, not colour or text, and the inner loop stops
      // at the first mismatch.
      for (size_t i = 0; same && i < scene.size(); ++i)
        same = ops[start + i].kind == scene[i].kind && ops[start + i].deviceRect() == scene[i].deviceRect();
      if (same) return int(start + scene.size());
    }
    return -1;
  }

  // The ops drawn over the scene (all of them while the opaque veil stands in for the scene).
  static std::vector<const RecordedOp*> overScene(const GameEngineState& g, const RecordingCanvas& composed,
                                                  Size size = {1280, 720}) {
    std::vector<const RecordedOp*> out;
    const bool veiled = !g.spritesReady || !g.layoutReady;
    // Under the veil the painter's ops are absent and searching for them would give -1, so the
    // whole frame counts as lying over the scene.
    const int from = veiled ? 0 : afterScene(g, composed, size);
    EXPECT_GE(from, 0) << "the scene is missing";
    // The failed expectation above does not stop the helper, so -1 is raised to 0 and the caller
    // still gets the full list to inspect.
    for (size_t i = size_t(std::max(from, 0)); i < composed.ops().size(); ++i) out.push_back(&composed.ops()[i]);
    return out;
  }

  // Returns the first fully opaque black rectangle that covers the whole screen, or null. A partly
  // faded one does not count.
  static const RecordedOp* veilRect(const std::vector<const RecordedOp*>& ops, Size size) {
    for (const RecordedOp* op : ops)
      if (op->kind == "drawRect" && op->paint.color == Color(0xFF000000) && op->effectiveOpacity() == 1 &&
          op->deviceRect() == Rect{0, 0, size.width, size.height})
        return op;
    return nullptr;
  }

  // The ring is recognised as the first stroked gold path; a filled path of the same colour is
  // passed over.
  static const RecordedOp* spinner(const std::vector<const RecordedOp*>& ops) {
    for (const RecordedOp* op : ops)
      if (op->kind == "drawPath" && op->paint.style == engine::PaintStyle::stroke && op->paint.color == kGold)
        return op;
    return nullptr;
  }

  static const RecordedOp* text(const std::vector<const RecordedOp*>& ops, const std::string& t) {
    for (const RecordedOp* op : ops)
      if (op->kind == "drawText" && op->text == t) return op;
    return nullptr;
  }
};

// ---- loading veil ----

TEST_F(CompositionTest, VeilHidesTheSceneUntilPicturesAndLayoutAreIn) {
  struct Case {
    bool sprites, layout, veil;
  };
  // All four combinations are tried, because either flag alone must keep the veil up.
  for (Case c : {Case{false, false, true}, Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << "sprites " << c.sprites << " layout " << c.layout);
    auto g = make();
    g->spritesReady = c.sprites;
    g->layoutReady = c.layout;
    const Size size{1000, 600};
    RecordingCanvas rc = compose(*g, size);
    // The veil is opaque: nothing of the scene is painted under it.
    EXPECT_EQ(afterScene(*g, rc, size) >= 0, !c.veil);
    auto over = overScene(*g, rc, size);
    EXPECT_EQ(veilRect(over, size) != nullptr, c.veil);
    const RecordedOp* ring = spinner(over);
    ASSERT_EQ(ring != nullptr, c.veil);
    // Without a veil there is no ring to measure, and the assertion above has already confirmed
    // that this was expected.
    if (!ring) continue;
    EXPECT_DOUBLE_EQ(ring->paint.strokeWidth, 3);
    // The ring with its stroke stays in the centred 56 x 56 box (the curves' control points may
    // stand a little outside the arc).
    const Rect box{500 - 28, 300 - 28, 56, 56};
    // The path's bounds leave out the stroke, so half of its width of 3 is added on each side
    // before comparing with the box.
    const Rect r = ring->deviceRect().inflated(1.5);
    EXPECT_GE(r.left(), box.left() - 0.1);
    EXPECT_GE(r.top(), box.top() - 0.1);
    EXPECT_LE(r.right(), box.right() + 0.1);
    EXPECT_LE(r.bottom(), box.bottom() + 0.1);
    EXPECT_GT(r.w, 40) << "most of a turn";
  }
}

TEST_F(CompositionTest, VeilRingTurnsWithTheClock) {
  auto g = make();
  g->spritesReady = false;
  RecordingCanvas first = compose(*g);
  // Only the clock moves between the two frames, so any change in the ring comes from time alone.
  clock->advanceMs(300);
  RecordingCanvas later = compose(*g);
  const RecordedOp* a = spinner(overScene(*g, first));
  const RecordedOp* b = spinner(overScene(*g, later));
  ASSERT_TRUE(a && b);
  // The path's first point is compared because the bounds of a turning arc can look much the same
  // at different angles.
  const Point pa = a->path.cmds().front().p[0], pb = b->path.cmds().front().p[0];
  EXPECT_GT(std::hypot(pa.x - pb.x, pa.y - pb.y), 1);
}

TEST_F(CompositionTest, SceneLiesOnABlackScreenBelowEveryLayer) {
  auto g = make();
  g->spritesReady = false;
  // Both icons are in flight during every case, so the first op is checked with all layers
  // present.
  g->flyingScroll = std::make_shared<GScroll>(0, 0, "s1", "Свиток", "Текст");
  g->flyProgress = 0.2;
  g->flyStartX = 300;
  g->flyStartY = 400;
  g->flyingSpear = true;
  g->spearFlyProgress = 0.3;
  g->spearFlyStartX = 600;
  g->spearFlyStartY = 400;
  // Black lies under the veil and under a backdrop that lets anything through; a backdrop that
  // paints every pixel (the plain sky and ground, an opaque far picture) is not painted over black.
  struct Case {
    const char* name;
    bool ready;
    engine::ImageRef far;
    bool blackFirst;
  };
  const Case cases[] = {
      {"veil", false, nullptr, true},
      {"sky and ground", true, nullptr, false},
      {"opaque far picture", true, engine::solidImage(64, 36, Color(0xFF405060), "far"), false},
      {"translucent far picture", true, engine::solidImage(64, 36, Color(0x80405060), "far"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->spritesReady = c.ready;
    g->bgFarImage = c.far;
    RecordingCanvas rc = compose(*g);
    const auto& ops = rc.ops();
    // Opening saves paint nothing, so they are skipped to reach the first op that does something.
    auto first = std::find_if(ops.begin(), ops.end(), [](const RecordedOp& op) { return op.kind != "save"; });
    ASSERT_NE(first, ops.end());
    // The shader index must be zero as well, so a rectangle filled through some other shader does
    // not pass for plain black.
    const bool black = first->kind == "drawRect" && first->deviceRect() == (Rect{0, 0, 1280, 720}) &&
                       first->paint.color == Color(0xFF000000) && !first->paint.shader.index();
    EXPECT_EQ(black, c.blackFirst) << first->kind;
    if (c.ready) {
      EXPECT_GT(afterScene(*g, rc), 1);
    }
  }
  g->bgFarImage = nullptr;
  g->spritesReady = false;
  RecordingCanvas rc = compose(*g);
  auto over = overScene(*g, rc);
  // Veil, then the scroll icon, then the spear icon.
  const RecordedOp* veil = veilRect(over, {1280, 720});
  const RecordedOp* scroll = text(over, kArticleGlyph);
  const RecordedOp* spear = text(over, kArrowGlyph);
  ASSERT_TRUE(veil && scroll && spear);
  // Both pointers lead into the ops of the same canvas, so the lower address is the op drawn
  // earlier. Pointers from two canvases could not be compared this way.
  EXPECT_LT(veil, scroll);
  EXPECT_LT(scroll, spear);
  // Each layer starts from an untouched canvas state.
  EXPECT_EQ(rc.saveCount(), 1);
}

// ---- flying icons ----

void expectIcon(const FlyingIcon& got, Rect box, double scale, double opacity) {
  // These checks do not abort, so one bad case reports all its wrong fields together.
  EXPECT_NEAR(got.box.x, box.x, 1e-9);
  EXPECT_NEAR(got.box.y, box.y, 1e-9);
  EXPECT_NEAR(got.box.w, box.w, 1e-9);
  EXPECT_NEAR(got.box.h, box.h, 1e-9);
  EXPECT_NEAR(got.scale, scale, 1e-9);
  EXPECT_NEAR(got.opacity, opacity, 1e-9);
}

TEST_F(CompositionTest, ScrollIconFliesToTheScrollsButton) {
  struct Case {
    double t, screenW;
    Rect box;
    double scale, opacity;
  };
  const Point start{400, 300};
  // The centre moves with the square of t while the scale falls linearly from 1 to 0.25. At 0.5 a
  // quarter of the way is covered: x is 400 + 831 * 0.25 = 607.75, and a 25 wide box puts its left
  // edge at 595.25. The target scales with screen width, so 836 halves the end centre from (1231,
  // 56) to (615.5, 28). Values of t outside 0 to 1 give the same result as the nearer end.
  const Case cases[] = {
      {0, 1672, {380, 280, 40, 40}, 1, 1},
      {0.5, 1672, {595.25, 226.5, 25, 25}, 0.625, 1},
      {0.85, 1672, {400 + 831 * 0.7225 - 20 * 0.3625, 300 - 244 * 0.7225 - 20 * 0.3625, 14.5, 14.5}, 0.3625, 0.5},
      {1, 1672, {1226, 51, 10, 10}, 0.25, 0},
      {1, 836, {610.5, 23, 10, 10}, 0.25, 0},
      {1.4, 1672, {1226, 51, 10, 10}, 0.25, 0},
      {-0.3, 1672, {380, 280, 40, 40}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t << " width " << c.screenW);
    expectIcon(game_screen::flyingScrollIcon(c.t, start, c.screenW), c.box, c.scale, c.opacity);
  }
}

TEST_F(CompositionTest, SpearIconFliesToTheSpearRow) {
  struct Case {
    double t;
    Rect box;
    double scale, opacity;
  };
  const Point start{500, 400};
  // The same squared travel applies, with the scale falling to 0.4. At 0.5 the centre is 500 + 720
  // * 0.25 = 680 across and 400 - 300 * 0.25 = 325 down, and the 40 by 80 box shrinks to 28 by 56.
  const Case cases[] = {
      {0, {480, 360, 40, 80}, 1, 1},
      {0.5, {666, 297, 28, 56}, 0.7, 1},
      {1, {1212, 84, 16, 32}, 0.4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t);
    expectIcon(game_screen::flyingSpearIcon(c.t, start, 1280, 40), c.box, c.scale, c.opacity);
  }
  // The width follows the picture's proportions at a height of 80, so 20 by 40 gives 80 * 20 / 40
  // = 40. A zero height cannot be divided by and yields 80.
  EXPECT_DOUBLE_EQ(game_screen::flyingSpearWidth(20, 40), 40);
  EXPECT_DOUBLE_EQ(game_screen::flyingSpearWidth(0, 0), 80);
  EXPECT_DOUBLE_EQ(game_screen::flyingSpearWidth(30, 0), 80) << "no height, no fitting";
}

TEST_F(CompositionTest, ScrollIconIsDrawnAtItsPlace) {
  struct Case {
    double t;
    bool drawn;
  };
  // At 1 the opacity has reached zero, and the icon is then left out of the frame instead of being
  // drawn invisibly.
  for (Case c : {Case{0, true}, Case{0.5, true}, Case{0.85, true}, Case{1, false}}) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t);
    auto g = make();
    g->flyingScroll = std::make_shared<GScroll>(0, 0, "s1", "Свиток", "Текст");
    g->flyProgress = c.t;
    g->flyStartX = 400;
    g->flyStartY = 300;
    const Size size{1672, 941};
    RecordingCanvas rc = compose(*g, size);
    const RecordedOp* icon = text(overScene(*g, rc, size), kArticleGlyph);
    ASSERT_EQ(icon != nullptr, c.drawn);
    if (!icon) continue;
    const FlyingIcon want = game_screen::flyingScrollIcon(c.t, {400, 300}, 1672);
    const Rect got = icon->deviceRect();
    EXPECT_NEAR(got.center().x, want.box.center().x, 1e-6);
    EXPECT_NEAR(got.center().y, want.box.center().y, 1e-6);
    // The glyph is laid out at its full size of 40 throughout the flight and shrunk by the canvas
    // transform, so its device width is the laid-out width times the scale.
    EXPECT_NEAR(got.w, icon->textSize.width * want.scale, 1e-6);
    EXPECT_EQ(icon->textStyle.size, 40);
    // Alpha is masked out here because the fade may be carried by the colour; the effective
    // opacity is checked separately, with room for rounding to 8 bits.
    EXPECT_EQ(icon->textStyle.color.withAlpha(0xFF), kGold);
    EXPECT_NEAR(icon->effectiveOpacity(), want.opacity, 0.01);
  }
}

TEST_F(CompositionTest, SpearIconShowsThePictureOrAnArrow) {
  for (bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture ? "picture" : "arrow");
    auto g = make();
    if (withPicture) g->spearItemImage = engine::solidImage(20, 40, Color(0xFF808080), "spear_item");
    g->flyingSpear = true;
    g->spearFlyProgress = 0.5;
    g->spearFlyStartX = 500;
    g->spearFlyStartY = 400;
    RecordingCanvas rc = compose(*g);
    auto over = overScene(*g, rc);
    // A 20 by 40 picture gives a box 40 wide, and no picture gives 80. The width does not shift
    // the centre, which is all the arrow is compared by.
    const FlyingIcon want = game_screen::flyingSpearIcon(0.5, {500, 400}, 1280, withPicture ? 40 : 80);
    if (withPicture) {
      const RecordedOp* pic = rc.findImage("spear_item");
      ASSERT_NE(pic, nullptr);
      const Rect got = pic->deviceRect();
      EXPECT_NEAR(got.x, want.box.x, 1e-6);
      EXPECT_NEAR(got.y, want.box.y, 1e-6);
      EXPECT_NEAR(got.w, want.box.w, 1e-6);
      EXPECT_NEAR(got.h, want.box.h, 1e-6);
      EXPECT_EQ(text(over, kArrowGlyph), nullptr);
    } else {
      const RecordedOp* arrow = text(over, kArrowGlyph);
      ASSERT_NE(arrow, nullptr);
      EXPECT_NEAR(arrow->deviceRect().center().x, want.box.center().x, 1e-6);
      EXPECT_NEAR(arrow->deviceRect().center().y, want.box.center().y, 1e-6);
      EXPECT_EQ(arrow->textStyle.size, 32);
    }
  }
}

TEST_F(CompositionTest, SpearPictureFadesAtTheEndOfItsFlight) {
  auto g = make();
  g->spearItemImage = engine::solidImage(20, 40, Color(0xFF808080), "spear_item");
  g->flyingSpear = true;
  // The start point is left unset because only opacity matters here; at 0.85 the icon is half
  // faded.
  g->spearFlyProgress = 0.85;
  RecordingCanvas rc = compose(*g);
  const RecordedOp* pic = rc.findImage("spear_item");
  ASSERT_NE(pic, nullptr);
  EXPECT_NEAR(pic->effectiveOpacity(), 0.5, 0.01);
  g->spearFlyProgress = 1;
  // The composed canvas is temporary, so the result is only compared with null and never kept.
  EXPECT_EQ(compose(*g).findImage("spear_item"), nullptr);
}

}  // namespace
}  // namespace orvanta
