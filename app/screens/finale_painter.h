// The finale's self-running scene: its actors, shooter slots and projectiles on a 1536 x 1024
// stage, and the painter that stretches the stage over the window.
#pragma once

#include <memory>
#include <vector>

#include "engine/canvas.h"
#include "engine/image.h"

namespace orvanta {

namespace finale_screen {

inline constexpr double kStageWidth = 1536;
inline constexpr double kStageHeight = 1024;
// Walker sprite pixels per stage unit at lane scale 1, and the shooters' slot scale.
inline constexpr double kSpriteUnit = 0.262;
inline constexpr double kSlotScale = 0.72;
inline constexpr double kSlotUnit = kSlotScale * kSpriteUnit;  // 0.18864
// Projectile lengths and speeds.
inline constexpr double kProjectileUnit = 0.9432;
inline constexpr double kSlotGroundY = 800;

// One animated sprite sheet: a horizontal strip of equal frames, facing right.
struct ActorDef {
  engine::ImageRef image;
  int frames = 1;
  double frameSec = 0.1;
  double displayMult = 1;
  double groundOffset = 0;  // sprite pixels between the sheet's bottom edge and the ground line
  bool flies = false;
  double speed = 0;
};

struct ShooterDef {
  ActorDef idle;
  ActorDef shoot;
  engine::ImageRef projectileImage;
  int shotsPerVisit = 2;
  bool isSpear = false;
  double launchHeight = 0;
  double launchOffsetX = 0;
  double gravity = 0;
  double spawnFraction = 0.15;
  double stoneRadius = 0;
  double baseW = 40;
  // The shooting animation's length.
  double shootDuration() const { return shoot.frames * shoot.frameSec; }
};

enum class SlotPhase { waiting, appearing, aiming, shooting, leaving };

struct ShooterSlot {
  double x = 0;
  bool facingRight = true;
  std::vector<ShooterDef> defs;
  int defIndex = 0;
  SlotPhase phase = SlotPhase::waiting;
  double timer = 0;
  double visibility = 0;
  int shotsLeft = 0;
  bool launched = false;
  // The definition whose turn it is; none when the slot has none.
  const ShooterDef* current() const {
    if (defs.empty()) return nullptr;
    const int n = static_cast<int>(defs.size());
    return &defs[static_cast<size_t>(((defIndex % n) + n) % n)];
  }
};

struct Walker {
  ActorDef def;
  int lane = 1;
  double x = 0;
  double dir = 1;
  double animOffset = 0;
  bool active = false;
};

struct Projectile {
  engine::ImageRef image;
  bool isSpear = false;
  double gravity = 0;
  double radius = 0;
  double x = 0, y = 0, vx = 0, vy = 0;
  double angle = 0;
  double life = 5;
};

struct Lane {
  double groundY, scale, opacity;
};
inline constexpr Lane kLanes[3] = {{820, 0.7, 0.86}, {858, 0.88, 1.0}, {890, 1.04, 1.0}};

// The lane of an index, the middle one for anything out of range.
inline const Lane& laneOf(int lane) { return kLanes[lane >= 0 && lane < 3 ? lane : 1]; }

}  // namespace finale_screen

class FinalePainter {
 public:
  engine::ImageRef background, label, stone;
  std::shared_ptr<const std::vector<finale_screen::Walker>> walkers;
  std::shared_ptr<const std::vector<finale_screen::ShooterSlot>> slots;
  std::shared_ptr<const std::vector<finale_screen::Projectile>> projectiles;
  double time = 0;

  // Paints the stage stretched over width x height.
  void paint(engine::Canvas& c, double width, double height) const;
  // A new painter is made at every rebuild and always repaints.
  bool shouldRepaint(const FinalePainter&) const { return true; }

  void drawBackground(engine::Canvas& c) const;
  void drawLabel(engine::Canvas& c) const;
  static void drawActor(engine::Canvas& c, const finale_screen::ActorDef& def, bool facingRight, double x,
                        double groundY, double scale, double opacity, double time);
  void drawSlot(engine::Canvas& c, const finale_screen::ShooterSlot& slot) const;
  void drawWalker(engine::Canvas& c, const finale_screen::Walker& w) const;
  void drawProjectile(engine::Canvas& c, const finale_screen::Projectile& p) const;
};

}  // namespace orvanta
