// Regular enemies (sunk in bog water, tilted with the ground, mirrored, spinning when dead) and the
// boss with its hit flash, torch, stun stars and health bar.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

namespace {

using game_painter::frameSrc;
using game_painter::loopFrame;
using game_painter::oneShotFrame;
using game_painter::picturePaint;
using game_painter::sheetIn;

// A spearman's throw always plays over this long, whatever its timer started at.
constexpr double kThrowSeconds = 0.75;
// The health bar is full at this many points. A higher hp is clamped to a full bar, and 3.5 would
// fill half of it.
constexpr double kBossMaxHp = 7;

// What a kind draws at this moment; no sheet means its placeholder.
struct EnemyFrame {
  // Must pass usable() before the frame goes to drawEnemyFrame, which dereferences it without a
  // test.
  engine::ImageRef sheet;
  int frames = 1;
  int frame = 0;
  // Scales both drawn sides on top of pixelScale, so the picture keeps its proportions.
  double mult = 1;
  bool lift = true;  // raised by 5 % of the drawn height
};

// The null test has to come first, since the size tests read through the reference.
bool usable(const engine::ImageRef& img) { return img && img->width() > 0 && img->height() > 0; }

// A NaN or infinity in a position, size or scale ends up in the target rectangle, so testing the
// finished rectangle catches them all in one place.
bool finiteRect(const engine::Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// floor(v) is odd.
bool oddStep(double v) {
  // Compared with 0 and not with 1 because fmod keeps the sign: -0.5 floors to -1, whose remainder
  // is -1 and still counts as odd. NaN and infinity count as even.
  const double f = std::floor(v);
  return std::isfinite(f) && std::fmod(f, 2.0) != 0;
}

// One pass driven by elapsed time: floor(t / frameSec) clamped into the sheet.
int timedFrame(double t, double frameSec, int frames) {
  if (!(frameSec > 0)) return frames - 1;  // no time per frame: the pass is already over
  const double k = std::floor(t / frameSec);
  // NaN has to leave before the cast, because clamp lets it through and converting it to int is
  // undefined. Infinity is harmless, as the clamp turns it into an end frame. With 4 frames of 0.2
  // s, t = 0.5 gives floor(2.5) = 2, and t = 5 stays on frame 3.
  if (std::isnan(k)) return 0;
  return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(frames - 1)));
}

// Where the frame went, for what is drawn over it.
struct Drawn {
  // Stays false when the rectangle was not finite, which tells the archer not to place an arrow on
  // a body that isn't there.
  bool drawn = false;
  engine::Rect dst;
};

// Places the frame by the enemy's box but sizes it by the sheet: it is centred across the box and
// stands on its bottom edge, so a picture larger than the box grows upward and equally to both
// sides. The caller has already set any sink, tilt or mirror on the canvas.
Drawn drawEnemyFrame(engine::Canvas& canvas, const GEnemy& e, const EnemyFrame& f, double pixelScale,
                     double worldScale) {
  const engine::Image& sheet = *f.sheet;
  const int frames = std::max(f.frames, 1);
  const engine::Rect src = frameSrc(sheet, frames, game_painter::clampFrame(f.frame, frames));
  const double bw = e.baseW * worldScale;
  const double bh = e.baseH * worldScale;
  const double dh = sheet.height() * pixelScale * f.mult;
  const double dw = src.w * pixelScale * f.mult;
  // With a 400-pixel-high sheet, a pixelScale of 0.2 and mult 1, the frame is 80 high and the lift
  // is 4. For a box at y 100 that is 48 high, the top lands at 100 + 48 - 80 - 4 = 64.
  const double lift = f.lift ? 0.05 * dh : 0;
  const engine::Rect dst{e.x + (bw - dw) / 2, e.y + bh - dh - lift, dw, dh};
  if (!finiteRect(dst)) return {};
  canvas.drawImageRect(sheet, src, dst, picturePaint(false));
  return {true, dst};
}

// The walk of the soldier-like kinds and the beast: the "main" sheet looping on the world clock.
EnemyFrame walking(const GamePainter::SheetMap& sheets, const GEnemy& e, double clock) {
  EnemyFrame f;
  f.sheet = sheetIn(sheets, e.id, "main");
  f.frames = std::max(e.frames, 1);
  // The clock is shared by the whole scene, so enemies with the same frame time and frame count
  // walk in step.
  f.frame = loopFrame(clock, e.frameSec, f.frames);
  f.mult = e.displayMult;
  return f;
}

