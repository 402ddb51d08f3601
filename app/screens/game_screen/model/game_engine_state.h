// One level run on screen: the element the chapter map opens, and the state object that holds the
// level model, its pictures, the player, the camera and the overlays while the level is shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/data/level_data.h"
#include "app/screens/game_screen/fullscreen/fullscreen_image.h"
#include "app/screens/game_screen/hud/hud.h"
#include "app/screens/game_screen/model/entities.h"
#include "app/widgets/picture_font.h"
#include "engine/audio.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/loop.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace orvanta {

class GameEngineState;

namespace game_screen {

// The sound effects of the run belong to their own module, which installs these; unset means
// silent. The game screen only starts them, names the player and stops the loops.
struct SfxHooks {
  std::function<void(const Catalog&)> init;
  std::function<void(const std::string& playerId)> setPlayerId;
  std::function<void()> stopLoops;
};
SfxHooks& sfxHooks();

// Music track of a level number.
std::string musicTrackFor(int levelNumber);

// The screen's keyboard focus: keys reach the screen while it holds it.
struct FocusNode {
  bool hasFocus = true;
};

// Scroll position of the scroll list. The list attaches itself while it is shown and tells its
// visible width and its farthest offset.
struct ScrollController {
  double offset = 0;
  bool attached = false;
  double viewportWidth = 0;
  double maxOffset = 0;

  // Moves the offset to target over the duration on an ease-out curve; a new move replaces a
  // running one and starts from where that one had got to.
  void animateTo(double target, int64_t durationMicros);
  bool animating() const { return anim_ && anim_->isAnimating(); }

 private:
  std::unique_ptr<engine::AnimationController> anim_;
  double from_ = 0, to_ = 0;
};

// Pointer targets, press animations and scroll positions of the scroll plates (scroll_views.h).
struct ScrollViewsState;

}  // namespace game_screen

// The level run's configuration: the stateful element of the run.
struct GameEngine {
  LevelInfo levelInfo;
  std::optional<std::string> levelFile;  // a side level's file name; none for a main level
  int initialScore = 0;                  // 0 for a main level; the parent's score for a side level

  std::unique_ptr<GameEngineState> createState() const;
};

class GameEngineState : public engine::Screen {
 public:
  explicit GameEngineState(GameEngine widget);
  ~GameEngineState() override;

  const GameEngine widget;

  // ---- lifecycle ----
  // initState runs start() and the first layout pass.
  void initState() override;
  void build(engine::Frame& frame) override;
  void dispose() override;
  std::string debugName() const override { return "GameEngineState"; }

  // Start of the run: score, frame ticker, level-file load, chapter music.
  void start();
  // Layout pass for the stage's current size.
  void layoutPass();
  // Layout pass for a window of the given size; none at all for an empty size.
  void layoutPass(engine::Size size);
  // What runs once the catalogue, the level file and the question pool are in.
  void onLevelLoaded();
  // The level or a required picture failed for good: the veil says so in place of the spinner.
  void failLoading(std::string message = kLoadFailureText);
  static constexpr const char* kLoadFailureText =
      "Уровень не загрузился: не хватает файлов игры. Нажмите «Выйти», чтобы вернуться на карту.";
  // What the veil says for a failed load: the reason of a level file refused as too large, else the
  // missing files' text.
  static std::string loadFailureTextFor(std::exception_ptr error);
  bool disposed() const { return disposed_; }

  // ---- layout and scale ----
  double worldScale = 1;
  double bgScale = 1;
  double groundY = 500;
  double screenW = 1280;
  bool layoutReady = false;
  std::optional<engine::Size> lastScreenSize;
  // Set by the first layout pass (0 before it).
  double scaledSpriteW = 0;
  double scaledSpriteH = 0;
  double scaledCollisionW = 0;
  double scaledGravity = 0;
  double scaledJumpForce = 0;
  double scaledWalkSpeed = 0;
  double scaledCamOffset = 0;
  double scaledCollisionTolerance = 0;
  double scaledArtifactRadius = 0;

