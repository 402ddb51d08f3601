/*
 * Draws a picture that glows under the pointer, shifts while pressed and fades when disabled, and
 * passes taps on only while enabled. The binding made at construction updates the pointer flags
 * and asks for a frame; build then turns the flags into tween targets. The binding captures this,
 * so a constructed button must stay at its address.
 */
#include "app/screens/finale_image_button.h"

#include "engine/loop.h"

namespace orvanta::finale_screen {

ImageButton::ImageButton(std::string asset_, double width_, double height_, bool enabled_,
                         std::function<void()> onTap_)
    : asset(std::move(asset_)), width(width_), height(height_), enabled(enabled_), onTap(std::move(onTap_)) {
  buttons::bind(region, state, [] { engine::loop().requestFrame(); }, [this] {
    if (enabled && onTap) onTap();
  });
}

void ImageButton::build(engine::Frame& f, engine::Point topLeft, const engine::Affine& toWindow) {
  glow_.setTarget(enabled && state.hovered ? 1.0 : 0.0);
  press_.setTarget(enabled && state.pressed ? 3.0 : 0.0);
  engine::Rect area{topLeft.x, topLeft.y, width, height};
  double t = glow_.value();
  double offset = press_.value();

  int saved = f.canvas.saveCount();
  // The layer reaches 40 units out so that a glow still fading after disabling fits: at full
  // strength it spreads 8 and blurs 26.
  if (!enabled) f.canvas.saveLayer(area.inflated(40), 0.45);
  if (t > 0) {
    // The glow is a shadow of a clear rounded box: it spreads past the picture, never resizing it.
    double spread = 2 + 6 * t, blur = 10 + 16 * t;
    engine::Paint shadow = engine::Paint::fill(engine::Color(0xFFFFD700).withOpacity(t));
    shadow.blurSigma = engine::blurRadiusToSigma(blur);
    f.canvas.drawRRect(area.inflated(spread), 12 + spread, shadow);
  }
  picture_.paint(f.canvas, asset, area.translated(offset, offset), 1.0, engine::FilterQuality::medium);
  f.canvas.restoreToCount(saved);

  // The region keeps the unshifted rectangle, so pressing does not move the target away from the
  // pointer. It is registered even while disabled, to keep the flags current.
  region.cursor = enabled ? engine::Cursor::click : engine::Cursor::basic;
  f.region(toWindow.mapRect(area), region);
}

}  // namespace orvanta::finale_screen
