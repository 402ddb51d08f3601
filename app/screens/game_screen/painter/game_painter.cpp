// The scene painter's frame: the snapshot taken from the state, the fixed layer order under the
// camera, the shared sprite-sheet rules and the ground queries the layers share.
#include "app/screens/game_screen/painter/game_painter.h"

#include <algorithm>
#include <cmath>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/sim/attacks.h"
#include "app/screens/game_screen/sim/ground_queries.h"
#include "app/screens/game_screen/sim/world_step.h"

namespace orvanta {

namespace game_painter {

// Built at the first call and kept until the program ends, so a painter's default pointers can be
// followed without a null test. All painters share the one instance.
const ImageMap& noImages() {
  static const ImageMap empty;
  return empty;
}
const SheetMap& noSheets() {
  static const SheetMap empty;
  return empty;
}
// An empty object and not a JSON null, so it reads like a catalogue entry with no keys and lookups
// give their fallbacks.
const JsonValue& noProps() {
  static const JsonValue empty = JsonValue::object();
  return empty;
}
const std::vector<engine::Point>& noPoints() {
  static const std::vector<engine::Point> empty;
  return empty;
}

// Looks up with find, so a missing key adds nothing to the map. A key stored with an empty picture
// gives the same result as a missing key.
engine::ImageRef imageIn(const ImageMap& map, const std::string& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

// No id, an unknown id and an unknown key all come back as none, so callers need a single test.
engine::ImageRef sheetIn(const SheetMap& sheets, const std::optional<std::string>& id, const std::string& key) {
  if (!id) return nullptr;
  auto it = sheets.find(*id);
  return it == sheets.end() ? nullptr : imageIn(it->second, key);
}

// The index is not clamped here, so callers must pass one within the sheet. A 1001-pixel sheet of
// 10 frames has frames 100.1 wide, and the last runs from 900.9 to 1001 without losing the odd
// pixel.
engine::Rect frameSrc(const engine::Image& sheet, int frames, int index) {
  const double fw = sheet.width() / static_cast<double>(std::max(frames, 1));
  return engine::Rect::ltrb(index * fw, 0, index * fw + fw, sheet.height());
}

int loopFrame(double clock, double frameSec, int frames) {
  if (frames <= 0) return 0;
  if (!(frameSec > 0) || !std::isfinite(clock)) return 0;
  const double step = std::floor(clock / frameSec);
  // A finite clock over a tiny frame time can still overflow to infinity, whose remainder is NaN
  // and must not reach the cast.
  if (!std::isfinite(step)) return 0;
  // The remainder is taken as a double before the cast, so a huge step count cannot overflow the
  // integer. With 4 frames of 0.3 s, clock 1.0 is step 3 and frame 3, and clock 1.3 is step 4 and
  // frame 0.
  long long k = static_cast<long long>(std::fmod(step, static_cast<double>(frames)));
  // fmod keeps the sign of a negative clock: step -1 of 4 frames becomes frame 3, so the loop runs
  // on evenly through zero.
  if (k < 0) k += frames;
  return static_cast<int>(k);
}

int oneShotFrame(double progress, int frames) {
  if (frames <= 0 || !std::isfinite(progress)) return 0;
  // The inner clamp brings the value into int range before the cast, and clampFrame then trims it
  // to the sheet. Progress 1 with 8 frames gives 8 and so shows frame 7.
  return clampFrame(static_cast<int>(std::clamp(std::floor(progress * frames), -1.0, double(frames))), frames);
}

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow; a
// sheet of no frames gives 0.
int clampFrame(int frame, int frames) { return std::clamp(frame, 0, std::max(frames - 1, 0)); }

engine::Paint picturePaint(bool highQuality, double opacity) {
  engine::Paint p;
  p.color = engine::Color(0xFF000000).withOpacity(opacity);
  p.filter = highQuality ? engine::FilterQuality::high : engine::FilterQuality::none;
  return p;
}

// Clamped before narrowing to a byte, where 256 would wrap round to fully transparent.
engine::Color withAlpha(engine::Color c, int alpha) { return c.withAlpha(static_cast<uint8_t>(std::clamp(alpha, 0, 255))); }

// Rounds to the nearest step, so 0.5 becomes 128.
int alphaOf(double opacity) { return static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)); }

FireConfig flameConfig(int count, double cycle, double riseH, double jitterW, double baseRadius,
                       std::vector<engine::Point> anchors) {
  FireConfig c;
  c.count = count;
  c.cycle = cycle;
  c.riseH = riseH;
  c.jitterW = jitterW;
  c.baseRadius = baseRadius;
  c.colorOuter = 0xFFFF7A1A;
  c.colorInner = 0xFFFFE9A8;
  c.anchors = std::move(anchors);
  c.phaseStep = 0;
  return c;
}

}  // namespace game_painter

