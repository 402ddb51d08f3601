// The finale's self-running scene: actors read from the objects catalogue, walkers on three lanes,
// the two shooter slots and their visits, projectiles, the seeded generator and the painter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/audio/music.h"
#include "app/data/game_bundle.h"
#include "app/screens/finale_screen.h"
#include "engine/audio.h"
#include "tests/support/navigator_root.h"
#include "tests/support/ui_fixture.h"

namespace orvanta {
namespace {

using namespace finale_screen;
using Json = nlohmann::ordered_json;

ActorDef sheet(int frames, double frameSec, const std::string& name, int frameW = 40, int h = 80) {
  ActorDef d;
  d.image = engine::solidImage(frameW * frames, h, engine::Color(0xFF808080), name);
  d.frames = frames;
  d.frameSec = frameSec;
  d.speed = 100;
  return d;
}

// A shooter whose launch offset tells it apart from the others.
ShooterDef shooter(double id, bool spear = false, int shootFrames = 10) {
  ShooterDef d;
  d.idle = sheet(1, 0.2, "idle");
  d.shoot = sheet(shootFrames, 0.09, "shoot");
  d.launchOffsetX = id;
  d.isSpear = spear;
  d.spawnFraction = spear ? std::clamp(3.0 / shootFrames, 0.0, 1.0) : 0.15;
  return d;
}

class FinaleSceneTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fake = engine::FakeAudioBackend::install();
    Music::I.resetForTests();
    game_bundle::gameAssets = assets;
  }
  void TearDown() override {
    engine::stage().reset();
    root.reset();
    game_bundle::resetForTests();
    Music::I.resetForTests();
    fake.reset();
    UiTest::TearDown();
  }
  FinaleScreenState& mount() {
    root = std::make_shared<testing::NavigatorRoot>();
    engine::stage().setRoot(root);
    root->nav.push(FinaleScreen{}.createScreen(), engine::RouteOptions::none());
    frame();
    frame();
    return dynamic_cast<FinaleScreenState&>(root->nav.top()->screen());
  }
  // Runs the scene for `seconds` in steps of dt, calling `each` after every step.
  static void run(FinaleScreenState& s, double seconds, double dt, const std::function<void(double)>& each = {}) {
    double t = 0;
    while (t < seconds - 1e-9) {
      s.update(dt);
      t += dt;
      if (each) each(t);
    }
  }

  std::shared_ptr<engine::FakeAudioBackend> fake;
  std::shared_ptr<testing::NavigatorRoot> root;
};

TEST_F(FinaleSceneTest, ShootersTakeTheirSlotsInTurn) {
  struct Case {
    int defs;
    std::vector<double> left, right;  // ids of the slots' lists
  };
  for (const Case& c : {Case{1, {1}, {1}}, Case{2, {1}, {2}}, Case{3, {1, 3}, {2}}}) {
    FinaleScreenState s;
    std::vector<ShooterDef> defs;
    for (int i = 1; i <= c.defs; ++i) defs.push_back(shooter(i));
    s.spawnSlots(defs);
    ASSERT_EQ(s.slots->size(), 2u);
    const ShooterSlot &l = (*s.slots)[0], &r = (*s.slots)[1];
    std::vector<double> li, ri;
    for (const auto& d : l.defs) li.push_back(d.launchOffsetX);
    for (const auto& d : r.defs) ri.push_back(d.launchOffsetX);
    EXPECT_EQ(li, c.left);
    EXPECT_EQ(ri, c.right);
    EXPECT_EQ(l.x, 135);
    EXPECT_TRUE(l.facingRight);
    EXPECT_EQ(r.x, 1401);
    EXPECT_FALSE(r.facingRight);
  }
  FinaleScreenState none;
  none.spawnSlots({});
  EXPECT_TRUE(none.slots->empty());
}