// A catalogue number of the boss, or the fallback when it is missing or not a usable number.
double propNumber(const JsonValue& props, const char* key, double fallback) {
  if (!props.is_object()) return fallback;
  auto it = props.find(key);
  if (it == props.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : fallback;
}

// A count below one, such as 0.5 or -3, returns the fallback untouched, so the fallback itself
// must be at least 1. The walk count used as the fallback for the run has already been through
// here.
int propFrames(const JsonValue& props, const char* key, int fallback) {
  const double v = propNumber(props, key, fallback);
  // Whole part; at least one frame and never beyond what an int holds.
  return v >= 1 ? static_cast<int>(std::min(std::trunc(v), 1e6)) : fallback;
}

// Zero and negative times also give the fallback, because loopFrame would hold frame 0 with them.
double propSeconds(const JsonValue& props, const char* key, double fallback) {
  const double v = propNumber(props, key, fallback);
  return v > 0 ? v : fallback;
}

// Sends x to 2 * cx - x: with cx at 100, a point at 90 lands at 110, and a box centred on cx stays
// in place. The change remains on the canvas, so the caller must save before and restore after.
void mirrorAbout(engine::Canvas& canvas, double cx) {
  canvas.translate(cx, 0);
  canvas.scale(-1, 1);
  canvas.translate(-cx, 0);
}

}  // namespace

// Draws in list order, so later enemies cover earlier ones. For the living, the transforms are
// nested as sink, tilt, mirror. The last one set acts on the picture first, so the frame is
// mirrored, then tilted, then lowered, and the tilt follows the ground whichever way the enemy
// faces.
void GamePainter::drawEnemies(engine::Canvas& canvas) const {
  const double ps = pixelScale();
  for (const auto& ep : *enemies) {
    if (!ep) continue;
    const GEnemy& e = *ep;
    const double hw = e.baseW * worldScale / 2;
    const double bh = e.baseH * worldScale;
    // Shared by the dead and living branches, so both draw the same picture and differ just in the
    // transforms around it.
    auto body = [&] {
      switch (e.type) {
        case EnemyType::soldier:
        case EnemyType::harpy: drawSoldier(canvas, e); break;
        case EnemyType::spearman: drawSpearman(canvas, e); break;
        case EnemyType::beast: drawBeast(canvas, e); break;
        case EnemyType::archer: drawArcher(canvas, e); break;
      }
    };

    if (e.isDead) {
      // Falling dead: spun about the box centre, unmirrored, at its unsunk height.
      if (!(e.deathAnimTimer > 0)) continue;
      canvas.save();
      canvas.translate(e.x + hw, e.y + bh / 2);
      canvas.rotate(e.deathRot);
      canvas.translate(-(e.x + hw), -(e.y + bh / 2));
      body();
      canvas.restore();
      continue;
    }

    // The bog depth is taken at the middle of the box. drawOffsetY is in sheet pixels, and a
    // positive value raises the enemy because y grows downward; it applies outside bogs too, where
    // the depth is 0.
    const double sink = moorGroundSink(e.x + hw) - ps * e.drawOffsetY;
    // NaN also differs from 0, so the finite test is what keeps it out of the canvas transform.
    const bool sunk = sink != 0 && std::isfinite(sink);
    if (sunk) {
      canvas.save();
      canvas.translate(0, sink);
    }
    const bool tilted = e.tilt != 0;
    if (tilted) {
      // About a point 10 design pixels above the box's bottom, where the feet meet the ground.
      const double ty = e.y + (e.baseH - 10) * worldScale;
      canvas.save();
      canvas.translate(e.x + hw, ty);
      canvas.rotate(e.tilt);
      canvas.translate(-(e.x + hw), -ty);
    }
    // The frames are drawn facing right, so the left-facing enemy is the one that gets flipped.
    const bool mirrored = !e.facingRight;
    if (mirrored) {
      canvas.save();
      mirrorAbout(canvas, e.x + hw);
    }
    body();
    // Each restore repeats the condition of its own save. An unmatched one would pop the camera
    // transform that paint() set and misplace the layers after this.
    if (mirrored) canvas.restore();
    if (tilted) canvas.restore();
    if (sunk) canvas.restore();
  }
}