// Numbers are frozen at this moment, but a list held by address shows later changes to the state.
// A field added to the painter must be filled here too, or it keeps its default from the header.
GamePainter GamePainter::fromState(const GameEngineState& g) {
  using namespace game_screen;
  GamePainter p;
  p.runSheet = g.runSheet;
  p.scrollImage = g.scrollImage;
  p.amuletImage = g.amuletImage;
  p.platformImage = g.platformImage;
  p.pitLeftImage = g.pitLeftImage;
  p.pitRightImage = g.pitRightImage;
  p.moorImage = g.moorImage;
  p.moorWaterLinePx = g.moorWaterLinePx();
  const std::optional<MoorGeom> geom = g.moorGeom();
  // Left empty when there is no geometry, and moorGroundSink then passes none on.
  if (geom) p.moorFloorLinePx = geom->floorLinePx;
  p.moorWaterOffset = geom ? geom->waterOffset : 10;
  p.bgScale = g.bgScale;
  p.pickupScale = g.worldScale;
  p.totemImage = g.totemImage;
  p.totemImages = &g.totemImages;
  p.cartImages = &g.cartImages;
  p.stoneImage = g.stoneImage;
  p.stone32Image = g.stone32Image;
  p.slopeImages = &g.slopeImages;
  p.jumpSheet = g.jumpSheet;
  p.fallSheet = g.fallSheet;
  p.staySheet = g.staySheet;
  p.attackSheetCur = game_screen::canAttack(g) ? game_screen::attackSheetCur(g) : nullptr;
  p.swordImage = g.swordImage;
  p.spearItemImage = g.spearItemImage;
  p.spearThrowSheet = g.spearThrowSheet;
  p.playerSpears = &g.playerSpears;
  p.badge = g.badge;
  p.badgeTimer = g.badgeTimer;
  p.badgeLiftY = game_screen::badgeLiftY(g);
  p.iconAttack = g.iconAttack;
  p.iconAttack2 = g.iconAttack2;
  p.iconJump = g.iconJump;
  p.iconNoJump = g.iconNoJump;
  p.isAttacking = g.isAttacking;
  p.attackFrame = g.attackFrame;
  p.attackFramesCur = game_screen::attackFramesCur(g);
  p.attackDisplayMultCur = game_screen::attackDisplayMultCur(g);
  p.settings = g.settings;
  p.flagImage1 = g.flagImage1;
  p.flagImage2 = g.flagImage2;
  p.stoneImages = &g.stoneImages;
  p.stone1Image = g.stone1Image;
  p.stone2Image = g.stone2Image;
  p.stone3Image = g.stone3Image;
  p.stone4Image = g.stone4Image;
  p.decorStones = &g.decorStones;
  p.runAwaySheet = g.runAwaySheet;
  p.runAwayActive = g.runAwayActive;
  p.runAwayTime = g.runAwayTime;
  p.mammothImage = g.mammothImage;
  p.mammothDeathImage = g.mammothDeathImage;
  p.caveStartImage = g.caveStartImage;
  p.caveExitImage = g.caveExitImage;
  p.caveStartId = g.caveStartId;
  p.caveExitId = g.caveExitId;
  p.caveStartZoom = game_screen::caveStartZoom(g);
  p.caveExitZoom = game_screen::caveExitZoom(g);
  p.caveStartYCorrect = game_screen::caveStartYCorrect(g);
  p.caveExitYCorrect = game_screen::caveExitYCorrect(g);
  p.bgFarImage = g.bgFarImage;
  p.bgMidImage = g.bgMidImage;
  p.bgMidFireImage = g.bgMidFireImage;
  p.bgFarFire = g.bgFarFire;
  p.bgFarSmoke = g.bgFarSmoke;
  p.bgMidFire = g.bgMidFire;
  p.bgMidSmoke = g.bgMidSmoke;
  p.caveStartFire = g.caveStartFire;
  p.caveExitFire = g.caveExitFire;
  p.parallaxTheme = g.parallaxTheme();
  p.levelFile = g.widget.levelFile;
  // A level opened from a file gets no dust even if its number is 27.
  p.showFarDust = !g.widget.levelFile && g.widget.levelInfo.number == 27;
  p.bgNearImage = g.bgNearImage;
  p.bgNearOpaqueFraction = g.bgNearOpaqueFraction;
  p.bgNear2Image = g.bgNear2Image;
  p.spritesReady = g.spritesReady;
  p.animFrame = g.animFrame;
  p.isMoving = g.isMoving;
  p.onGround = g.onGround;
  p.vy = g.vy;
  p.px = g.px;
  p.py = g.py;
  p.facingRight = g.facingRight;
  p.camX = g.camX;
  p.camY = g.camY;
  p.groundY = g.groundY;
  p.platforms = &g.platforms;
  p.terrain = &g.terrain;
  p.enemies = &g.enemies;
  p.scrolls = &g.scrolls;
  p.artifacts = &g.artifacts;
  p.obstacles = &g.obstacles;
  p.trees = &g.trees;
  p.ferns = &g.ferns;
  p.portals = &g.portals;
  p.portalImages = &g.portalImages;
  p.flags = &g.flags;
  p.flagImages = &g.flagImages;
  p.scaledSpriteW = g.scaledSpriteW;
  p.scaledSpriteH = g.scaledSpriteH;
  p.worldScale = g.worldScale;
  p.foliageAnimTime = g.foliageAnimTime;
  p.fernAnimTime = g.fernAnimTime;
  p.treeImages = &g.treeImages;
  p.enemySheets = &g.enemySheets;
  p.fernParts.assign(g.fernParts.begin(), g.fernParts.end());
  p.fernZoom = g.fernZoom;
  p.fernHalfPeriod = g.fernHalfPeriod;
  p.papyrusParts.assign(g.papyrusParts.begin(), g.papyrusParts.end());
  p.papyrusZoom = g.papyrusZoom;
  p.reedParts.assign(g.reedParts.begin(), g.reedParts.end());
  p.reedZoom = g.reedZoom;
  p.oleandrParts.assign(g.oleandrParts.begin(), g.oleandrParts.end());
  p.oleandrZoom = g.oleandrZoom;
  p.sugarCaneParts.assign(g.sugarCaneParts.begin(), g.sugarCaneParts.end());
  p.sugarCaneZoom = g.sugarCaneZoom;
  p.plantTheme = g.plantTheme();
  p.finishX = g.finishX;
  p.examX = g.examX;
  p.playerStartX = g.playerStartX;
  p.inSubLevel = g.widget.levelFile.has_value();
  p.hitTimer = g.hitTimer;
  p.playerDying = g.playerDying;
  p.playerDeathRot = g.playerDeathRot;
  p.boulderTime = g.boulderTime;
  p.rollingBoulders = &g.rollingBoulders;
  p.enemySpears = &g.enemySpears;
  p.arrows = &g.arrows;
  p.fires = &g.fires;
  // Shares ownership of the boss, so it lives as long as this painter does, and the const pointer
  // keeps the drawing code from changing it.
  p.mammoth = g.mammoth;
  // The catalogue is asked just when there is a boss, since the id is read through its pointer;
  // the empty object otherwise keeps mammothProps from being null.
  p.mammothProps = g.mammoth ? &g.catalogProps(g.mammoth->id) : &game_painter::noProps();
  return p;
}

