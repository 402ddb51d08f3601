// The scene painter: one frame of the running level drawn from a snapshot of the game screen's
// state. The snapshot copies numbers and flags and points at the state's own pictures and lists,
// which outlive the painter (a new painter is made at every build). Painting never writes back.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/game_screen/model/entities.h"
#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/image.h"

namespace orvanta {

class GameEngineState;

namespace game_painter {

using ImageMap = std::map<std::string, engine::ImageRef>;
using SheetMap = std::map<std::string, ImageMap>;
template <class T>
using Items = std::vector<std::shared_ptr<T>>;

// Empty stand-ins the snapshot points at until a build fills it.
template <class T>
const Items<T>& noItems() {
  static const Items<T> empty;
  return empty;
}
const ImageMap& noImages();
const SheetMap& noSheets();
const JsonValue& noProps();
const std::vector<engine::Point>& noPoints();

// The picture under a key of a map, or none.
engine::ImageRef imageIn(const ImageMap& map, const std::string& key);
engine::ImageRef sheetIn(const SheetMap& sheets, const std::optional<std::string>& id, const std::string& key);

// ---- sprite sheets: N equal frames side by side in one row, frame 0 at the left ----

// Source rectangle of frame `index` of a sheet of `frames` frames (frame width is real).
engine::Rect frameSrc(const engine::Image& sheet, int frames, int index);
// Looping frame: floor(clock / frameSec) mod frames, never negative.
int loopFrame(double clock, double frameSec, int frames);
// One-shot frame: clamp(floor(progress * frames), 0, frames - 1).
int oneShotFrame(double progress, int frames);
// A frame index clamped into the sheet.
int clampFrame(int frame, int frames);
// Paint for pictures: high quality smooths, the default samples the nearest pixel.
engine::Paint picturePaint(bool highQuality, double opacity = 1.0);
// A colour with its alpha replaced.
engine::Color withAlpha(engine::Color c, int alpha);
// An opacity 0..1 as an alpha byte; values outside are clamped.
int alphaOf(double opacity);
// A particle flame in the scene's usual orange and pale yellow, all particles in step.
FireConfig flameConfig(int count, double cycle, double riseH, double jitterW, double baseRadius,
                       std::vector<engine::Point> anchors = {});

}  // namespace game_painter

// ---- plants and fog ----

// One sway key of a plant part: at `time` seconds of key time the part turns `angle` degrees more.
struct FernRotKey {
  double time = 0;
  double angle = 0;
};

// One part of a plant rig, in rig units with y upward: the pivot relative to the root, the rest
// angle (degrees, counter-clockwise) and the centre of the part's picture relative to the pivot.
struct PlantPart {
  double boneX = 0, boneY = 0, boneRotation = 0;
  double attachX = 0, attachY = 0;
};

// The rig of a plant theme, built at each paint. Entries of partImages may be none.
struct PlantConfig {
  std::vector<engine::ImageRef> partImages;
  std::vector<PlantPart> parts;
  std::vector<std::vector<FernRotKey>> rotKeys;
  double zoom = 1, halfPeriod = 4, keySpan = 4, refHeight = 1, yOffsetFactor = 0, yOffsetPx = 0;
};

// One puff of fog as drawn on the screen: a blurred oval of one colour.
struct FogPuff {
  engine::Rect oval;
  engine::Color colour;
  double blurSigma = 0;
};

namespace game_screen {
// Degrees of a key list at a key time: linear between keys, the last key's angle after them, 0 for
// an empty list.
double fernRotAt(const std::vector<FernRotKey>& keys, double time);
}  // namespace game_screen

class GamePainter {
 public:
  template <class T>
  using Items = game_painter::Items<T>;
  using ImageMap = game_painter::ImageMap;
  using SheetMap = game_painter::SheetMap;

  // The snapshot of the state at this moment (the level's run configuration comes with it).
  static GamePainter fromState(const GameEngineState& state);

  void paint(engine::Canvas& canvas, engine::Size size) const;
  // Whether the backdrop paints every pixel of the screen opaquely (the plain sky and ground, or a
  // far picture without transparency), so nothing needs to be under it.
  bool backdropCoversScreen() const;
  bool needsRepaint(const GamePainter&) const { return true; }

