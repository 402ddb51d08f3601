// The records of a level: terrain pieces, props, enemies, the boss, pickups, portals, plants and
// projectiles. Plain records with public mutable fields; the game screen's state holds them in
// lists of shared pointers, so a reference kept across a list replacement never dangles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"
#include "engine/image.h"

namespace orvanta {

// Decoded level files and catalogue entries keep their members in file order.
using JsonValue = nlohmann::ordered_json;

// ---- enumerations (the order is used by index) ----

enum class EnemyType { soldier, spearman, beast, archer, harpy };
enum class ObstacleType { pit, moor, totem, slope, boulder, cart };
// `static_`: the plain platform (the word itself is reserved).
enum class PlatformKind { static_, moveH, moveV, falling };
enum class MammothState { idle, charging, throwing, stunned, dead };
enum class PlayerBadge { sword, spearThrow, noJump, canJump };

// "EnemyType.soldier" and the like; nothing visible depends on these texts.
std::string toString(EnemyType v);
std::string toString(ObstacleType v);
std::string toString(PlatformKind v);
std::string toString(MammothState v);
std::string toString(PlayerBadge v);

// ---- catalogue ----

// One object of the objects catalogue, kept whole as read ("id", "type", "props", "textures",
// "sounds").
struct CatalogEntry {
  std::string id;
  JsonValue json = JsonValue::object();

  // The "props" object; an empty object when absent or not an object.
  const JsonValue& props() const;
  // The "textures" object; an empty object when absent or not an object.
  const JsonValue& textures() const;
  // The "sounds" object; an empty object when absent or not an object.
  const JsonValue& sounds() const;
  // The "type" word when it is text.
  std::optional<std::string> type() const;
};

// Catalogue id -> entry. Lookups only; the order of the file does not matter to them.
using Catalog = std::map<std::string, CatalogEntry>;

// ---- level-wide records ----

struct ExamQuestion {
  std::string text;
  std::vector<std::string> options;
  int correct = 0;
};

// A flame emitter (background layers, buildings).
struct FireConfig {
  int count = 7;
  double cycle = 1.1;
  double riseH = 92;
  double jitterW = 20;
  double baseRadius = 14;
  engine::Color colorOuter = engine::Color(0xFFFF7A1A);
  engine::Color colorInner = engine::Color(0xFFFFE9A8);
  std::vector<engine::Point> anchors;
  double phaseStep = 0;
};

// A smoke emitter: the fire's fields without the phase step.
struct SmokeConfig {
  int count = 5;
  double cycle = 2.4;
  double riseH = 140;
  double jitterW = 26;
  double baseRadius = 20;
  engine::Color colorOuter = engine::Color(0xFF5A5A5A);
  engine::Color colorInner = engine::Color(0xFFBFBFBF);
  std::vector<engine::Point> anchors;
};

// Player sprite, animation and movement numbers; replaced as a whole, never changed in place.
struct LevelSettings {
  double spriteW = 80;
  double spriteH = 80;
  int runFrames = 8;
  int jumpFrames = 2;
  int stayFrames = 8;
  int fallFrames = 2;
  int runAwayFrames = 22;
  double frameSec = 0.06;
  std::optional<double> runFrameSec;
  double stayFrameSecMult = 4.5;
  double runDisplayMult = 1;
  double stayDisplayMult = 1;
  double jumpDisplayMult = 1;
  double fallDisplayMult = 1;
  double runAwayDisplayMult = 1;
  int attackFrames = 8;
  double attackDisplayMult = 1;
  int attackHitFrame = 7;
  double attackFrameSec = 0.08;
  int attack2Frames = 4;
  double attack2DisplayMult = 1;
  int attack2HitFrame = 1;
  double attack2FrameSec = 0.1;
  double attack2Reach = 90;
  double walkSpeedMult = 1;
  double groundOffsetY = 0;