void GamePainter::drawSoldier(engine::Canvas& canvas, const GEnemy& e) const {
  const EnemyFrame f = walking(*enemySheets, e, boulderTime);
  if (!usable(f.sheet)) {
    const double x = e.x, y = e.y;
    canvas.drawRect({x, y, 36, 48}, engine::Paint::fill(0xFFC62828));
    canvas.drawCircle({x + 18, y - 10}, 12, engine::Paint::fill(0xFFFDBCB4));
    canvas.drawRect({x + 4, y - 22, 28, 14}, engine::Paint::fill(0xFF7B0000));
    canvas.drawRRect({x - 10, y + 6, 12, 28}, 2, engine::Paint::fill(0xFF8B6914));
    return;
  }
  drawEnemyFrame(canvas, e, f, pixelScale(), worldScale);
}

void GamePainter::drawSpearman(engine::Canvas& canvas, const GEnemy& e) const {
  EnemyFrame f;
  // The timer picks the sheet before the usable test, so a spearman without a throw picture shows
  // the placeholder during the throw even if the idle sheet is there.
  const bool throwing = e.throwAnimTimer > 0;
  f.sheet = sheetIn(*enemySheets, e.id, throwing ? "throw" : "idle");
  if (!usable(f.sheet)) {
    const double x = e.x, y = e.y;
    canvas.drawRect({x, y, 34, 46}, engine::Paint::fill(0xFF7B1010));
    canvas.drawCircle({x + 17, y - 10}, 11, engine::Paint::fill(0xFFFDBCB4));
    canvas.drawLine({x + 34, y + 10}, {x + 70, y - 10}, engine::Paint::stroke(0xFF8B6914, 3));
    engine::Path head;
    head.moveTo(x + 70, y - 10).lineTo(x + 80, y - 6).lineTo(x + 70, y - 20).close();
    canvas.drawPath(head, engine::Paint::fill(0xFFBDBDBD));
    return;
  }
  if (throwing) {
    f.frames = std::max(e.throwFrames, 1);
    // The timer counts down, so progress is what has already elapsed: 0.375 s left of 0.75 is half
    // way, frame 4 of 8. A timer that starts above 0.75 gives negative progress, which
    // oneShotFrame holds at frame 0 until the timer drops below it.
    f.frame = oneShotFrame(1 - e.throwAnimTimer / kThrowSeconds, f.frames);
  } else {
    f.frames = std::max(e.idleFrames, 1);
    f.frame = loopFrame(boulderTime, e.frameSec, f.frames);
  }
  f.mult = e.displayMult;
  drawEnemyFrame(canvas, e, f, pixelScale(), worldScale);
}

void GamePainter::drawBeast(engine::Canvas& canvas, const GEnemy& e) const {
  EnemyFrame f = walking(*enemySheets, e, boulderTime);
  if (!usable(f.sheet)) {
    const double x = e.x, y = e.y;
    canvas.drawOval({x, y + 10, 48, 38}, engine::Paint::fill(0xFF4A2800));
    canvas.drawCircle({x + 48, y + 20}, 16, engine::Paint::fill(0xFF6B3A1F));
    canvas.drawOval({x + 44, y + 4, 10, 14}, engine::Paint::fill(0xFF4A2800));
    canvas.drawOval({x + 58, y + 4, 10, 14}, engine::Paint::fill(0xFF4A2800));
    canvas.drawCircle({x + 54, y + 20}, 3, engine::Paint::fill(0xFFD32F2F));
    return;
  }
  f.lift = false;  // four feet stand on the ground itself
  drawEnemyFrame(canvas, e, f, pixelScale(), worldScale);
}

void GamePainter::drawArcher(engine::Canvas& canvas, const GEnemy& e) const {
  EnemyFrame f;
  const bool shooting = e.shootAnimTimer > 0;
  f.sheet = sheetIn(*enemySheets, e.id, shooting ? "shoot" : "wait");
  if (!usable(f.sheet)) {
    canvas.drawRect({e.x, e.y, 34, 46}, engine::Paint::fill(0xFF5D3A1A));
    canvas.drawCircle({e.x + 17, e.y - 10}, 11, engine::Paint::fill(0xFFFDBCB4));
    return;
  }
  if (shooting) {
    f.frames = std::max(e.shootFrames, 1);
    // With no duration the shot counts as finished and shows its last frame, which also avoids
    // dividing by zero. With 0.2 s left of 0.8, progress is 0.75, frame 6 of 8.
    const double progress = e.shootDuration > 0 ? 1 - e.shootAnimTimer / e.shootDuration : 1;
    f.frame = oneShotFrame(progress, f.frames);
    f.mult = e.shootDisplayMult;
  } else {
    f.frames = std::max(e.idleFrames, 1);
    f.frame = loopFrame(boulderTime, e.idleFrameSec, f.frames);
    f.mult = e.displayMult;
  }
  const Drawn body = drawEnemyFrame(canvas, e, f, pixelScale(), worldScale);
  // The arrow needs the body's rectangle to find the bow, so it is skipped when the body was not
  // drawn.
  if (!body.drawn || !shooting || !e.attachArrow || e.arrowSpawned) return;

  // The arrow on the string until it leaves the bow; placed in the shoot frame's 400-pixel units.
  const engine::ImageRef arrow = sheetIn(*enemySheets, e.id, "arrow");
  if (!usable(arrow)) return;
  const double q = body.dst.h / 400;
  const engine::Rect dst{body.dst.x + 118 * q, body.dst.y + 93 * q - q * arrow->height() / 2, arrow->width() * q,
                         arrow->height() * q};
  canvas.drawImage(*arrow, dst, picturePaint(true));
}

