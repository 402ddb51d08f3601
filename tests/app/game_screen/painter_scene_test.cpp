// The scene painter's frame: the snapshot taken from the state and the one layer order, with the
// world under the camera and the player's lift that leaves the badge in place.
#include <gtest/gtest.h>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/recording_canvas.h"

namespace orvanta {
namespace {

using engine::Color;
using engine::solidImage;

// Shorthand for the painter's own list type. The braced lists below show that its elements are
// shared pointers.
template <class T>
using Items = game_painter::Items<T>;

// A scene with one item of each kind, each drawn from its own named picture.
struct Scene {
  // The five items stand at x 300, 500, 700, 900 and 1100, so with the camera at 0 they lie side
  // by side inside the 1280 by 720 frame and their order in the recording is a matter of layering,
  // not of position.
  Items<GPlatform> platforms{std::make_shared<GPlatform>(300, 400, 120, 20, Color(0xFF886644), false)};
  Items<GScroll> scrolls{std::make_shared<GScroll>(500, 600, "s1", "А", "Б")};
  Items<GArtifact> artifacts{std::make_shared<GArtifact>(700, 560, "Амулет")};
  Items<GRollingBoulder> boulders{std::make_shared<GRollingBoulder>(900, 620, 30, 900, 100, 200, -1)};
  Items<GEnemy> enemies;
  game_painter::SheetMap sheets;
  // The painter holds plain pointers to the lists above. A copy of a Scene would therefore still
  // point into the original, so the tests build one in place and change it through s.p.
  GamePainter p;

  Scene() {
    GEnemyOptions o;
    o.id = "wolf";
    enemies.push_back(std::make_shared<GEnemy>(1100, 560, EnemyType::beast, "W", 1000, 1200, 50, o));
    // The outer key has to equal the id given to the enemy in its options, "wolf". The inner key
    // names the sheet.
    sheets["wolf"]["main"] = solidImage(90, 40, Color(0xFF444444), "wolf_main");
    p.platformImage = solidImage(40, 20, Color(0xFF777777), "platform");
    p.scrollImage = solidImage(20, 40, Color(0xFFEEDD99), "scroll");
    p.amuletImage = solidImage(20, 20, Color(0xFF33AA33), "amulet");
    p.stoneImage = solidImage(20, 20, Color(0xFF888888), "stone");
    p.runSheet = solidImage(80, 100, Color(0xFF224488), "run");
    p.iconJump = solidImage(30, 30, Color(0xFFFFFFFF), "icon_jump");
    p.platforms = &platforms;
    p.scrolls = &scrolls;
    p.artifacts = &artifacts;
    p.rollingBoulders = &boulders;
    p.enemies = &enemies;
    p.enemySheets = &sheets;
    p.settings.runFrames = 1;
    p.spritesReady = true;
    p.isMoving = true;
    p.onGround = true;
    p.px = 200;
    p.py = 540;
    p.groundY = 626;
    p.scaledSpriteW = p.scaledSpriteH = 80;
    p.badge = PlayerBadge::canJump;
    p.badgeTimer = 1;
    p.foliageAnimTime = 0.3;
  }