  // The built-in values; the "egypt" theme has its own frame counts.
  static LevelSettings defaults(const std::string& theme = "primal");
  // The defaults of the theme with every field whose props key holds a number replaced by it.
  static LevelSettings fromCatalog(const JsonValue& props, const std::string& theme);
  // Frame time of the run animation.
  double playerRunFrameSec() const { return runFrameSec.value_or(frameSec); }
};

// ---- terrain and props ----

// A platform or a piece of the ground.
struct GPlatform {
  GPlatform(double x, double y, double w, double h, engine::Color color, bool isGround)
      : x(x), y(y), w(w), h(h), color(color), isGround(isGround), originX(x), originY(y) {}

  double x, y, w, h;
  engine::Color color;
  bool isGround;
  PlatformKind kind = PlatformKind::static_;
  double originX, originY;
  double rangeStart = 0, rangeEnd = 0;  // world x (moveH) or world y (moveV); either order
  double speed = 0;
  double dir = 1;
  double dx = 0, dy = 0;
  double fallVy = 0;
  double fallDelay = 1;
  double respawnDelay = 5;
  double standTime = 0, respawnTime = 0;
  bool falling = false, fallen = false;
};

// A pit, moor, totem, slope, boulder or cart.
struct GObstacle {
  GObstacle(double x, double y, double w, double h, ObstacleType type, std::string label)
      : x(x), y(y), w(w), h(h), type(type), label(std::move(label)) {}

  double x, y, w, h;
  ObstacleType type;
  std::string label;
  std::string slopeDir = "none";  // "up_right", "up_left" or "none"
  double peakT = 1;
  double peakDepth = 0;
  double bottomLift = 0;
  bool greeted = false;
  double zoom = 1;
  std::optional<std::string> id;
  std::vector<engine::Point> hullRight, hullLeft;  // cart deck outline, relative to the top-left
  double rangeStartX = 0, rangeEndX = 0;
  double speed = 0;
  int frames = 1;
  double frameSec = 0.08;
  double dir = 1;
  double dx = 0;
  double tilt = 0;

  // Surface y of the slope at world x.
  double slopeTopY(double x) const;
  // The peak lies at an end, which then blocks like a wall.
  bool slopeHasWall() const;
  // Deck y of the cart at world x.
  double cartTopY(double x) const;
  // An outline point turned by the cart's tilt.
  engine::Point tilted(engine::Point p) const;
};

// ---- actors ----

// The optional values of an enemy's construction.
struct GEnemyOptions {
  std::optional<std::string> id;
  double baseW = 40;
  double baseH = 58;
  double displayMult = 1.5;
  std::optional<double> shootDisplayMult;  // displayMult when not given
  int frames = 9;
  int idleFrames = 6;
  int throwFrames = 9;
  int shootFrames = 13;
  double frameSec = 0.12;
  double idleFrameSec = 0.54;
  double shootDuration = 1.3;
  double throwHeightY = 220;
  double shootHeightY = 93;
  double shootOffsetX = 118;
  double arrowGravity = 0;
  double stoneRadius = 0;
  double drawOffsetY = 0;
  bool rides = false;
  int shootSpawnFrame = 1;
  bool attachArrow = true;
  double shootRange = 520;
  double shootRangeMin = 0;
  bool harmless = false;
  bool invulnerable = false;
  bool swordImmune = false;
  bool syncShootToWalk = false;
};

// A regular enemy (the boss is a GMammoth).
struct GEnemy {
  GEnemy(double x, double y, EnemyType type, std::string label, double minX, double maxX, double speed,
         const GEnemyOptions& o = {});

