#include "app/screens/game_screen/model/level_parse.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "app/screens/game_screen/model/enemy_factory.h"
#include "app/screens/game_screen/model/game_engine_state.h"
#include "app/screens/game_screen/model/level_file.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/random.h"

namespace orvanta {

namespace lj = level_json;

namespace level_parse {

engine::Color platformColor(const std::string& hex) {
  // Wrapping arithmetic keeps the low 32 bits whatever the length.
  uint32_t v = 0xFF;
  for (char c : hex) {
    uint32_t d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else throw lj::FormatError("\"color\" is not hexadecimal: " + hex);
    v = (v << 4) | d;
  }
  return engine::Color(v);
}

bool safeAssetName(const std::string& name) { return engine::isSafeAssetKey(name); }

double boulderDirOnSlope(const GObstacle& slope, double bx) {
  if (slope.peakT >= 0.999) return -1;
  if (slope.peakT <= 0.001) return 1;
  return bx >= slope.x + slope.w * slope.peakT ? 1 : -1;
}

}  // namespace level_parse

namespace {

bool startsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// Everything the parse writes, so a parse that fails half-way can put the previous model back.
struct ModelSnapshot {
  bool levelBuilt, swordFound, levelParsed;
  std::optional<std::string> appliedIdentity;
  LevelSettings settings;
  double scaledSpriteW, scaledSpriteH;
  int scrollsTotal;
  std::string caveStartId, caveExitId;
  double playerStartX, finishX, examX, levelEndX, px;
  bool examOpen, finishCheered, mammothGreeted, portalBusy, subLevelExited, wasInMoorWater;
  std::vector<ExamQuestion> questions;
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
  std::vector<std::shared_ptr<GSpear>> playerSpears, enemySpears;
  std::vector<std::shared_ptr<GArrow>> arrows;
  std::vector<std::shared_ptr<GFire>> fires;
  std::optional<PlayerBadge> pendingStartBadge;

