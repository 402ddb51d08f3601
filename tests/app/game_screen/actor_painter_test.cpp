// The player, enemies and boss as the scene painter draws them: sheet and frame per moment,
// placement, mirroring, blink and spins, placeholders, the badge, the boss's bar and hit tint.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/cairo_canvas.h"
#include "engine/recording_canvas.h"
#include "tests/support/painter_helpers.h"

namespace orvanta {
namespace {

using engine::RecordedOp;
using engine::RecordingCanvas;
using engine::Rect;
using testing::expectRect;
using testing::pic;

// A copy of the single picture drawn; fails the test when there is not exactly one.
std::optional<RecordedOp> onlyImage(const RecordingCanvas& rc) {
  // `opsOf` points into the canvas. Returning a copy lets tests write `onlyImage(draw())`, where
  // the canvas is gone after the statement.
  auto ops = rc.opsOf("drawImageRect");
  // A fatal ASSERT cannot be used in a function that returns a value, so the count is expected
  // here and the caller asserts on the optional.
  EXPECT_EQ(ops.size(), 1u);
  if (ops.size() != 1) return std::nullopt;
  return *ops[0];
}

// ---------------------------------------------------------------- player

class PlayerPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    // Start from a new painter, because the table test calls SetUp again between its rows.
    p = GamePainter{};
    p.spritesReady = true;
    // The box is 80 × 80 at (100, 200): its centre is (140, 240) and its bottom is at 280, the
    // points most expectations below refer to.
    p.px = 100;
    p.py = 200;
    p.scaledSpriteW = 80;
    p.scaledSpriteH = 80;
    p.onGround = true;
    // 100-pixel frames, 400 high: k = 1, so a frame is drawn 20 wide and 80 high.
    p.runSheet = pic(800, 400, "run");
    p.staySheet = pic(800, 400, "stay");
    p.jumpSheet = pic(200, 400, "jump");
    p.fallSheet = pic(200, 400, "fall");
    p.attackSheetCur = pic(800, 400, "attack");
    p.attackFramesCur = 8;
    p.runAwaySheet = pic(2200, 400, "runaway");
    // The counts match the sheet widths at 100 pixels a frame, so the source x divided by 100 is
    // the frame number.
    p.settings.runFrames = 8;
    p.settings.stayFrames = 8;
    p.settings.jumpFrames = 2;
    p.settings.fallFrames = 2;
    p.settings.runAwayFrames = 22;
  }
  RecordingCanvas draw() {
    RecordingCanvas rc;
    p.drawPlayer(rc);
    return rc;
  }
  GamePainter p;
};

// `srcX` is the left edge of the expected frame in the sheet. `setup` is a plain function pointer,
// so its lambdas cannot capture and change the painter through their argument.
struct PlayerCase {
  const char* name;
  void (*setup)(GamePainter&);
  const char* image;
  double srcX;
};

// Run-away comes before attack, attack before jump and fall, and those before running and
// standing. A moment whose sheet is missing falls through to the next choice: without an attack
// sheet a moving player shows "run", and without a run-away sheet a standing one shows "stay".
TEST_F(PlayerPaint, ChoosesSheetAndFrameByMoment) {
  // Looping sheets wrap the counter: 10 on eight frames is frame 2, and -1 is frame 7, where a
  // bare C++ remainder would give -1. Attack and run-away hold their last frame instead, so attack
  // frame 12 shows frame 7 at x 700.
  const PlayerCase cases[] = {
      {"run-away mid-way", [](GamePainter& g) { g.runAwayActive = true, g.runAwayTime = 0.7, g.isAttacking = true; },
       "runaway", 1100},
      {"run-away past its end holds the last frame",
       [](GamePainter& g) { g.runAwayActive = true, g.runAwayTime = 5; }, "runaway", 2100},
      {"run-away flag without its sheet", [](GamePainter& g) { g.runAwayActive = true, g.runAwaySheet = nullptr; },
       "stay", 0},
      {"attack", [](GamePainter& g) { g.isAttacking = true, g.attackFrame = 3, g.onGround = false; }, "attack", 300},
      {"attack frame clamped", [](GamePainter& g) { g.isAttacking = true, g.attackFrame = 12; }, "attack", 700},
      {"attack without a sheet uses movement",
       [](GamePainter& g) { g.isAttacking = true, g.attackSheetCur = nullptr, g.isMoving = true; }, "run", 0},
      {"jump", [](GamePainter& g) { g.onGround = false, g.vy = -5, g.animFrame = 3; }, "jump", 100},
      {"fall with vy 0 in the air", [](GamePainter& g) { g.onGround = false, g.vy = 0; }, "fall", 0},
      {"rising without a jump sheet",
       [](GamePainter& g) { g.onGround = false, g.vy = -5, g.jumpSheet = nullptr, g.isMoving = true; }, "run", 0},
      {"run", [](GamePainter& g) { g.isMoving = true, g.animFrame = 10; }, "run", 200},
      {"run with a negative counter", [](GamePainter& g) { g.isMoving = true, g.animFrame = -1; }, "run", 700},
      {"stay", [](GamePainter& g) { g.animFrame = 5; }, "stay", 500},
      {"stay missing: run stands in", [](GamePainter& g) { g.staySheet = nullptr, g.animFrame = 4; }, "run", 400},
  };
  for (const PlayerCase& c : cases) {
    // Flags and removed sheets of the previous row must not reach this one.
    SetUp();
    c.setup(p);
    RecordingCanvas rc = draw();
    const std::optional<RecordedOp> op = onlyImage(rc);
    ASSERT_TRUE(op) << c.name;
    EXPECT_EQ(op->image, c.image) << c.name;
    EXPECT_NEAR(op->src.x, c.srcX, 1e-9) << c.name;
    EXPECT_NEAR(op->src.w, 100, 1e-9) << c.name;
    EXPECT_EQ(op->paint.filter, engine::FilterQuality::high) << c.name;
    // Every sheet here has k = 1: a 20 × 80 frame centred on the box, on its bottom.
    expectRect(op->deviceRect(), {130, 200, 20, 80}, c.name);
  }
}

