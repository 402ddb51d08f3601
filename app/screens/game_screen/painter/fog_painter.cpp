// The dark ages' fog: two bands of soft ovals drifting in screen space over the finished world.
#include <algorithm>
#include <cmath>

#include "app/screens/game_screen/painter/game_painter.h"
#include "engine/cairo_canvas.h"

namespace orvanta {

using namespace game_painter;

namespace {

// The fog is blurred by tens of pixels, so it is drawn on a canvas this many times coarser and
// stretched over the screen: a full-size blur of every puff costs several frames' worth.
constexpr double kFogCell = 8;
constexpr double kMaxFogSide = 65536;

}  // namespace

std::vector<FogPuff> GamePainter::fogPuffs(engine::Size size) const {
  std::vector<FogPuff> out;
  if (parallaxTheme != "darkages") return out;
  const double W = size.width, H = size.height;
  const double t = boulderTime;
  if (!std::isfinite(t) || !std::isfinite(camX)) return out;

  // One band of `count` puffs `spacing` apart that repeats every count * spacing pixels; only the
  // copies that reach the screen are kept.
  auto puffLayer = [&](int count, double spacing, double driftBase, auto cy, double rWBase, double rWVar,
                       double alphaBase, double alphaVar, double alphaSpeed, double blurMul) {
    const double span = count * spacing;
    for (int i = 0; i < count; ++i) {
      const double sigma = 53.0 * i;
      double x = i * spacing + (4 * (i % 4) + driftBase) * t - 0.7 * camX;
      x -= std::floor(x / span) * span;
      if (!std::isfinite(x)) continue;
      const double rw = rWBase + rWVar * std::sin(1.3 * sigma);
      const double rh = 0.32 * rw;
      const double alpha =
          std::clamp(alphaBase + alphaVar * (0.5 + 0.5 * std::sin(alphaSpeed * t + 1.9 * sigma)), 0.0, 1.0);
      const engine::Color colour = withAlpha(0xFFEDEDED, int(std::lround(alpha * 255)));
      const double y = cy(sigma);
      for (double o : {-span, 0.0, span}) {
        const double cx = x + o;
        if (cx < -rw || cx > W + rw) continue;
        out.push_back({engine::Rect::ltrb(cx - rw / 2, y - rh / 2, cx + rw / 2, y + rh / 2), colour, rh * blurMul});
      }
    }
  };

  // Low along the ground first, then the thinner high band.
  puffLayer(
      13, 190, 10,
      [&](double s) { return groundY - 40 - (0.5 + 0.5 * std::sin(s)) * 90 + 10 * std::sin(0.5 * t + s); }, 380,
      110, 0.64, 0.36, 0.3, 0.55);
  puffLayer(
      5, 460, 5, [&](double s) { return H * (0.18 + 0.16 * std::sin(s)) + 12 * std::sin(0.4 * t + s); }, 280, 70,
      0.32, 0.24, 0.25, 0.7);
  return out;
}

void GamePainter::drawFog(engine::Canvas& canvas, engine::Size size) const {
  const std::vector<FogPuff> puffs = fogPuffs(size);
  if (puffs.empty()) return;
  // A screen of no size or of absurd size has no fog canvas.
  if (!(size.width > 0 && size.height > 0 && size.width < kMaxFogSide && size.height < kMaxFogSide)) return;
  const int cols = int(std::ceil(size.width / kFogCell)), rows = int(std::ceil(size.height / kFogCell));

  // Every puff has the one colour, so stacking them coarse and stretching the stack once looks
  // the same as stacking them at full size.
  engine::CairoCanvas coarse(cols, rows);
  coarse.scale(1 / kFogCell, 1 / kFogCell);
  for (const FogPuff& puff : puffs) {
    engine::Paint paint = engine::Paint::fill(puff.colour);
    paint.blurSigma = puff.blurSigma;
    coarse.drawOval(puff.oval, paint);
  }
  const engine::ImageRef fog = coarse.snapshot("fog");
  canvas.drawImage(*fog, {0, 0, cols * kFogCell, rows * kFogCell}, picturePaint(true));
}

}  // namespace orvanta