  double x, y;
  EnemyType type;
  std::string label;
  std::optional<std::string> id;
  double baseW, baseH;
  double displayMult;
  double shootDisplayMult;
  int frames, idleFrames, throwFrames, shootFrames;
  double frameSec, idleFrameSec, shootDuration;
  double throwHeightY, shootHeightY, shootOffsetX;
  double arrowGravity;
  double stoneRadius;
  double drawOffsetY;
  bool rides;
  int shootSpawnFrame;
  bool attachArrow;
  double shootRange, shootRangeMin;
  bool harmless, invulnerable, swordImmune, syncShootToWalk;
  double vx = 0;
  bool facingRight = false;
  double minX, maxX;
  double speed;
  bool isDead = false;
  double deathAnimTimer = 0, deathVx = 0, deathVy = 0, deathRot = 0, deathRotSpeed = 0;
  double tilt = 0;
  double throwTimer = 2;
  double throwAnimTimer = 0;
  double shootTimer = 2;
  double shootAnimTimer = 0;
  bool arrowSpawned = false, spearSpawned = false, greeted = false;
  std::optional<double> hoverBaseY;
  // Its place in the level file's list of enemies, so that the enemy a rebuild brings back is known
  // as the same one (-1: none).
  int slot = -1;

  // The construction values of this enemy (alive, timers reset, facing left).
  GEnemyOptions options() const;
  // A new enemy with the template's construction values and everything else fresh.
  static GEnemy freshCopy(const GEnemy& t);
};

// Defaults for enemies whose catalogue entry lacks a value, one row per kind.
struct EnemyDefaultsRow {
  double baseW = 40, baseH = 58, displayMult = 1;
  int frames = 9, idleFrames = 6, throwFrames = 9, shootFrames = 13;
  double frameSec = 0.12, idleFrameSec = 0.54, shootDuration = 1.3, throwHeightY = 220, shootHeightY = 93;
};
struct EnemyDefaults {
  static const EnemyDefaultsRow& of(EnemyType t);
};

// The boss.
struct GMammoth {
  double x = 0, y = 0;
  double arenaLeft = 0, arenaRight = 0;
  std::string id;
  int hp = 7;
  int phase = 1;
  MammothState state = MammothState::idle;
  bool facingRight = true;
  bool dead = false;
  double idleTimer = 0, chargeTimer = 0, stunTimer = 0;
  bool hitStun = false;
  double pushVx = 0;
  double hitFlash = 0;
  double deathTimer = 0;
  double scale = 1;
  double idleSpeedMult = 1, chargeSpeedMult = 1;
  double zoom = 1;
  double pixelScale = 0.2;
  bool throwsFire = false, throwsAxe = false;
  int shotFrames = 1;
  double shotFrameSec = 0.11;
  int shotSpawnFrame = 0;
  double shotCooldown = 3;
  double fireSpeed = 330, fireGravity = 520;
  std::vector<engine::Point> torchWalk, torchShot;
  double throwTimer = 0;
  bool fireThrown = false;
  std::optional<engine::Rect> hitBox;
  std::optional<engine::Size> hitFrame;
  std::map<std::string, double> sheetAnchorX, sheetAnchorY, sheetFrameH;
  int deathFrames = 15;
  double deathFrameSec = 0.1;
  double deathZoom = 1;

