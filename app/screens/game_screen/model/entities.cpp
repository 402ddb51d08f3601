/*
 * Supplies what the level records need beyond plain fields: printable names, tolerant access to
 * catalogue members, and the building and copying of enemies and boulders. An enemy's construction
 * values travel from GEnemyOptions into the GEnemy and back out through options(), which lets
 * freshCopy make a new enemy without the timers and death state of the old one. The name lists and
 * the table of defaults are indexed by enumerator, so their order is tied to the enumerations.
 */
#include "app/screens/game_screen/model/entities.h"

#include <array>

namespace orvanta {

namespace {
// The value is the index into the names: archer is 3 and gives "EnemyType.archer". A value past
// the list prints "?", which is also what a new enumerator gets until its name is added.
template <class E, size_t N>
std::string nameOf(const char* type, E v, const std::array<const char*, N>& names) {
  auto i = static_cast<size_t>(v);
  return std::string(type) + "." + (i < N ? names[i] : "?");
}

const JsonValue& emptyObject() {
  static const JsonValue empty = JsonValue::object();
  return empty;
}

// A member of the wrong type is treated as absent. The result refers either into the given json or
// to the shared empty object, so it must not be kept once that json is changed or gone.
const JsonValue& memberObject(const JsonValue& json, const char* key) {
  if (!json.is_object()) return emptyObject();
  auto it = json.find(key);
  if (it == json.end() || !it->is_object()) return emptyObject();
  return *it;
}
}  // namespace

std::string toString(EnemyType v) {
  return nameOf("EnemyType", v, std::array{"soldier", "spearman", "beast", "archer", "harpy"});
}
std::string toString(ObstacleType v) {
  return nameOf("ObstacleType", v, std::array{"pit", "moor", "totem", "slope", "boulder", "cart"});
}
std::string toString(PlatformKind v) {
  return nameOf("PlatformKind", v, std::array{"static", "moveH", "moveV", "falling"});
}
std::string toString(MammothState v) {
  return nameOf("MammothState", v, std::array{"idle", "charging", "throwing", "stunned", "dead"});
}
std::string toString(PlayerBadge v) {
  return nameOf("PlayerBadge", v, std::array{"sword", "spearThrow", "noJump", "canJump"});
}

const JsonValue& CatalogEntry::props() const { return memberObject(json, "props"); }
const JsonValue& CatalogEntry::textures() const { return memberObject(json, "textures"); }
const JsonValue& CatalogEntry::sounds() const { return memberObject(json, "sounds"); }
std::optional<std::string> CatalogEntry::type() const {
  if (!json.is_object()) return std::nullopt;
  auto it = json.find("type");
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// An absent shootDisplayMult is settled here, so a later change of displayMult does not reach it.
// A new field of GEnemyOptions has to be carried both here and in options(), or copies would lose
// it.
GEnemy::GEnemy(double x, double y, EnemyType type, std::string label, double minX, double maxX, double speed,
               const GEnemyOptions& o)
    : x(x), y(y), type(type), label(std::move(label)), id(o.id), baseW(o.baseW), baseH(o.baseH),
      displayMult(o.displayMult), shootDisplayMult(o.shootDisplayMult.value_or(o.displayMult)), frames(o.frames),
      idleFrames(o.idleFrames), throwFrames(o.throwFrames), shootFrames(o.shootFrames), frameSec(o.frameSec),
      idleFrameSec(o.idleFrameSec), shootDuration(o.shootDuration), throwHeightY(o.throwHeightY),
      shootHeightY(o.shootHeightY), shootOffsetX(o.shootOffsetX), arrowGravity(o.arrowGravity),
      stoneRadius(o.stoneRadius), drawOffsetY(o.drawOffsetY), rides(o.rides), shootSpawnFrame(o.shootSpawnFrame),
      attachArrow(o.attachArrow), shootRange(o.shootRange), shootRangeMin(o.shootRangeMin), harmless(o.harmless),
      invulnerable(o.invulnerable), swordImmune(o.swordImmune), syncShootToWalk(o.syncShootToWalk), minX(minX),
      maxX(maxX), speed(speed) {}

// Reads the current field values. shootDisplayMult comes back as a given value, so the copy keeps
// it as it is.
GEnemyOptions GEnemy::options() const {
  GEnemyOptions o;
  o.id = id;
  o.baseW = baseW;
  o.baseH = baseH;
  o.displayMult = displayMult;
  o.shootDisplayMult = shootDisplayMult;
  o.frames = frames;
  o.idleFrames = idleFrames;
  o.throwFrames = throwFrames;
  o.shootFrames = shootFrames;
  o.frameSec = frameSec;
  o.idleFrameSec = idleFrameSec;
  o.shootDuration = shootDuration;
  o.throwHeightY = throwHeightY;
  o.shootHeightY = shootHeightY;
  o.shootOffsetX = shootOffsetX;
  o.arrowGravity = arrowGravity;
  o.stoneRadius = stoneRadius;
  o.drawOffsetY = drawOffsetY;
  o.rides = rides;
  o.shootSpawnFrame = shootSpawnFrame;
  o.attachArrow = attachArrow;
  o.shootRange = shootRange;
  o.shootRangeMin = shootRangeMin;
  o.harmless = harmless;
  o.invulnerable = invulnerable;
  o.swordImmune = swordImmune;
  o.syncShootToWalk = syncShootToWalk;
  return o;
}

// Position and bounds are those the template has now, so a start position is preserved only if the
// copy is taken before the enemy moves.
GEnemy GEnemy::freshCopy(const GEnemy& t) {
  GEnemy copy(t.x, t.y, t.type, t.label, t.minX, t.maxX, t.speed, t.options());
  // The slot is not among the construction values and would otherwise stay -1, losing the link to
  // the place in the level's list.
  copy.slot = t.slot;
  return copy;
}

const EnemyDefaultsRow& EnemyDefaults::of(EnemyType t) {
  // Built once, on the first call. Its size must match the number of enemy kinds, because set()
  // writes by enumerator index without a check.
  static const std::array<EnemyDefaultsRow, 5> rows = [] {
    std::array<EnemyDefaultsRow, 5> r{};
    // Only these three values differ by kind; the rest of a row keeps the initial values of the
    // struct.
    auto set = [&](EnemyType k, int frames, int idleFrames, double frameSec) {
      auto& row = r[static_cast<size_t>(k)];
      row.frames = frames;
      row.idleFrames = idleFrames;
      row.frameSec = frameSec;
    };
    set(EnemyType::soldier, 10, 6, 0.12);
    set(EnemyType::spearman, 9, 6, 0.1);
    set(EnemyType::beast, 9, 6, 0.067);
    set(EnemyType::archer, 9, 4, 0.12);
    set(EnemyType::harpy, 6, 6, 0.08);
    return r;
  }();
  auto i = static_cast<size_t>(t);
  // A value outside the table gets the soldier's row.
  return rows[i < rows.size() ? i : 0];
}

// The copy's x is taken from startX, not from x: a boulder that rolled from 900 to 640 is copied
// at 900. Its y is the template's present one.
GRollingBoulder GRollingBoulder::freshCopy(const GRollingBoulder& t) {
  return GRollingBoulder(t.startX, t.y, t.r, t.startX, t.speed, t.zoneOffset, t.dir);
}

}  // namespace orvanta