TEST_F(FinaleSceneTest, AVisitFadesInAimsShootsTwiceAndFadesOut) {
  FinaleScreenState s;
  s.stage = Stage::board;
  s.spawnSlots({shooter(1), shooter(2), shooter(3)});
  const double dt = 0.001;
  const double shoot = 10 * 0.09;
  // Phase changes of the left slot, in scene time.
  std::vector<std::pair<SlotPhase, double>> seen;
  SlotPhase last = SlotPhase::waiting;
  double rightAppears = -1;
  std::vector<double> launches;
  size_t projectiles = 0;
  run(s, 12, dt, [&](double t) {
    const ShooterSlot& l = (*s.slots)[0];
    if (l.phase != last) seen.push_back({last = l.phase, t});
    if (rightAppears < 0 && (*s.slots)[1].phase == SlotPhase::appearing) rightAppears = t;
    if (s.projectiles->size() > projectiles && l.phase == SlotPhase::shooting) launches.push_back(t);
    projectiles = s.projectiles->size();
    EXPECT_GE(l.visibility, 0.0);
    EXPECT_LE(l.visibility, 1.0);
  });
  const std::vector<std::pair<SlotPhase, double>> expected = {
      {SlotPhase::appearing, 0.8},
      {SlotPhase::aiming, 1.4},
      {SlotPhase::shooting, 2.3},
      {SlotPhase::aiming, 2.3 + shoot},
      {SlotPhase::shooting, 3.0 + shoot},
      {SlotPhase::leaving, 3.0 + 2 * shoot},
      {SlotPhase::waiting, 3.6 + 2 * shoot},
  };
  ASSERT_GE(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(seen[i].first, expected[i].first) << i;
    EXPECT_NEAR(seen[i].second, expected[i].second, 2.5 * dt) << i;
  }
  EXPECT_NEAR(rightAppears, 3.4, 2.5 * dt);
  // An archer without a spawn frame lets go after 15 % of its animation.
  ASSERT_GE(launches.size(), 2u);
  EXPECT_NEAR(launches[0], 2.3 + 0.15 * shoot, 2.5 * dt);
  // The next visit is the third definition's (the left slot's second), after a pause of 2-4.5 s.
  const ShooterSlot& l = (*s.slots)[0];
  EXPECT_EQ(l.current()->launchOffsetX, 3);
  if (seen.size() > expected.size()) {
    EXPECT_EQ(seen[expected.size()].first, SlotPhase::appearing);
    const double pause = seen[expected.size()].second - seen[expected.size() - 1].second;
    EXPECT_GE(pause, 2 - 2.5 * dt);
    EXPECT_LE(pause, 4.5 + 2.5 * dt);
  }
}

TEST_F(FinaleSceneTest, ASpearmanWithSixFramesThrowsHalfwayAndLevelShotsFlyOffAndExpire) {
  FinaleScreenState s;
  ShooterSlot slot;
  slot.x = 135;
  slot.defs = {shooter(1, /*spear=*/true, 6)};
  slot.phase = SlotPhase::shooting;
  const double duration = slot.defs[0].shootDuration();
  slot.timer = duration;
  slot.visibility = 1;
  slot.shotsLeft = 2;
  double t = 0, launchedAt = -1;
  while (t < duration && launchedAt < 0) {
    s.updateSlot(slot, 0.001);
    t += 0.001;
    if (!s.projectiles->empty()) launchedAt = t;
  }
  EXPECT_NEAR(launchedAt, duration / 2, 0.0025);
  ASSERT_EQ(s.projectiles->size(), 1u);
  const Projectile p = s.projectiles->front();
  EXPECT_EQ(p.vy, 0);  // no gravity: level flight
  EXPECT_NEAR(p.vx, 300 * 0.9432, 1e-9);
  EXPECT_NEAR(p.x, 135 + 40 * 0.9432 / 2 + 9.432, 1e-9);

  // Level shots leave the stage sideways and are gone after 5 s; one below the stage goes at once.
  s.projectiles->clear();
  s.projectiles->push_back(p);
  Projectile falling = p;
  falling.y = 1103;
  falling.vy = 100;
  s.projectiles->push_back(falling);
  s.update(0.05);
  ASSERT_EQ(s.projectiles->size(), 1u);
  run(s, 4.9, 0.05);
  EXPECT_EQ(s.projectiles->size(), 1u);  // still flying after 4.95 s
  run(s, 0.1, 0.05);
  EXPECT_TRUE(s.projectiles->empty());
}