  // ---- loaded content and level identity ----
  Catalog catalog;
  std::optional<JsonValue> levelJson;
  std::string levelTheme = "primal";
  std::optional<std::string> bgNearTheme;
  std::optional<std::string> bgFarFile, bgMidFile, bgNearFile;
  std::optional<FireConfig> bgFarFire, bgMidFire, caveStartFire, caveExitFire;
  std::optional<SmokeConfig> bgFarSmoke, bgMidSmoke;
  std::optional<std::string> playerId;
  std::vector<std::string> highlightMap, highlightTimeline;
  std::vector<ExamQuestion> bossQuestionPool;
  std::vector<ExamQuestion> questions;
  int scrollsTotal = 10;
  std::string caveStartId = "cave_start";
  std::string caveExitId = "cave_exit";
  LevelSettings settings = LevelSettings::defaults("primal");
  std::optional<std::string> appliedIdentity;
  bool levelParsed = false;
  bool levelBuilt = false;

  // ---- level marks ----
  double playerStartX = 80;
  double finishX = 7600;
  double examX = 99999;
  double levelEndX = 99999;

  // ---- level model ----
  std::vector<engine::Point> terrain;
  std::vector<std::shared_ptr<GPlatform>> platforms;
  std::vector<std::shared_ptr<GObstacle>> obstacles;
  std::vector<std::shared_ptr<GEnemy>> enemies;
  std::shared_ptr<GMammoth> mammoth;
  std::vector<std::shared_ptr<GRollingBoulder>> rollingBoulders;
  std::vector<GEnemy> initialEnemies;
  std::vector<GRollingBoulder> initialBoulders;
  std::vector<std::shared_ptr<GScroll>> scrolls;
  std::vector<std::shared_ptr<GArtifact>> artifacts;
  std::vector<std::shared_ptr<GTree>> trees;
  std::vector<std::shared_ptr<GFern>> ferns;
  std::vector<std::shared_ptr<GPortal>> portals;
  std::vector<std::shared_ptr<GFlag>> flags;
  std::vector<std::shared_ptr<GScatterStone>> decorStones;
  std::map<std::string, std::optional<TerrainFit>> terrainFitCache;

  // ---- projectiles ----
  std::vector<std::shared_ptr<GSpear>> playerSpears, enemySpears;
  std::vector<std::shared_ptr<GArrow>> arrows;
  std::vector<std::shared_ptr<GFire>> fires;

  // ---- pictures (none: not loaded) ----
  engine::ImageRef runSheet, jumpSheet, fallSheet, staySheet, attackSheet, attack2Sheet, runAwaySheet;
  engine::ImageRef swordImage, spearItemImage, spearThrowSheet;
  engine::ImageRef iconAttack, iconAttack2, iconJump, iconNoJump;
  engine::ImageRef scrollImage, amuletImage, platformImage, pitLeftImage, pitRightImage, moorImage, totemImage,
      stoneImage, stone32Image;
  std::optional<std::string> stone32File;
  engine::ImageRef stone1Image, stone2Image, stone3Image, stone4Image;
  engine::ImageRef mammothImage, mammothDeathImage;
  engine::ImageRef caveStartImage, caveExitImage, flagImage1, flagImage2, examImage;
  engine::ImageRef bgFarImage, bgMidImage, bgMidFireImage, bgNearImage, bgNear2Image;
  double bgNearOpaqueFraction = 1;
  std::map<std::string, std::map<std::string, engine::ImageRef>> enemySheets;
  std::map<std::string, engine::ImageRef> stoneImages, totemImages, cartImages, slopeImages, treeImages,
      portalImages, flagImages;
  std::array<engine::ImageRef, 5> fernParts{};
  std::array<engine::ImageRef, 3> papyrusParts{};
  std::array<engine::ImageRef, 5> reedParts{};
  std::array<engine::ImageRef, 4> oleandrParts{};
  std::array<engine::ImageRef, 6> sugarCaneParts{};
  double fernZoom = 1, papyrusZoom = 1, reedZoom = 1, oleandrZoom = 1, sugarCaneZoom = 1;
  double fernHalfPeriod = 0.4;
  bool spritesReady = false;
  // Set when the level or a required picture could not be loaded from any source: the veil then
  // shows this instead of turning for ever, and the HUD's exit leaves the level.
  std::optional<std::string> loadFailure;