TEST_F(PlayerPaint, NothingToDrawWithoutSheets) {
  // `spritesReady` stays true, so the loading placeholder does not step in for the missing
  // pictures.
  p.runSheet = p.staySheet = nullptr;
  EXPECT_TRUE(draw().ops().empty());
}

TEST_F(PlayerPaint, DisplayMultiplierScalesFromTheBottomCentre) {
  p.isMoving = true;
  // 20 × 80 grows to 30 × 120. The centre stays at x 140, so left is 140 - 15 = 125; the bottom
  // stays at 280, so top is 280 - 120 = 160.
  p.settings.runDisplayMult = 1.5;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  expectRect(op->deviceRect(), {125, 160, 30, 120});
}

TEST_F(PlayerPaint, FrameWidthIsRealWhenFramesDoNotDivideThePicture) {
  // 250 / 3 is 83.33; an integer width of 83 would shift the later frames and leave a strip of the
  // picture unused.
  p.staySheet = pic(250, 400, "stay3");
  p.settings.stayFrames = 3;
  p.animFrame = 1;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  EXPECT_NEAR(op->src.x, 250.0 / 3, 1e-9);
  EXPECT_NEAR(op->src.w, 250.0 / 3, 1e-9);
}

TEST_F(PlayerPaint, FacingLeftMirrorsOverTheSameRectangle) {
  p.isMoving = true;
  p.facingRight = false;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  // A negative x scale is the mirror. The covered rectangle is the same either way, so it cannot
  // show the flip by itself.
  EXPECT_LT(op->transform.xx, 0);
  expectRect(op->deviceRect(), {130, 200, 20, 80});
  // The picture's left edge lands on the right of the rectangle.
  EXPECT_NEAR(op->toDevice({op->rect.x, op->rect.y}).x, 150, 1e-9);
}

TEST_F(PlayerPaint, RunAwayIsNeverMirrored) {
  // Of the two directions only left could reveal a mirror, so the test sets it and expects the x
  // scale to stay positive.
  p.runAwayActive = true;
  p.facingRight = false;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  EXPECT_GT(op->transform.xx, 0);
}

TEST_F(PlayerPaint, DamageBlinkHidesOddEighths) {
  // The timer times eight, rounded down, decides: an even result draws the player, an odd one
  // leaves the canvas without a single operation.
  p.hitTimer = 0.3;  // floor(2.4) = 2: shown
  EXPECT_EQ(draw().opsOf("drawImageRect").size(), 1u);
  p.hitTimer = 0.2;  // floor(1.6) = 1: hidden
  EXPECT_TRUE(draw().ops().empty());
  // The blink also hides the loading placeholder.
  p.spritesReady = false;
  EXPECT_TRUE(draw().ops().empty());
}

TEST_F(PlayerPaint, DyingNeverBlinksAndSpinsAboutTheBoxCentre) {
  // This value hid the living player in the blink test, so a picture here shows that dying
  // switches the blink off.
  p.hitTimer = 0.2;
  p.playerDying = true;
  {
    RecordingCanvas rc = draw();
    // A death rotation of 0 records no rotate operation at all.
    EXPECT_TRUE(rc.opsOf("rotate").empty());
    const std::optional<RecordedOp> op = onlyImage(rc);
    ASSERT_TRUE(op);
    expectRect(op->deviceRect(), {130, 200, 20, 80});
  }
  p.playerDeathRot = std::numbers::pi;
  RecordingCanvas rc = draw();
  auto rot = rc.opsOf("rotate");
  ASSERT_EQ(rot.size(), 1u);
  // The recording canvas keeps a rotation's angle in the `radius` field.
  EXPECT_NEAR(rot[0]->radius, std::numbers::pi, 1e-12);
  const std::optional<RecordedOp> op = onlyImage(rc);
  ASSERT_TRUE(op);
  // A turn leaves its pivot where it was, so the box centre must map onto itself.
  const engine::Point c = op->toDevice({140, 240});
  EXPECT_NEAR(c.x, 140, 1e-9);
  EXPECT_NEAR(c.y, 240, 1e-9);
  // Half a turn: the frame now hangs from the box's top.
  expectRect(op->deviceRect(), {130, 200, 20, 80});
  // The frame is as high as the box and centred on it, so half a turn covers the same rectangle.
  // Following one bottom point, from y 280 to 200, proves that it did turn.
  EXPECT_NEAR(op->toDevice({130, 280}).y, 200, 1e-9);
  // A count of 1 means that the saves made while drawing were all restored.
  EXPECT_EQ(rc.saveCount(), 1);
}

TEST_F(PlayerPaint, PlaceholderWhileTexturesLoad) {
  p.spritesReady = false;
  RecordingCanvas rc = draw();
  EXPECT_TRUE(rc.opsOf("drawImageRect").empty());
  auto body = rc.opsOf("drawRRect");
  auto head = rc.opsOf("drawCircle");
  ASSERT_EQ(body.size(), 1u);
  ASSERT_EQ(head.size(), 1u);
  expectRect(body[0]->rect, {100, 200, 80, 80});
  EXPECT_EQ(body[0]->radius, 6);
  EXPECT_EQ(body[0]->paint.color, engine::Color(0xFF1565C0));
  // A circle is recorded by its bounding square: 28 wide around x 140, from y 172 down to 200, so
  // the head rests on the top edge of the body.
  expectRect(head[0]->rect, {126, 172, 28, 28});
  EXPECT_EQ(head[0]->paint.color, engine::Color(0xFFFDBCB4));
}