// Later layers cover earlier ones, so the order of the calls decides what stands in front. The
// backdrop and the fog work in screen space and stay outside the camera's save and restore.
void GamePainter::paint(engine::Canvas& canvas, engine::Size size) const {
  drawBackground(canvas, size);

  canvas.save();
  // World x equal to camX lands on the left edge of the screen, while a larger camY moves the
  // world down.
  canvas.translate(-camX, camY);
  drawBgNear2(canvas);
  drawTrees(canvas);
  drawCaves(canvas);
  drawCaveShimmer(canvas);
  drawPortals(canvas);
  drawPortalFire(canvas);
  drawPortalShimmer(canvas);
  drawPlatforms(canvas);
  drawObstacles(canvas);
  drawFinish(canvas);
  drawScatterStones(canvas);
  drawPitStones(canvas, size);
  drawScrolls(canvas);
  drawArtifacts(canvas);
  drawRollingBoulders(canvas, size.width);
  drawEnemies(canvas);
  drawMammoth(canvas);
  drawSpears(canvas);
  drawPlayerSpears(canvas);
  drawArrows(canvas);
  drawFires(canvas);

  // The lift raises (or lowers) the body only; the badge keeps its own place.
  const double lift = settings.groundOffsetY * pixelScale();
  if (lift != 0) {
    canvas.save();
    canvas.translate(0, -lift);
  }
  drawPlayer(canvas);
  // Must test the same condition as the save above, or it would pop the camera and shift the
  // layers that follow.
  if (lift != 0) canvas.restore();

  // Comes after the enemies and the player so that it can cover the parts of them that are sunk in
  // the bog.
  drawMoorOverlay(canvas);
  drawFerns(canvas);
  drawPlayerBadge(canvas);
  canvas.restore();

  // The camera is already undone here because fogPuffs subtracts its own share of camX, 0.7 of it;
  // under the camera the fog would be shifted twice.
  drawFog(canvas, size);
}

double GamePainter::terrainYAt(double x) const { return game_screen::polylineY(*terrain, groundY, x); }

double GamePainter::moorRampT(const GObstacle& moor, double x) const {
  return game_screen::moorRamp(moor, x, worldScale);
}

// Gathers the snapshot's fields for the shared ground query, so the enemies' sink is worked out
// from the same frame's values as the rest of the scene.
double GamePainter::moorGroundSink(double x) const {
  game_screen::MoorSinkInputs in;
  in.groundY = groundY;
  in.worldScale = worldScale;
  in.bgScale = bgScale;
  in.scaledSpriteH = scaledSpriteH;
  if (moorFloorLinePx) in.geom = MoorGeom{0, moorWaterLinePx, *moorFloorLinePx, moorWaterOffset};
  // A missing bog picture is passed on as width 0.
  in.moorImageWidth = moorImage ? moorImage->width() : 0;
  return game_screen::moorGroundSink(*obstacles, in, x);
}

}  // namespace orvanta