  // Sheet geometry.
  double boxW() const;
  double boxH() const;
  double dispH() const;
  std::optional<double> anchorFor(const std::string& key) const;
  std::optional<double> anchorYFor(const std::string& key) const;
  std::optional<double> nativeHFor(const std::string& key) const;
  engine::Rect spriteRect(std::optional<double> anchorX, std::optional<double> anchorY,
                          std::optional<double> nativeH, double frameW, double frameH,
                          double sheetZoom = 1) const;
  engine::Point torchWorld(engine::Point point, std::optional<double> anchorX, std::optional<double> anchorY,
                           std::optional<double> nativeH, double frameW, double frameH) const;
};

// ---- pickups, marks and plants ----

struct GArtifact {
  GArtifact(double x, double y, std::string label) : x(x), y(y), label(std::move(label)) {}
  double x, y;  // centre
  std::string label;  // "Меч" sword, "Копьё" spear, "Амулет" amulet, else an ordinary artefact
  bool collected = false;
};

struct GScroll {
  GScroll(double x, double y, std::string id, std::string title, std::string text,
          std::optional<std::string> image = std::nullopt, std::optional<std::string> voice = std::nullopt)
      : x(x), y(y), id(std::move(id)), title(std::move(title)), text(std::move(text)),
        image(std::move(image)), voice(std::move(voice)) {}
  double x, y;
  std::string id, title;
  std::string text;  // empty: no tablet
  std::optional<std::string> image;
  std::optional<std::string> voice;
  bool collected = false;
};

struct GPortal {
  GPortal(double x, std::string id, std::string target, std::string label, double returnOffset, double zoom,
          double yCorrect)
      : x(x), id(std::move(id)), target(std::move(target)), label(std::move(label)),
        returnOffset(returnOffset), zoom(zoom), yCorrect(yCorrect) {}
  double x;
  std::string id, target, label;
  double returnOffset, zoom, yCorrect;
  bool used = false;
};

struct GFlag {
  double x = 0;
  std::string id;
  std::string role;  // "finish" or "exam"
  std::string label;
  double zoom = 1, yCorrect = 0;
};

struct GTree {
  double x = 0;
  std::string id;
  double zoom = 1;
  double groundY = 0;  // 0: the flat ground line
  double groundOffset = 0;  // sheet px
};

struct GFern {
  double x = 0, groundY = 0, height = 0, yCorrect = 0;
};

struct GScatterStone {
  double x = 0;
  std::string id;
  double zoom = 1;
  double groundY = 0;  // 0: the flat ground line
  double yCorrect = 0;
};

struct GRollingBoulder {
  GRollingBoulder(double x, double y, double r, double startX, double speed, double zoneOffset, double dir)
      : x(x), y(y), r(r), startX(startX), speed(speed), zoneOffset(zoneOffset), dir(dir) {}
  double x;  // centre
  double y;  // contact y: the bottom of the ball
  double r;
  double startX, speed, zoneOffset, dir;
  double angle = 0;
  double vy = 0;
  bool activated = false;
  std::optional<double> triggerX;  // none: startX - zoneOffset

  // A new boulder at the template's start, at rest, with no trigger x.
  static GRollingBoulder freshCopy(const GRollingBoulder& t);
};

// ---- projectiles ----

struct GFire {
  double x = 0, y = 0, vx = 0, vy = 0, gravity = 0;
  std::string ownerId;
  double burst = 0;
};

struct GArrow {
  double x = 0, y = 0, vx = 0, vy = 0, gravity = 0;
  std::optional<std::string> ownerId;
  double stoneRadius = 0;  // 0: an arrow
  double angle = 0;
};

struct GSpear {
  double x = 0, y = 0, vx = 0, vy = 0, gravity = 0;
  std::optional<std::string> ownerId;
};

// ---- ground geometry tables and fits ----

// Moor picture geometry by parallax theme (picture pixels).
struct MoorGeom {
  double imageWidth = 0, waterLinePx = 0, floorLinePx = 0, waterOffset = 0;
};

// Span of the water body inside a moor picture, keyed by the picture's width.
struct MoorEdges {
  double width = 0, bodyStart = 0, bodyEnd = 0;
};

// How an enemy or a cart follows the terrain (per catalogue id).
struct TerrainFit {
  double front = 0.2;
  double back = 0.8;
  double maxTilt = 12 * 3.14159265358979323846 / 180;  // radians
  static std::optional<TerrainFit> fromProps(const JsonValue& props);
};

struct GroundFit {
  double groundY = 0;
  double angle = 0;
};

// Picture geometry of one slope.
struct SlopeTexture {
  engine::Point top;  // infinite coordinates: not given
  double zoom = 1;
  bool bgScale = false;
};

}  // namespace orvanta
