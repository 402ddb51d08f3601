// Level records, catalogue kind words, themes and player settings: pure values, no screen needed.
#include <gtest/gtest.h>

#include "app/screens/game_screen/model/entities.h"
#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {
namespace {

// Checks the plain records and lookups beneath the game screen without mounting a screen. Enemies
// and boulders are built, dirtied and passed through freshCopy to see which values return to their
// starting ones. Catalogue words, themes and props are read through a GameEngineState made by
// stateFor, whose public fields the tests fill in by hand before asking. LevelSettings is checked
// on its own, first as defaults per theme and then with catalogue props laid over them.
GameEngineState stateFor(int level) { return GameEngineState(GameEngine{LevelInfo{level, "t", LevelType::normal}, std::nullopt, 0}); }

// The shooting size is settled at construction: with displayMult 2.5 and no shooting size it
// becomes 2.5, while a given 0.8 wins over that 2.5. Without options a soldier gets displayMult
// 1.5.
TEST(Entities, EnemyShootSizeFollowsDisplaySizeUnlessGiven) {
  GEnemyOptions o;
  o.displayMult = 2.5;
  GEnemy plain(0, 0, EnemyType::archer, "A", 0, 10, 1, o);
  EXPECT_DOUBLE_EQ(plain.shootDisplayMult, 2.5);
  o.shootDisplayMult = 0.8;
  GEnemy given(0, 0, EnemyType::archer, "A", 0, 10, 1, o);
  EXPECT_DOUBLE_EQ(given.shootDisplayMult, 0.8);
  EXPECT_DOUBLE_EQ(GEnemy(0, 0, EnemyType::soldier, "S", 0, 1, 1).displayMult, 1.5);
}

// Splits an enemy's fields in two: run-time state goes back to its starting value, while
// everything passed at construction, options included, carries over. A new run-time field should
// be dirtied and checked here as well.
TEST(Entities, FreshCopyOfAKilledEnemyIsAliveWithConstructionValues) {
  GEnemyOptions o;
  o.id = "enemy_archer";
  o.frames = 11;
  o.shootRange = 700;
  o.swordImmune = true;
  GEnemy e(100, 200, EnemyType::archer, "E-9", 50, 400, 33, o);
  e.isDead = true;
  e.facingRight = true;
  e.vx = 12;
  // Both timers are nearly run out, so the 2 expected below can only come from a restart and not
  // from copying the old value.
  e.throwTimer = e.shootTimer = 0.1;
  e.shootAnimTimer = 0.5;
  e.hoverBaseY = 77;
  e.greeted = e.arrowSpawned = true;
  e.deathRot = 1.2;
  e.tilt = 0.3;

  GEnemy c = GEnemy::freshCopy(e);
  EXPECT_FALSE(c.isDead);
  EXPECT_FALSE(c.facingRight);
  EXPECT_DOUBLE_EQ(c.vx, 0);
  EXPECT_DOUBLE_EQ(c.throwTimer, 2);
  EXPECT_DOUBLE_EQ(c.shootTimer, 2);
  EXPECT_DOUBLE_EQ(c.shootAnimTimer, 0);
  // The hover height has to come back empty rather than 0, because an empty optional means it has
  // not been set yet while 0 would be a real height.
  EXPECT_FALSE(c.hoverBaseY.has_value());
  EXPECT_FALSE(c.greeted || c.arrowSpawned);
  EXPECT_DOUBLE_EQ(c.deathRot, 0);
  EXPECT_DOUBLE_EQ(c.tilt, 0);
  EXPECT_EQ(c.id, std::optional<std::string>("enemy_archer"));
  EXPECT_EQ(c.frames, 11);
  EXPECT_DOUBLE_EQ(c.shootRange, 700);
  EXPECT_TRUE(c.swordImmune);
  // std::tie compares five fields in one go without copying them; the copy stands where the
  // original now stands, since this test never moved it.
  EXPECT_EQ(std::tie(c.x, c.y, c.minX, c.maxX, c.speed), std::tie(e.x, e.y, e.minX, e.maxX, e.speed));
  EXPECT_EQ(c.label, "E-9");
}

TEST(Entities, FreshBoulderStartsAtItsStartWithoutTrigger) {
  // The current x (900) and the start x (700) differ on purpose: the copy must take 700 for both,
  // so a plain copy of x would show up.
  GRollingBoulder b(900, 600, 35, 700, 130, 1080, -1);
  b.activated = true;
  b.angle = 2;
  b.vy = 40;
  // A trigger set after construction is not carried over; the copy has none at all.
  b.triggerX = 111;
  GRollingBoulder c = GRollingBoulder::freshCopy(b);
  EXPECT_DOUBLE_EQ(c.x, 700);
  EXPECT_DOUBLE_EQ(c.startX, 700);
  EXPECT_DOUBLE_EQ(c.y, 600);
  EXPECT_DOUBLE_EQ(c.dir, -1);
  EXPECT_FALSE(c.activated);
  EXPECT_DOUBLE_EQ(c.angle, 0);
  EXPECT_DOUBLE_EQ(c.vy, 0);
  EXPECT_FALSE(c.triggerX.has_value());
}

// The table holds only what varies per enemy type. The two checks without a column, displayMult 1
// and shootFrames 13, state what the five types share.
TEST(Entities, EnemyDefaultRowsDifferOnlyInFramesAndTiming) {
  struct Row {
    EnemyType t;
    int frames, idle;
    double sec;
  };
  for (auto r : {Row{EnemyType::soldier, 10, 6, 0.12}, Row{EnemyType::spearman, 9, 6, 0.1},
                 Row{EnemyType::beast, 9, 6, 0.067}, Row{EnemyType::archer, 9, 4, 0.12},
                 Row{EnemyType::harpy, 6, 6, 0.08}}) {
    const auto& d = EnemyDefaults::of(r.t);
    EXPECT_EQ(d.frames, r.frames) << toString(r.t);
    EXPECT_EQ(d.idleFrames, r.idle) << toString(r.t);
    EXPECT_DOUBLE_EQ(d.frameSec, r.sec) << toString(r.t);
    EXPECT_DOUBLE_EQ(d.displayMult, 1);
    EXPECT_EQ(d.shootFrames, 13);
  }
  // The enumerator needs a trailing underscore because static is a C++ keyword, but the printed
  // name drops it.
  EXPECT_EQ(toString(PlatformKind::static_), "PlatformKind.static");
  EXPECT_EQ(toString(MammothState::stunned), "MammothState.stunned");
}

// The type word is trimmed but compared with case: " archer " and "beast\t" match, "Archer" does
// not. A wrong case, a missing key, a number or an unknown id falls back to soldier.
TEST(Entities, EnemyKindFromCatalogueWord) {
  auto st = stateFor(3);
  auto add = [&](const std::string& id, JsonValue type) {
    JsonValue j = {{"id", id}};
    // A null type leaves the key out of the entry altogether, so "d" covers a missing key and not
    // a key holding null.
    if (!type.is_null()) j["type"] = type;
    st.catalog[id] = CatalogEntry{id, j};
  };
  add("a", " archer ");
  add("b", "Archer");
  add("c", "harpy");
  add("d", nullptr);
  add("e", 7);
  add("f", "beast\t");
  struct Case {
    std::string id;
    EnemyType want;
  };
  for (auto c : {Case{"a", EnemyType::archer}, Case{"b", EnemyType::soldier}, Case{"c", EnemyType::harpy},
                 Case{"d", EnemyType::soldier}, Case{"e", EnemyType::soldier}, Case{"f", EnemyType::beast},
                 Case{"missing", EnemyType::soldier}})
    EXPECT_EQ(st.enemyTypeFromCatalogId(c.id), c.want) << c.id;
}

// ---- themes ----

struct ThemeCase {
  // The first five fields are inputs copied onto the state; the last four are the expected answers
  // for the far background, background, near layer and plants.
  int level;
  bool parsed;
  std::string theme;
  std::optional<std::string> nearTheme, playerId;
  std::string parallax, bg, near, plant;
};

// The fixture is empty because each case builds its own state; it exists only to carry the
// ThemeCase parameter.
class Themes : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(Themes, FollowLevelNumberUntilParsedThenTheFile) {
  const auto& c = GetParam();
  auto st = stateFor(c.level);
  // This flag decides which rule applies: while false the level number alone picks the themes,
  // once true the file's theme, near theme and player id count.
  st.levelParsed = c.parsed;
  st.levelTheme = c.theme;
  st.bgNearTheme = c.nearTheme;
  st.playerId = c.playerId;
  EXPECT_EQ(st.parallaxTheme(), c.parallax);
  EXPECT_EQ(st.bgTheme(), c.bg);
  EXPECT_EQ(st.nearTheme(), c.near);
  EXPECT_EQ(st.plantTheme(), c.plant);
}

// Fills the two optional columns, so an empty near theme or player id stays readable in the rows
// below.
const std::optional<std::string> none;

// The four answers need not agree. Level 38 before parsing gives rome for parallax and near, egypt
// for the background and phoenicia for plants. In the parsed level 12 the background alone
// changes, from egypt to primal, when the player is player_primal. In the parsed level 18 a near
// theme of egypt moves both near and plants, and leaves the other two at china.
INSTANTIATE_TEST_SUITE_P(
    Cases, Themes,
    ::testing::Values(
        // before the parse: by level number (the file's theme is ignored)
        ThemeCase{5, false, "china", none, none, "primal", "primal", "primal", "primal"},
        ThemeCase{6, false, "primal", none, none, "egypt", "egypt", "egypt", "egypt"},
        ThemeCase{20, false, "primal", none, none, "greece", "greece", "greece", "phoenicia"},
        ThemeCase{27, false, "primal", none, none, "greece2", "greece2", "greece2", "phoenicia"},
        ThemeCase{33, false, "primal", none, none, "greece3", "greece3", "greece3", "phoenicia"},
        ThemeCase{37, false, "primal", none, none, "greece4", "greece4", "greece4", "phoenicia"},
        ThemeCase{38, false, "primal", none, none, "rome", "egypt", "rome", "phoenicia"},
        // a player id read from the file counts only once parsed
        ThemeCase{3, false, "primal", none, std::string("player_rome"), "primal", "primal", "primal", "primal"},
        // parsed
        ThemeCase{12, true, "mesopotamia", none, none, "mesopotamia", "egypt", "mesopotamia", "mesopotamia"},
        ThemeCase{12, true, "mesopotamia", none, std::string("player_primal"), "mesopotamia", "primal",
                  "mesopotamia", "mesopotamia"},
        ThemeCase{18, true, "china", std::string("egypt"), none, "china", "china", "egypt", "egypt"},
        ThemeCase{2, true, "primal", none, std::string("player_rome"), "primal", "egypt", "primal", "egypt"},
        ThemeCase{40, true, "darkages", none, none, "darkages", "darkages", "darkages", "phoenicia"},
        ThemeCase{16, true, "persia", none, none, "persia", "persia", "persia", "mesopotamia"},
        ThemeCase{17, true, "india", none, none, "india", "india", "india", "india"},
        ThemeCase{9, true, "sahara", none, std::string("player_egypt"), "sahara", "egypt", "sahara", "egypt"},
        ThemeCase{9, true, "sahara", none, none, "sahara", "sahara", "sahara", "primal"}));

// Callers may read the result without checking it first: no id, an unknown id, an entry without
// props and props of null all give an empty object, never null.
TEST(Themes, CatalogPropsIsEmptyForMissingEntriesAndPropsless) {
  auto st = stateFor(1);
  st.catalog["with"] = CatalogEntry{"with", {{"id", "with"}, {"props", {{"zoom", 2}}}}};
  st.catalog["without"] = CatalogEntry{"without", {{"id", "without"}}};
  st.catalog["nullprops"] = CatalogEntry{"nullprops", {{"id", "nullprops"}, {"props", nullptr}}};
  EXPECT_EQ(st.catalogProps(std::string("with")).value("zoom", 0), 2);
  for (auto id : {std::optional<std::string>(), std::optional<std::string>("without"),
                  std::optional<std::string>("nullprops"), std::optional<std::string>("missing")}) {
    EXPECT_TRUE(st.catalogProps(id).is_object());
    EXPECT_TRUE(st.catalogProps(id).empty());
  }
}

// ---- level settings ----

TEST(Settings, DefaultsByTheme) {
  // Egypt has frame counts of its own. The second theme shows the other set, which the props cases
  // below also meet as defaults under primal.
  auto e = LevelSettings::defaults("egypt");
  auto p = LevelSettings::defaults("mesopotamia");
  EXPECT_EQ(std::tie(e.runFrames, e.jumpFrames, e.stayFrames, e.runAwayFrames), std::make_tuple(10, 4, 4, 30));
  EXPECT_EQ(std::tie(p.runFrames, p.jumpFrames, p.stayFrames, p.runAwayFrames), std::make_tuple(8, 2, 8, 22));
  // The hit frame is the last attack frame counted from zero: 8 frames give 7.
  EXPECT_EQ(std::tie(p.attackFrames, p.attackHitFrame, p.fallFrames), std::make_tuple(8, 7, 2));
  EXPECT_DOUBLE_EQ(p.playerRunFrameSec(), 0.06);
}

// Props are kept as JSON text and parsed inside the loop, so a row shows exactly what a catalogue
// entry would hold.
struct PropsCase {
  const char* name;
  const char* props;
  std::function<void(const LevelSettings&)> check;
};

// A usable value in props replaces the theme's default, and anything unusable leaves that default
// alone. Where two keys feed one field, the more specific one wins: groundOffsetY over yCorrect,
// runFrameSec over frameSec.
TEST(Settings, FromCatalogProps) {
  std::vector<PropsCase> cases = {
      {"ground offset beats yCorrect", R"({"yCorrect": 8, "groundOffsetY": 3})",
       [](auto& s) { EXPECT_DOUBLE_EQ(s.groundOffsetY, 3); }},
      {"yCorrect alone", R"({"yCorrect": 8})", [](auto& s) { EXPECT_DOUBLE_EQ(s.groundOffsetY, 8); }},
      {"null offset falls to yCorrect", R"({"groundOffsetY": null, "yCorrect": 5})",
       [](auto& s) { EXPECT_DOUBLE_EQ(s.groundOffsetY, 5); }},
      {"hit frame follows attack frames", R"({"attackFrames": 6})",
       [](auto& s) { EXPECT_EQ(std::tie(s.attackFrames, s.attackHitFrame), std::make_tuple(6, 5)); }},
      {"hit frame given", R"({"attackFrames": 6, "attackHitFrame": 2})",
       [](auto& s) { EXPECT_EQ(s.attackHitFrame, 2); }},
      {"integers are cut, doubles kept", R"({"runFrames": 12.9, "frameSec": 0.07, "spriteH": 120.5})",
       [](auto& s) {
         // Counts lose their fraction instead of being rounded, so 12.9 becomes 12 and not 13.
         EXPECT_EQ(s.runFrames, 12);
         EXPECT_DOUBLE_EQ(s.frameSec, 0.07);
         EXPECT_DOUBLE_EQ(s.spriteH, 120.5);
       }},
      {"run frame time", R"({"runFrameSec": 0.05, "frameSec": 0.09})",
       [](auto& s) { EXPECT_DOUBLE_EQ(s.playerRunFrameSec(), 0.05); }},
      {"nulls and text keep defaults", R"({"runFrames": null, "spriteW": "wide", "walkSpeedMult": true})",
       [](auto& s) {
         EXPECT_EQ(s.runFrames, 8);
         EXPECT_DOUBLE_EQ(s.spriteW, 80);
         EXPECT_DOUBLE_EQ(s.walkSpeedMult, 1);
       }},
      // counts and frame times divide: zero, negative and out-of-range values keep the default
      {"unusable counts and times", R"({"runFrames": 0, "stayFrames": -3, "jumpFrames": 1e20, "frameSec": 0,
                                        "attackFrameSec": -1, "attackHitFrame": 1e12})",
       [](auto& s) {
         // Zero and negative counts are refused, and so is 1e20, which no int can hold. The fields
         // stay at the defaults 8, 8 and 2.
         EXPECT_EQ(std::tie(s.runFrames, s.stayFrames, s.jumpFrames), std::make_tuple(8, 8, 2));
         EXPECT_DOUBLE_EQ(s.frameSec, 0.06);
         EXPECT_DOUBLE_EQ(s.attackFrameSec, 0.08);
         // The refused 1e12 leaves 7, which matches the default of 8 attack frames less one.
         EXPECT_EQ(s.attackHitFrame, 7);
       }},
  };
  for (auto& c : cases) {
    // Names the row in a failure message, since the checks run inside lambdas shared by one loop.
    SCOPED_TRACE(c.name);
    c.check(LevelSettings::fromCatalog(JsonValue::parse(c.props), "primal"));
  }
  // Props that do not mention a field leave it to the theme passed in: egypt gives 10 run frames
  // where primal gives 8.
  EXPECT_EQ(LevelSettings::fromCatalog(JsonValue::parse(R"({"spriteW": 90})"), "egypt").runFrames, 10);
  EXPECT_EQ(LevelSettings::fromCatalog(JsonValue(), "egypt").stayFrames, 4);  // no props object at all
}

}  // namespace
}  // namespace orvanta