  // ---- layers, in paint order ----
  void drawBackground(engine::Canvas& canvas, engine::Size size) const;
  void drawBgNear2(engine::Canvas& canvas) const;
  void drawTrees(engine::Canvas& canvas) const;
  void drawCaves(engine::Canvas& canvas) const;
  void drawCaveShimmer(engine::Canvas& canvas) const;
  void drawPortals(engine::Canvas& canvas) const;
  void drawPortalFire(engine::Canvas& canvas) const;
  void drawPortalShimmer(engine::Canvas& canvas) const;
  void drawPlatforms(engine::Canvas& canvas) const;
  void drawObstacles(engine::Canvas& canvas) const;
  void drawFinish(engine::Canvas& canvas) const;
  void drawScatterStones(engine::Canvas& canvas) const;
  void drawPitStones(engine::Canvas& canvas, engine::Size size) const;
  void drawScrolls(engine::Canvas& canvas) const;
  void drawArtifacts(engine::Canvas& canvas) const;
  void drawRollingBoulders(engine::Canvas& canvas, double width) const;
  void drawEnemies(engine::Canvas& canvas) const;
  void drawMammoth(engine::Canvas& canvas) const;
  void drawSpears(engine::Canvas& canvas) const;
  void drawPlayerSpears(engine::Canvas& canvas) const;
  void drawArrows(engine::Canvas& canvas) const;
  void drawFires(engine::Canvas& canvas) const;
  void drawPlayer(engine::Canvas& canvas) const;
  void drawMoorOverlay(engine::Canvas& canvas) const;
  void drawFerns(engine::Canvas& canvas) const;
  void drawPlayerBadge(engine::Canvas& canvas) const;
  void drawFog(engine::Canvas& canvas, engine::Size size) const;

  // ---- player sheets ----
  void drawRunSheet(engine::Canvas& canvas, double w, double h, double k) const;
  void drawSheet(engine::Canvas& canvas, const engine::ImageRef& sheet, int frames, double w, double h,
                 double k) const;
  void drawSheetByFrame(engine::Canvas& canvas, const engine::ImageRef& sheet, int frames, int frame, double w,
                        double h, double k) const;

  // ---- enemies and boss ----
  void drawSoldier(engine::Canvas& canvas, const GEnemy& enemy) const;
  void drawSpearman(engine::Canvas& canvas, const GEnemy& enemy) const;
  void drawBeast(engine::Canvas& canvas, const GEnemy& enemy) const;
  void drawArcher(engine::Canvas& canvas, const GEnemy& enemy) const;

  // ---- flames ----
  // One fire rising from (x, y) in whatever space the canvas is in; every length times k.
  void drawFireParticles(engine::Canvas& canvas, const FireConfig& config, double x, double y, double k,
                         double phase = 0) const;

  // ---- backdrop ----
  // `image` whole in tiles `height` high from `top`, side by side from x 0 while they start left of
  // `width`, shifted left by `scroll` (tile edges on whole pixels).
  void drawTiled(engine::Canvas& canvas, const engine::ImageRef& image, double scroll, double width, double top,
                 double height) const;
  // The same tiling for any part `src` of the picture, each tile stretched from `top` to `bottom`.
  void drawTiledPart(engine::Canvas& canvas, const engine::Image& image, engine::Rect src, double tileWidth,
                     double scroll, double width, double top, double bottom) const;
  // How far down a screen H high the far picture shows: the middle picture's rows that are
  // opaque right across hide it below (H without a middle picture).
  double farVisibleBottom(double H) const;
  void drawBgFarTorches(engine::Canvas& canvas, double W, double H) const;
  void drawBgFarSmoke(engine::Canvas& canvas, double W, double H) const;
  void drawBgFarDust(engine::Canvas& canvas, double W, double H) const;
  void drawBgMidTorches(engine::Canvas& canvas, double W, double H) const;
  void drawBgMidSmoke(engine::Canvas& canvas, double W, double H) const;
  void drawMidFires(engine::Canvas& canvas, double W, double H) const;
  // callback(x, y, k, i) for every anchor i of every middle tile that lies near the screen.
  void forEachBgMidAnchor(const std::vector<engine::Point>& anchors,
                          const std::function<void(double x, double y, double k, int i)>& callback, double W,
                          double H) const;
  // One smoke plume rising from (x, y); every length times k.
  void drawSmokeParticles(engine::Canvas& canvas, const SmokeConfig& config, double x, double y, double k) const;
  // The near picture's clip in screen space: below the terrain with the pits open, or the flat
  // ground with its pit holes (and wedges in the side level that has them).
  engine::Path bgNearClip(double W, double H) const;
  // The wedge cut beside one pit edge (screen space).
  engine::Path bgNearPitCut(const engine::ImageRef& image, bool mirrored, double edgeX, double top,
                            double height) const;
  void drawBgNearSkirt(engine::Canvas& canvas, double top, double height, double width, double bottom) const;