TEST_F(PlayerPaint, BadPicturesAndCountsDrawNothingBroken) {
  // A sheet without pixels has no proportions; zero or negative frame counts count as one frame.
  p.staySheet = pic(0, 0, "empty");
  EXPECT_TRUE(draw().opsOf("drawImageRect").empty());
  p.staySheet = pic(800, 400, "stay");
  // One frame is then the whole 800 pixel picture, and the counter 3 wraps to frame 0 with no
  // division by zero.
  p.settings.stayFrames = 0;
  p.animFrame = 3;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  EXPECT_NEAR(op->src.w, 800, 1e-9);
  EXPECT_TRUE(std::isfinite(op->rect.x) && std::isfinite(op->rect.w));
}

// ---------------------------------------------------------------- badge

class BadgePaint : public PlayerPaint {
 protected:
  void SetUp() override {
    // The base SetUp replaces the painter, so the icons have to be assigned after it.
    PlayerPaint::SetUp();
    // Icons 50 × 100 drawn 44 high (the minimum) and 22 wide; the box centre is at x 140.
    p.iconAttack = pic(50, 100, "iconAttack");
    p.iconAttack2 = pic(50, 100, "iconAttack2");
    p.iconJump = pic(50, 100, "iconJump");
    p.iconNoJump = pic(50, 100, "iconNoJump");
    p.badge = PlayerBadge::sword;
    // At 1 the badge is fully opaque and has finished rising, which gives the layout tests a
    // steady position.
    p.badgeTimer = 1;
  }
  RecordingCanvas drawBadge() {
    RecordingCanvas rc;
    p.drawPlayerBadge(rc);
    return rc;
  }
};

TEST_F(BadgePaint, RowsByBadge) {
  struct Case {
    PlayerBadge badge;
    std::vector<std::string> icons;
    engine::Color glow;
  } cases[] = {
      {PlayerBadge::sword, {"iconAttack"}, 0xFFFFD700},
      {PlayerBadge::spearThrow, {"iconAttack", "iconAttack2"}, 0xFFFFD700},
      {PlayerBadge::noJump, {"iconNoJump"}, 0xFFE2503B},
      {PlayerBadge::canJump, {"iconJump"}, 0xFFFFD700},
  };
  for (const Case& c : cases) {
    p.badge = c.badge;
    RecordingCanvas rc = drawBadge();
    EXPECT_EQ(rc.imageNames(), c.icons);
    auto glows = rc.opsOf("drawCircle");
    ASSERT_EQ(glows.size(), c.icons.size());
    // The glow is translucent, so alpha is forced to full and the comparison covers its hue alone.
    EXPECT_EQ(glows[0]->paint.color.withAlpha(0xFF), c.glow);
    // Blur and radius follow the icon height: 0.22 × 44 = 9.68 and 0.34 × 44 = 14.96.
    EXPECT_NEAR(glows[0]->paint.blurSigma, 0.22 * 44, 1e-9);
    EXPECT_NEAR(glows[0]->radius, 0.34 * 44, 1e-9);
  }
}

TEST_F(BadgePaint, RowIsCentredAboveTheHead) {
  p.badge = PlayerBadge::spearThrow;
  RecordingCanvas rc = drawBadge();
  auto icons = rc.opsOf("drawImageRect");
  ASSERT_EQ(icons.size(), 2u);
  // Total width 22 + 3.52 + 22; risen fully: top = 200 - 12 - 14 - 44.
  const double left = 140 - 47.52 / 2;
  expectRect(icons[0]->rect, {left, 130, 22, 44});
  // The second icon starts one icon width and one gap further on, 22 + 3.52 = 25.52, the gap being
  // 0.08 of the height.
  expectRect(icons[1]->rect, {left + 25.52, 130, 22, 44});
  EXPECT_EQ(icons[0]->paint.filter, engine::FilterQuality::high);
  const RecordedOp* glow = rc.opsOf("drawCircle")[0];
  // The glow sits behind the middle of its icon: half of 22 to the right and half of 44 down from
  // 130.
  EXPECT_NEAR(glow->rect.center().x, left + 11, 1e-9);
  EXPECT_NEAR(glow->rect.center().y, 152, 1e-9);
}

TEST_F(BadgePaint, MissingIconsDropOut) {
  p.badge = PlayerBadge::spearThrow;
  p.iconAttack2 = nullptr;
  RecordingCanvas rc = drawBadge();
  EXPECT_EQ(rc.imageNames(), std::vector<std::string>{"iconAttack"});
  // With one icon left the gap goes too, and the row is centred anew: 140 - 22 / 2 = 129.
  expectRect(rc.opsOf("drawImageRect")[0]->rect, {129, 130, 22, 44});
  p.iconAttack = nullptr;
  EXPECT_TRUE(drawBadge().ops().empty());
  p.iconAttack = pic(0, 0, "flat");  // no pixels: nothing to scale
  EXPECT_TRUE(drawBadge().ops().empty());
}

TEST_F(BadgePaint, FadesInAndOutAndRises) {
  // The timer runs down from 2, so 1.95 means 0.05 after the start: opacity is 0.05 / 0.15, a
  // third, and a tenth of the 14 unit rise is done, which puts the top at 142.6. At 0.2 the badge
  // is half way through its fade-out and stays at its full height.
  struct Case {
    double t;
    double opacity;  // 0: nothing drawn
    double top;
  } cases[] = {
      {2.0, 0, 0},                      // just started: fully transparent
      {1.999, 0, 0},                    // opacity 0.0067: below the cut-off
      {1.95, 0.05 / 0.15, 200 - 12 - 14 * 0.1 - 44},
      {1.0, 1, 130},
      {0.2, 0.5, 130},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    p.badgeTimer = c.t;
    RecordingCanvas rc = drawBadge();
    if (c.opacity == 0) {
      EXPECT_TRUE(rc.ops().empty()) << c.t;
      continue;
    }
    auto icons = rc.opsOf("drawImageRect");
    ASSERT_EQ(icons.size(), 1u) << c.t;
    // The tolerance is one step of 8-bit alpha.
    EXPECT_NEAR(icons[0]->effectiveOpacity(), c.opacity, 1.0 / 255) << c.t;
    EXPECT_NEAR(icons[0]->rect.y, c.top, 1e-9) << c.t;
  }
  // A running timer without a badge draws nothing.
  p.badge.reset();
  p.badgeTimer = 1;
  EXPECT_TRUE(drawBadge().ops().empty());
}