TEST_F(FinaleSceneTest, AnArrowWithGravityComesDownNearTheMiddle) {
  FinaleScreenState s;
  ShooterSlot slot;
  slot.x = 1401;
  slot.facingRight = false;
  ShooterDef d = shooter(118);
  d.gravity = 600;
  slot.defs = {d};
  s.launchProjectile(slot);
  ASSERT_EQ(s.projectiles->size(), 1u);
  Projectile p = s.projectiles->front();
  EXPECT_LT(p.vx, 0);
  // Where it comes down to the target height again, x lies within the target band around 768.
  for (int i = 0; i < 10000; ++i) {
    p.vy += p.gravity * 0.001;
    p.x += p.vx * 0.001;
    p.y += p.vy * 0.001;
    if (p.vy > 0 && p.y >= 820.272) break;
  }
  const double lowestX = p.x;
  EXPECT_GT(lowestX, 768 - 140 - 2);
  EXPECT_LT(lowestX, 768 + 140 + 2);
}

TEST_F(FinaleSceneTest, WalkersStartInsideThenEnterFromOutsideAtMostFiveAtOnce) {
  for (int count : {2, 6}) {
    SCOPED_TRACE(count);
    FinaleScreenState s;
    s.stage = Stage::board;
    std::vector<ActorDef> defs;
    for (int i = 0; i < count; ++i) defs.push_back(sheet(4, 0.1, "w" + std::to_string(i)));
    s.spawnWalkers(defs);
    int active = 0;
    std::set<int> lanes;
    for (const Walker& w : *s.walkers) {
      if (!w.active) continue;
      ++active;
      lanes.insert(w.lane);
      EXPECT_GE(w.x, 0.2 * 1536);
      EXPECT_LE(w.x, 0.8 * 1536);
      EXPECT_GE(w.animOffset, 0);
      EXPECT_LT(w.animOffset, 3);
    }
    EXPECT_EQ(active, std::min(count, 3));
    EXPECT_EQ(lanes.size(), size_t(active));  // the emptiest lane is taken each time
    int most = 0;
    std::vector<bool> was(s.walkers->size(), false);
    for (size_t i = 0; i < s.walkers->size(); ++i) was[i] = (*s.walkers)[i].active;
    run(s, 120, 0.05, [&](double) {
      int n = 0;
      for (size_t i = 0; i < s.walkers->size(); ++i) {
        const Walker& w = (*s.walkers)[i];
        if (w.active && !was[i]) {
          // A newly released walker starts beyond the edge it walks in from.
          const double half = FinaleScreenState::walkerWidth(w) / 2;
          EXPECT_TRUE(w.dir > 0 ? w.x < -half : w.x > 1536 + half) << w.x;
        }
        was[i] = w.active;
        n += w.active;
      }
      most = std::max(most, n);
    });
    EXPECT_LE(most, 5);
    if (count == 6) {
      EXPECT_EQ(most, 5);
    }
  }
}

TEST_F(FinaleSceneTest, TheSameSeedGivesTheSameScene) {
  auto scene = [&] {
    auto s = std::make_unique<FinaleScreenState>();
    s->stage = Stage::board;
    std::vector<ActorDef> defs;
    for (int i = 0; i < 7; ++i) defs.push_back(sheet(4, 0.1, "w"));
    s->spawnWalkers(defs);
    s->spawnSlots({shooter(1), shooter(2)});
    run(*s, 30, 0.02);
    return s;
  };
  auto a = scene(), b = scene();
  ASSERT_EQ(a->walkers->size(), b->walkers->size());
  for (size_t i = 0; i < a->walkers->size(); ++i) {
    EXPECT_EQ((*a->walkers)[i].x, (*b->walkers)[i].x);
    EXPECT_EQ((*a->walkers)[i].lane, (*b->walkers)[i].lane);
    EXPECT_EQ((*a->walkers)[i].active, (*b->walkers)[i].active);
  }
  EXPECT_EQ((*a->slots)[0].timer, (*b->slots)[0].timer);
  EXPECT_EQ(a->random.nextU64(), b->random.nextU64());
}

