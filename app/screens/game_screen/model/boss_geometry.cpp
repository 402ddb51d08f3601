#include "app/screens/game_screen/model/boss_geometry.h"

namespace orvanta {

namespace {

// The main sheet's frame is about 1.45 times as high as the body it shows.
constexpr double kFrameToBody = 1.45;

std::optional<double> lookup(const std::map<std::string, double>& m, const std::string& key) {
  auto it = m.find(key);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

// Native frame height: the catalogue's value when usable, else the loaded frame's height.
double nativeHeight(std::optional<double> nativeH, double frameH) {
  return nativeH && *nativeH > 0 ? *nativeH : frameH;
}

// Width over height of a loaded frame; a sheet without pixels has no width.
double aspect(double frameW, double frameH) { return frameW > 0 && frameH > 0 ? frameW / frameH : 0; }

}  // namespace

double GMammoth::boxW() const {
  if (hitBox && hitFrame) return hitBox->w * pixelScale * zoom;
  return boxH() * 240 / 180;
}

double GMammoth::boxH() const {
  if (hitBox && hitFrame) return hitBox->h * pixelScale * zoom;
  return dispH() / kFrameToBody;
}

double GMammoth::dispH() const {
  if (hitFrame) return hitFrame->height * pixelScale * zoom;
  return scale * 180 * zoom * kFrameToBody;
}

std::optional<double> GMammoth::anchorFor(const std::string& key) const { return lookup(sheetAnchorX, key); }
std::optional<double> GMammoth::anchorYFor(const std::string& key) const { return lookup(sheetAnchorY, key); }
std::optional<double> GMammoth::nativeHFor(const std::string& key) const { return lookup(sheetFrameH, key); }

engine::Rect GMammoth::spriteRect(std::optional<double> anchorX, std::optional<double> anchorY,
                                  std::optional<double> nativeH, double frameW, double frameH,
                                  double sheetZoom) const {
  if (hitBox && hitFrame) {
    const double p = pixelScale * zoom;
    const double n = nativeHeight(nativeH, frameH);
    const double k = sheetZoom * p;
    const double ax = anchorX.value_or(hitBox->x + hitBox->w / 2);
    const double ay = anchorY.value_or(n);
    const double left = x + boxW() / 2 - ax * k;
    // The anchor stands on the line where the bottom of the main frame stands.
    const double top = y - hitBox->y * p + hitFrame->height * p - ay * k;
    return {left, top, aspect(frameW, frameH) * n * k, n * k};
  }
  const double f = boxH() * kFrameToBody * sheetZoom;
  const double width = aspect(frameW, frameH) * f;
  return {x + (boxW() - width) / 2, y + boxH() - f, width, f};
}

engine::Point GMammoth::torchWorld(engine::Point point, std::optional<double> anchorX,
                                   std::optional<double> anchorY, std::optional<double> nativeH, double frameW,
                                   double frameH) const {
  const engine::Rect r = spriteRect(anchorX, anchorY, nativeH, frameW, frameH, 1);
  const double n = nativeHeight(nativeH, frameH);
  // Torch points are in the sheet's native units: a frame n high and frameW × n / frameH wide.
  const double nativeW = aspect(frameW, frameH) * n;
  double wx = nativeW > 0 ? r.x + point.x / nativeW * r.w : r.x;
  if (!facingRight) wx = 2 * (x + boxW() / 2) - wx;
  const double wy = n > 0 ? r.y + point.y / n * r.h : r.y;
  return {wx, wy};
}

}  // namespace orvanta