TEST_F(BadgePaint, HeldUnderTheTopOfTheScreen) {
  p.py = -500;
  // The camera puts the top of the screen at world y -100. The badge would lie far above it, so it
  // is held 8 × 1.5 = 12 below that edge, at -88.
  p.camY = 100;
  p.worldScale = 1.5;
  p.badgeLiftY = 20;
  RecordingCanvas rc = drawBadge();
  auto icons = rc.opsOf("drawImageRect");
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_NEAR(icons[0]->rect.y, -100 + 8 * 1.5, 1e-9);
  // Low down, the lift and the scale place it.
  p.py = 200;
  rc = drawBadge();
  icons = rc.opsOf("drawImageRect");
  ASSERT_EQ(icons.size(), 1u);
  // This gives 200 - 18 - 21 - 44 - 20 = 97, well below the limit of -88, so the hold has no
  // effect.
  EXPECT_NEAR(icons[0]->rect.y, 200 - 12 * 1.5 - 14 * 1.5 - 44 - 20, 1e-9);
}

// ---------------------------------------------------------------- enemies

class EnemyPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    // pixelScale = 80 / 400 = 0.2.
    p.enemySheets = &sheets;
    // The painter keeps pointers to the fixture's containers, so enemies, sheets and obstacles
    // added later are seen without handing them over again.
    p.enemies = &enemies;
    p.obstacles = &obstacles;
    p.worldScale = 1;
    p.groundY = 500;
    p.scaledSpriteH = 80;
  }
  // An enemy box 40 × 58 at (300, 400), facing right; sheets under the id "e".
  GEnemy& add(EnemyType type, GEnemyOptions o = {}) {
    // The id selects the entry in `sheets`, so it has to match the one that `sheet` fills.
    o.id = "e";
    auto e = std::make_shared<GEnemy>(300, 400, type, "enemy", 0, 1000, 50, o);
    e->facingRight = true;
    // The list shares ownership, which keeps the returned reference valid until a test clears it.
    enemies.push_back(e);
    return *e;
  }
  // A sheet of `frames` frames 100 × 100 each.
  void sheet(const std::string& key, int frames) { sheets["e"][key] = pic(frames * 100, 100, key); }
  RecordingCanvas draw() {
    RecordingCanvas rc;
    p.drawEnemies(rc);
    return rc;
  }
  GamePainter p;
  GamePainter::SheetMap sheets;
  GamePainter::Items<GEnemy> enemies;
  GamePainter::Items<GObstacle> obstacles;
};

TEST_F(EnemyPaint, SheetAndFrameByKindAndMoment) {
  // Walking and waiting follow the shared clock `boulderTime`: at 1.25 a soldier has made 10
  // steps, and 10 mod 9 is frame 1. Throwing and shooting follow the enemy's own timer, which runs
  // down: 0.375 of 0.75 left is half of nine frames, 4.5, so frame 4. A timer above 0.75 is held
  // at frame 0.
  struct Case {
    const char* name;
    EnemyType type;
    void (*setup)(GEnemy&);
    double boulderTime;
    const char* image;
    int frame;
    double mult;
    // True when the frame is raised by 5 % of its drawn height; the beast alone in this table
    // stands directly on the bottom of its box.
    bool lift;
  } cases[] = {
      {"soldier walks", EnemyType::soldier, [](GEnemy&) {}, 0.25, "main", 2, 1.5, true},
      {"soldier loops", EnemyType::soldier, [](GEnemy&) {}, 1.25, "main", 1, 1.5, true},  // floor(10.4) mod 9
      {"harpy like a soldier", EnemyType::harpy, [](GEnemy&) {}, 0.25, "main", 2, 1.5, true},
      {"spearman idle", EnemyType::spearman, [](GEnemy&) {}, 0.25, "idle", 2, 1.5, true},
      {"spearman throw starts at frame 0", EnemyType::spearman, [](GEnemy& e) { e.throwAnimTimer = 0.75; }, 0.25,
       "throw", 0, 1.5, true},
      {"spearman throw half-way", EnemyType::spearman, [](GEnemy& e) { e.throwAnimTimer = 0.375; }, 0, "throw", 4,
       1.5, true},
      {"spearman throw timer above 0.75", EnemyType::spearman, [](GEnemy& e) { e.throwAnimTimer = 1.5; }, 0,
       "throw", 0, 1.5, true},
      {"beast stands on the ground", EnemyType::beast, [](GEnemy&) {}, 0.25, "main", 2, 1.5, false},
      {"archer waits", EnemyType::archer, [](GEnemy&) {}, 1.1, "wait", 2, 1.5, true},
      {"archer shoots", EnemyType::archer,
       [](GEnemy& e) { e.shootAnimTimer = 0.65, e.shootDisplayMult = 2, e.attachArrow = false; }, 0, "shoot", 6, 2,
       true},
      {"archer's last shoot frame", EnemyType::archer,
       [](GEnemy& e) { e.shootAnimTimer = 0.01, e.attachArrow = false; }, 0, "shoot", 12, 1.5, true},
  };
  for (const Case& c : cases) {
    // A leftover enemy would add a second picture and fail `onlyImage`.
    enemies.clear();
    sheets.clear();
    // All five sheets are present in each row, so the choice depends on kind and moment and not on
    // what is missing.
    sheet("main", 9);
    sheet("idle", 6);
    sheet("throw", 9);
    sheet("wait", 6);
    sheet("shoot", 13);
    GEnemy& e = add(c.type);
    c.setup(e);
    p.boulderTime = c.boulderTime;
    RecordingCanvas rc = draw();
    const std::optional<RecordedOp> op = onlyImage(rc);
    ASSERT_TRUE(op) << c.name;
    EXPECT_EQ(op->image, c.image) << c.name;
    EXPECT_NEAR(op->src.x, c.frame * 100, 1e-9) << c.name;
    EXPECT_EQ(op->paint.filter, engine::FilterQuality::none) << c.name;
    // The drawn side is 100 × 0.2 × 1.5 = 30, or 40 with the shoot multiplier 2.
    const double d = 100 * 0.2 * c.mult;
    const double lift = c.lift ? 0.05 * d : 0;
    // For side 30 with the lift this is x 300 + (40 - 30) / 2 = 305 and y 458 - 30 - 1.5 = 426.5,
    // centred on the box.
    expectRect(op->deviceRect(), {300 + (40 - d) / 2, 400 + 58 - d - lift, d, d}, c.name);
  }
}