  // ---- player ----
  double px = 80, py = 0;
  double vx = 0, vy = 0;
  bool facingRight = true;
  bool onGround = false, prevOnSlope = false, isMoving = false;
  int animFrame = 0;
  double animTimer = 0;
  int hp = 5;
  int score = 0;
  // What has paid its points in this run of the level (enemies by slot, and the boss): a resize
  // rebuilds the level and brings them back, but they pay once. A death starts the run again.
  std::set<int> paidEnemySlots;
  bool bossPaid = false;
  int scrollsGot = 0;
  double hitTimer = 0, stompGrace = 0, knockbackVx = 0;
  bool playerDying = false;
  double playerDeathRot = 0, playerDeathRotSpeed = 0;
  bool wasInMoorWater = false;
  std::shared_ptr<GPlatform> standingPlatform;
  std::shared_ptr<GObstacle> standingCart;
  bool swordFound = false;
  std::optional<PlayerBadge> badge;
  double badgeTimer = 0;
  std::optional<PlayerBadge> pendingStartBadge;
  bool attackIsThrow = false, isAttacking = false;
  double attackTimer = 0;
  int attackFrame = 0;
  bool attackHit = false;
  bool runAwayActive = false;
  double runAwayTime = 0;
  bool levelFinished = false;

  // ---- camera, clocks and ticker ----
  double camX = 0, camY = 0;
  double foliageAnimTime = 0, fernAnimTime = 0, boulderTime = 0;
  std::optional<engine::EventLoop::Id> ticker;
  int64_t lastTickElapsed = 0;  // microseconds

  // ---- input ----
  bool keyLeft = false, keyRight = false, keyJump = false;
  std::unique_ptr<game_screen::FocusNode> focusNode = std::make_unique<game_screen::FocusNode>();

  // ---- level events ----
  bool examOpen = false, finishCheered = false, mammothGreeted = false, portalBusy = false, subLevelExited = false;
  // A side level entered through a portal is in front: a rebuild of the level keeps the world paused.
  bool sideLevelOpen = false;
  // Portals finished through (list position), kept by the screen: the rebuild of a resize would
  // make them usable again.
  std::set<size_t> finishedPortals;

  // ---- exam ----
  int examQuestionIndex = 0, examErrors = 0;
  std::optional<int> examSelectedOption;
  std::vector<int> examQuestionOrder, examOptionOrder;
  bool examFinished = false;
  // A new shuffled option order for the question at this position of examQuestionOrder.
  std::vector<int> buildExamOptionOrder(int position);
  // Evaluates the chosen option and moves on to the next question or the result.
  void examAdvance();
  // Marks the exam finished and stores the graded score of a passed main level.
  void finishExam();
  // The result's button: closes the exam and stands the player past (pass) or before (fail) the mark.
  void closeExam();
  // The dialog's two contents, drawn into the writing area (design units of the skin).
  void buildExamQuestion(engine::Frame& frame);
  void buildExamResult(engine::Frame& frame);
  // Skin, writing area and colours of the level's look.
  bool examUsesGreece2Skin() const;
  bool examUsesRome2Skin() const;
  bool examUsesRome1Skin() const;
  std::string examSkinAsset() const;
  double examContentL() const;
  double examContentT() const;
  double examContentW() const;
  double examContentH() const;
  engine::Color examTextColor() const;
  engine::Color examTextBright() const;
  engine::Color examDividerColor() const;
  engine::Color examShadowColor() const;
  // Hover, press and scroll of the dialog's elements, made by its first build.
  std::shared_ptr<struct ExamView> examView;
  // The answer lock's timer holds a weak reference: a state gone meanwhile is not touched.
  std::shared_ptr<int> examTimerToken = std::make_shared<int>(0);

