// The player's body (run-away, attack, jump, fall, run, stand), its damage blink and death spin,
// and the short-lived badge of icons above the head.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/screens/game_screen/painter/game_painter.h"

namespace orvanta {

namespace {

using game_painter::frameSrc;
using game_painter::picturePaint;

// drawPlayer divides runAwayTime by this to get the progress through the sheet, so 0.7 s in gives
// 0.5.
constexpr double kRunAwaySeconds = 1.4;
// badgeTimer is read as the time left out of these two seconds; drawPlayerBadge derives the
// elapsed time from it, and a timer above 2 counts as nothing elapsed.
constexpr double kBadgeSeconds = 2;

// Frame `index` of a sheet, k × h high, centred on the box (px, py, w, h) and standing on its
// bottom; mirrored over the same rectangle when `mirrored`.
void drawBoxFrame(engine::Canvas& canvas, const engine::Image& sheet, int frames, int index, double px, double py,
                  double w, double h, double k, bool mirrored) {
  // A picture without pixels has no proportions to keep.
  if (sheet.width() <= 0 || sheet.height() <= 0) return;
  // A count of zero or less is treated as one frame, so the slicing below has a valid divisor.
  frames = std::max(frames, 1);
  const engine::Rect src = frameSrc(sheet, frames, index);
  const double dh = k * h;
  // The width follows the frame's own proportions, not the box: a 100 × 200 frame with h = 80 and
  // k = 1.5 gives dh = 120 and dw = 60.
  const double dw = src.w / sheet.height() * dh;
  if (!std::isfinite(dh) || !std::isfinite(dw) || dh <= 0 || dw <= 0) return;
  // Margin on either side of the picture. It goes negative when the frame is wider than the box,
  // so w = 40 and dw = 60 give -10 and an even overhang of 10 pixels.
  const double g = (w - dw) / 2;
  const engine::Paint paint = picturePaint(true);
  if (!mirrored) {
    canvas.drawImageRect(sheet, src, engine::Rect::ltrb(px + g, py + h - dh, px + g + dw, py + h), paint);
    return;
  }
  canvas.save();
  // Moves the origin to the picture's right edge, px + g + dw, so that after the flip x runs
  // leftwards and 0..dw covers the same rectangle as the unmirrored branch.
  canvas.translate(px + w - g, py + h - dh);
  canvas.scale(-1, 1);
  canvas.drawImageRect(sheet, src, engine::Rect{0, 0, dw, dh}, paint);
  canvas.restore();
}

// The sheet's k: its drawn height over the box height.
double sheetK(const engine::Image& sheet, double displayMult) { return sheet.height() / 400.0 * displayMult; }

int wrapFrame(int frame, int frames) {
  frames = std::max(frames, 1);
  // The remainder keeps the sign of the dividend in C++: frame -1 of 6 gives -1, which the next
  // line turns into 5.
  const int r = frame % frames;
  return r < 0 ? r + frames : r;
}

}  // namespace

// Draws at most one pose, chosen by priority. Run-away comes first and returns before the flicker
// and the death spin, so neither affects it; after that attack beats airborne, airborne beats
// running, and standing comes last.
void GamePainter::drawPlayer(engine::Canvas& canvas) const {
  const double w = scaledSpriteW;
  const double h = scaledSpriteH;

  if (runAwayActive && runAwaySheet) {
    const int frames = std::max(settings.runAwayFrames, 1);
    const int frame = game_painter::oneShotFrame(runAwayTime / kRunAwaySeconds, frames);
    drawBoxFrame(canvas, *runAwaySheet, frames, frame, px, py, w, h,
                 sheetK(*runAwaySheet, settings.runAwayDisplayMult), false);
    return;
  }

  // Invulnerability flicker: hidden every other 1/8 s.
  if (!playerDying && hitTimer > 0 && std::fmod(std::floor(hitTimer * 8), 2.0) != 0) return;

  // The same flag guards the save here and the restore at the end, so the canvas stack stays
  // balanced. The early returns above happen before anything is saved.
  const bool spin = playerDying && playerDeathRot != 0;
  if (spin) {
    canvas.save();
    // Rotates about the middle of the box: the origin goes to the centre, turns, and goes back, so
    // the drawing below can keep using world coordinates.
    canvas.translate(px + w / 2, py + h / 2);
    canvas.rotate(playerDeathRot);
    canvas.translate(-(px + w / 2), -(py + h / 2));
  }

  // Plain block figure until the sprites are ready. The head's centre is 14 above the box with a
  // radius of 14, so it just touches the top edge.
  if (!spritesReady) {
    canvas.drawRRect(engine::Rect{px, py, w, h}, 6, engine::Paint::fill(0xFF1565C0));
    canvas.drawCircle({px + w / 2, py - 14}, 14, engine::Paint::fill(0xFFFDBCB4));
  } else if (isAttacking && attackSheetCur) {
    // An attack runs on its own counter, attackFrame, while the other sheets below follow
    // animFrame.
    drawSheetByFrame(canvas, attackSheetCur, attackFramesCur, attackFrame, w, h,
                     sheetK(*attackSheetCur, attackDisplayMultCur));
  } else if (!onGround && vy < 0 && jumpSheet) {
    // Negative vy is upward, as y grows downwards. Without a jump or fall sheet the test fails and
    // an airborne player falls through to the run or stay sheet.
    drawSheet(canvas, jumpSheet, settings.jumpFrames, w, h, sheetK(*jumpSheet, settings.jumpDisplayMult));
  } else if (!onGround && vy >= 0 && fallSheet) {
    drawSheet(canvas, fallSheet, settings.fallFrames, w, h, sheetK(*fallSheet, settings.fallDisplayMult));
  } else if (isMoving && runSheet) {
    drawRunSheet(canvas, w, h, sheetK(*runSheet, settings.runDisplayMult));
  } else if (staySheet) {
    drawSheet(canvas, staySheet, settings.stayFrames, w, h, sheetK(*staySheet, settings.stayDisplayMult));
  } else if (runSheet) {
    // The run sheet stands in for a missing stay sheet.
    drawRunSheet(canvas, w, h, sheetK(*runSheet, settings.runDisplayMult));
  }

  if (spin) canvas.restore();
}

void GamePainter::drawRunSheet(engine::Canvas& canvas, double w, double h, double k) const {
  if (!runSheet) return;
  const int frames = std::max(settings.runFrames, 1);
  // Sheets are drawn facing right, so a player facing left gets the mirrored frame. Wrapping makes
  // the run loop however far animFrame has counted.
  drawBoxFrame(canvas, *runSheet, frames, wrapFrame(animFrame, frames), px, py, w, h, k, !facingRight);
}

// Looping pose driven by animFrame, shared by jump, fall and stay.
void GamePainter::drawSheet(engine::Canvas& canvas, const engine::ImageRef& sheet, int frames, double w, double h,
                            double k) const {
  if (!sheet) return;
  frames = std::max(frames, 1);
  drawBoxFrame(canvas, *sheet, frames, wrapFrame(animFrame, frames), px, py, w, h, k, !facingRight);
}

void GamePainter::drawSheetByFrame(engine::Canvas& canvas, const engine::ImageRef& sheet, int frames, int frame,
                                   double w, double h, double k) const {
  if (!sheet) return;
  frames = std::max(frames, 1);
  // The caller's frame goes through clampFrame instead of wrapFrame, so an attack counter past the
  // end does not start the sheet over.
  drawBoxFrame(canvas, *sheet, frames, game_painter::clampFrame(frame, frames), px, py, w, h, k, !facingRight);
}

void GamePainter::drawPlayerBadge(engine::Canvas& canvas) const {
  const double t = badgeTimer;
  // Written as a negated comparison so that a NaN timer also means no badge.
  if (!badge || !(t > 0)) return;

  std::vector<engine::ImageRef> row;
  engine::Color glow = 0xFFFFD700;
  switch (*badge) {
    case PlayerBadge::sword: row = {iconAttack}; break;
    case PlayerBadge::spearThrow: row = {iconAttack, iconAttack2}; break;
    case PlayerBadge::noJump:
      row = {iconNoJump};
      glow = 0xFFE2503B;
      break;
    case PlayerBadge::canJump: row = {iconJump}; break;
  }
  // Missing icons (and pictures without pixels, which have no width to scale) drop out.
  std::erase_if(row, [](const engine::ImageRef& icon) { return !icon || icon->width() <= 0 || icon->height() <= 0; });
  if (row.empty()) return;

  const double elapsed = std::clamp(kBadgeSeconds - t, 0.0, kBadgeSeconds);
  // Fades in over the first 0.15 s and out over the last 0.4 s, taking the lower of the two: 0.06
  // s after the start a is 0.4, and with 0.2 s left it is 0.5.
  double a = elapsed >= 0.15 ? 1.0 : elapsed / 0.15;
  if (t < 0.4) a = std::min(a, t / 0.4);
  if (!(a > 0.01)) return;

  const double s = worldScale;
  // Icon height follows the sprite within fixed limits: a sprite 200 high gives 68, one 100 high
  // would give 34 and is raised to 44.
  const double ih = std::clamp(scaledSpriteH * 0.34, 44.0, 130.0);
  const double gap = 0.08 * ih;
  // One gap fewer than there are icons. This relies on the empty row having been turned away
  // above.
  double total = gap * (static_cast<double>(row.size()) - 1);
  for (const auto& icon : row) total += icon->width() * ih / icon->height();

  // The row climbs by up to 14 design pixels during its first half second, then stays at that
  // height.
  const double rise = std::clamp(elapsed / 0.5, 0.0, 1.0);
  // Held just under the top of the screen rather than leaving it.
  const double top = std::max(py - 12 * s - 14 * s * rise - ih - badgeLiftY, -camY + 8 * s);
  double left = px + scaledSpriteW / 2 - total / 2;

  // The sine is mapped to 0..1 and then to 0.5..1, so the glow pulses between 0.13 and 0.26 of the
  // badge's opacity and never goes dark between beats.
  const double glowAlpha = 0.26 * a * (0.5 + 0.5 * (0.5 + 0.5 * std::sin(4 * foliageAnimTime)));
  engine::Paint glowPaint = engine::Paint::fill(glow.withOpacity(glowAlpha));
  glowPaint.blurSigma = 0.22 * ih;
  const engine::Paint iconPaint = picturePaint(true, a);

  for (const auto& icon : row) {
    const double iw = icon->width() * ih / icon->height();
    canvas.drawCircle({left + iw / 2, top + ih / 2}, 0.34 * ih, glowPaint);
    canvas.drawImageRect(*icon, engine::Rect{0, 0, double(icon->width()), double(icon->height())},
                         engine::Rect{left, top, iw, ih}, iconPaint);
    left += iw + gap;
  }
}

}  // namespace orvanta