TEST_F(FinaleSceneTest, TheTickerDropsLongFramesAndStandsStillWhileTheNicknameIsAsked) {
  FinaleScreenState s;
  struct Step {
    Stage stage;
    int64_t elapsedMicros;
    double time;  // scene time after the tick
  };
  const Step steps[] = {
      {Stage::nick, 50'000, 0},      {Stage::board, 100'000, 0.05}, {Stage::board, 300'000, 0.05},
      {Stage::board, 350'000, 0.10}, {Stage::board, 350'000, 0.10}, {Stage::board, 450'000, 0.20},
  };
  for (const Step& st : steps) {
    s.stage = st.stage;
    s.onTick(st.elapsedMicros);
    EXPECT_NEAR(s.time, st.time, 1e-9) << st.elapsedMicros;
  }
}

TEST_F(FinaleSceneTest, ActorsComeFromTheCatalogue) {
  auto put = [&](const std::string& name, int w, int h) {
    assets->put("assets/images/" + name, testing::pngOf(0xFF336699, w, h));
  };
  put("run.png", 80, 40);
  put("wolf.png", 60, 20);
  put("mounted.png", 30, 30);
  put("sp_idle.png", 12, 20);
  put("sp_throw.png", 54, 20);
  put("ar_idle.png", 10, 10);
  put("ar_shoot.png", 40, 10);
  Json catalog = Json::parse(R"({
    "players": [{"id": "p", "type": "player", "textures": {"run": "run.png"}, "props": {"runFrames": 8.9}}],
    "enemies": [
      {"id": "w", "type": "beast", "textures": {"main": "wolf.png"}, "props": {"frames": 6, "zoom": 1.5, "yCorrect": 7}},
      {"id": "b", "type": "soldier", "textures": {"main": "wolf.png"}, "props": {}},
      {"id": "c", "type": "cart", "textures": {"main": "missing.png"}, "props": {"frames": 2}},
      {"id": "m", "type": "archer", "textures": {"wait": "mounted.png"}, "props": {"rides": true, "idleFrames": 3}},
      {"id": "s", "type": "spearman", "textures": {"idle": "sp_idle.png", "throw": "sp_throw.png"},
       "props": {"idleFrames": 2, "throwFrames": 9, "spearGravity": 500}},
      {"id": "a", "type": "archer", "textures": {"idle": "ar_idle.png", "shoot": "ar_shoot.png", "arrow": "none.png"},
       "props": {"shootFrames": 4, "shootSpawnFrame": 3, "shootDuration": 0.8}},
      {"id": "x", "type": "archer", "textures": {"idle": "ar_idle.png"}},
      {"id": "z", "textures": {"main": "wolf.png"}, "props": {"frames": 2}},
      {"id": "u", "type": "eagle", "textures": {"main": "wolf.png"}, "props": {"frames": 2}},
      {"id": "t", "type": "beast", "textures": {"main": "../../etc/passwd"}, "props": {"frames": 2}}
    ],
    "bosses": [{"id": "mm", "type": "mammoth", "textures": {"main": "wolf.png"}, "props": {"walkFrames": 2}}]
  })");
  assets->put("assets/catalog/objects.json", catalog.dump());
  FinaleScreenState& s = mount();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "finale: ходоков 3, стрелков 2"), lines.end());
  ASSERT_EQ(s.walkers->size(), 3u);
  int active = 0;
  for (const Walker& w : *s.walkers) {
    active += w.active;
    if (w.def.image->name() == "assets/images/run.png") {
      EXPECT_EQ(w.def.frames, 8);
      EXPECT_DOUBLE_EQ(w.def.frameSec, 0.06);
      EXPECT_EQ(w.def.speed, 220);
    } else if (w.def.image->name() == "assets/images/wolf.png") {
      EXPECT_EQ(w.def.frames, 6);
      EXPECT_DOUBLE_EQ(w.def.displayMult, 1.5);
      EXPECT_DOUBLE_EQ(w.def.groundOffset, 7);
      EXPECT_EQ(w.def.speed, 80);
    } else {
      EXPECT_EQ(w.def.image->name(), "assets/images/mounted.png");
      EXPECT_DOUBLE_EQ(w.def.frameSec, 0.12);
      EXPECT_EQ(w.def.speed, 90);
    }
  }
  EXPECT_EQ(active, 3);
  ASSERT_EQ(s.slots->size(), 2u);
  const ShooterDef& spear = *(*s.slots)[0].current();
  const ShooterDef& archer = *(*s.slots)[1].current();
  EXPECT_TRUE(spear.isSpear);
  EXPECT_DOUBLE_EQ(spear.spawnFraction, 3.0 / 9);
  EXPECT_DOUBLE_EQ(spear.gravity, 500);
  EXPECT_DOUBLE_EQ(spear.launchHeight, 220);
  EXPECT_NEAR(spear.shootDuration(), 0.81, 1e-12);
  EXPECT_FALSE(archer.isSpear);
  EXPECT_DOUBLE_EQ(archer.spawnFraction, 0.75);
  EXPECT_NEAR(archer.shoot.frameSec, 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(archer.launchHeight, 93);
  EXPECT_EQ(archer.projectileImage, nullptr);
  // The scene stands still until the nickname is saved.
  pump(50);
  pump(50);
  EXPECT_EQ(s.time, 0);
}