  // ---- pickups ----
  void drawGlow(engine::Canvas& canvas, engine::Point centre, engine::Color colour, double radius) const;

  // ---- terrain and props ----
  double fallingShakeDx(const GPlatform& platform) const;
  engine::ImageRef pickPitStone(long seed) const;
  // Terrain height at world x (the ground line without terrain points).
  double terrainYAt(double x) const;
  // How far below the ground line an actor at x stands in bog water (0 outside moors).
  double moorGroundSink(double x) const;
  double moorRampT(const GObstacle& moor, double x) const;

  // ---- scenery ----
  // One building: the start building (at the player's start) or the exit building, with its flames.
  void drawOneCave(engine::Canvas& canvas, bool isStart, double x) const;
  void drawOneCaveShimmer(engine::Canvas& canvas, bool isStart, double x) const;
  // Heat haze and a passing glint inside the openings (polygons in picture pixels) of a picture
  // drawn with its top left at (left, top) and `scale` world pixels per picture pixel.
  void drawShimmerInOpenings(engine::Canvas& canvas, const engine::Image& picture,
                             const std::vector<std::vector<engine::Point>>& polygons, double left, double top,
                             double scale) const;
  // One flag at x: the picture, or a pole and a pennant in `colour` without one.
  void drawFlagTexture(engine::Canvas& canvas, const engine::ImageRef& picture, engine::Color colour, double x,
                       double zoom = 1, double yCorrect = 0) const;

  // ---- plants and fog ----
  PlantConfig plantConfigForTheme(const std::string& theme) const;
  void drawSpinePlant(engine::Canvas& canvas, const GFern& plant, const PlantConfig& config) const;
  void drawFernFallback(engine::Canvas& canvas, const GFern& plant) const;
  // The fog's puffs that reach a screen of this size, low band first (none outside the dark ages).
  std::vector<FogPuff> fogPuffs(engine::Size size) const;
  // The far dust band of a screen W x H (its rows in screen pixels) and the puffs that reach it;
  // none without the band.
  std::vector<FogPuff> dustPuffs(double W, double H, engine::Rect* band = nullptr) const;

  // World size of one sheet pixel: spriteH / 400 * worldScale.
  double pixelScale() const { return settings.spriteH / 400.0 * worldScale; }