  // Paints on a fresh canvas at each call, so a test can paint, change p, paint again and compare
  // two complete recordings.
  engine::RecordingCanvas paint() const {
    engine::RecordingCanvas c(1280, 720);
    p.paint(c, {1280, 720});
    return c;
  }
};

TEST(PainterScene, LayersComeInTheirFixedOrder) {
  Scene s;
  auto c = s.paint();
  const std::vector<std::string> order{"platform", "scroll", "amulet", "stone", "wolf_main", "run", "icon_jump"};
  // Starts below every valid index, so a picture recorded as the very first operation would still
  // count as in order.
  int last = -1;
  for (const auto& name : order) {
    const int at = c.indexOfImage(name);
    ASSERT_GE(at, 0) << name << " was not drawn";
    EXPECT_GT(at, last) << name << " is out of order";
    last = at;
  }
  // Every save of the frame is restored.
  EXPECT_EQ(c.saveCount(), 1);
}

TEST(PainterScene, TheCameraMovesEveryWorldLayerButNotTheScreenLayers) {
  Scene s;
  auto still = s.paint();
  // The two axes have opposite signs: camX 150 moves the world 150 to the left, while camY 40
  // moves it 40 down. The device rectangles compared below already include the transform.
  s.p.camX = 150;
  s.p.camY = 40;
  auto moved = s.paint();
  for (const char* name : {"platform", "scroll", "amulet", "wolf_main", "run", "icon_jump"}) {
    const auto a = still.findImage(name)->deviceRect(), b = moved.findImage(name)->deviceRect();
    EXPECT_NEAR(b.x - a.x, -150, 1e-6) << name;
    EXPECT_NEAR(b.y - a.y, 40, 1e-6) << name;
  }
  // The backdrop, drawn first, stays in screen space.
  const auto& t = moved.ops().front().transform;
  // An identity matrix means that neither the camera's shift nor a scale was in force when the
  // first operation was recorded.
  EXPECT_TRUE(t.xx == 1 && t.yy == 1 && t.xy == 0 && t.yx == 0 && t.x0 == 0 && t.y0 == 0);
}

TEST(PainterScene, TheGroundOffsetLiftsThePlayersBodyOnly) {
  Scene s;
  auto flat = s.paint();
  s.p.settings.groundOffsetY = 12;
  auto lifted = s.paint();
  // The offset is given in unscaled pixels, so 12 of them lift the body by 12 times the pixel
  // scale on the canvas. Up is the smaller y, hence the minus below.
  const double k = s.p.pixelScale();
  EXPECT_NEAR(lifted.findImage("run")->deviceRect().y, flat.findImage("run")->deviceRect().y - 12 * k, 1e-6);
  EXPECT_NEAR(lifted.findImage("icon_jump")->deviceRect().y, flat.findImage("icon_jump")->deviceRect().y, 1e-6);
}

TEST(PainterScene, AnEmptySceneStillDrawsItsBackdrop) {
  // No list, sheet or picture is set here, so the painter's defaults alone must be enough for a
  // balanced frame.
  GamePainter p;
  engine::RecordingCanvas c(1280, 720);
  p.paint(c, {1280, 720});
  EXPECT_FALSE(c.ops().empty());
  EXPECT_EQ(c.saveCount(), 1);
}

TEST(PainterScene, TheSnapshotCopiesTheStateAndItsGetters) {
  struct Case {
    int level;
    std::optional<std::string> file;
    bool farDust, subLevel, strikes;
  };
  // Far dust needs level 27 without a level file. Naming a file turns the dust off and marks the
  // sub-level. Level 26 strikes without dust, and level 3 does neither.
  for (const Case& k : {Case{27, std::nullopt, true, false, true}, Case{27, "level27a", false, true, true},
                        Case{26, std::nullopt, false, false, true}, Case{3, std::nullopt, false, false, false}}) {
    // The snapshot keeps a pointer to this state's enemy list, so the state is declared before the
    // painter and has to outlive it.
    GameEngineState g(GameEngine{LevelInfo{k.level, "Проба", LevelType::normal}, k.file, 0});
    g.attackSheet = solidImage(8, 8, Color(0xFF000000), "attack");
    g.px = 321;
    g.enemies.push_back(std::make_shared<GEnemy>(10, 10, EnemyType::soldier, "E", 0, 100, 10));
    GamePainter p = GamePainter::fromState(g);
    EXPECT_EQ(p.showFarDust, k.farDust) << k.level;
    EXPECT_EQ(p.inSubLevel, k.subLevel) << k.level;
    EXPECT_EQ(p.levelFile, k.file);
    EXPECT_EQ(p.px, 321);
    // Lists are the state's own, not copies.
    EXPECT_EQ(p.enemies, &g.enemies);
    // Without a strike (no sword, no native attack) the attack sheet is not handed over.
    EXPECT_EQ(p.attackSheetCur, k.strikes ? g.attackSheet : nullptr) << k.level;
    // Without a boss the boss's props are an empty object.
    EXPECT_TRUE(p.mammothProps->is_object() && p.mammothProps->empty());
  }
}

TEST(PainterScene, TheSnapshotHandsOverTheBossPropsAndTheNativeAttack) {
  GameEngineState g(GameEngine{LevelInfo{5, "Проба", LevelType::boss}, std::nullopt, 0});
  g.catalog["boss_mamont"] = CatalogEntry{"boss_mamont", JsonValue::parse(R"({"props": {"axeLength": 120}})")};
  g.catalog["player_primal"] =
      CatalogEntry{"player_primal", JsonValue::parse(R"({"textures": {"attack": "primal_attack.png"}})")};
  // The player's id leads to the catalog entry whose textures name an attack picture. That is the
  // native attack which lets the sheet through to the snapshot.
  g.playerId = "player_primal";
  g.attackSheet = solidImage(8, 8, Color(0xFF000000), "attack");
  g.mammoth = std::make_shared<GMammoth>();
  // The boss is matched to its catalog entry by id, and the snapshot then carries that entry's
  // "props" object, here with axeLength 120.
  g.mammoth->id = "boss_mamont";
  GamePainter p = GamePainter::fromState(g);
  EXPECT_EQ((*p.mammothProps)["axeLength"], 120);
  EXPECT_EQ(p.attackSheetCur, g.attackSheet);
}

}  // namespace
}  // namespace orvanta
