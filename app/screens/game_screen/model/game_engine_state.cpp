// The game screen's state: construction, start (loads and chapter music), the layout pass that
// rebuilds the level at every new window size while keeping the player's progress, and disposal.
#include "app/screens/game_screen/model/game_engine_state.h"

#include <algorithm>
#include <exception>
#include <set>

#include "app/audio/music.h"
#include "app/screens/game_screen/model/level_file.h"
#include "engine/ui.h"

namespace orvanta {

int GameEngineState::spearCount = 0;
std::optional<int> GameEngineState::subLevelScore;
std::optional<int> GameEngineState::bossPoints;

namespace game_screen {

SfxHooks& sfxHooks() {
  static SfxHooks hooks;
  return hooks;
}

std::string musicTrackFor(int n) {
  if (n <= 5) return "sounds/music_01_05_primal.mp3";
  if (n <= 10) return "sounds/music_06_10_egypt.mp3";
  if (n <= 14) return "sounds/music_11_14_mesopotamia.mp3";
  if (n <= 16) return "sounds/music_15_16_assyria.mp3";
  if (n == 17) return "sounds/music_17_india.mp3";
  if (n <= 19) return "sounds/music_18_19_china.mp3";
  if (n <= 22) return "sounds/music_20_22_crete.mp3";
  if (n <= 27) return "sounds/music_23_27_archaic.mp3";
  if (n <= 33) return "sounds/music_28_33_classic.mp3";
  if (n <= 37) return "sounds/music_34_37_hellenism.mp3";
  if (n <= 41) return "sounds/music_38_41_kings.mp3";
  if (n <= 43) return "sounds/music_42_43_overseas.mp3";
  if (n <= 46) return "sounds/music_44_46_republic.mp3";
  if (n == 49) return "sounds/music_49_lux.mp3";
  if (n <= 51) return "sounds/music_47_51_empire.mp3";
  return "sounds/music_52_53_decline.mp3";
}

}  // namespace game_screen

std::unique_ptr<GameEngineState> GameEngine::createState() const { return std::make_unique<GameEngineState>(*this); }

GameEngineState::GameEngineState(GameEngine w) : widget(std::move(w)) {}

GameEngineState::~GameEngineState() {
  // A screen torn down without the navigator still stops its ticker.
  if (ticker) engine::loop().removeTicker(*ticker);
}

void GameEngineState::initState() {
  start();
  layoutPass();
}

void GameEngineState::build(engine::Frame& frame) {
  layoutPass(frame.size);
  // Nothing to compose before a layout (a window minimised from the start).
  if (layoutReady) buildScene(frame);
}

void GameEngineState::start() {
  if (started_) return;
  started_ = true;
  score = widget.initialScore;

  ticker = engine::loop().addTicker([this, alive = liveness()](int64_t elapsed) {
    if (*alive) onTick(elapsed);
  });

  levelLoad_ = loadLevelJson();
  auto alive = liveness();
  std::weak_ptr<engine::Task<void>::State> load = levelLoad_.sharedState();
  levelLoad_.onDone([this, alive, load] {
    auto done = load.lock();
    if (!done) return;
    // A failed load goes to the error hooks; only a load that ended normally, on a screen still
    // shown, goes on.
    if (done->error) {
      if (*alive) failLoading(loadFailureTextFor(done->error));
      return engine::reportUnhandled(done->error);
    }
    if (*alive) onLevelLoaded();
  });

  engine::unawaited(Music::I.play(game_screen::musicTrackFor(widget.levelInfo.number)));
}

void GameEngineState::failLoading(std::string message) {
  setState([this, &message] { loadFailure = std::move(message); });
}

std::string GameEngineState::loadFailureTextFor(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const level_file::LevelTooLarge& e) {
    return std::string("Уровень не загрузился: ") + e.what() + ". Нажмите «Выйти», чтобы вернуться на карту.";
  } catch (...) {
  }
  return kLoadFailureText;
}

void GameEngineState::onLevelLoaded() {
  auto& sfx = game_screen::sfxHooks();
  if (sfx.init) sfx.init(catalog);
  if (sfx.setPlayerId) sfx.setPlayerId(playerId.value_or("player_primal"));

  auto alive = liveness();
  engine::Task<void> sprites = loadSprites();
  std::weak_ptr<engine::Task<void>::State> loaded = sprites.sharedState();
  sprites.onDone([this, alive, loaded] {
    auto done = loaded.lock();
    if (!done) return;
    if (done->error) {
      if (*alive) failLoading();
      return engine::reportUnhandled(done->error);
    }
    if (!*alive) return;
    // The override's sheets go over the base sheets the loader has just stored.
    appliedIdentity = std::nullopt;
    syncPlayerIdentity();
  });

  // Every font the level can show; the themes are read now, after the parse when it ran.
  const std::string dlg = dlgTheme();
  const std::string parallax = parallaxTheme();
  if (widget.levelInfo.number >= 1 && widget.levelInfo.number <= 5)
    engine::unawaited(loadPictureFont("font_primal", [this](auto f) { fontPrimal = std::move(f); }));
  if (dlg == "mesopotamia")
    engine::unawaited(loadPictureFont("font_klin", [this](auto f) { fontKlin = std::move(f); }));
  if (parallax == "egypt")
    engine::unawaited(loadPictureFont("egypet2", [this](auto f) { fontEgypt = std::move(f); }));
  else if (dlg == "egypt")
    engine::unawaited(loadPictureFont("font_greek", [this](auto f) { fontGreek = std::move(f); }));
  if (dlg == "india")
    engine::unawaited(loadPictureFont("font_india", [this](auto f) { fontIndia = std::move(f); }));
  if (dlg == "china")
    engine::unawaited(loadPictureFont("china2", [this](auto f) { fontChina = std::move(f); }));
  if (dlg == "rome") engine::unawaited(loadPictureFont("font_rome", [this](auto f) { fontRome = std::move(f); }));
}