  // ---- the snapshot ----
  engine::ImageRef runSheet, scrollImage, amuletImage, platformImage, pitLeftImage, pitRightImage, moorImage;
  double moorWaterLinePx = 335;
  std::optional<double> moorFloorLinePx;
  double moorWaterOffset = 10;
  double bgScale = 1;
  double pickupScale = 1;
  engine::ImageRef totemImage;
  const ImageMap* totemImages = &game_painter::noImages();
  const ImageMap* cartImages = &game_painter::noImages();
  engine::ImageRef stoneImage, stone32Image;
  const ImageMap* slopeImages = &game_painter::noImages();
  engine::ImageRef jumpSheet, fallSheet, staySheet;
  engine::ImageRef attackSheetCur;  // none whenever the player cannot attack
  engine::ImageRef swordImage, spearItemImage, spearThrowSheet;
  const Items<GSpear>* playerSpears = &game_painter::noItems<GSpear>();
  std::optional<PlayerBadge> badge;
  double badgeTimer = 0, badgeLiftY = 0;
  engine::ImageRef iconAttack, iconAttack2, iconJump, iconNoJump;
  bool isAttacking = false;
  int attackFrame = 0, attackFramesCur = 1;
  double attackDisplayMultCur = 1;
  LevelSettings settings;
  engine::ImageRef flagImage1, flagImage2;
  const ImageMap* stoneImages = &game_painter::noImages();
  engine::ImageRef stone1Image, stone2Image, stone3Image, stone4Image;
  const Items<GScatterStone>* decorStones = &game_painter::noItems<GScatterStone>();
  engine::ImageRef runAwaySheet;
  bool runAwayActive = false;
  double runAwayTime = 0;
  engine::ImageRef mammothImage, mammothDeathImage, caveStartImage, caveExitImage;
  std::string caveStartId = "cave_start", caveExitId = "cave_exit";
  double caveStartZoom = 1, caveExitZoom = 1, caveStartYCorrect = 0, caveExitYCorrect = 0;
  engine::ImageRef bgFarImage, bgMidImage, bgMidFireImage;
  std::optional<FireConfig> bgFarFire;
  std::optional<SmokeConfig> bgFarSmoke;
  std::optional<FireConfig> bgMidFire;
  std::optional<SmokeConfig> bgMidSmoke;
  std::optional<FireConfig> caveStartFire, caveExitFire;
  std::string parallaxTheme = "primal";
  std::optional<std::string> levelFile;
  bool showFarDust = false;
  engine::ImageRef bgNearImage;
  double bgNearOpaqueFraction = 1;
  engine::ImageRef bgNear2Image;
  bool spritesReady = false;
  int animFrame = 0;
  bool isMoving = false, onGround = false;
  double vy = 0, px = 0, py = 0;
  bool facingRight = true;
  double camX = 0, camY = 0, groundY = 500;
  const Items<GPlatform>* platforms = &game_painter::noItems<GPlatform>();
  const std::vector<engine::Point>* terrain = &game_painter::noPoints();
  const Items<GEnemy>* enemies = &game_painter::noItems<GEnemy>();
  const Items<GScroll>* scrolls = &game_painter::noItems<GScroll>();
  const Items<GArtifact>* artifacts = &game_painter::noItems<GArtifact>();
  const Items<GObstacle>* obstacles = &game_painter::noItems<GObstacle>();
  const Items<GTree>* trees = &game_painter::noItems<GTree>();
  const Items<GFern>* ferns = &game_painter::noItems<GFern>();
  const Items<GPortal>* portals = &game_painter::noItems<GPortal>();
  const ImageMap* portalImages = &game_painter::noImages();
  const Items<GFlag>* flags = &game_painter::noItems<GFlag>();
  const ImageMap* flagImages = &game_painter::noImages();
  double scaledSpriteW = 80, scaledSpriteH = 80, worldScale = 1;
  double foliageAnimTime = 0, fernAnimTime = 0;
  const ImageMap* treeImages = &game_painter::noImages();
  const SheetMap* enemySheets = &game_painter::noSheets();
  std::vector<engine::ImageRef> fernParts, papyrusParts, reedParts, oleandrParts, sugarCaneParts;
  double fernZoom = 1, fernHalfPeriod = 0.4, papyrusZoom = 1, reedZoom = 1, oleandrZoom = 1, sugarCaneZoom = 1;
  std::string plantTheme;
  double finishX = 7600, examX = 99999, playerStartX = 80;
  bool inSubLevel = false;
  double hitTimer = 0;
  bool playerDying = false;
  double playerDeathRot = 0;
  double boulderTime = 0;
  const Items<GRollingBoulder>* rollingBoulders = &game_painter::noItems<GRollingBoulder>();
  const Items<GSpear>* enemySpears = &game_painter::noItems<GSpear>();
  const Items<GArrow>* arrows = &game_painter::noItems<GArrow>();
  const Items<GFire>* fires = &game_painter::noItems<GFire>();
  std::shared_ptr<const GMammoth> mammoth;
  const JsonValue* mammothProps = &game_painter::noProps();
};

}  // namespace orvanta
