/*
 * Runs the finale from asking for a nickname to showing the score board, over a scene of walkers
 * and shooters. Starting the screen registers a ticker and launches loading; pictures arrive
 * first, then actors built from the catalogue. Ticks advance the scene only after the nickname
 * stage, while build redraws whatever the state holds. Saving a name stores it, switches the stage
 * and posts the score, whose result becomes a table or an error text. Coroutines and delayed
 * callbacks check a liveness flag before touching the state, since the screen may be gone by then.
 */
#include "app/screens/finale_screen.h"

#include <algorithm>
#include <cmath>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/data/level_progress.h"
#include "engine/assets.h"
#include "engine/http.h"
#include "engine/log.h"
#include "engine/picture_load.h"

namespace orvanta {

using namespace finale_screen;
using engine::Affine;
using engine::Point;
using engine::Rect;
using Json = FinaleScreenState::Json;

namespace {

constexpr const char* kImages = "assets/images/";
// Upper bound of a believable frame count; it also keeps the cast in frameCount within int.
constexpr int kMaxFrames = 4096;
constexpr const char* kNickOverlay = "assets/images/finale_nick_dlg.png";
constexpr const char* kBoardOverlay = "assets/images/finale_score_dlg.png";

// A property read as a number: whole numbers too, never NaN or infinite.
std::optional<double> number(const Json& props, const char* key) {
  auto it = props.find(key);
  if (it == props.end() || !it->is_number()) return std::nullopt;
  const double v = it->get<double>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The first of the keys that holds a number, else the default.
double numberOr(const Json& props, std::initializer_list<const char*> keys, double fallback) {
  for (const char* k : keys)
    if (auto v = number(props, k)) return *v;
  return fallback;
}

// Like numberOr for values that divide or size a sprite: anything not above 0 takes the default.
double positiveOr(const Json& props, std::initializer_list<const char*> keys, double fallback) {
  // The first key holding a number decides, even a bad one: displayMult 0 with zoom 2 gives the
  // default, not 2.
  for (const char* k : keys)
    if (auto v = number(props, k)) return *v > 0 ? *v : fallback;
  return fallback;
}

// A frame count truncated to a whole number; none when it is missing, not above 0 or absurd.
std::optional<int> frameCount(const Json& props, std::initializer_list<const char*> keys,
                              std::optional<int> fallback = std::nullopt) {
  for (const char* k : keys) {
    if (auto v = number(props, k)) {
      // The range is checked before the cast. 7.9 gives 7, while 0.5 and 4097 give none, even when
      // a fallback was passed; the fallback is for keys that hold no number.
      const double t = std::trunc(*v);
      if (t < 1 || t > kMaxFrames) return std::nullopt;
      return static_cast<int>(t);
    }
  }
  return fallback;
}

// A texture's picture key; none when the name is missing or would leave the picture folder.
std::optional<std::string> texture(const Json& textures, const char* key) {
  auto it = textures.find(key);
  if (it == textures.end() || !it->is_string()) return std::nullopt;
  const std::string name = it->get<std::string>();
  if (name.empty()) return std::nullopt;
  const std::string path = kImages + name;
  // The name comes from catalogue data, so the joined path is checked before it can reach the
  // loader.
  if (!engine::isSafeAssetKey(path)) return std::nullopt;
  return path;
}

std::optional<std::string> firstTexture(const Json& textures, std::initializer_list<const char*> keys) {
  for (const char* k : keys)
    if (auto t = texture(textures, k)) return t;
  return std::nullopt;
}

// Only a literal true counts; the number 1 or the string "true" reads as false.
bool flag(const Json& props, const char* key) {
  auto it = props.find(key);
  return it != props.end() && it->is_boolean() && it->get<bool>();
}

// Gives an empty object in place of a missing or mistyped one, so the property readers can search
// it and fall back to their defaults.
Json objectOr(const Json& entry, const char* key) {
  auto it = entry.find(key);
  return it != entry.end() && it->is_object() ? *it : Json::object();
}

// An image whose strip holds at least one pixel per frame.
bool fits(const engine::ImageRef& img, int frames) { return img && img->height() > 0 && img->width() >= frames; }

}  // namespace

std::unique_ptr<FinaleScreenState> FinaleScreen::createScreen() const { return std::make_unique<FinaleScreenState>(); }

// Both parts hold callbacks bound to their own addresses, and the heap keeps those addresses
// fixed.
FinaleScreenState::FinaleScreenState()
    : nickParts_(std::make_unique<NickParts>()), menuButton_(std::make_unique<FinaleButtonState>()) {}

// Covers a state destroyed without dispose. After dispose the ticker is already reset, so it is
// not removed twice.
FinaleScreenState::~FinaleScreenState() {
  if (ticker) engine::loop().removeTicker(*ticker);
}

void FinaleScreenState::initState() { start(); }

void FinaleScreenState::dispose() {
  // The ticker's callback captures this, so it has to go before the state does.
  if (ticker) engine::loop().removeTicker(*ticker);
  ticker.reset();
  focusNode.hasFocus = false;
  nickCtrl.reset();
}

// ---- start and loading ----

void FinaleScreenState::start() {
  engine::unawaited(Music::I.play("sounds/music_menu.mp3"));
  ticker = engine::loop().addTicker([this](int64_t elapsed) { onTick(elapsed); });
  engine::unawaited(loadEverything());
  // Both dialog pictures load at once, so the board's shows the moment the stage changes.
  for (const char* key : {kNickOverlay, kBoardOverlay}) engine::PictureCache::instance().get(key);
  auto alive = liveness();
  // Focus is given after the first frame, and only if the screen is still alive and still asking
  // for the name.
  engine::loop().addPostFrameCallback([this, alive] {
    if (!*alive || stage != Stage::nick) return;
    focusNode.hasFocus = true;
    markNeedsBuild();
  });
}

// Every failure ends as a null picture, so callers test the result and need no handler. The path
// is taken by value because the coroutine can resume after the caller's string is gone.
engine::Task<engine::ImageRef> FinaleScreenState::tryLoadImage(std::string path) {
  try {
    if (!engine::isSafeAssetKey(path)) co_return nullptr;
    auto source = game_bundle::gameAssets;
    if (!source) co_return nullptr;
    auto loading = engine::loadPicture(source, path);
    engine::ImageRef picture = co_await loading;
    co_return picture;
  } catch (...) {
    co_return nullptr;
  }
}

// Gathers players, then enemies, in file order; spawnSlots later splits shooters by that order.
// The result is all or nothing: an error empties the list, and the scene goes on without actors.
engine::Task<std::vector<Json>> FinaleScreenState::loadCatalogEntries() {
  std::vector<Json> entries;
  std::string failure;
  try {
    auto source = game_bundle::gameAssets;
    if (!source) throw std::runtime_error("no asset source");
    auto reading = source->loadString("assets/catalog/objects.json");
    const std::string text = co_await reading;
    const Json doc = Json::parse(text);
    if (doc.is_object()) {
      for (const char* group : {"players", "enemies"}) {
        auto it = doc.find(group);
        if (it == doc.end() || !it->is_array()) continue;
        for (const Json& e : *it) {
          // One malformed entry discards the whole catalogue, whereas a missing group is merely
          // skipped.
          if (!e.is_object()) throw std::runtime_error(std::string("an entry of \"") + group + "\" is not an object");
          entries.push_back(e);
        }
      }
    }
  } catch (const std::exception& e) {
    failure = e.what();
    entries.clear();
  } catch (...) {
    failure = "unknown error";
    entries.clear();
  }
  if (!failure.empty()) engine::debugPrint("finale: catalog load failed: " + ScoreService::plainText(failure));
  co_return entries;
}

// The first key wins if both are present. Zero and negative offsets are kept, unlike the values
// read through positiveOr.
double FinaleScreenState::groundOffset(const Json& props) { return numberOr(props, {"groundOffsetY", "yCorrect"}, 0); }

// The type chooses which sheet and properties describe walking, and an unlisted type walks only if
// it rides. Frame counts have no fallback here, so a missing one means no walker. Named types are
// tested before the rides flag and keep their own sheet.
engine::Task<std::optional<ActorDef>> FinaleScreenState::walkDefOf(std::string type, Json textures, Json props) {
  const char* sheetKey = nullptr;
  std::optional<int> frames;
  ActorDef def;
  if (type == "player") {
    sheetKey = "run";
    frames = frameCount(props, {"runFrames"});
    def.frameSec = positiveOr(props, {"frameSec"}, 0.06);
    def.displayMult = positiveOr(props, {"runDisplayMult"}, 1);
    def.speed = 220;
  } else if (type == "beast" || type == "soldier" || type == "harpy" || type == "cart") {
    sheetKey = "main";
    frames = frameCount(props, {"frames"});
    def.frameSec = positiveOr(props, {"frameSec"}, 0.08);
    def.displayMult = positiveOr(props, {"displayMult", "zoom"}, 1);
    def.speed = positiveOr(props, {"speed"}, 80);
  } else if (type == "mammoth" || type == "sphinx") {
    sheetKey = "main";
    frames = frameCount(props, {"walkFrames"});
    def.frameSec = positiveOr(props, {"walkFrameSec"}, 0.168);
    def.displayMult = positiveOr(props, {"zoom"}, 1);
    def.speed = 70;
  } else if (flag(props, "rides")) {
    sheetKey = "wait";
    frames = frameCount(props, {"idleFrames"});
    def.frameSec = positiveOr(props, {"idleFrameSec"}, 0.12);
    def.displayMult = positiveOr(props, {"displayMult"}, 1);
    def.speed = positiveOr(props, {"speed"}, 90);
  } else {
    co_return std::nullopt;
  }
  const std::optional<std::string> sheet = texture(textures, sheetKey);
  if (!sheet || !frames) co_return std::nullopt;
  auto loading = tryLoadImage(*sheet);
  engine::ImageRef image = co_await loading;
  // Checked once the real width is known: a strip narrower than its frame count could not be cut
  // into frames and would be refused by drawActor.
  if (!fits(image, *frames)) co_return std::nullopt;
  def.image = image;
  def.frames = *frames;
  def.groundOffset = groundOffset(props);
  def.flies = type == "harpy";
  co_return def;
}

engine::Task<std::optional<ShooterDef>> FinaleScreenState::shooterDefOf(std::string type, Json textures, Json props) {
  // Riders are refused here because walkDefOf has already made walkers of them or rejected their
  // sheet.
  if ((type != "archer" && type != "spearman") || flag(props, "rides")) co_return std::nullopt;
  const std::optional<std::string> idleSheet = firstTexture(textures, {"idle", "wait"});
  const std::optional<std::string> shootSheet = firstTexture(textures, {"throw", "shoot"});
  // Unlike in walkDefOf, a missing count means a single still frame; a count that is present but
  // invalid still rejects the shooter.
  const std::optional<int> idleFrames = frameCount(props, {"idleFrames"}, 1);
  const std::optional<int> shootFrames = frameCount(props, {"throwFrames", "shootFrames"}, 1);
  if (!idleSheet || !shootSheet || !idleFrames || !shootFrames) co_return std::nullopt;
  auto idleLoading = tryLoadImage(*idleSheet);
  engine::ImageRef idleImage = co_await idleLoading;
  auto shootLoading = tryLoadImage(*shootSheet);
  engine::ImageRef shootImage = co_await shootLoading;
  if (!fits(idleImage, *idleFrames) || !fits(shootImage, *shootFrames)) co_return std::nullopt;

  ShooterDef def;
  const bool spear = type == "spearman";
  const double offset = groundOffset(props);
  const double mult = positiveOr(props, {"displayMult"}, 1);
  def.idle = ActorDef{idleImage, *idleFrames, positiveOr(props, {"idleFrameSec", "frameSec"}, 0.2), mult, offset,
                      false, 0};
  // The duration covers the whole animation and is split evenly: 0.9 over 6 frames is 0.15 each.
  // Without it a frame lasts 0.09, so 6 frames take 0.54.
  const double duration = positiveOr(props, {"shootDuration"}, 0.09 * *shootFrames);
  def.shoot = ActorDef{shootImage, *shootFrames, duration / *shootFrames,
                       positiveOr(props, {"shootDisplayMult"}, mult), offset, false, 0};
  // The projectile's picture is optional: without it the painter draws a stone or a simple line.
  if (const auto projectile = firstTexture(textures, {"spear", "arrow"})) {
    auto projectileLoading = tryLoadImage(*projectile);
    def.projectileImage = co_await projectileLoading;
  }
  def.isSpear = spear;
  def.launchHeight = spear ? numberOr(props, {"throwHeightY"}, 220) : numberOr(props, {"shootHeightY"}, 93);
  def.launchOffsetX = numberOr(props, {"shootOffsetX"}, 118);
  def.gravity = numberOr(props, {"arrowGravity", "spearGravity"}, 0);
  // The fraction of the animation at which the shot leaves. A spear goes at frame 3, so 8 frames
  // give 0.375, and 2 frames are clamped from 1.5 to 1. An archer with shootSpawnFrame 2 of 10
  // gets 0.2.
  if (spear)
    def.spawnFraction = std::clamp(3.0 / *shootFrames, 0.0, 1.0);
  else if (auto frame = number(props, "shootSpawnFrame"))
    def.spawnFraction = std::clamp(*frame / *shootFrames, 0.0, 1.0);
  else
    def.spawnFraction = 0.15;
  def.stoneRadius = std::max(0.0, numberOr(props, {"stoneRadius"}, 0));
  def.baseW = numberOr(props, {"baseW"}, 40);
  def.shotsPerVisit = 2;
  co_return def;
}

engine::Task<void> FinaleScreenState::loadEverything() {
  auto alive = liveness();
  auto bgLoading = tryLoadImage("assets/images/bg_finale.png");
  engine::ImageRef bg = co_await bgLoading;
  auto labelLoading = tryLoadImage("assets/images/finale_label.png");
  engine::ImageRef title = co_await labelLoading;
  auto stoneLoading = tryLoadImage("assets/images/1_stone_rome.png");
  engine::ImageRef stoneImage = co_await stoneLoading;
  // The second stone picture is tried only when the first fails; if both do, the painter fills a
  // plain circle.
  if (!stoneImage) {
    auto plainStone = tryLoadImage("assets/images/1_stone.png");
    stoneImage = co_await plainStone;
  }
  // The awaits above may outlast the screen, so nothing is assigned until this check passes. The
  // pictures are published now and do not wait for the catalogue.
  if (!*alive) co_return;
  setState([&] {
    background = bg;
    label = title;
    stone = stoneImage;
  });

  auto reading = loadCatalogEntries();
  std::vector<Json> entries = co_await reading;
  std::vector<ActorDef> walkDefs;
  std::vector<ShooterDef> shooterDefs;
  for (const Json& entry : entries) {
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) continue;
    const std::string name = type->get<std::string>();
    const Json textures = objectOr(entry, "textures"), props = objectOr(entry, "props");
    // An entry becomes a walker or a shooter, not both: the shooter is tried only after walking
    // was refused.
    auto walking = walkDefOf(name, textures, props);
    std::optional<ActorDef> walker = co_await walking;
    if (walker) {
      walkDefs.push_back(std::move(*walker));
      continue;
    }
    auto shooting = shooterDefOf(name, textures, props);
    std::optional<ShooterDef> shooter = co_await shooting;
    if (shooter) shooterDefs.push_back(std::move(*shooter));
  }
  engine::debugPrint("finale: ходоков " + std::to_string(walkDefs.size()) + ", стрелков " +
                     std::to_string(shooterDefs.size()));
  // Checked again because the catalogue and its sheets took further awaits.
  if (!*alive) co_return;
  setState([&] {
    spawnWalkers(walkDefs);
    spawnSlots(shooterDefs);
  });
}

// ---- actors ----

void FinaleScreenState::spawnSlots(const std::vector<ShooterDef>& defs) {
  if (defs.empty()) return;
  std::vector<ShooterDef> left, right;
  // Deals the definitions out in turn: of three, the left slot gets the first and third, the right
  // one the second.
  for (size_t i = 0; i < defs.size(); ++i) (i % 2 == 0 ? left : right).push_back(defs[i]);
  auto slot = [&](double x, bool facingRight, std::vector<ShooterDef> list, double timer) {
    ShooterSlot s;
    s.x = x;
    s.facingRight = facingRight;
    // With a single definition the right list is empty, so that slot takes the full list and both
    // sides show the same shooter.
    s.defs = list.empty() ? defs : std::move(list);
    s.phase = SlotPhase::waiting;
    s.timer = timer;
    return s;
  };
  // The unequal first waits, 0.8 and 3.4 seconds, keep the two shooters from appearing together.
  slots->push_back(slot(135, true, std::move(left), 0.8));
  slots->push_back(slot(1401, false, std::move(right), 3.4));
}

// Makes one inactive walker per definition. This pool is reused from then on: leaving the stage
// frees a walker for a later release.
void FinaleScreenState::spawnWalkers(const std::vector<ActorDef>& defs) {
  if (defs.empty()) return;
  for (const ActorDef& d : defs) {
    Walker w;
    w.def = d;
    walkers->push_back(std::move(w));
  }
  // The shuffled order lasts, because the painter keeps list order within a lane; it decides who
  // covers whom there.
  random.shuffle(*walkers);
  const size_t first = std::min<size_t>(3, walkers->size());
  for (size_t i = 0; i < first; ++i) releaseWalker(true);
}

double FinaleScreenState::walkerWidth(const Walker& w) {
  if (!w.def.image || w.def.frames < 1) return 0;
  // Must give the same width as drawActor, or walkers would appear or vanish in view. It depends
  // on the lane: a 200 pixel frame is about 46 units wide in the middle one.
  return double(w.def.image->width()) / w.def.frames * laneOf(w.lane).scale * kSpriteUnit * w.def.displayMult;
}

// Activates a random idle walker, or does nothing when all are out. The lane is set before the
// position, since the starting x needs walkerWidth, which reads the lane.
void FinaleScreenState::releaseWalker(bool startInside) {
  std::vector<Walker*> idle;
  for (Walker& w : *walkers)
    if (!w.active) idle.push_back(&w);
  if (idle.empty()) return;
  Walker& w = *idle[static_cast<size_t>(random.nextInt(static_cast<int>(idle.size())))];

  int perLane[3] = {0, 0, 0};
  for (const Walker& o : *walkers)
    if (o.active && o.lane >= 0 && o.lane < 3) ++perLane[o.lane];
  // Only the emptiest lanes are candidates, with ties settled at random: counts of 1, 0, 1 leave
  // just the middle lane. At least one lane matches the minimum, so the pick below has something
  // to choose from.
  const int fewest = *std::min_element(perLane, perLane + 3);
  std::vector<int> lanes;
  for (int l = 0; l < 3; ++l)
    if (perLane[l] == fewest) lanes.push_back(l);
  w.lane = lanes[static_cast<size_t>(random.nextInt(static_cast<int>(lanes.size())))];

  w.dir = random.nextBool() ? 1 : -1;
  w.animOffset = random.nextDouble() * 3;
  w.active = true;
  if (startInside) {
    // The first walkers start in the middle 60 percent of the stage, between about 307 and 1229,
    // so the scene does not open empty.
    w.x = (0.2 + 0.6 * random.nextDouble()) * kStageWidth;
  } else {
    const double half = walkerWidth(w) / 2;
    // Starts fully outside the edge it walks away from. updateWalker uses the same margin at the
    // opposite edge, so a walker crosses the whole stage.
    w.x = w.dir > 0 ? -half - 120 : kStageWidth + half + 120;
  }
}

// ---- the running scene ----

void FinaleScreenState::onTick(int64_t elapsedMicros) {
  const double dt = double(elapsedMicros - lastElapsed) / 1e6;
  // Updated even when the frame is then dropped; otherwise the skipped time would pile up and
  // every later step would be too long as well.
  lastElapsed = elapsedMicros;
  // Longer frames are dropped, not clamped; the scene stands while the nickname is asked.
  if (dt > 0 && dt <= 0.1 && stage != Stage::nick) setState([&] { update(dt); });
}

// The order matters: walkers that have just left can be released again in the same step, and a
// projectile launched by a slot gets its first movement at once.
void FinaleScreenState::update(double dt) {
  time += dt;
  for (Walker& w : *walkers) updateWalker(w, dt);
  releaseNext(dt);
  for (ShooterSlot& s : *slots) updateSlot(s, dt);
  for (Projectile& p : *projectiles) {
    p.vy += p.gravity * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    // Rolling without slipping: the turn is the distance covered over the radius, so 10 units on a
    // radius of 20 add 0.5 radians.
    if (p.radius > 0) p.angle += (p.vx * dt) / p.radius;
    p.life -= dt;
  }
  // Removal waits until the loop is over. A projectile goes when its 5 seconds are up or it is 80
  // units below the stage.
  std::erase_if(*projectiles, [](const Projectile& p) { return p.life <= 0 || p.y > 1104 || !std::isfinite(p.y); });
}

void FinaleScreenState::updateWalker(Walker& w, double dt) {
  if (!w.active) return;
  // Speed is scaled by the lane, so distant walkers move more slowly: a speed of 220 in the middle
  // lane gives about 254 units a second.
  w.x += w.dir * w.def.speed * 1.31 * laneOf(w.lane).scale * dt;
  const double half = walkerWidth(w) / 2;
  // Each direction tests only the edge ahead, because a new walker begins beyond the one behind
  // it. A non-finite x also frees the walker, and its next release sets a new x.
  if ((w.dir > 0 && w.x > kStageWidth + half + 120) || (w.dir < 0 && w.x < -half - 120) || !std::isfinite(w.x))
    w.active = false;
}

void FinaleScreenState::releaseNext(double dt) {
  releaseTimer -= dt;
  if (releaseTimer > 0) return;
  const auto active = std::count_if(walkers->begin(), walkers->end(), [](const Walker& w) { return w.active; });
  // The timer is left expired while five are out, so the next release follows as soon as one of
  // them leaves.
  if (active >= 5) return;
  releaseWalker(false);
  // The next release comes 1.4 to 3.6 seconds later, even if no walker was idle this time.
  releaseTimer = 1.4 + 2.2 * random.nextDouble();
}

// Moves the shooter through its phases, at most one per step, each phase setting the timer of the
// next. A visit with two shots of length d lasts about 2.8 + 2d seconds: 0.6 to appear, 0.9 and
// 0.7 to aim, two shots, 0.6 to leave.
void FinaleScreenState::updateSlot(ShooterSlot& slot, double dt) {
  const ShooterDef* def = slot.current();
  if (!def) return;
  slot.timer -= dt;
  const bool due = slot.timer <= 0;
  switch (slot.phase) {
    case SlotPhase::waiting:
      slot.visibility = 0;
      if (due) {
        slot.phase = SlotPhase::appearing;
        slot.timer = 0.6;
        slot.shotsLeft = def->shotsPerVisit;
      }
      break;
    case SlotPhase::appearing:
      slot.visibility = std::clamp(1 - slot.timer / 0.6, 0.0, 1.0);
      if (due) {
        slot.visibility = 1;
        slot.phase = SlotPhase::aiming;
        slot.timer = 0.9;
      }
      break;
    case SlotPhase::aiming:
      slot.visibility = 1;
      if (due) {
        slot.phase = SlotPhase::shooting;
        slot.timer = def->shootDuration();
        // Cleared for each shot, so that each one launches a single projectile.
        slot.launched = false;
      }
      break;
    case SlotPhase::shooting: {
      slot.visibility = 1;
      const double duration = def->shootDuration();
      // The timer falls, so a fraction of 0.15 of 0.54 seconds fires once 0.459 remain. This test
      // must stay before the one for due: a fraction of 1 fires at the very end, in the step that
      // leaves the phase.
      if (!slot.launched && slot.timer <= duration * (1 - def->spawnFraction)) {
        slot.launched = true;
        launchProjectile(slot);
      }
      if (due) {
        slot.shotsLeft -= 1;
        if (slot.shotsLeft > 0) {
          slot.phase = SlotPhase::aiming;
          slot.timer = 0.7;
        } else {
          slot.phase = SlotPhase::leaving;
          slot.timer = 0.6;
        }
      }
      break;
    }
    case SlotPhase::leaving:
      slot.visibility = std::clamp(slot.timer / 0.6, 0.0, 1.0);
      if (due) {
        slot.visibility = 0;
        // The next definition takes over only when the shooter is invisible, so the change is not
        // seen. The index may grow freely, as current() wraps it.
        slot.defIndex += 1;
        slot.phase = SlotPhase::waiting;
        slot.timer = 2 + 2.5 * random.nextDouble();
      }
      break;
  }
}

void FinaleScreenState::launchProjectile(const ShooterSlot& slot) {
  const ShooterDef* def = slot.current();
  if (!def || !def->shoot.image) return;
  // Scale and frame size repeat those of drawActor for a slot, so the launch point stays on the
  // drawn weapon.
  const double s = kSlotUnit * def->shoot.displayMult;
  const double fw = double(def->shoot.image->width()) / def->shoot.frames * s;
  const double fh = def->shoot.image->height() * s;
  const double d = slot.facingRight ? 1 : -1;
  Projectile p;
  // A spear starts ahead of the slot's centre: with a baseW of 40 that is 18.864 + 9.432, about
  // 28.3 units. Other shots start launchOffsetX sprite pixels in from the sheet's left edge, or
  // from the right edge when mirrored.
  if (def->isSpear)
    p.x = slot.x + d * (def->baseW * kProjectileUnit / 2 + 9.432);
  else
    p.x = slot.facingRight ? slot.x - fw / 2 + def->launchOffsetX * s : slot.x + fw / 2 - def->launchOffsetX * s;
  // The launch height counts downwards from the sheet's top: bottom edge, minus full height, plus
  // launchHeight.
  p.y = kSlotGroundY - def->shoot.groundOffset * kSlotUnit - fh + def->launchHeight * s;
  const double u = random.nextDouble();
  const double g = def->gravity * kProjectileUnit;
  const double v = (def->isSpear ? 300 : 360) * kProjectileUnit;
  p.vx = d * v;
  // The horizontal speed is fixed, so the vertical one is solved to reach y 820.272 at a random x
  // between 628 and 908. At about 340 units a second, 633 units take 1.86 seconds; vy then follows
  // from the fall under gravity in that time. Without positive gravity the shot starts level.
  if (g > 0) {
    const double targetX = 768 + (u - 0.5) * 280;
    const double t = std::clamp(std::abs(targetX - p.x) / v, 0.15, 4.0);
    p.vy = (820.272 - p.y) / t - 0.5 * g * t;
  } else {
    p.vy = 0;
  }
  p.image = def->projectileImage;
  p.isSpear = def->isSpear;
  p.gravity = g;
  p.radius = def->stoneRadius * kProjectileUnit;
  p.angle = 0;
  p.life = 5;
  // Reached from the slot loop of update, before its projectile loop starts, so growing the vector
  // disturbs no iteration.
  projectiles->push_back(std::move(p));
}

// Shares the lists and pictures and copies no actors, so the painter shows the state as it is when
// painting runs.
FinalePainter FinaleScreenState::painter() const {
  FinalePainter p;
  p.background = background;
  p.label = label;
  p.stone = stone;
  p.walkers = walkers;
  p.slots = slots;
  p.projectiles = projectiles;
  p.time = time;
  return p;
}

// ---- nickname, posting and the board ----

TextController& FinaleScreenState::nick() {
  // Built on first use from the stored nickname, so a returning player finds the name filled in.
  // After dispose a further call would start from the stored name again.
  if (!nickCtrl) {
    nickCtrl = std::make_unique<TextController>(LevelProgress::nick);
    nickCtrl->onChanged = [this] { markNeedsBuild(); };
  }
  return *nickCtrl;
}

int FinaleScreenState::totalScore() {
  // Computed once and kept, so the dialog, the posted result and the board agree on the number.
  if (!score) score = LevelProgress::totalScore();
  return *score;
}

void FinaleScreenState::onNickSaved() {
  // Enter and the button both lead here; once the stage has changed, a second call does nothing.
  if (stage != Stage::nick) return;
  const std::string trimmed = ScoreService::cleanNick(nick().text());
  if (trimmed.empty()) return;
  // Stored before sendScore starts, because that reads the nickname back from LevelProgress.
  LevelProgress::setNick(trimmed);
  focusNode.hasFocus = false;
  setState([&] { stage = Stage::board; });
  engine::unawaited(sendScore());
}

engine::Task<void> FinaleScreenState::sendScore() {
  // At most one post at a time: the retry link is hidden meanwhile, and this guards the rest.
  if (sending) co_return;
  // Clearing the old error along with setting the flag makes the board show the sending text
  // during a retry.
  setState([&] {
    sending = true;
    errorText.reset();
  });
  auto alive = liveness();
  const int points = totalScore();
  std::optional<ScoreTable> table;
  std::string failure;
  try {
    auto posting = ScoreService::save(LevelProgress::nick, points);
    table = co_await posting;
  } catch (const ScoreException& e) {
    // The server's message is cleaned and cut to kMaxErrorChars code points before it is shown; if
    // nothing remains, a general text stands in. Any other exception is reported as a lost
    // connection.
    failure = firstCodePoints(ScoreService::plainText(e.error), kMaxErrorChars);
    if (failure.empty()) failure = "Ошибка сервера";
  } catch (...) {
    failure = "Нет связи с сервером";
  }
  // The reply may come after the screen has closed; then the result is dropped.
  if (!*alive) co_return;
  setState([&] {
    sending = false;
    if (table)
      scoreTable = std::move(table);
    else
      errorText = failure;
  });
}

void FinaleScreenState::goToMenu() {
  if (!route()) return;
  navigator().popUntilFirst();
}

engine::ImageRef FinaleScreenState::Fitted::at(const engine::ImageRef& picture, int w, int h) {
  // Keeps one scaled copy and rescales only when the picture or the size changes, so ordinary
  // frames reuse it. The picture must not be null, which the callers check first.
  if (picture != source || w != width || h != height) {
    source = picture;
    width = w;
    height = h;
    scaled = engine::scaledImage(*picture, w, h);
  }
  return scaled;
}

Affine FinaleScreenState::dialogArea(Rect designRect, double sx, double sy) {
  Affine a;
  // The same two steps, in the same order, that build applies to the canvas. If they differed,
  // clicks would miss what is drawn.
  a.scale(sx, sy).translate(designRect.x, designRect.y);
  return a;
}

void FinaleScreenState::build(engine::Frame& f) {
  const double W = f.size.width, H = f.size.height;
  if (!(W > 0) || !(H > 0)) return;
  const int points = totalScore();
  const double sx = W / kStageWidth, sy = H / kStageHeight;

  const int pw = static_cast<int>(std::lround(W)), ph = static_cast<int>(std::lround(H));
  FinalePainter scene = painter();
  // The painter receives a copy already scaled to whole window pixels, sparing it a large rescale
  // in each frame.
  if (background) scene.background = fittedBackground_.at(background, pw, ph);
  scene.paint(f.canvas, W, H);

  const bool asking = stage == Stage::nick;
  const std::string overlayKey = asking ? kNickOverlay : kBoardOverlay;
  // Without the picture the dialog's texts and buttons are still drawn. One cached copy serves
  // both overlays, so the change of stage rescales once.
  if (engine::ImageRef overlay = engine::PictureCache::instance().get(overlayKey)) {
    engine::Paint paint = engine::Paint::fill(0xFFFFFFFF);
    paint.filter = engine::FilterQuality::high;
    f.canvas.drawImage(*fittedOverlay_.at(overlay, pw, ph), Rect{0, 0, W, H}, paint);
  }

  const Rect design = asking ? nickDialogRect() : boardRect();
  const Affine toWindow = dialogArea(design, sx, sy);
  f.canvas.save();
  f.canvas.scale(sx, sy);
  f.canvas.translate(design.x, design.y);
  if (asking) {
    NickDialog{nick(), focusNode, points, [this] { onNickSaved(); }}.build(f, toWindow, *nickParts_);
  } else {
    ScoreBoardView{scoreTable, sending, errorText, points, [this] { engine::unawaited(sendScore()); }}.build(
        f, toWindow, retry_);
  }
  f.canvas.restore();

  // Drawn after the restore because it takes window coordinates. The margins of 24 and 20 are
  // stage units scaled by hand, and the font follows the window's height.
  menuButton_->build(f, FinaleButton{"В главное меню", 22 * sy, [this] { goToMenu(); }},
                     Point{W - 24 * sx, H - 20 * sy});
}

bool FinaleScreenState::onKey(const engine::KeyEvent& e) {
  if (stage != Stage::nick || !focusNode.hasFocus || !e.isDown()) return false;
  switch (e.key) {
    case engine::LogicalKey::enter:
    case engine::LogicalKey::numpadEnter:
      // Holding Enter saves once, on the first press, yet repeats still count as handled and go no
      // further.
      if (e.type == engine::KeyEventType::down) onNickSaved();
      return true;
    default:
      return nick().handleKey(e);
  }
}

bool FinaleScreenState::onTextInput(const std::string& text) {
  // Text arriving without focus, or after the name is saved, is left to others by returning false.
  if (stage != Stage::nick || !focusNode.hasFocus) return false;
  nick().insert(text);
  return true;
}

}  // namespace orvanta
