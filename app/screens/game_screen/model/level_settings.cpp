// Player sprite, animation and movement numbers from the catalogue, and the switch of the player
// character while a weapon that the base character cannot show is held.
#include <array>
#include <cmath>
#include <limits>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/assets.h"

namespace orvanta {

namespace {

// A number of the props under key; none when missing, null or not a number.
std::optional<double> numberAt(const JsonValue& props, const char* key) {
  if (!props.is_object()) return std::nullopt;
  auto it = props.find(key);
  if (it == props.end() || !it->is_number()) return std::nullopt;
  double v = it->get<double>();
  // Infinity and NaN stop here. NaN would pass both range tests in wholeAt, since each comparison
  // with it is false, and reach the cast to int.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// The whole part of a number that fits an int.
std::optional<int> wholeAt(const JsonValue& props, const char* key) {
  auto v = numberAt(props, key);
  if (!v) return std::nullopt;
  // Truncation goes toward zero, so 7.9 gives 7 and -0.5 gives 0. The range test must precede the
  // cast, which is undefined for a value that int cannot hold.
  double t = std::trunc(*v);
  if (t < std::numeric_limits<int>::min() || t > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(t);
}

// Frame counts divide sheet widths and frame times divide clocks: only positive values count.
void readCount(const JsonValue& props, const char* key, int& field) {
  // The test runs on the truncated value: 0.9 becomes 0 and is refused, so the field keeps what it
  // had.
  if (auto v = wholeAt(props, key); v && *v >= 1) field = *v;
}
void readSeconds(const JsonValue& props, const char* key, double& field) {
  if (auto v = numberAt(props, key); v && *v > 0) field = *v;
}
void readNumber(const JsonValue& props, const char* key, double& field) {
  // Zero and negative values are accepted here, unlike in the two readers above.
  if (auto v = numberAt(props, key)) field = *v;
}

}  // namespace

LevelSettings LevelSettings::defaults(const std::string& theme) {
  LevelSettings s;
  // The match is exact; every other theme, an empty one included, gets the second number of each
  // pair.
  const bool egypt = theme == "egypt";
  s.runFrames = egypt ? 10 : 8;
  s.jumpFrames = egypt ? 4 : 2;
  s.stayFrames = egypt ? 4 : 8;
  s.runAwayFrames = egypt ? 30 : 22;
  return s;
}

LevelSettings LevelSettings::fromCatalog(const JsonValue& props, const std::string& theme) {
  // The theme's defaults come first because the readers write only on a usable value; a missing or
  // bad key thus falls back silently.
  LevelSettings s = defaults(theme);
  readNumber(props, "spriteW", s.spriteW);
  readNumber(props, "spriteH", s.spriteH);
  readCount(props, "runFrames", s.runFrames);
  readCount(props, "jumpFrames", s.jumpFrames);
  readCount(props, "stayFrames", s.stayFrames);
  readCount(props, "fallFrames", s.fallFrames);
  readCount(props, "runAwayFrames", s.runAwayFrames);
  readSeconds(props, "frameSec", s.frameSec);
  if (auto v = numberAt(props, "runFrameSec"); v && *v > 0) s.runFrameSec = *v;
  readSeconds(props, "stayFrameSecMult", s.stayFrameSecMult);
  readNumber(props, "runDisplayMult", s.runDisplayMult);
  readNumber(props, "stayDisplayMult", s.stayDisplayMult);
  readNumber(props, "jumpDisplayMult", s.jumpDisplayMult);
  readNumber(props, "fallDisplayMult", s.fallDisplayMult);
  readNumber(props, "runAwayDisplayMult", s.runAwayDisplayMult);
  readCount(props, "attackFrames", s.attackFrames);
  readNumber(props, "attackDisplayMult", s.attackDisplayMult);
  // Must follow the reading of attackFrames: with 6 frames and no attackHitFrame given, the hit
  // falls on frame 5, the last one counted from 0.
  s.attackHitFrame = wholeAt(props, "attackHitFrame").value_or(s.attackFrames - 1);
  readSeconds(props, "attackFrameSec", s.attackFrameSec);
  readCount(props, "attack2Frames", s.attack2Frames);
  readNumber(props, "attack2DisplayMult", s.attack2DisplayMult);
  if (auto v = wholeAt(props, "attack2HitFrame")) s.attack2HitFrame = *v;
  readSeconds(props, "attack2FrameSec", s.attack2FrameSec);
  readNumber(props, "attack2Reach", s.attack2Reach);
  readNumber(props, "walkSpeedMult", s.walkSpeedMult);
  // yCorrect counts only when groundOffsetY gives no number; a groundOffsetY of 0 still wins.
  if (auto v = numberAt(props, "groundOffsetY"))
    s.groundOffsetY = *v;
  else if (auto y = numberAt(props, "yCorrect"))
    s.groundOffsetY = *y;
  return s;
}

void GameEngineState::syncPlayerIdentity() {
  std::optional<std::string> identity;
  // The spear is tested first and wins if both are active. With neither, the identity stays empty,
  // which means the player's own character.
  if (spearActive())
    identity = "player_rome_spear";
  else if (swordActive())
    identity = "player_egypt_sword";
  engine::unawaited(applyPlayerIdentity(identity));
}

engine::Task<void> GameEngineState::applyPlayerIdentity(std::optional<std::string> identity) {
  // Every request supersedes the ones before it, also one that turns out to change nothing.
  const uint64_t generation = ++identityGeneration;
  // Suppose the sword is still loading as generation 1 and the weapon is dropped. That request
  // becomes generation 2 and returns here, and the sword's load later sees 1 != 2 and discards its
  // pictures.
  if (identity == appliedIdentity) co_return;
  auto alive = liveness();

  const std::optional<std::string> id = identity ? identity : playerId;
  JsonValue textures = JsonValue::object();
  if (id) {
    if (auto it = catalog.find(*id); it != catalog.end()) textures = it->second.textures();
  }
  // The order is fixed by the indices 0 to 5 used in setState below.
  static const std::array<const char*, 6> kKeys = {"run", "jump", "fall", "stay", "attack", "attack2"};
  std::array<engine::Task<engine::ImageRef>, 6> loads;
  for (size_t i = 0; i < kKeys.size(); ++i) {
    auto it = textures.find(kKeys[i]);
    std::string path;
    if (it != textures.end() && it->is_string()) path = "assets/images/" + it->get<std::string>();
    if (!path.empty() && engine::isSafeAssetKey(path)) {
      loads[i] = tryLoadImage(path);
    } else {
      // An already completed null keeps the slot awaitable like the others, and it clears the old
      // sheet instead of leaving the previous character's picture.
      engine::Completer<engine::ImageRef> none;
      none.complete(nullptr);
      loads[i] = none.task();
    }
  }
  std::array<engine::ImageRef, 6> pictures;
  for (size_t i = 0; i < loads.size(); ++i) pictures[i] = co_await loads[i];

  // alive is tested first: once the state is gone, its identityGeneration may not be read.
  if (!*alive || generation != identityGeneration) co_return;
  const std::string theme = bgTheme();
  LevelSettings s1 = LevelSettings::fromCatalog(catalogProps(id), theme);
  LevelSettings s2 = identity ? LevelSettings::fromCatalog(catalogProps(playerId), theme) : s1;
  // Sheets, settings and identity change in one step after all the waiting, so no sheet is paired
  // with another character's frame counts.
  setState([&] {
    runSheet = pictures[0];
    jumpSheet = pictures[1];
    fallSheet = pictures[2];
    staySheet = pictures[3];
    attackSheet = pictures[4];
    attack2Sheet = pictures[5];
    // No run-away sheet is among the six loaded, so these two numbers stay those of the player's
    // own character.
    s1.runAwayFrames = s2.runAwayFrames;
    s1.runAwayDisplayMult = s2.runAwayDisplayMult;
    settings = s1;
    appliedIdentity = identity;
    // An old frame index could lie outside the new sheet, such as frame 9 of 10 when the new run
    // has 8.
    animFrame = 0;
    animTimer = 0;
  });
}

}  // namespace orvanta