// A dead boss is handled first and returns, so torch, stars and bar belong to the living one.
// After that the state picks sheet, frame and anchor key together, and the later steps reuse them.
void GamePainter::drawMammoth(engine::Canvas& canvas) const {
  if (!mammoth) return;
  const GMammoth& b = *mammoth;
  const std::optional<std::string> id = b.id;
  const double bw = b.boxW();
  const double bh = b.boxH();
  const double cx = b.x + bw / 2;
  const bool mirrored = !b.facingRight;

  if (b.dead) {
    engine::ImageRef death = sheetIn(*enemySheets, id, "death");
    if (!death) death = mammothDeathImage;
    // Without a death picture the boss is gone at once, bar and all.
    if (!usable(death)) return;
    const int frames = std::max(b.deathFrames, 1);
    // deathTimer counts up, and timedFrame holds the last frame once the pass is over, so the body
    // stays on its final picture.
    const engine::Rect src = frameSrc(*death, frames, timedFrame(b.deathTimer, b.deathFrameSec, frames));
    const engine::Rect dst = b.spriteRect(b.anchorFor("death"), b.anchorYFor("death"), b.nativeHFor("death"), src.w,
                                          death->height(), b.deathZoom);
    if (!finiteRect(dst)) return;
    canvas.save();
    if (mirrored) mirrorAbout(canvas, cx);
    canvas.drawImageRect(*death, src, dst, picturePaint(true));
    canvas.restore();
    return;
  }

  const JsonValue& props = *mammothProps;
  engine::ImageRef mainSheet = sheetIn(*enemySheets, id, "main");
  if (!mainSheet) mainSheet = mammothImage;
  const int walkFrames = propFrames(props, "walkFrames", 10);

  engine::ImageRef sheet;
  int frames = 1, frame = 0;
  // Selects the anchors and native height for placing both the frame and the torch, so it has to
  // change along with the sheet choice below.
  std::string key = "main";
  bool shot = false;
  const engine::ImageRef shotSheet = sheetIn(*enemySheets, id, "shot");
  // Without a shot sheet a throwing boss falls through to the last branch and shows the main sheet
  // at its slow pace.
  if (b.state == MammothState::throwing && shotSheet) {
    sheet = shotSheet;
    frames = std::max(b.shotFrames, 1);
    frame = timedFrame(b.throwTimer, b.shotFrameSec, frames);
    key = "shot";
    shot = true;
  } else if (b.state == MammothState::charging) {
    const engine::ImageRef run = sheetIn(*enemySheets, id, "run");
    sheet = run ? run : mainSheet;
    frames = propFrames(props, "runFrames", walkFrames);
    // At 0.084 s a frame the charge steps twice as fast as the default walk of 0.168 s.
    frame = loopFrame(boulderTime, 0.084, frames);
    key = "run";
  } else if (b.state == MammothState::idle) {
    sheet = mainSheet;
    frames = walkFrames;
    frame = loopFrame(boulderTime, propSeconds(props, "walkFrameSec", 0.168), frames);
  } else {
    sheet = mainSheet;
    frames = walkFrames;
    frame = loopFrame(boulderTime, 0.3, frames);
  }

  // Tells the torch and the bar below whether dst and the frame size can be used; it stays false
  // for the placeholder shapes.
  bool drew = false;
  engine::Rect dst;
  double frameW = 0, frameH = 0;
  if (usable(sheet)) {
    const engine::Rect src = frameSrc(*sheet, frames, frame);
    frameW = src.w;
    frameH = sheet->height();
    dst = b.spriteRect(b.anchorFor(key), b.anchorYFor(key), b.nativeHFor(key), frameW, frameH);
    drew = finiteRect(dst) && dst.w > 0 && dst.h > 0;
    if (drew) {
      canvas.save();
      if (mirrored) mirrorAbout(canvas, cx);
      // The clock times 12 changes parity every twelfth of a second, so the boss flickers between
      // tinted and plain six times a second while hitFlash lasts.
      if (b.hitFlash > 0 && oddStep(boulderTime * 12)) {
        // The flash tints only the frame's own pixels, at the tint's alpha.
        canvas.saveLayer(dst, 1);
        canvas.drawImageRect(*sheet, src, dst, picturePaint(false));
        engine::Paint tint = engine::Paint::fill(0x88FF3300);
        // This blend keeps to pixels already present, which is why the frame sits alone in a
        // layer. Straight on the scene it would meet the opaque backdrop and tint the whole
        // rectangle.
        tint.blend = engine::BlendMode::srcATop;
        canvas.drawRect(dst, tint);
        canvas.restore();
      } else {
        canvas.drawImageRect(*sheet, src, dst, picturePaint(false));
      }
      canvas.restore();
    }
  } else {
    const double x = b.x, y = b.y;
    const engine::Paint body = engine::Paint::fill(0xFF5C3317);
    canvas.save();
    if (mirrored) mirrorAbout(canvas, cx);
    canvas.drawOval({x + 0.05 * bw, y + 0.2 * bh, 0.82 * bw, 0.6 * bh}, body);
    canvas.drawOval({x + 0.2 * bw, y + 0.05 * bh, 0.45 * bw, 0.35 * bh}, body);
    canvas.drawCircle({x + 0.82 * bw, y + 0.35 * bh}, 0.18 * bw, body);
    canvas.restore();
  }

  if (drew && !b.throwsAxe) {
    const std::vector<engine::Point>& torch = shot ? b.torchShot : b.torchWalk;
    // The list holds one point per frame and may be shorter than the sheet; frames beyond its end
    // show no flame.
    if (frame >= 0 && static_cast<size_t>(frame) < torch.size()) {
      const engine::Point p =
          b.torchWorld(torch[static_cast<size_t>(frame)], b.anchorFor(key), b.anchorYFor(key), b.nativeHFor(key),
                       frameW, frameH);
      const FireConfig flame = game_painter::flameConfig(6, 1.1, 92, 20, 70);
      // The mirror has been restored by now, so p is used as a plain world position. The flame's
      // lengths are in sheet pixels, and dst.h / frameH brings them to the size at which the boss
      // was drawn.
      if (std::isfinite(p.x) && std::isfinite(p.y)) drawFireParticles(canvas, flame, p.x, p.y, dst.h / frameH);
    }
  }

  if (b.state == MammothState::stunned) {
    const engine::Paint star = engine::Paint::fill(0xFFFFD700);
    for (int i = 0; i < 3; ++i) {
      // Three stars a third of a turn apart, circling at 4 radians a second, about 1.6 s a round.
      // The height uses twice the angle, so the path is a flat figure of eight above the head.
      const double a = i * 2 * std::numbers::pi / 3 + 4 * boulderTime;
      canvas.drawCircle({cx + std::cos(a) * 0.25 * bw, b.y - 0.15 * bh + std::sin(2 * a) * 0.06 * bh},
                        5 * worldScale, star);
    }
  }

  // The bar follows the drawn width when the boss has both hitBox and hitFrame and was drawn;
  // otherwise it follows the box.
  const double barW = drew && b.hitBox && b.hitFrame ? 0.8 * dst.w : 0.8 * bw;
  const double barTop = b.y - 18 * worldScale;
  const double barH = 8 * worldScale;
  const double left = cx - barW / 2;
  canvas.drawRRect({left, barTop, barW, barH}, 4, engine::Paint::fill(0x88000000));
  // The clamp keeps the fill inside the dark track. Of 7 points, 5 give 0.71 and green, 3 give
  // 0.43 and orange, 2 give 0.29 and red.
  const double share = std::clamp(b.hp / kBossMaxHp, 0.0, 1.0);
  if (share > 0) {
    const engine::Color fill = share > 0.6 ? 0xFF4CAF50 : share > 0.3 ? 0xFFFF9800 : 0xFFF44336;
    canvas.drawRRect({left, barTop, barW * share, barH}, 4, engine::Paint::fill(fill));
  }
}

}  // namespace orvanta