  // ---- overlays and interface ----
  std::shared_ptr<GScroll> activeScroll;
  std::optional<std::string> fullscreenImage;
  bool scrollListOpen = false, plainScrollFont = false;
  std::shared_ptr<const PictureFont> fontPrimal, fontKlin, fontEgypt, fontGreek, fontIndia, fontChina, fontRome;
  std::unique_ptr<game_screen::ScrollController> scrollListController =
      std::make_unique<game_screen::ScrollController>();
  std::shared_ptr<GScroll> flyingScroll;
  double flyProgress = 0, flyStartX = 0, flyStartY = 0;
  bool flyingSpear = false;
  double spearFlyProgress = 0, spearFlyStartX = 0, spearFlyStartY = 0;
  std::shared_ptr<engine::AudioPlayer> voicePlayer;
  std::optional<std::string> voiceScrollId;
  std::optional<engine::AudioSubscription> voiceCompleteSub;

  // ---- shared by all game screens of one run ----
  static int spearCount;
  static std::optional<int> subLevelScore;
  static std::optional<int> bossPoints;

  // ---- themes ----
  std::string parallaxTheme() const;
  std::string bgTheme() const;
  std::string nearTheme() const;
  std::string plantTheme() const;
  // The "props" object of a catalogue entry; an empty object when missing.
  const JsonValue& catalogProps(const std::optional<std::string>& id) const;
  // Skin of the dialogs and the scroll plates.
  std::string dlgTheme() const;

  // ---- catalogue ----
  engine::Task<void> loadCatalog();
  EnemyType enemyTypeFromCatalogId(const std::string& id) const;

  // ---- level file ----
  engine::Task<void> loadLevelJson();
  engine::Task<void> loadBossQuestionPool();
  static std::optional<FireConfig> fireCfgFromJson(const JsonValue& value);
  static std::optional<SmokeConfig> smokeCfgFromJson(const JsonValue& value);
  static std::vector<engine::Point> anchorsFromJson(const JsonValue& value);
  static engine::Color colorFromHex(const JsonValue& value, engine::Color fallback);

  // ---- level parse ----
  // Builds the level model from levelJson at the current scale (the fallback level without one).
  // False when the file failed half-way: the previous complete model stays.
  bool parseLevelData();
  // Why levelJson builds no level model, or nothing when it builds one; the live model is left as it was.
  std::optional<std::string> levelDataFault();
  double catalogGroundOffset(const std::optional<std::string>& id) const;
  std::string legacyTreeIdFromIndex(std::optional<int> index) const;
  static ObstacleType obstacleTypeFromCatalogId(const std::string& id);
  static std::optional<engine::Rect> rectProp(const JsonValue& v);
  static std::optional<engine::Size> sizeProp(const JsonValue& v);
  static std::vector<engine::Point> offsetList(const JsonValue& v);
  static std::map<std::string, double> numMap(const JsonValue& v);

  // ---- fallback level ----
  void initLevel();

  // ---- player identity ----
  void syncPlayerIdentity();
  engine::Task<void> applyPlayerIdentity(std::optional<std::string> identity);
  // Raised by every identity request: only the latest request may apply its result.
  uint64_t identityGeneration = 0;

  // ---- weapon state (used by the identity switch and the parse) ----
  bool isRomanLevel() const;
  bool spearActive() const;
  bool swordActive() const;
  bool hasNativeAttack() const;