TEST_F(FinaleSceneTest, ABrokenCatalogueLeavesTheSceneEmpty) {
  for (const char* text : {"not json", R"({"players": [1]})"}) {
    SCOPED_TRACE(text);
    lines.clear();
    assets->put("assets/catalog/objects.json", std::string(text));
    FinaleScreenState& s = mount();
    EXPECT_TRUE(s.walkers->empty());
    EXPECT_TRUE(s.slots->empty());
    bool failed = false;
    for (const std::string& l : lines) failed = failed || l.rfind("finale: catalog load failed: ", 0) == 0;
    EXPECT_TRUE(failed);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "finale: ходоков 0, стрелков 0"), lines.end());
    engine::stage().reset();
    root.reset();
    engine::loop().runUntilIdle();
  }
}

TEST_F(FinaleSceneTest, PainterStretchesTheStageAndDrawsFrontLanesLast) {
  FinalePainter p;
  auto walkers = std::make_shared<std::vector<Walker>>();
  for (int lane : {2, 0, 1}) {
    Walker w;
    w.def = sheet(4, 0.1, "lane" + std::to_string(lane));
    w.lane = lane;
    w.x = 700;
    w.dir = lane == 0 ? -1 : 1;
    w.active = true;
    walkers->push_back(std::move(w));
  }
  Walker idle;
  idle.def = sheet(4, 0.1, "idle");
  walkers->push_back(idle);
  p.walkers = walkers;
  p.slots = std::make_shared<std::vector<ShooterSlot>>();
  p.projectiles = std::make_shared<std::vector<Projectile>>();

  engine::RecordingCanvas c(1280, 720);
  p.paint(c, 1280, 720);
  // Without a picture: the drawn stage (sky, ground band, two blocks) over the whole window.
  auto rects = c.opsOf("drawRect");
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[0]->deviceRect(), (engine::Rect{0, 0, 1280, 720}));
  EXPECT_EQ(rects[1]->paint.color, engine::Color(0xFF4A3520));
  EXPECT_EQ(c.imageNames(), (std::vector<std::string>{"lane0", "lane1", "lane2"}));
  const engine::RecordedOp* back = c.findImage("lane0");
  EXPECT_LT(back->transform.xx, 0);  // walking left: mirrored
  EXPECT_NEAR(back->effectiveOpacity(), 0.86, 0.01);
  const engine::RecordedOp* front = c.findImage("lane2");
  // 40 px frames at lane scale 1.04 on the 1536-wide stage, bottom on the lane's ground line.
  EXPECT_NEAR(front->deviceRect().w, 40 * 1.04 * 0.262 * 1280 / 1536, 1e-6);
  EXPECT_NEAR(front->deviceRect().bottom(), 890 * 720 / 1024.0, 1e-6);

  p.background = engine::solidImage(4, 4, engine::Color(0xFF000000), "bg");
  p.label = engine::solidImage(200, 100, engine::Color(0xFFFFFFFF), "label");
  for (double time : {0.0, M_PI / 2 / 1.4}) {
    p.time = time;
    engine::RecordingCanvas d(1536, 1024);
    p.paint(d, 1536, 1024);
    EXPECT_TRUE(d.opsOf("drawRect").empty());
    EXPECT_EQ(d.findImage("bg")->deviceRect(), (engine::Rect{0, 0, 1536, 1024}));
    const double k = 1 + 0.012 * std::sin(1.4 * time);
    const engine::Rect label = d.findImage("label")->deviceRect();
    EXPECT_NEAR(label.w, 560 * k, 1e-9);
    EXPECT_NEAR(label.y + label.h / 2, 424 + 140, 1e-9);
  }
}

}  // namespace
}  // namespace orvanta