void GameEngineState::layoutPass() { layoutPass(engine::stage().size()); }

void GameEngineState::layoutPass(engine::Size size) {
  // A minimised window has nothing to lay out; the level stays as it was.
  if (size.empty() || disposed_) return;
  if (layoutReady && lastScreenSize && *lastScreenSize == size) return;
  lastScreenSize = size;

  struct Progress {
    std::set<std::string> scrollIds, artifactLabels;
    int hp, score, scrollsGot;
    double along, height;
    // Design units past the exam point once the player stands beyond it (the exam is behind them).
    std::optional<double> pastExam;
  };
  std::optional<Progress> kept;
  if (levelBuilt && worldScale > 0 && finishX > 0 && groundY != 0) {
    Progress p{{}, {}, hp, score, scrollsGot, px / finishX, (groundY - (py + scaledSpriteH)) / groundY, {}};
    if (px > examX) p.pastExam = (px - examX) / worldScale;
    for (auto& s : scrolls)
      if (s && s->collected) p.scrollIds.insert(s->id);
    for (auto& a : artifacts)
      if (a && a->collected) p.artifactLabels.insert(a->label);
    kept = std::move(p);
  }

  const double W = size.width, H = size.height;
  worldScale = (W / 1280 + H / 720) / 2;
  scaledSpriteW = settings.spriteW * worldScale;
  scaledSpriteH = settings.spriteH * worldScale;
  scaledCollisionW = 30 * worldScale;
  scaledGravity = 900 * worldScale;
  scaledJumpForce = -520 * worldScale;
  scaledWalkSpeed = 220 * worldScale;
  scaledCamOffset = 200 * worldScale;
  scaledCollisionTolerance = 12 * worldScale;
  scaledArtifactRadius = 56 * worldScale;
  groundY = 0.87 * H;
  bgScale = H / 1024;
  screenW = W;
  py = groundY - scaledSpriteH;

  layoutReady = true;
  levelBuilt = false;
  if (!levelJson)
    initLevel();
  else
    parseLevelData();

  if (!kept) return;
  px = std::clamp(kept->along * finishX, std::min(playerStartX, finishX), finishX);
  // Clamping to the finish would put a player who passed the exam before its point again.
  if (kept->pastExam) px = examX + *kept->pastExam * worldScale;
  py = groundY - kept->height * groundY - scaledSpriteH;
  hp = kept->hp;
  score = kept->score;
  scrollsGot = kept->scrollsGot;
  for (auto& s : scrolls)
    if (s && kept->scrollIds.count(s->id)) s->collected = true;
  for (auto& a : artifacts)
    if (a && kept->artifactLabels.count(a->label)) a->collected = true;
  camX = std::max(0.0, px - scaledCamOffset);
}

void GameEngineState::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (auto& stop = game_screen::sfxHooks().stopLoops) stop();
  scrollListController.reset();
  voiceCompleteSub.reset();  // cancels the subscription
  if (voicePlayer) {
    engine::unawaited(voicePlayer->dispose());
    voicePlayer.reset();
  }
  focusNode.reset();
  if (ticker) {
    engine::loop().removeTicker(*ticker);
    ticker.reset();
  }

  // Pictures, picture maps, plant rigs and the fonts' atlases.
  for (auto* p : {&runSheet, &jumpSheet, &fallSheet, &staySheet, &attackSheet, &attack2Sheet, &runAwaySheet,
                  &swordImage, &spearItemImage, &spearThrowSheet, &iconAttack, &iconAttack2, &iconJump,
                  &iconNoJump, &scrollImage, &amuletImage, &platformImage, &pitLeftImage, &pitRightImage,
                  &moorImage, &totemImage, &stoneImage, &stone32Image, &stone1Image, &stone2Image, &stone3Image,
                  &stone4Image, &mammothImage, &mammothDeathImage, &caveStartImage, &caveExitImage, &flagImage1,
                  &flagImage2, &examImage, &bgFarImage, &bgMidImage, &bgMidFireImage, &bgNearImage,
                  &bgNear2Image})
    p->reset();
  enemySheets.clear();
  for (auto* m : {&stoneImages, &totemImages, &cartImages, &slopeImages, &treeImages, &portalImages, &flagImages})
    m->clear();
  for (auto& p : fernParts) p.reset();
  for (auto& p : papyrusParts) p.reset();
  for (auto& p : reedParts) p.reset();
  for (auto& p : oleandrParts) p.reset();
  for (auto& p : sugarCaneParts) p.reset();
  for (auto* f : {&fontPrimal, &fontKlin, &fontEgypt, &fontGreek, &fontIndia, &fontChina, &fontRome}) f->reset();
}

}  // namespace orvanta