TEST_F(EnemyPaint, ArcherArrowInHandUntilItLeaves) {
  sheet("shoot", 13);
  sheets["e"]["arrow"] = pic(60, 10, "arrow");
  GEnemy& e = add(EnemyType::archer);
  e.shootAnimTimer = 0.65;
  RecordingCanvas rc = draw();
  ASSERT_EQ(rc.imageNames(), (std::vector<std::string>{"shoot", "arrow"}));
  const RecordedOp* body = rc.opsOf("drawImageRect")[0];
  const RecordedOp* arrow = rc.opsOf("drawImageRect")[1];
  // The arrow's offset and size are given in units of 1/400 of the body's drawn height. A 30 high
  // body makes q 0.075, so a 60 × 10 arrow is drawn 4.5 × 0.75.
  const double q = body->rect.h / 400;
  expectRect(arrow->rect, {body->rect.x + 118 * q, body->rect.y + 93 * q - q * 5, 60 * q, 10 * q});
  EXPECT_EQ(arrow->paint.filter, engine::FilterQuality::high);

  e.arrowSpawned = true;
  EXPECT_EQ(draw().imageNames(), std::vector<std::string>{"shoot"});
  // Put this condition back before changing the next, so that a single cause removes the arrow in
  // each step.
  e.arrowSpawned = false;
  e.attachArrow = false;
  EXPECT_EQ(draw().imageNames(), std::vector<std::string>{"shoot"});
  e.attachArrow = true;
  e.shootAnimTimer = 0;  // waiting: no arrow, no sheet
  EXPECT_TRUE(draw().opsOf("drawImageRect").empty());
}

TEST_F(EnemyPaint, PlaceholdersForMissingSheets) {
  struct Case {
    EnemyType type;
    const char* firstKind;
    engine::Color colour;
    Rect rect;
    size_t shapes;
  } cases[] = {
      {EnemyType::soldier, "drawRect", 0xFFC62828, {300, 400, 36, 48}, 4},
      {EnemyType::harpy, "drawRect", 0xFFC62828, {300, 400, 36, 48}, 4},
      {EnemyType::spearman, "drawRect", 0xFF7B1010, {300, 400, 34, 46}, 4},
      {EnemyType::beast, "drawOval", 0xFF4A2800, {300, 410, 48, 38}, 5},
      {EnemyType::archer, "drawRect", 0xFF5D3A1A, {300, 400, 34, 46}, 2},
  };
  for (const Case& c : cases) {
    enemies.clear();
    add(c.type);
    RecordingCanvas rc = draw();
    // The canvas also records saves and transforms, so the loop keeps just the operations whose
    // kind starts with "draw". Their number is then compared exactly, but colour and place are
    // checked for the first shape only.
    std::vector<const RecordedOp*> shapes;
    for (const RecordedOp& op : rc.ops())
      if (op.kind.rfind("draw", 0) == 0) shapes.push_back(&op);
    ASSERT_EQ(shapes.size(), c.shapes) << toString(c.type);
    EXPECT_EQ(shapes[0]->kind, c.firstKind) << toString(c.type);
    EXPECT_EQ(shapes[0]->paint.color, c.colour) << toString(c.type);
    expectRect(shapes[0]->rect, c.rect, toString(c.type));
  }
}

TEST_F(EnemyPaint, FacingLeftMirrorsAboutTheBoxCentre) {
  sheet("main", 9);
  GEnemy& e = add(EnemyType::soldier);
  e.facingRight = false;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  EXPECT_LT(op->transform.xx, 0);
  // This is the rectangle of the unmirrored soldier: it is symmetric about x 320, the centre of
  // the 40 wide box.
  expectRect(op->deviceRect(), {305, 400 + 58 - 30 - 1.5, 30, 30});
}

TEST_F(EnemyPaint, TiltTurnsAboutAPointAboveTheFeet) {
  sheet("main", 9);
  GEnemy& e = add(EnemyType::beast);
  e.tilt = 0.3;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  // The pivot is at the middle of the box, 10 above the feet at 458. It is found as the point that
  // the transform leaves in place.
  const engine::Point pivot = op->toDevice({320, 448});
  EXPECT_NEAR(pivot.x, 320, 1e-9);
  EXPECT_NEAR(pivot.y, 448, 1e-9);
  // Without a mirror the first column of the matrix is the cosine and sine of the turn, so `atan2`
  // gives the tilt back.
  EXPECT_NEAR(std::atan2(op->transform.yx, op->transform.xx), 0.3, 1e-9);
}