  // ---- textures ----
  engine::Task<engine::ImageRef> loadImage(std::string path);
  engine::Task<engine::ImageRef> tryLoadImage(std::string path);  // none on any failure
  engine::Task<void> loadSprites();
  // Name chains: each link in turn, the first picture that loads is taken; none when no link loads.
  engine::Task<engine::ImageRef> tryLoadThemedImage(std::string name);
  engine::Task<engine::ImageRef> tryLoadParallaxThemedImage(std::string name);
  engine::Task<engine::ImageRef> tryNearBundleImage(std::string name);
  engine::Task<engine::ImageRef> tryLoadLevelBgImage(std::optional<std::string> file, std::string name);
  engine::Task<engine::ImageRef> tryLoadBgFarImage();
  engine::Task<engine::ImageRef> tryLoadBgMidImage();
  engine::Task<engine::ImageRef> tryLoadBgNearImage();
  engine::Task<engine::ImageRef> tryLoadBgNear2Image();
  engine::Task<engine::ImageRef> tryLoadPlatformImage();
  engine::Task<engine::ImageRef> tryLoadYamaImage(std::string name);
  engine::Task<engine::ImageRef> tryLoadYamaLeftImage();
  engine::Task<engine::ImageRef> tryLoadYamaRightImage();
  // The picture's name is the asset key that loaded.
  engine::Task<engine::ImageRef> tryLoadStone32Image();
  engine::Task<engine::ImageRef> loadBuildingImage(std::string id);
  engine::Task<engine::ImageRef> tryLoadCaveStartImage();
  engine::Task<engine::ImageRef> tryLoadCaveExitImage();
  engine::Task<engine::ImageRef> loadPlayerStateImage(std::string key, std::string name);
  engine::Task<engine::ImageRef> tryLoadPlayerAttackImage();
  // Share of the height from the top down to the lowest visible row (every 8th column); 1 without one.
  static engine::Task<double> opaqueBottomFraction(engine::ImageRef picture);
  // Plant rig files; each stores its values in a state change, a failure keeps the defaults.
  engine::Task<void> loadFernConfig();
  engine::Task<void> loadPapyrusConfig();
  engine::Task<void> loadReedConfig();
  engine::Task<void> loadOleandrConfig();
  engine::Task<void> loadSugarCaneConfig();
  // Reads "assets/fonts/<name>.png" and its font file; stores the font while the screen is shown.
  engine::Task<void> loadPictureFont(std::string name, std::function<void(std::shared_ptr<const PictureFont>)> store);

  // ---- terrain preparation ----
  void refreshTotemSizes();
  void refreshCartSizes();
  void refreshSlopes();
  void pushTotemsAwayFromMoors();
  void generateScatterStones();
  void snapRollingBouldersToSlopes();
  void extendGroundToCave();
  void carvePitGaps();
  SlopeTexture slopeTextureFor(const GObstacle& obstacle) const;

  // ---- ground queries ----
  double localGroundY(double x, bool ignorePits = false) const;
  double placementGroundY(double x) const;
  std::optional<MoorGeom> moorGeom() const;
  double moorWaterLinePx() const;
  double moorWaterY() const;
  double moorRampT(const GObstacle& moor, double x) const;
  double moorGroundSink(double x) const;
  std::optional<MoorEdges> moorEdges() const;
  bool inMoorBody(double x) const;
  double enemyTextureW(const GEnemy& enemy) const;
  std::optional<TerrainFit> terrainFitFor(const std::string& id);
  std::optional<GroundFit> fitOnTerrain(const TerrainFit& fit, double left, double width) const;
  bool fitEnemyToTerrain(GEnemy& enemy, double boxW, double dt);
  double clampOutOfPit(double x) const;

  // ---- per frame and composition (later modules) ----
  // The frame ticker's callback: time since the ticker started.
  void onTick(int64_t elapsedMicros);
  // Composition of the screen.
  void buildScene(engine::Frame& frame);

  // ---- composition and keyboard ----
  // The two pick-up icons on their way to the HUD.
  void buildFlyingScrollOverlay(engine::Frame& frame);
  void buildFlyingSpearOverlay(engine::Frame& frame);
  // Overlays and the HUD, each drawn over the layers before it.
  void buildStoneTablet(engine::Frame& frame);
  void buildScrollList(engine::Frame& frame);
  void buildExamDialog(engine::Frame& frame);
  void buildFullscreenImage(engine::Frame& frame);
  void buildHud(engine::Frame& frame);
  void buildSpearHud(engine::Frame& frame);
  // Every key event of the screen goes to handleKey and counts as handled.
  bool onKey(const engine::KeyEvent& e) override;
  bool handleKey(const engine::KeyEvent& e);
  // Chooses an option (index into the question's options) of the exam question shown.
  void examPickAnswer(int option);

