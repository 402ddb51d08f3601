/*
 * Builds the built-in level from constant tables instead of a level file. Table values are
 * unscaled; initLevel multiplies them by the world scale and measures heights upward from the
 * ground line, so both must be set before it runs. It empties and refills the live lists, then
 * takes the enemy templates that respawning needs, which has to come last because they are copied
 * from the finished enemies.
 */
#include "app/screens/game_screen/model/fallback_level.h"

#include "app/screens/game_screen/model/game_engine_state.h"

namespace orvanta {
namespace game_screen {

// Kinds other than spearman and beast use the soldier's range and speed. A spearman at 1150 and
// scale 1 patrols 950 to 1350. The options stay at their defaults, so the enemy has no id; the 48
// equals the offset a parsed enemy gets from the default height, 58 - 10.
GEnemy fallbackEnemy(double x, EnemyType type, const std::string& label, double groundY, double s) {
  double r = 150, v = 70;
  if (type == EnemyType::spearman) {
    r = 200, v = 80;
  } else if (type == EnemyType::beast) {
    r = 180, v = 80;
  }
  return GEnemy(x * s, groundY - 48 * s, type, label, (x - r) * s, (x + r) * s, v * s);
}

}  // namespace game_screen

void GameEngineState::initLevel() {
  const double s = worldScale;
  const double G = groundY;
  levelBuilt = true;

  platforms.clear();
  // The ground is a single slab from -200 to 8600 in table units, with its top on the ground line.
  platforms.push_back(std::make_shared<GPlatform>(-200 * s, G, 8800 * s, 200 * s, engine::Color(0xFFB8860B), true));
  struct Plat {
    double x, up, w;
  };
  // up is the height of the platform's top edge above the ground. At scale 2 with the ground at
  // 600, the first row gives x 640, y 600 - 220 = 380 and width 320.
  static constexpr Plat kPlatforms[] = {
      {320, 110, 160},  {620, 170, 130},  {950, 100, 190},  {1250, 150, 160}, {1580, 120, 200}, {1900, 90, 170},
      {2400, 60, 180},  {2700, 140, 160}, {3050, 110, 200}, {3400, 180, 150}, {3750, 95, 190},  {4100, 160, 170},
      {4450, 85, 200},  {5000, 150, 160}, {5350, 100, 200}, {5700, 180, 150}, {6050, 110, 190}, {6400, 170, 200},
      {6800, 90, 180},  {7200, 60, 120},  {7360, 120, 120}, {7520, 180, 120},
  };
  for (const auto& p : kPlatforms) {
    platforms.push_back(
        std::make_shared<GPlatform>(p.x * s, G - p.up * s, p.w * s, 22 * s, engine::Color(0xFF8B6914), false));
  }

  struct Foe {
    double x;
    EnemyType type;
    const char* label;
  };
  static constexpr Foe kEnemies[] = {
      {480, EnemyType::soldier, "E-01"},  {870, EnemyType::soldier, "E-01"},  {1150, EnemyType::spearman, "E-04"},
      {1750, EnemyType::spearman, "E-04"}, {2900, EnemyType::beast, "E-03"},   {3500, EnemyType::soldier, "E-01"},
      {4200, EnemyType::spearman, "E-04"}, {5400, EnemyType::beast, "E-03"},   {6100, EnemyType::soldier, "E-01"},
  };
  auto mkE = [G, s](const Foe& f) { return game_screen::fallbackEnemy(f.x, f.type, f.label, G, s); };
  enemies.clear();
  for (const auto& f : kEnemies) {
    enemies.push_back(std::make_shared<GEnemy>(mkE(f)));
    // Set after the push, so the first enemy gets slot 0; the templates taken at the end carry the
    // same number.
    enemies.back()->slot = static_cast<int>(enemies.size()) - 1;
  }

  struct Scroll {
    const char* id;
    double x, up;
  };
  static constexpr Scroll kScrolls[] = {
      {"С-01а", 370, 145},  {"С-01б", 760, 110},  {"С-01в", 1310, 185}, {"С-01г", 2800, 180},
      {"С-01д", 3200, 220}, {"С-01е", 3800, 150}, {"С-01ж", 4500, 130}, {"С-01з", 5200, 190},
      {"С-01и", 6000, 160}, {"С-01й", 7500, 240},
  };
  scrolls.clear();
  // Title and text are empty, and an empty text means that the scroll has no tablet.
  for (const auto& c : kScrolls) scrolls.push_back(std::make_shared<GScroll>(c.x * s, G - c.up * s, c.id, "", ""));

  artifacts.clear();
  // The label decides what a pick-up is: this one is an ordinary artefact, while the next carries
  // the amulet's label. Changing the text can change the kind.
  artifacts.push_back(std::make_shared<GArtifact>(2000 * s, G - 70 * s, "Скарабей"));
  artifacts.push_back(std::make_shared<GArtifact>(5500 * s, G - 120 * s, "Амулет"));

  struct Obs {
    ObstacleType type;
    const char* label;
    const char* slopeDir;
    double x, up, w, h;
  };
  // up gives the top edge and h runs down from it, so a piece can reach below the ground line: the
  // first totem starts 100 above it and, being 110 high, ends 10 below.
  static constexpr Obs kObstacles[] = {
      {ObstacleType::pit, "P-01", "none", 700, 10, 180, 20},
      {ObstacleType::moor, "P-07", "none", 1050, 10, 350, 20},
      {ObstacleType::totem, "P-03", "none", 1450, 100, 36, 110},
      {ObstacleType::slope, "P-08", "up_right", 1850, 80, 100, 50},
      {ObstacleType::moor, "P-07", "none", 3100, 10, 350, 20},
      {ObstacleType::pit, "P-01", "none", 3600, 10, 220, 20},
      {ObstacleType::slope, "P-08", "up_left", 4300, 90, 120, 60},
      {ObstacleType::totem, "P-03", "none", 6300, 100, 40, 120},
      {ObstacleType::pit, "P-01", "none", 7100, 10, 160, 20},
  };
  obstacles.clear();
  for (const auto& o : kObstacles) {
    auto ob = std::make_shared<GObstacle>(o.x * s, G - o.up * s, o.w * s, o.h * s, o.type, o.label);
    // The direction is not a constructor argument and would stay "none", leaving a slope without
    // its rise.
    ob->slopeDir = o.slopeDir;
    obstacles.push_back(std::move(ob));
  }

  struct Tree {
    const char* id;
    double x;
  };
  static constexpr Tree kTrees[] = {
      {"tree_primal_1", 200},  {"tree_primal_2", 1400}, {"tree_primal_3", 2200}, {"tree_primal_1", 3300},
      {"tree_primal_2", 4600}, {"tree_primal_3", 5800}, {"tree_primal_1", 6900},
  };
  trees.clear();
  // groundY is left at 0, which for a tree stands for the flat ground line.
  for (const auto& t : kTrees) {
    auto tr = std::make_shared<GTree>();
    tr->x = t.x * s;
    tr->id = t.id;
    trees.push_back(std::move(tr));
  }

  // Each pair is x and height, both unscaled.
  static constexpr double kFerns[][2] = {{450, 180},  {800, 200},  {2100, 190}, {2900, 200}, {3700, 220},
                                         {4800, 200}, {5500, 190}, {6300, 210}, {7100, 200}};
  ferns.clear();
  for (const auto& f : kFerns) {
    auto fe = std::make_shared<GFern>();
    fe->x = f[0] * s;
    // Unlike the trees, ferns are given the ground line explicitly.
    fe->groundY = G;
    fe->height = f[1] * s;
    ferns.push_back(std::move(fe));
  }

  // This level has none of these, so the lists are only emptied, lest objects of an earlier run
  // stay in it.
  rollingBoulders.clear();
  enemySpears.clear();
  playerSpears.clear();
  fires.clear();

  // Respawn rebuilds the live lists from these copies, so the built-in level needs them as much
  // as a parsed one: without them a death would leave it empty of enemies.
  initialEnemies.clear();
  // The templates are separate objects, so moving or killing a live enemy does not alter them.
  for (const auto& e : enemies) initialEnemies.push_back(GEnemy::freshCopy(*e));
  // Emptied as well, so that no boulders of a previous level return on respawn.
  initialBoulders.clear();
}

}  // namespace orvanta