TEST_F(EnemyPaint, LivingEnemiesSinkIntoBogWaterByTheRamp) {
  sheet("main", 9);
  obstacles.push_back(std::make_shared<GObstacle>(0, 500, 400, 40, ObstacleType::moor, "moor"));
  // Without a moor picture geometry: 20 below the ground line plus half the player's height.
  ASSERT_NEAR(p.moorGroundSink(200), 60, 1e-9);
  // Depth grows from 0 at the edge of the moor to 60 at its middle, x 200. The drawing offset is
  // in sheet pixels, so 10 lifts the picture by 10 × 0.2 = 2: 60 becomes 58 in the middle, and dry
  // ground gives -2.
  struct Case {
    double centreX;
    double drawOffsetY;
    double dy;
  } cases[] = {
      {200, 0, 60},      // middle: the full depth
      {200, 10, 58},     // raised by its drawing offset in sheet pixels
      {0, 0, 0},         // the moor's edge: nothing
      {700, 0, 0},       // dry ground
      {700, 10, -2},     // dry ground, drawing offset alone
  };
  for (const Case& c : cases) {
    enemies.clear();
    GEnemyOptions o;
    o.drawOffsetY = c.drawOffsetY;
    GEnemy& e = add(EnemyType::beast, o);
    // The box is 40 wide, so its left edge lies 20 before the wanted centre.
    e.x = c.centreX - 20;
    const std::optional<RecordedOp> op = onlyImage(draw());
    ASSERT_TRUE(op) << c.centreX;
    // The dry position is 458 - 30 = 428; a beast has no 5 % lift to subtract.
    EXPECT_NEAR(op->deviceRect().y, 400 + 58 - 30 + c.dy, 1e-9) << c.centreX << " " << c.drawOffsetY;
  }
}

TEST_F(EnemyPaint, DeadEnemySpinsUnsunkUnmirroredUntilItsTimeRunsOut) {
  sheet("main", 9);
  obstacles.push_back(std::make_shared<GObstacle>(0, 500, 400, 40, ObstacleType::moor, "moor"));
  GEnemy& e = add(EnemyType::beast);
  // Over the middle of the moor a living beast would sink by 60. Together with the left facing and
  // the tilt set below, this gives three effects that death has to switch off.
  e.x = 180;  // centre over the moor's middle
  e.facingRight = false;
  e.tilt = 0.5;
  e.isDead = true;
  e.deathAnimTimer = 0.4;
  e.deathRot = 1.2;
  RecordingCanvas rc = draw();
  auto rot = rc.opsOf("rotate");
  // One rotation and no second shows that the tilt is not added to the death spin.
  ASSERT_EQ(rot.size(), 1u);
  EXPECT_NEAR(rot[0]->radius, 1.2, 1e-12);
  const std::optional<RecordedOp> op = onlyImage(rc);
  ASSERT_TRUE(op);
  // A turn can make the x scale negative by itself, so the mirror is ruled out by the determinant,
  // which a rotation leaves positive.
  EXPECT_GT(op->transform.determinant(), 0);
  // The spin is about the box centre, y 400 + 58 / 2 = 429; an enemy drawn sunken would move this
  // point.
  const engine::Point centre = op->toDevice({200, 429});
  EXPECT_NEAR(centre.x, 200, 1e-9);
  EXPECT_NEAR(centre.y, 429, 1e-9);
  EXPECT_EQ(rc.saveCount(), 1);

  e.deathAnimTimer = 0;
  EXPECT_TRUE(draw().ops().empty());
}

TEST_F(EnemyPaint, BadFrameCountsStayFinite) {
  sheet("main", 9);
  GEnemyOptions o;
  // No frames count as one, so the whole 900 pixel sheet is the source, and a frame time of 0 must
  // not lead to a division that spoils the position.
  o.frames = 0;
  o.frameSec = 0;
  add(EnemyType::soldier, o);
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  EXPECT_NEAR(op->src.w, 900, 1e-9);
  EXPECT_TRUE(std::isfinite(op->rect.x) && std::isfinite(op->rect.y));
}

// ---------------------------------------------------------------- boss

class BossPaint : public ::testing::Test {
 public:  // the table's setups reach in through a reference
  void SetUp() override {
    // The table test calls SetUp for each row, so painter and boss start anew; `sheets` and
    // `props` are members that it has to clear itself.
    p = GamePainter{};
    p.enemySheets = &sheets;
    p.mammothProps = &props;
    boss = std::make_shared<GMammoth>();
    boss->id = "boss";
    boss->x = 200;
    boss->y = 300;
    boss->scale = 1;
    boss->zoom = 1;
    p.mammoth = boss;
  }
  // No body box: the box is 240 × 180 and a 4 : 3 frame is drawn 348 × 261, centred, on the
  // box's bottom.
  static constexpr Rect kFrame{200 + (240 - 348) / 2.0, 300 + 180 - 261, 348, 261};
  RecordingCanvas draw() {
    RecordingCanvas rc;
    p.drawMammoth(rc);
    return rc;
  }
  GamePainter p;
  GamePainter::SheetMap sheets;
  JsonValue props = JsonValue::object();
  std::shared_ptr<GMammoth> boss;
};