  // ---- scroll voice ----
  // Starts the scroll's reading, or stops it when it is the one playing (the plate's listen button).
  engine::Task<void> toggleScrollVoice(std::shared_ptr<GScroll> scroll);
  // Stops whatever scroll reading plays.
  engine::Task<void> stopScrollVoice();
  // Forgets which scroll plays.
  void resetVoiceState();

  // ---- full-screen picture ----
  // The picture inside space: plain, with the scroll credit strip, or fitted with the highlights.
  void buildFullscreenImageWithHighlights(engine::Frame& frame, engine::Rect space);
  // The credit strip across the bottom of box, sized from the screen's width.
  void scrollWatermark(engine::Canvas& c, engine::Rect box, double screenW);
  engine::PointerRegion fullscreenTap;
  std::optional<game_screen::HighlightsOverlayState> fullscreenHighlights;

  // ---- heads-up display ----
  // Chapter of the bar (1-4) by the level's number, its picture and the zones of that picture.
  int statusChapter() const;
  std::string statusAsset() const;
  const game_screen::StatusLayout& statusLayout() const;
  // The map and time-scale pictures the right zone opens above level 5, with their tooltips.
  std::string chapterMapAsset() const;
  std::string chapterMapTooltip() const;
  std::string chapterTimeAsset() const;
  std::string chapterTimeTooltip() const;
  // The stored scores of every other level plus the running score of this one.
  int totalScoreShown() const;
  // The zones' contents; zone in screen pixels, factor = screen width / bar design width.
  void hudLeftPanel(engine::Frame& frame, engine::Rect zone, double factor);
  void hudRightPanel(engine::Frame& frame, engine::Rect zone, bool showMapButtons, double factor);
  // The two button kinds, measured; the right zone places and draws them.
  game_screen::HudButton hudStatusButton(game_screen::HudButtonState& state, std::string picture, std::string label,
                                         std::string tooltip, std::function<void()> action, double factor);
  game_screen::HudButton hudIconButton(game_screen::HudButtonState& state, std::string glyph, std::string label,
                                       std::string tooltip, std::function<void()> action, double factor);
  // Closes this level's route with the result false: nothing is stored, nothing completed.
  void leaveLevel();
  game_screen::HudButtonState hudScrollsButton, hudMapButton, hudTimeButton, hudExitButton, hudCloseButton;
  engine::PictureElement hudBarPicture;
  std::optional<game_screen::HudTooltip> hudTooltip;

  // ---- scrolls ----
  // Skin of the plates by dialog theme: picture, its size, the writing area in its pixels, text
  // colour and the picture font's scale; the picture font of the level's plates (none: ordinary type).
  std::string dlgAsset() const;
  double dlgTexW() const;
  double dlgTexH() const;
  double dlgCL() const;
  double dlgCT() const;
  double dlgCW() const;
  double dlgCH() const;
  engine::Color dlgTextColor() const;
  double scrollPictureFontScale() const;
  std::shared_ptr<const PictureFont> scrollPictureFont() const;
  // One plate at its natural size (the dialog picture's) scaled uniformly into box.
  void buildScrollPlate(engine::Frame& frame, const std::shared_ptr<GScroll>& scroll, bool withClose,
                        engine::Rect box);
  std::shared_ptr<game_screen::ScrollViewsState> scrollViews;

 private:
  bool started_ = false;
  bool disposed_ = false;
  engine::Task<void> levelLoad_;
  // The parse itself; throws on a file that fails half-way. A trial leaves the hero's pictures alone.
  void buildLevelModel(bool trial);
};

}  // namespace orvanta