  // The lists hold shared records; records made by a failed parse are never in them, and the
  // terrain steps only change records of the parse that runs them.
  template <class S, class D>
  static void copy(S& from, D& to) {
    to.levelBuilt = from.levelBuilt, to.swordFound = from.swordFound, to.levelParsed = from.levelParsed;
    to.appliedIdentity = from.appliedIdentity;
    to.settings = from.settings;
    to.scaledSpriteW = from.scaledSpriteW, to.scaledSpriteH = from.scaledSpriteH;
    to.scrollsTotal = from.scrollsTotal;
    to.caveStartId = from.caveStartId, to.caveExitId = from.caveExitId;
    to.playerStartX = from.playerStartX, to.finishX = from.finishX, to.examX = from.examX;
    to.levelEndX = from.levelEndX, to.px = from.px;
    to.examOpen = from.examOpen, to.finishCheered = from.finishCheered, to.mammothGreeted = from.mammothGreeted;
    to.portalBusy = from.portalBusy, to.subLevelExited = from.subLevelExited;
    to.wasInMoorWater = from.wasInMoorWater;
    to.questions = from.questions;
    to.terrain = from.terrain;
    to.platforms = from.platforms;
    to.obstacles = from.obstacles;
    to.enemies = from.enemies;
    to.mammoth = from.mammoth;
    to.rollingBoulders = from.rollingBoulders;
    to.initialEnemies = from.initialEnemies;
    to.initialBoulders = from.initialBoulders;
    to.scrolls = from.scrolls;
    to.artifacts = from.artifacts;
    to.trees = from.trees;
    to.ferns = from.ferns;
    to.portals = from.portals;
    to.flags = from.flags;
    to.decorStones = from.decorStones;
    to.playerSpears = from.playerSpears, to.enemySpears = from.enemySpears;
    to.arrows = from.arrows, to.fires = from.fires;
    to.pendingStartBadge = from.pendingStartBadge;
  }
};

}  // namespace

// ---- lookups used by the parse ----

double GameEngineState::catalogGroundOffset(const std::optional<std::string>& id) const {
  const JsonValue& props = catalogProps(id);
  for (const char* key : {"groundOffsetY", "yCorrect"}) {
    const JsonValue* v = lj::get(props, key);
    if (v && v->is_number()) {
      const double d = v->get<double>();
      if (std::isfinite(d) && std::fabs(d) <= lj::kMaxMagnitude) return d;
    }
  }
  return 0;
}

std::string GameEngineState::legacyTreeIdFromIndex(std::optional<int> index) const {
  const int i = index.value_or(0);
  if (i == 3) return "tree_olive";
  return "tree_" + bgTheme() + "_" + std::to_string(std::clamp(i, 0, 2) + 1);
}

ObstacleType GameEngineState::obstacleTypeFromCatalogId(const std::string& id) {
  if (startsWith(id, "moor_")) return ObstacleType::moor;
  if (startsWith(id, "totem_")) return ObstacleType::totem;
  if (startsWith(id, "slope_")) return ObstacleType::slope;
  if (startsWith(id, "boulder_")) return ObstacleType::boulder;
  if (startsWith(id, "cart_")) return ObstacleType::cart;
  return ObstacleType::pit;
}

// ---- the parse ----

bool GameEngineState::parseLevelData() {
  if (!levelJson) {
    initLevel();
    return true;
  }
  // Parse over the live model, keeping the previous one to put back if the file fails half-way.
  ModelSnapshot before;
  ModelSnapshot::copy(*this, before);
  try {
    buildLevelModel(false);
    return true;
  } catch (const std::exception& e) {
    ModelSnapshot::copy(before, *this);
    engine::debugPrint("Level " + std::to_string(widget.levelInfo.number) + " parse failed: " + e.what());
    // A layout pass asked for a level at the new scale: the built-in one stands in.
    if (!levelBuilt) initLevel();
    return false;
  }
}

std::optional<std::string> GameEngineState::levelDataFault() {
  if (!levelJson) return "no level file";
  ModelSnapshot before;
  ModelSnapshot::copy(*this, before);
  std::optional<std::string> fault;
  try {
    buildLevelModel(true);
  } catch (const std::exception& e) {
    fault = e.what();
  }
  ModelSnapshot::copy(before, *this);
  return fault;
}

void GameEngineState::buildLevelModel(bool trial) {
  {
    const JsonValue& j = *levelJson;
    const double s = worldScale;
    const double G = groundY;
    auto sx = [s](double x) { return x * s; };
    auto sy = [s, G](double y) { return G + y * s; };
    auto syAt = [this, s](double x, double y) { return placementGroundY(x * s) + y * s; };
    auto inHazardWorld = [this](double wx) {
      for (const auto& o : obstacles)
        if ((o->type == ObstacleType::pit || o->type == ObstacleType::moor) && o->x <= wx && wx <= o->x + o->w)
          return true;
      return false;
    };
    auto zoomOf = [](const JsonValue& props) { return lj::positiveOr(lj::optNum(props, "zoom"), 1); };

    // 1
    levelBuilt = true;
    swordFound = false;
    appliedIdentity.reset();

    // 2. Player settings
    {
      const JsonValue* theme = lj::get(j, "theme");
      const std::string t = theme && theme->is_string() ? theme->get<std::string>() : bgTheme();
      settings = LevelSettings::fromCatalog(catalogProps(playerId), t);
      scaledSpriteW = settings.spriteW * s;
      scaledSpriteH = settings.spriteH * s;
    }

    // 3, 4
    scrollsTotal = lj::intOr(j, "scrollsTotal", 10);
    auto buildingId = [&j](const char* key, const char* fallback) {
      auto v = lj::optStr(j, key);
      if (v) {
        std::string t = lj::trim(*v);
        if (!t.empty()) return t;
      }
      return std::string(fallback);
    };
    caveStartId = buildingId("caveStart", "cave_start");
    caveExitId = buildingId("caveExit", "cave_exit");

    // 5. Flags
    {
      std::vector<std::shared_ptr<GFlag>> list;
      for (const JsonValue& it : lj::list(j, "flags")) {
        const JsonValue& item = lj::object(it, "flags");
        auto f = std::make_shared<GFlag>();
        f->id = lj::str(item, "id");
        const JsonValue& props = catalogProps(f->id);
        const JsonValue* role = lj::get(props, "role");
        f->role = role && role->is_string() ? role->get<std::string>() : "finish";
        f->x = sx(lj::num(item, "x"));
        const JsonValue* label = lj::get(item, "label");
        f->label = label && label->is_string() ? label->get<std::string>()
                   : f->role == "exam"         ? "ЭКЗАМЕН"
                                               : "ФИНИШ";
        f->zoom = zoomOf(props);
        f->yCorrect = lj::numOr(props, "yCorrect", 0) * s;
        list.push_back(std::move(f));
      }
      flags = std::move(list);
    }

    // 6. Marks
    {
      std::shared_ptr<GFlag> finish, exam;
      for (const auto& f : flags) {
        if (!finish && f->role == "finish") finish = f;
        if (!exam && f->role == "exam") exam = f;
      }
      finishX = finish ? finish->x : sx(lj::numOr(j, "finishX", 7600));
      examX = exam ? exam->x : finishX + 300 * s;
      levelEndX = examX + 500 * s;
      examOpen = finishCheered = mammothGreeted = false;
      playerStartX = sx(lj::numOr(j, "playerStartX", 80));
      px = playerStartX;
    }

    // 7. Questions
    {
      std::vector<ExamQuestion> list;
      if (widget.levelInfo.type == LevelType::boss && !bossQuestionPool.empty()) {
        list = bossQuestionPool;
        auto random = engine::unseededRandom();
        random.shuffle(list);
        if (list.size() > 10) list.resize(10);
      } else {
        for (const JsonValue& q : lj::list(j, "questions"))
          if (auto question = lj::question(q)) list.push_back(std::move(*question));
      }
      questions = std::move(list);
    }

    // 8. Terrain
    {
      std::vector<engine::Point> line;
      for (const JsonValue& it : lj::list(j, "terrain")) {
        const JsonValue& item = lj::object(it, "terrain");
        line.push_back({sx(lj::num(item, "x")), sy(lj::numOr(item, "y", 0))});
      }
      std::stable_sort(line.begin(), line.end(), [](engine::Point a, engine::Point b) { return a.x < b.x; });
      terrain = std::move(line);
    }

    // 9. Platforms
    {
      std::vector<std::shared_ptr<GPlatform>> list;
      for (const JsonValue& it : lj::list(j, "platforms")) {
        const JsonValue& item = lj::object(it, "platforms");
        const std::string kindWord = lj::optStr(item, "kind").value_or("");
        const PlatformKind kind = kindWord == "moveH"     ? PlatformKind::moveH
                                  : kindWord == "moveV"   ? PlatformKind::moveV
                                  : kindWord == "falling" ? PlatformKind::falling
                                                          : PlatformKind::static_;
        const double ix = lj::num(item, "x");
        const double iy = lj::numOr(item, "y", 0);
        const double w = std::max(0.0, lj::num(item, "w")) * s;
        const double h = std::max(0.0, lj::num(item, "h")) * s;
        const engine::Color color = level_parse::platformColor(lj::str(item, "color"));
        const JsonValue* ground = lj::get(item, "isGround");
        const bool isGround = ground && ground->is_boolean() && ground->get<bool>();
        auto p = std::make_shared<GPlatform>(sx(ix), syAt(ix, iy), w, h, color, isGround);
        p->kind = kind;
        const double rs = lj::numOr(item, "rangeStart", 0), re = lj::numOr(item, "rangeEnd", 0);
        if (kind == PlatformKind::moveV) {
          p->rangeStart = syAt(ix, iy + rs);
          p->rangeEnd = syAt(ix, iy + re);
        } else {
          p->rangeStart = (ix + rs) * s;
          p->rangeEnd = (ix + re) * s;
        }
        p->speed = lj::numOr(item, "speed", 60) * s;
        p->fallDelay = lj::numOr(item, "fallDelay", 1);
        p->respawnDelay = lj::numOr(item, "respawnDelay", 5);
        list.push_back(std::move(p));
      }
      platforms = std::move(list);
    }

    // 10, 11. The boss and the enemies
    {
      const JsonValue& items = lj::list(j, "enemies");
      const JsonValue& obstacleItems = lj::list(j, "obstacles");
      std::shared_ptr<GMammoth> boss;
      for (const JsonValue& it : items) {
        const JsonValue& item = lj::object(it, "enemies");
        if (enemy_factory::isBossItem(item)) {
          boss = enemy_factory::buildBoss(*this, item, obstacleItems, s, G);
          break;
        }
      }
      mammoth = boss;
      std::vector<std::shared_ptr<GEnemy>> list;
      for (const JsonValue& it : items) {
        const JsonValue& item = lj::object(it, "enemies");
        if (enemy_factory::isBossItem(item)) continue;
        if (lj::optStr(item, "id") == std::optional<std::string>("mammoth")) continue;
        list.push_back(enemy_factory::buildEnemy(*this, item, s));
        list.back()->slot = static_cast<int>(list.size()) - 1;
      }
      enemies = std::move(list);
    }

    // 12. Scrolls
    {
      // A picture or a reading named by content stays inside the asset folder.
      auto assetName = [](const JsonValue& item, const char* key) -> std::optional<std::string> {
        auto v = lj::optStr(item, key);
        if (!v || lj::trim(*v).empty() || !level_parse::safeAssetName(*v)) return std::nullopt;
        return v;
      };
      std::vector<std::shared_ptr<GScroll>> list;
      for (const JsonValue& it : lj::list(j, "scrolls")) {
        const JsonValue& item = lj::object(it, "scrolls");
        const double x = sx(lj::num(item, "x"));
        const double y = localGroundY(x, true) + lj::numOr(item, "y", -100) * s;
        list.push_back(std::make_shared<GScroll>(x, y, lj::str(item, "id"), lj::optStr(item, "title").value_or(""),
                                                 lj::optStr(item, "text").value_or(""), assetName(item, "image"),
                                                 assetName(item, "voice")));
      }
      scrolls = std::move(list);
    }

    // 13. Artefacts
    {
      std::vector<std::shared_ptr<GArtifact>> list;
      for (const JsonValue& it : lj::list(j, "artifacts")) {
        const JsonValue& item = lj::object(it, "artifacts");
        const double x = sx(lj::num(item, "x"));
        const double y = localGroundY(x, true) + lj::numOr(item, "y", -70) * s;
        list.push_back(std::make_shared<GArtifact>(x, y, lj::str(item, "label")));
      }
      artifacts = std::move(list);
    }

    // 14. Obstacles
    {
      std::vector<std::shared_ptr<GObstacle>> list;
      for (const JsonValue& it : lj::list(j, "obstacles")) {
        const JsonValue& item = lj::object(it, "obstacles");
        const std::optional<std::string> id = lj::optStr(item, "id");
        ObstacleType type;
        if (id) {
          type = obstacleTypeFromCatalogId(*id);
        } else {
          const std::string t = lj::optStr(item, "type").value_or("");
          type = t == "moor"      ? ObstacleType::moor
                 : t == "totem"   ? ObstacleType::totem
                 : t == "slope"   ? ObstacleType::slope
                 : t == "boulder" ? ObstacleType::boulder
                                  : ObstacleType::pit;
        }
        std::string slopeDir = lj::optStr(item, "slopeDir").value_or("none");
        if (type == ObstacleType::boulder && slopeDir != "none") type = ObstacleType::slope;
        if (type == ObstacleType::slope && slopeDir == "none") slopeDir = "up_right";

        const double ix = lj::num(item, "x");
        const double base = placementGroundY(sx(ix));
        double w = std::max(0.0, lj::numOr(item, "w", 0)) * s;
        const double h0 = std::max(0.0, lj::numOr(item, "h", 0));
        const JsonValue& props = catalogProps(id);
        double h = 0, y = 0, zoom = 1;
        switch (type) {
          case ObstacleType::boulder:
            h = 0.4092769440654843 * w;  // the boulder picture's 300 : 733
            y = base - h;
            break;
          case ObstacleType::totem:
            zoom = zoomOf(props);
            w = 36 * s, h = 110 * s, y = base - h;
            break;
          case ObstacleType::cart:
            zoom = zoomOf(props);
            w = 360 * s, h = 210 * s, y = base - h;
            break;
          case ObstacleType::slope:
            zoom = lj::positiveOr(lj::optNum(item, "zoom"), 1);
            h = h0 * s, y = base - h;
            break;
          case ObstacleType::pit:
          case ObstacleType::moor:
            h = h0 * s, y = base + lj::numOr(item, "y", 0) * s;
            break;
        }
        auto o = std::make_shared<GObstacle>(sx(ix), y, w, h, type, lj::str(item, "label"));
        o->slopeDir = slopeDir;
        o->zoom = zoom;
        o->id = id;
        o->rangeStartX = (ix + lj::numOr(item, "rangeStart", 0)) * s;
        o->rangeEndX = (ix + lj::numOr(item, "rangeEnd", 0)) * s;
        o->speed = lj::numOr(item, "speed", 0) * s;
        o->frames = lj::frameCount(lj::optInt(props, "frames"), 1);
        o->frameSec = lj::positiveOr(lj::optNum(props, "frameSec"), 0.08);
        list.push_back(std::move(o));
      }
      obstacles = std::move(list);
    }

    // 15. Moors take the width of the theme's moor picture, keeping their centre.
    {
      const auto geom = moorGeom();
      const double N = geom ? geom->imageWidth * bgScale : 440 * s;
      for (auto& o : obstacles) {
        if (o->type != ObstacleType::moor) continue;
        auto m = std::make_shared<GObstacle>(o->x + o->w / 2 - N / 2, o->y, N, o->h, ObstacleType::moor, o->label);
        m->slopeDir = o->slopeDir;
        m->zoom = o->zoom;
        m->id = o->id;
        o = std::move(m);
      }
    }

    // 16
    refreshTotemSizes();
    refreshCartSizes();
    refreshSlopes();
    pushTotemsAwayFromMoors();

    // 17. Trees
    {
      std::vector<std::shared_ptr<GTree>> list;
      for (const JsonValue& it : lj::list(j, "trees")) {
        const JsonValue& item = lj::object(it, "trees");
        const double x = sx(lj::num(item, "x"));
        if (inHazardWorld(x)) continue;
        auto t = std::make_shared<GTree>();
        t->x = x;
        auto id = lj::optStr(item, "id");
        t->id = id ? *id : legacyTreeIdFromIndex(lj::optInt(item, "imageIndex"));
        t->zoom = zoomOf(catalogProps(t->id));
        t->groundY = localGroundY(x);
        t->groundOffset = catalogGroundOffset(t->id);
        list.push_back(std::move(t));
      }
      trees = std::move(list);
    }

    // 18. Ferns
    {
      std::vector<std::shared_ptr<GFern>> list;
      for (const JsonValue& it : lj::list(j, "ferns")) {
        const JsonValue& item = lj::object(it, "ferns");
        const double x = sx(lj::num(item, "x"));
        if (inHazardWorld(x)) continue;
        auto f = std::make_shared<GFern>();
        f->x = x;
        f->groundY = localGroundY(x);
        f->height = lj::numOr(item, "h", 180) * s;
        f->yCorrect = lj::numOr(item, "yCorrect", 0) * s;
        list.push_back(std::move(f));
      }
      ferns = std::move(list);
    }

    // 19. Portals
    {
      std::vector<std::shared_ptr<GPortal>> list;
      for (const JsonValue& it : lj::list(j, "portals")) {
        const JsonValue& item = lj::object(it, "portals");
        const double x = sx(lj::num(item, "x"));
        std::string id = lj::str(item, "id");
        std::string target = lj::str(item, "target");
        const std::string label = lj::optStr(item, "label").value_or("");
        const double returnOffset = lj::numOr(item, "returnOffset", 400) * s;
        // A side level outside the levels folder is no side level.
        if (!level_parse::safeAssetName(level_file::assetKey(target))) continue;
        const JsonValue& props = catalogProps(id);
        list.push_back(std::make_shared<GPortal>(x, std::move(id), std::move(target), label, returnOffset,
                                                 zoomOf(props), lj::numOr(props, "yCorrect", 0) * s));
      }
      portals = std::move(list);
      portalBusy = sideLevelOpen;
      subLevelExited = false;
    }

    // 20. Decorative stones
    if (!lj::get(j, "decorStones")) {
      generateScatterStones();
    } else {
      std::vector<std::shared_ptr<GScatterStone>> list;
      for (const JsonValue& it : lj::list(j, "decorStones")) {
        const JsonValue& item = lj::object(it, "decorStones");
        auto st = std::make_shared<GScatterStone>();
        st->x = sx(lj::num(item, "x"));
        st->id = lj::str(item, "id");
        const JsonValue& props = catalogProps(st->id);
        st->zoom = zoomOf(props);
        st->groundY = localGroundY(st->x);
        st->yCorrect = lj::numOr(props, "yCorrect", 0) * s;
        list.push_back(std::move(st));
      }
      decorStones = std::move(list);
    }

    // 21. Rolling boulders start on the slope under them and roll down its side.
    {
      std::vector<std::shared_ptr<GRollingBoulder>> list;
      for (const JsonValue& it : lj::list(j, "rollingBoulders")) {
        const JsonValue& item = lj::object(it, "rollingBoulders");
        const double bx = sx(lj::num(item, "x"));
        double y0 = G, dir = -1;
        for (const auto& o : obstacles) {
          if (o->type == ObstacleType::slope && o->x <= bx && bx <= o->x + o->w) {
            y0 = o->slopeTopY(bx);
            dir = level_parse::boulderDirOnSlope(*o, bx);
            break;
          }
        }
        // The radius divides the roll angle.
        const double r = lj::positiveOr(lj::optNum(item, "r"), 35) * s;
        list.push_back(std::make_shared<GRollingBoulder>(bx, y0 + moorGroundSink(bx), r, bx,
                                                         lj::numOr(item, "speed", 130) * s,
                                                         lj::numOr(item, "zoneOffset", 1080) * s, dir));
      }
      rollingBoulders = std::move(list);
    }

    // 22
    snapRollingBouldersToSlopes();
    extendGroundToCave();
    carvePitGaps();

    // 23
    enemySpears.clear();
    playerSpears.clear();
    arrows.clear();
    fires.clear();

    // 24
    if (!trial) syncPlayerIdentity();
    wasInMoorWater = false;

    // 25
    if (spearActive()) pendingStartBadge = PlayerBadge::spearThrow;
    else if (swordActive() || hasNativeAttack()) pendingStartBadge = PlayerBadge::sword;
    else pendingStartBadge.reset();

    // 26. No enemy waits where the player comes back from a side level.
    if (!portals.empty() && !enemies.empty()) {
      const double m = 2 * scaledSpriteW;
      std::erase_if(enemies, [&](const std::shared_ptr<GEnemy>& e) {
        for (const auto& p : portals) {
          const double R = p->x + p->returnOffset;
          if (R - m < e->x + e->baseW * s && e->x < R + scaledSpriteW + m) return true;
        }
        return false;
      });
    }

    // 27
    initialEnemies.clear();
    for (const auto& e : enemies) initialEnemies.push_back(GEnemy::freshCopy(*e));
    initialBoulders.clear();
    for (const auto& b : rollingBoulders) initialBoulders.push_back(GRollingBoulder::freshCopy(*b));

    // 28
    levelParsed = true;
  }
}

}  // namespace orvanta