TEST_F(BossPaint, SheetAndFrameByState) {
  // Idle and charging follow `boulderTime`, here 0.5. A charge has made 5 steps by then: frame 5
  // of eight, or 5 mod 4 = 1 when four walk frames stand in. A stunned boss steps more slowly,
  // reaching frame 1 where idle shows 2. Throwing uses `throwTimer`, which runs up: 0.25 / 0.11 is
  // 2.27, so frame 2, and past the end the last frame is held, as it is in death.
  struct Case {
    const char* name;
    void (*setup)(BossPaint&);
    const char* image;
    int frames;
    int frame;
    // True for the dead rows: death pictures are drawn with high filtering and the others with
    // none. The same flag tells the last check below whether a health bar is due.
    bool smooth;
  } cases[] = {
      {"idle", [](BossPaint&) {}, "main", 10, 2, false},  // floor(0.5 / 0.168)
      {"idle, walk frames and time from props",
       [](BossPaint& t) { t.props["walkFrames"] = 4, t.props["walkFrameSec"] = 0.15; }, "main", 4, 3, false},
      {"idle without a main sheet",
       [](BossPaint& t) { t.sheets["boss"].erase("main"), t.p.mammothImage = pic(400, 30, "mammothImage"); },
       "mammothImage", 10, 2, false},
      {"charging", [](BossPaint& t) { t.boss->state = MammothState::charging, t.props["runFrames"] = 8; }, "run",
       8, 5, false},
      {"charging without a run sheet",
       [](BossPaint& t) {
         t.boss->state = MammothState::charging, t.props["runFrames"] = 8, t.sheets["boss"].erase("run");
       },
       "main", 8, 5, false},
      {"charging without run frames uses the walk frames",
       [](BossPaint& t) { t.boss->state = MammothState::charging, t.props["walkFrames"] = 4; }, "run", 4, 1, false},
      {"throwing", [](BossPaint& t) { t.boss->state = MammothState::throwing, t.boss->throwTimer = 0.25; }, "shot", 5,
       2, false},
      {"throwing past the end", [](BossPaint& t) { t.boss->state = MammothState::throwing, t.boss->throwTimer = 9; },
       "shot", 5, 4, false},
      {"throwing without a shot sheet",
       [](BossPaint& t) { t.boss->state = MammothState::throwing, t.sheets["boss"].erase("shot"); }, "main", 10, 1,
       false},
      {"stunned", [](BossPaint& t) { t.boss->state = MammothState::stunned; }, "main", 10, 1, false},
      {"dead", [](BossPaint& t) { t.boss->dead = true, t.boss->deathTimer = 0.55; }, "death", 15, 5, true},
      {"dead at the end", [](BossPaint& t) { t.boss->dead = true, t.boss->deathTimer = 4; }, "death", 15, 14, true},
      {"dead without a death sheet",
       [](BossPaint& t) {
         t.boss->dead = true, t.sheets["boss"].erase("death"), t.p.mammothDeathImage = pic(15 * 40, 30, "deathImage");
       },
       "deathImage", 15, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    sheets.clear();
    // The painter points at `props` itself, so assigning a new object empties it without breaking
    // that pointer.
    props = JsonValue::object();
    p.boulderTime = 0.5;
    // Every sheet's frame is 40 × 30 with the frame count the case expects.
    sheets["boss"]["main"] = pic((c.image == std::string("main") ? c.frames : 10) * 40, 30, "main");
    sheets["boss"]["run"] = pic(c.frames * 40, 30, "run");
    sheets["boss"]["shot"] = pic(5 * 40, 30, "shot");
    sheets["boss"]["death"] = pic(15 * 40, 30, "death");
    // The throw takes its frame count and time from the boss's own fields, not from `props`.
    boss->shotFrames = 5;
    boss->shotFrameSec = 0.11;
    // The setup comes after the sheets are filled, since several rows erase one of them to test
    // the replacement.
    c.setup(*this);
    RecordingCanvas rc = draw();
    const std::optional<RecordedOp> op = onlyImage(rc);
    ASSERT_TRUE(op) << c.name;
    EXPECT_EQ(op->image, c.image) << c.name;
    EXPECT_NEAR(op->src.x, c.frame * 40, 1e-9) << c.name;
    EXPECT_NEAR(op->src.w, 40, 1e-9) << c.name;
    EXPECT_EQ(op->paint.filter, c.smooth ? engine::FilterQuality::high : engine::FilterQuality::none) << c.name;
    // The frame covers x 146 to 494 and y 219 to 480 for each sheet, because every frame has the
    // same 4 : 3 shape.
    expectRect(op->deviceRect(), kFrame, c.name);
    // A living boss has its bar; a dead one nothing else.
    EXPECT_EQ(rc.opsOf("drawRRect").size(), c.smooth ? 0u : 2u) << c.name;
  }
}

TEST_F(BossPaint, FacingLeftMirrorsAboutTheBoxCentre) {
  sheets["boss"]["main"] = pic(400, 30, "main");
  boss->facingRight = false;
  const std::optional<RecordedOp> op = onlyImage(draw());
  ASSERT_TRUE(op);
  EXPECT_LT(op->transform.xx, 0);
  expectRect(op->deviceRect(), kFrame);  // symmetric about the box centre
}

TEST_F(BossPaint, DeadWithoutDeathPictureDrawsNothing) {
  // A main sheet is present, so the empty canvas shows that a dead boss does not fall back to it.
  sheets["boss"]["main"] = pic(400, 30, "main");
  boss->dead = true;
  boss->state = MammothState::dead;
  EXPECT_TRUE(draw().ops().empty());
  p.mammoth = nullptr;
  EXPECT_TRUE(draw().ops().empty());
}

TEST_F(BossPaint, ShapesWithoutSheetsAndStarsWhenStunned) {
  boss->state = MammothState::stunned;
  // The stars circle with this clock, and at 0 the first one stands at angle 0, where its place is
  // easy to work out.
  p.boulderTime = 0;
  RecordingCanvas rc = draw();
  EXPECT_TRUE(rc.opsOf("drawImageRect").empty());
  auto ovals = rc.opsOf("drawOval");
  ASSERT_EQ(ovals.size(), 2u);
  // The body is placed by fractions of the 240 × 180 box: 0.05 × 240 = 12 to the right and 0.2 ×
  // 180 = 36 down, then 196.8 × 108 in size.
  expectRect(ovals[0]->rect, {200 + 12, 300 + 36, 0.82 * 240, 0.6 * 180});
  EXPECT_EQ(ovals[0]->paint.color, engine::Color(0xFF5C3317));
  auto circles = rc.opsOf("drawCircle");
  ASSERT_EQ(circles.size(), 4u);  // the head and three stars
  EXPECT_EQ(circles[1]->paint.color, engine::Color(0xFFFFD700));
  EXPECT_NEAR(circles[1]->radius, 5, 1e-12);
  // Star 0 at angle 0: right of the centre by a quarter of the box, 0.15 of it above the top.
  EXPECT_NEAR(circles[1]->rect.center().x, 320 + 60, 1e-9);
  EXPECT_NEAR(circles[1]->rect.center().y, 300 - 27, 1e-9);
}

TEST_F(BossPaint, HealthBarColours) {
  struct Case {
    int hp;
    engine::Color fill;  // left end of the bar
  } cases[] = {{7, 0xFF4CAF50}, {4, 0xFFFF9800}, {2, 0xFFF44336}, {0, 0x88000000}};
  for (const Case& c : cases) {
    boss->hp = c.hp;
    // A real canvas is needed, since the colour seen is the fill blended over the translucent bar
    // behind it.
    engine::CairoCanvas canvas(800, 600);
    p.drawMammoth(canvas);
    // Bar: 192 wide from x 224, 8 high from y 282.
    const engine::Color at = canvas.pixel(234, 286);
    EXPECT_NEAR(at.alpha8(), c.fill.alpha8(), 2) << c.hp;
    EXPECT_NEAR(at.r() * 255, c.fill.r() * 255, 3) << c.hp;
    EXPECT_NEAR(at.g() * 255, c.fill.g() * 255, 3) << c.hp;
    EXPECT_NEAR(at.b() * 255, c.fill.b() * 255, 3) << c.hp;
    // Past the fill only the dark background.
    const engine::Color right = canvas.pixel(224 + 190, 286);
    // This point is 2 short of the right end. With 7 health the opaque fill reaches it; in the
    // other rows the background's alpha of 0x88 remains.
    EXPECT_EQ(right.alpha8(), c.hp == 7 ? 0xFF : 0x88) << c.hp;
  }
}

TEST_F(BossPaint, HitTintCoversOnlyOpaquePixels) {
  // One 400 × 300 frame: the left half opaque blue, the right half transparent.
  engine::CairoCanvas frame(400, 300);
  frame.drawRect({0, 0, 200, 300}, engine::Paint::fill(0xFF0000FF));
  sheets["boss"]["main"] = frame.snapshot("main");
  // One walk frame makes the whole picture the frame, so both its opaque and its clear half are
  // drawn.
  props["walkFrames"] = 1;
  boss->hitFlash = 0.2;

  // The painter's clock selects the moment of the flash: times 12 and rounded down, an odd number
  // tints and an even one does not.
  auto paintAt = [&](double boulderTime) {
    p.boulderTime = boulderTime;
    auto canvas = std::make_unique<engine::CairoCanvas>(800, 600);
    p.drawMammoth(*canvas);
    return canvas;
  };
  // The frame spans x 146 to 494; its opaque half ends at 320.
  auto flashing = paintAt(0.1);  // floor(1.2) odd: tinted
  const engine::Color tinted = flashing->pixel(200, 400);
  EXPECT_EQ(tinted.alpha8(), 0xFF);
  // The tint is red at alpha 0x88 over opaque blue: red becomes 136 and blue falls to 255 - 136 =
  // 119.
  EXPECT_NEAR(tinted.r() * 255, 0x88, 3);
  EXPECT_NEAR(tinted.b() * 255, 255 - 0x88, 3);
  // The point lies in the clear half of the frame. Tinting the frame's rectangle instead of its
  // pixels would colour it.
  EXPECT_EQ(flashing->pixel(400, 400).alpha8(), 0);

  auto plain = paintAt(0.2);  // floor(2.4) even
  EXPECT_EQ(plain->pixel(200, 400), engine::Color(0xFF0000FF));
  EXPECT_EQ(plain->pixel(400, 400).alpha8(), 0);

  // 0.1 is a tinted moment above, so plain blue here shows that the flash depends on `hitFlash`
  // too.
  boss->hitFlash = 0;
  EXPECT_EQ(paintAt(0.1)->pixel(200, 400), engine::Color(0xFF0000FF));
}

TEST_F(BossPaint, BadNumbersStayFinite) {
  // A sheet with no height or no width gives no proportions to scale by, so neither picture can be
  // drawn.
  sheets["boss"]["main"] = pic(4000, 0, "flat");
  sheets["boss"]["death"] = pic(0, 300, "thin");
  props["walkFrames"] = -3;
  // A text where a number belongs must not disturb the frame calculation.
  props["walkFrameSec"] = "fast";
  RecordingCanvas rc = draw();
  EXPECT_TRUE(rc.opsOf("drawImageRect").empty());
  // Operations such as the health bar may still be recorded for the living boss, so the check runs
  // over whatever is there.
  for (const RecordedOp& op : rc.ops()) {
    EXPECT_TRUE(std::isfinite(op.rect.x) && std::isfinite(op.rect.y) && std::isfinite(op.rect.w)) << op.kind;
  }
  // Dead, the boss has an unusable picture and zero frame count and time, and the result is an
  // empty canvas.
  boss->dead = true;
  boss->deathFrames = 0;
  boss->deathFrameSec = 0;
  EXPECT_TRUE(draw().ops().empty());
}

}  // namespace
}  // namespace orvanta
