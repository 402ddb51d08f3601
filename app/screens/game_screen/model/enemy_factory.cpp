/*
 * Turns items of a level file's enemy list into boss and enemy records. A builder takes the item's
 * id, looks up that id's catalogue props and fills the record field by field, with a built-in
 * fallback for a value the props lack. Positions, patrol spans and speeds of regular enemies are
 * multiplied by the world scale on the way. The readers of boxes, point lists and number maps
 * serve the boss, whose optional geometry may be missing. The state is only read, so the caller
 * stores the result.
 */
#include "app/screens/game_screen/model/enemy_factory.h"

#include <algorithm>
#include <cmath>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/level_file.h"

namespace orvanta {

namespace lj = level_json;

namespace {

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is never scanned.
bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

const JsonValue& nullValue() {
  // The object must be static because callers receive a reference to it.
  static const JsonValue null;
  return null;
}

// An absent member reads as JSON null, which the array and object readers below turn into an empty
// result, so callers need no check of their own.
const JsonValue& member(const JsonValue& obj, std::string_view key) {
  const JsonValue* v = lj::get(obj, key);
  return v ? *v : nullValue();
}

// Design defaults of the patrol by kind.
double patrolDefault(EnemyType t) {
  switch (t) {
    case EnemyType::soldier: return 150;
    case EnemyType::spearman: return 200;
    case EnemyType::beast: return 180;
    case EnemyType::archer: return 200;
    case EnemyType::harpy: return 250;
  }
  // Reached only by a value outside the enumeration, which then patrols like a soldier.
  return 150;
}

double speedDefault(EnemyType t) { return t == EnemyType::soldier || t == EnemyType::harpy ? 70 : 80; }

// The match is exact and case-sensitive; an empty or unknown word gives a soldier.
EnemyType typeFromWord(const std::string& w) {
  if (w == "spearman") return EnemyType::spearman;
  if (w == "archer") return EnemyType::archer;
  if (w == "beast") return EnemyType::beast;
  if (w == "harpy") return EnemyType::harpy;
  return EnemyType::soldier;
}

}  // namespace

// ---- property readers ----

std::optional<engine::Rect> GameEngineState::rectProp(const JsonValue& v) {
  // The array holds left, top, width and height, while the rectangle is built from its edges: [10,
  // 20, 30, 40] gives right 40 and bottom 60. Elements past the fourth are ignored.
  if (!v.is_array() || v.size() < 4) return std::nullopt;
  const double x = lj::asNumber(v[0], "a \"hitBox\" value"), y = lj::asNumber(v[1], "a \"hitBox\" value");
  const double w = lj::asNumber(v[2], "a \"hitBox\" value"), h = lj::asNumber(v[3], "a \"hitBox\" value");
  return engine::Rect::ltrb(x, y, x + w, y + h);
}

std::optional<engine::Size> GameEngineState::sizeProp(const JsonValue& v) {
  if (!v.is_array() || v.size() < 2) return std::nullopt;
  return engine::Size{lj::asNumber(v[0], "a \"hitFrame\" value"), lj::asNumber(v[1], "a \"hitFrame\" value")};
}

std::vector<engine::Point> GameEngineState::offsetList(const JsonValue& v) {
  std::vector<engine::Point> out;
  if (!v.is_array()) return out;
  for (const JsonValue& e : v) {
    // A malformed entry is dropped without leaving a gap, so the points after it move one index
    // down.
    if (!e.is_array() || e.size() < 2) continue;
    out.push_back({lj::asNumber(e[0], "a torch point"), lj::asNumber(e[1], "a torch point")});
  }
  return out;
}

// Entries that are not numbers, or whose size exceeds kMaxMagnitude, are left out one by one and
// the rest of the map is kept.
std::map<std::string, double> GameEngineState::numMap(const JsonValue& v) {
  std::map<std::string, double> out;
  if (!v.is_object()) return out;
  for (const auto& [k, n] : v.items()) {
    if (!n.is_number()) continue;
    const double d = n.get<double>();
    if (std::isfinite(d) && std::fabs(d) <= lj::kMaxMagnitude) out[k] = d;
  }
  return out;
}

namespace enemy_factory {

bool isBossItem(const JsonValue& item) {
  auto type = lj::optStr(item, "type");
  return type && (*type == "mammoth" || *type == "sphinx");
}

// The id is tried even when the type is some other word, so either mark alone is enough.
bool isTotem(const JsonValue& item) {
  auto type = lj::optStr(item, "type");
  if (type && *type == "totem") return true;
  auto id = lj::optStr(item, "id");
  return id && startsWith(*id, "totem_");
}

std::shared_ptr<GMammoth> buildBoss(const GameEngineState& state, const JsonValue& item, const JsonValue& obstacles,
                                    double s, double G) {
  auto m = std::make_shared<GMammoth>();
  const double bx = lj::num(item, "x") * s;

  auto left = lj::optNum(item, "arenaLeft");
  auto right = lj::optNum(item, "arenaRight");
  // The given ends count only as a pair; with just one of them, both sides are worked out from the
  // totems.
  if (left && right) {
    m->arenaLeft = *left * s;
    m->arenaRight = *right * s;
  } else {
    // The totems around the boss close its arena.
    std::optional<double> bestLeft, bestLeftEnd, bestRight;
    for (const JsonValue& o : obstacles) {
      const JsonValue& t = lj::object(o, "obstacles");
      if (!isTotem(t)) continue;
      const double l = lj::num(t, "x") * s;
      const double w = lj::numOr(t, "w", 0) * s;
      // Of the totems starting left of the boss the nearest wins, and the arena begins at its
      // right edge. With the boss at 1000, a 40 wide totem at 700 and another at 1300, the arena
      // at scale 1 is 740 to 1300. A totem exactly at the boss's x closes neither side.
      if (l < bx && (!bestLeft || l >= *bestLeft)) bestLeft = l, bestLeftEnd = l + w;
      if (l > bx && (!bestRight || l <= *bestRight)) bestRight = l;
    }
    // A side without a totem ends 400 unscaled units from the boss.
    m->arenaLeft = bestLeftEnd.value_or(bx - 400 * s);
    m->arenaRight = bestRight.value_or(bx + 400 * s);
  }
  // The arena is a span: its ends in order.
  if (m->arenaLeft > m->arenaRight) std::swap(m->arenaLeft, m->arenaRight);

  // The fallback id also picks the catalogue entry, so it has to be settled before the props are
  // looked up.
  m->id = lj::optStr(item, "id").value_or("boss_mamont");
  const JsonValue& props = state.catalogProps(m->id);
  m->zoom = lj::positiveOr(lj::optNum(props, "zoom"), 1);
  m->hitBox = GameEngineState::rectProp(member(props, "hitBox"));
  m->hitFrame = GameEngineState::sizeProp(member(props, "hitFrame"));
  // A box or frame without area cannot place the body.
  if (m->hitBox && (m->hitBox->w <= 0 || m->hitBox->h <= 0)) m->hitBox.reset();
  if (m->hitFrame && m->hitFrame->empty()) m->hitFrame.reset();

  // World size of one sheet pixel before zoom: a spriteH of 80 at scale 1 gives 0.2.
  const double p = state.settings.spriteH / 400 * s;
  m->pixelScale = p;
  m->scale = s;

  // Height of the body above the ground. With both box and frame it runs from the box's top to the
  // frame's bottom: at p 0.2, zoom 1, frame height 400 and box top 100 it is 0.2 * 400 * 0.75 =
  // 60. The division by the frame height relies on empty frames having been dropped above.
  double H;
  if (!m->hitFrame) H = 180 * s * m->zoom;
  else if (!m->hitBox) H = p * m->zoom * m->hitFrame->height / 1.45;
  else H = p * m->zoom * m->hitFrame->height * (1 - m->hitBox->top() / m->hitFrame->height);
  m->x = bx;
  // The boss stands on the flat line G, whereas a regular enemy asks for the local ground at its
  // own x.
  m->y = G - H;

  lj::optStr(item, "label");  // must be text when present; not used

  // The fallbacks from here on repeat the initial values of the GMammoth fields, so a changed
  // default has to be changed in both places.
  m->idleSpeedMult = lj::numOr(props, "idleSpeedMult", 1);
  m->chargeSpeedMult = lj::numOr(props, "chargeSpeedMult", 1);
  m->throwsFire = lj::boolOr(props, "throwsFire", false);
  m->throwsAxe = lj::boolOr(props, "throwsAxe", false);
  m->shotFrames = lj::frameCount(lj::optInt(props, "shotFrames"), 1);
  m->shotFrameSec = lj::positiveOr(lj::optNum(props, "shotFrameSec"), 0.11);
  m->shotSpawnFrame = lj::intOr(props, "shotSpawnFrame", 0);
  m->shotCooldown = lj::numOr(props, "shotCooldown", 3);
  m->fireSpeed = lj::numOr(props, "fireSpeed", 330);
  m->fireGravity = lj::numOr(props, "fireGravity", 520);
  m->torchWalk = GameEngineState::offsetList(member(props, "torchWalk"));
  m->torchShot = GameEngineState::offsetList(member(props, "torchShot"));
  m->sheetAnchorX = GameEngineState::numMap(member(props, "sheetAnchorX"));
  m->sheetAnchorY = GameEngineState::numMap(member(props, "sheetAnchorY"));
  m->sheetFrameH = GameEngineState::numMap(member(props, "sheetFrameH"));
  m->deathFrames = lj::frameCount(lj::optInt(props, "deathFrames"), 15);
  m->deathFrameSec = lj::positiveOr(lj::optNum(props, "deathFrameSec"), 0.1);
  m->deathZoom = lj::positiveOr(lj::optNum(props, "deathZoom"), 1);
  return m;
}

std::shared_ptr<GEnemy> buildEnemy(const GameEngineState& state, const JsonValue& item, double s) {
  const std::optional<std::string> id = lj::optStr(item, "id");
  // An id decides the kind through the catalogue and the item's type word is then not read; the
  // word counts only for an item without an id.
  const EnemyType kind = id ? state.enemyTypeFromCatalogId(*id) : typeFromWord(lj::optStr(item, "type").value_or(""));
  const double ex = lj::num(item, "x") * s;
  const JsonValue& props = state.catalogProps(id);
  // A negative patrol would turn the bounds around.
  const double r = std::max(0.0, lj::numOr(props, "patrolRange", patrolDefault(kind)));
  const double v = lj::numOr(props, "speed", speedDefault(kind));
  const EnemyDefaultsRow& row = EnemyDefaults::of(kind);

  GEnemyOptions o;
  o.id = id;
  o.baseW = lj::positiveOr(lj::optNum(props, "baseW"), 40);
  o.baseH = lj::positiveOr(lj::optNum(props, "baseH"), 58);
  const double g = state.localGroundY(ex, true);
  // The item's y is an unscaled offset from the local ground, negative meaning up. With the
  // default height of 58 the fallback is 10 - 58 = -48, so at scale 2 the enemy's y lies 96 above
  // the ground.
  const double y0 = lj::numOr(item, "y", 10 - o.baseH);
  const std::string label = lj::str(item, "label");

  // The fallback here is 1, not the 1.5 that GEnemyOptions starts with.
  o.displayMult = lj::numOr(props, "displayMult", 1);
  o.shootDisplayMult = lj::numOr(props, "shootDisplayMult", o.displayMult);
  // Walk frames, idle frames and frame time fall back to the row of the kind; the other animation
  // fallbacks are the same for every kind.
  o.frames = lj::frameCount(lj::optInt(props, "frames"), row.frames);
  o.idleFrames = lj::frameCount(lj::optInt(props, "idleFrames"), row.idleFrames);
  o.throwFrames = lj::frameCount(lj::optInt(props, "throwFrames"), 9);
  o.shootFrames = lj::frameCount(lj::optInt(props, "shootFrames"), 13);
  o.frameSec = lj::positiveOr(lj::optNum(props, "frameSec"), row.frameSec);
  o.idleFrameSec = lj::positiveOr(lj::optNum(props, "idleFrameSec"), 0.54);
  o.shootDuration = lj::positiveOr(lj::optNum(props, "shootDuration"), 1.3);
  o.throwHeightY = lj::numOr(props, "throwHeightY", 220);
  o.shootHeightY = lj::numOr(props, "shootHeightY", 93);
  o.shootOffsetX = lj::numOr(props, "shootOffsetX", 118);
  // arrowGravity takes precedence, even when it is 0; spearGravity is consulted only when it is
  // absent.
  auto arrowG = lj::optNum(props, "arrowGravity");
  o.arrowGravity = arrowG ? *arrowG : lj::numOr(props, "spearGravity", 0);
  o.stoneRadius = lj::numOr(props, "stoneRadius", 0);
  o.drawOffsetY = state.catalogGroundOffset(id);
  o.rides = lj::boolOr(props, "rides", false);
  o.shootSpawnFrame = lj::intOr(props, "shootSpawnFrame", 1);
  o.attachArrow = lj::boolOr(props, "attachArrow", true);
  o.syncShootToWalk = lj::boolOr(props, "syncShootToWalk", false);
  o.shootRange = lj::numOr(props, "shootRange", 520);
  o.shootRangeMin = lj::numOr(props, "shootRangeMin", 0);
  o.harmless = lj::isTrue(props, "harmless");
  o.invulnerable = lj::isTrue(props, "invulnerable");
  o.swordImmune = lj::isTrue(props, "swordImmune");

  // The patrol is centred on the start: x 1000, range 150 and scale 2 give 2000 with bounds 1700
  // and 2300. ex is already scaled, so only the range is multiplied here.
  return std::make_shared<GEnemy>(ex, g + y0 * s, kind, label, ex - r * s, ex + r * s, v * s, o);
}

}  // namespace enemy_factory
}  // namespace orvanta
