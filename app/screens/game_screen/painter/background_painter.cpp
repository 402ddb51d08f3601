// The backdrop in screen space: the far, middle and near pictures scrolling at their own fractions
// of the camera, the torches, smoke, fire sprite and dust that animate them, or a plain sky and
// ground for a level without pictures.
#include <algorithm>
#include <cmath>
#include <map>

#include "app/contracts/picture_contracts.h"
#include "app/screens/game_screen/painter/game_painter.h"
#include "app/screens/game_screen/painter/props_helpers.h"
#include "engine/cairo_canvas.h"

namespace orvanta {

using namespace game_painter;

namespace {

constexpr double kFarFactor = 0.2;
constexpr double kMidFactor = 0.5;
// A picture scaled to a sliver would otherwise tile without end.
constexpr int kMaxTiles = 4096;
// Anchors this far off either side of the screen still show their flames and smoke.
constexpr double kAnchorMargin = 50;
// The near picture's top lies 350 of its 1024 rows above the highest ground.
constexpr double kNearTopRows = contracts::kNearGroundRow;
// The middle picture's fire: nine square frames side by side, at this point of the picture.
constexpr int kFireFrames = 9;
constexpr double kFireFrameSize = 50;
constexpr double kFireFps = 12;
constexpr double kFireAnchorX = 1496, kFireAnchorY = 461;
// The far dust band, in rows of the far picture.
constexpr double kDustTopRow = 375, kDustRows = 144;
// The dust is blurred by tens of pixels: it is drawn on a band canvas this many times coarser and
// stretched over the band, which looks the same and costs a sixteenth of the blurring.
constexpr double kDustCell = 4;
constexpr double kMaxDustSide = 65536;

// The pictures' torches all flicker on the same 1.1-second cycle.
FireConfig torch(int count, double riseH, double jitterW, double baseRadius, std::vector<engine::Point> anchors) {
  return flameConfig(count, 1.1, riseH, jitterW, baseRadius, std::move(anchors));
}

// Torches some themes' pictures carry of their own, in picture pixels.
const std::map<std::string, FireConfig>& farTorchPresets() {
  static const std::map<std::string, FireConfig> presets{{"greece4", torch(4, 25, 2, 10, {{438, 271}})}};
  return presets;
}

const std::map<std::string, FireConfig>& midTorchPresets() {
  static const std::map<std::string, FireConfig> presets{
      {"phoenicia", torch(7, 92, 20, 14, {{1496, 461}})},
      {"knossos", torch(15, 100, 20, 30, {{357, 522}, {772, 521}, {1051, 521}, {1450, 521}})},
  };
  return presets;
}

const FireConfig* torchesFor(const std::optional<FireConfig>& own, const std::map<std::string, FireConfig>& presets,
                             const std::string& theme) {
  if (own) return &*own;
  auto it = presets.find(theme);
  return it == presets.end() ? nullptr : &it->second;
}

// scroll mod tileWidth, never negative; 0 for what is not a number.
double tileOffset(double scroll, double tileWidth) {
  if (!std::isfinite(scroll) || !(tileWidth > 0) || !std::isfinite(tileWidth)) return 0;
  double o = std::fmod(scroll, tileWidth);
  if (o < 0) o += tileWidth;
  return o;
}

// Scale and tile width of a layer picture drawn H high; none for a picture that cannot be tiled.
struct LayerScale {
  double k = 0, tileWidth = 0;
};
std::optional<LayerScale> layerScale(const engine::ImageRef& image, double H) {
  if (!hasPixels(image) || !(H > 0) || !std::isfinite(H)) return std::nullopt;
  const double k = H / image->height();
  return LayerScale{k, image->width() * k};
}

// Every anchor of every tile of a layer scrolling at `factor` of the camera, near the screen.
template <class F>
void forEachAnchor(const engine::ImageRef& image, double factor, double camX,
                   const std::vector<engine::Point>& anchors, double W, double H, F&& callback) {
  if (anchors.empty()) return;
  const auto scale = layerScale(image, H);
  if (!scale) return;
  const double k = scale->k, tw = scale->tileWidth;
  const double o = tileOffset(factor * camX, tw);
  for (int n = 0; n < kMaxTiles && n * tw - o < W; ++n) {
    const double left = n * tw - o;
    for (size_t i = 0; i < anchors.size(); ++i) {
      const double x = anchors[i].x * k + left;
      if (x < -kAnchorMargin || x > W + kAnchorMargin) continue;
      callback(x, anchors[i].y * k, k, static_cast<int>(i));
    }
  }
}

}  // namespace

void GamePainter::drawBackground(engine::Canvas& canvas, engine::Size size) const {
  const double W = size.width, H = size.height;
  if (!hasPixels(bgFarImage)) {
    const double skyBottom = std::min(groundY, H);
    if (skyBottom > 0) {
      engine::Paint sky;
      sky.shader = engine::LinearGradient{{0, 0}, {0, groundY}, {0xFF5BA4CF, 0xFFE8C97A}, {}};
      canvas.drawRect(engine::Rect::ltrb(0, 0, W, skyBottom), sky);
    }
    const double groundTop = std::max(groundY, 0.0);
    if (groundTop < H) canvas.drawRect(engine::Rect::ltrb(0, groundTop, W, H), engine::Paint::fill(0xFFB8860B));
    return;
  }

  // The far picture and what animates it are drawn only above the rows the middle one covers
  // with opaque pixels: below them nothing of theirs could show.
  const double farBottom = farVisibleBottom(H);
  if (farBottom > 0) {
    canvas.save();
    if (farBottom < H) canvas.clipRect(engine::Rect::ltrb(0, 0, W, farBottom), false);
    drawTiled(canvas, bgFarImage, kFarFactor * camX, W, 0, H);
    drawBgFarTorches(canvas, W, H);
    drawBgFarSmoke(canvas, W, H);
    drawBgFarDust(canvas, W, H);
    canvas.restore();
  }

  if (hasPixels(bgMidImage)) {
    drawTiled(canvas, bgMidImage, kMidFactor * camX, W, 0, H);
    // The phoenician picture burns a torch at the sprite's place instead.
    if (bgMidFireImage && parallaxTheme != "phoenicia") drawMidFires(canvas, W, H);
    drawBgMidTorches(canvas, W, H);
    drawBgMidSmoke(canvas, W, H);
  }

  if (!hasPixels(bgNearImage)) return;
  const bool hasTerrain = !terrain->empty();
  double top = groundY - kNearTopRows * H;
  if (hasTerrain) {
    double highest = terrain->front().y;
    for (const engine::Point& p : *terrain) highest = std::min(highest, p.y);
    top = highest + camY - kNearTopRows * H;
  }
  const engine::Path clip = bgNearClip(W, H);
  if (clip.empty()) return;
  canvas.save();
  canvas.clipPath(clip);
  drawTiled(canvas, bgNearImage, camX, W, top, H);
  if (hasTerrain) drawBgNearSkirt(canvas, top, H, W, 100 + H + camY);
  canvas.restore();
}

bool GamePainter::backdropCoversScreen() const {
  if (!hasPixels(bgFarImage)) return true;  // the sky and the ground fill the screen between them
  // Tiles of an opaque picture side by side: a sliver of a picture may run out of tiles first.
  return engine::opaqueFromRow(*bgFarImage) == 0 && double(bgFarImage->width()) * kMaxTiles >= 16.0 * bgFarImage->height();
}

double GamePainter::farVisibleBottom(double H) const {
  const auto scale = layerScale(bgMidImage, H);
  if (!scale) return H;
  // Screen row y of the middle picture shows its row floor((y + 0.5) / k): from y >= r k - 0.5 on
  // it shows rows of r and below, which are opaque from r = opaqueFromRow on.
  const double covered = std::ceil(engine::opaqueFromRow(*bgMidImage) * scale->k);
  return std::clamp(covered, 0.0, H);
}

void GamePainter::drawTiled(engine::Canvas& canvas, const engine::ImageRef& image, double scroll, double width,
                            double top, double height) const {
  const auto scale = layerScale(image, height);
  if (!scale) return;
  drawTiledPart(canvas, *image, engine::Rect{0, 0, double(image->width()), double(image->height())},
                scale->tileWidth, scroll, width, top, top + height);
}

void GamePainter::drawTiledPart(engine::Canvas& canvas, const engine::Image& image, engine::Rect src,
                                double tileWidth, double scroll, double width, double top, double bottom) const {
  if (!(tileWidth > 0) || !std::isfinite(tileWidth) || !std::isfinite(top) || !std::isfinite(bottom)) return;
  if (!(bottom > top) || src.isEmpty()) return;
  const double o = tileOffset(scroll, tileWidth);
  engine::Paint paint = picturePaint(false);
  paint.antiAlias = false;
  for (int n = 0; n < kMaxTiles; ++n) {
    const double left = std::round(n * tileWidth - o);
    if (!(left < width)) break;
    const double right = std::round((n + 1) * tileWidth - o);
    if (right > left) canvas.drawImageRect(image, src, engine::Rect::ltrb(left, top, right, bottom), paint);
  }
}

void GamePainter::drawBgFarTorches(engine::Canvas& canvas, double W, double H) const {
  const FireConfig* config = torchesFor(bgFarFire, farTorchPresets(), parallaxTheme);
  if (!config) return;
  forEachAnchor(bgFarImage, kFarFactor, camX, config->anchors, W, H, [&](double x, double y, double k, int i) {
    drawFireParticles(canvas, *config, x, y, k, i * config->phaseStep);
  });
}

void GamePainter::drawBgFarSmoke(engine::Canvas& canvas, double W, double H) const {
  if (!bgFarSmoke) return;
  forEachAnchor(bgFarImage, kFarFactor, camX, bgFarSmoke->anchors, W, H,
                [&](double x, double y, double k, int) { drawSmokeParticles(canvas, *bgFarSmoke, x, y, k); });
}

void GamePainter::drawBgMidTorches(engine::Canvas& canvas, double W, double H) const {
  const FireConfig* config = torchesFor(bgMidFire, midTorchPresets(), parallaxTheme);
  if (!config) return;
  forEachBgMidAnchor(
      config->anchors,
      [&](double x, double y, double k, int i) { drawFireParticles(canvas, *config, x, y, k, i * config->phaseStep); },
      W, H);
}

void GamePainter::drawBgMidSmoke(engine::Canvas& canvas, double W, double H) const {
  if (!bgMidSmoke) return;
  forEachBgMidAnchor(
      bgMidSmoke->anchors,
      [&](double x, double y, double k, int) { drawSmokeParticles(canvas, *bgMidSmoke, x, y, k); }, W, H);
}

void GamePainter::forEachBgMidAnchor(const std::vector<engine::Point>& anchors,
                                     const std::function<void(double x, double y, double k, int i)>& callback,
                                     double W, double H) const {
  forEachAnchor(bgMidImage, kMidFactor, camX, anchors, W, H, callback);
}

void GamePainter::drawSmokeParticles(engine::Canvas& canvas, const SmokeConfig& config, double x, double y,
                                     double k) const {
  const int count = std::min(config.count, kMaxParticles);
  const double cycle = config.cycle;
  if (count <= 0 || !(cycle > 0) || !std::isfinite(cycle)) return;
  const double t = boulderTime;
  if (!std::isfinite(t)) return;
  for (int i = 0; i < count; ++i) {
    double life = std::fmod(double(i) / count * cycle + t, cycle);
    if (life < 0) life += cycle;
    const double p = life / cycle;
    const double l = p < 0.15 ? p / 0.15 : 1 - (p - 0.15) / 0.85;
    if (!(l > 0)) continue;
    const double m = i * 37.719;
    const engine::Point c{x + (std::sin(1.6 * t + m) + 0.5 * std::sin(1.7 * m + 0.7 * t)) * config.jitterW * p * k,
                          y - config.riseH * p * k};
    const double r = (0.9 * p + 0.4) * config.baseRadius * k;
    engine::Paint outer = engine::Paint::fill(withAlpha(config.colorOuter, alphaOf(0.55 * l)));
    outer.blurSigma = std::max(0.6 * r, 0.0);
    fillDisc(canvas, c, r, outer);
    engine::Paint inner = engine::Paint::fill(withAlpha(config.colorInner, alphaOf(0.4 * l)));
    inner.blurSigma = std::max(0.4 * r, 0.0);
    fillDisc(canvas, c, 0.55 * r, inner);
  }
}

void GamePainter::drawMidFires(engine::Canvas& canvas, double W, double H) const {
  const auto scale = layerScale(bgMidImage, H);
  if (!scale || !hasPixels(bgMidFireImage)) return;
  const double t = boulderTime;
  if (!std::isfinite(t)) return;
  const int frame = static_cast<int>(std::fmod(std::fmod(std::floor(t * kFireFps), kFireFrames) + kFireFrames,
                                               kFireFrames));
  const engine::Rect src{frame * kFireFrameSize, 0, kFireFrameSize, kFireFrameSize};
  // A sheet shorter than its nine frames shows none rather than its edge pixels smeared.
  if (src.right() > bgMidFireImage->width() || src.bottom() > bgMidFireImage->height()) return;
  const double k = scale->k, tw = scale->tileWidth;
  const double o = tileOffset(kMidFactor * camX, tw);
  const double d = kFireFrameSize * k;
  engine::Paint paint = picturePaint(false);
  paint.filter = engine::FilterQuality::medium;
  for (int n = 0; n < kMaxTiles && n * tw - o < W; ++n) {
    const double left = n * tw - o + kFireAnchorX * k - d / 2;
    const double bottom = kFireAnchorY * k;
    if (left + d < 0 || left > W) continue;
    canvas.drawImageRect(*bgMidFireImage, src, engine::Rect::ltrb(left, bottom - d, left + d, bottom), paint);
  }
}

std::vector<FogPuff> GamePainter::dustPuffs(double W, double H, engine::Rect* bandOut) const {
  std::vector<FogPuff> out;
  if (!showFarDust) return out;
  const auto scale = layerScale(bgFarImage, H);
  if (!scale) return out;
  const double k = scale->k;
  const double t = boulderTime;
  if (!std::isfinite(t) || !std::isfinite(camX)) return out;
  const double bandTop = kDustTopRow * k, bandH = kDustRows * k;
  if (bandOut) *bandOut = engine::Rect::ltrb(0, bandTop, W, bandTop + bandH);

  struct PuffLayer {
    int count;
    double spacing, driftBase, cyFrac, cySpread, rWSrc, rWVarSrc, rHRatio, alphaBase, alphaVar, alphaSpeed,
        breatheSpeed;
  };
  auto puffLayer = [&](const PuffLayer& L) {
    const double P = L.count * L.spacing;
    for (int i = 0; i < L.count; ++i) {
      double x = i * L.spacing + ((i & 3) * 3 + L.driftBase) * t - kFarFactor * camX;
      x -= std::floor(x / P) * P;
      const double h = 53.0 * i;
      const double a = std::clamp(
          (std::sin(t * ((i % 3) * 0.07 + L.alphaSpeed) + 1.9 * h) * 0.5 + 0.5) * L.alphaVar + L.alphaBase, 0.0, 1.0);
      const double cy = bandTop + L.cyFrac * bandH + L.cySpread * bandH * std::sin(0.7 * h) +
                        0.06 * bandH * std::sin(0.37 * t + h) + 0.04 * bandH * std::sin(0.61 * t + 1.7 * h);
      const double w = (std::sin(1.3 * h) * L.rWVarSrc + L.rWSrc) * k * (1 + 0.22 * std::sin(L.breatheSpeed * t + 2.3 * h));
      const double ph = w * L.rHRatio;
      if (!(w > 0) || !(ph > 0)) continue;
      for (const double cx : {x - P, x, x + P}) {
        if (cx < -w || cx > W + w) continue;
        out.push_back({engine::Rect::ltrb(cx - w / 2, cy - ph / 2, cx + w / 2, cy + ph / 2),
                       withAlpha(0xFFD9C288, alphaOf(a)), 0.7 * w * L.rHRatio});
      }
    }
  };
  puffLayer({11, 260, 6, 0.5, 0.1, 400, 90, 0.13, 0.5, 0.5, 0.28, 0.33});
  puffLayer({7, 380, 13, 0.46, 0.14, 240, 70, 0.13, 0.4, 0.45, 0.44, 0.52});
  return out;
}

void GamePainter::drawBgFarDust(engine::Canvas& canvas, double W, double H) const {
  engine::Rect band;
  const std::vector<FogPuff> puffs = dustPuffs(W, H, &band);
  if (puffs.empty() || !(W > 0 && band.h > 0 && W < kMaxDustSide && band.h < kMaxDustSide)) return;
  const int cols = int(std::ceil(W / kDustCell)), rows = int(std::ceil(band.h / kDustCell));
  engine::CairoCanvas coarse(cols, rows);
  coarse.scale(1 / kDustCell, 1 / kDustCell);
  coarse.translate(0, -band.top());
  for (const FogPuff& puff : puffs) {
    engine::Paint paint = engine::Paint::fill(puff.colour);
    paint.blurSigma = puff.blurSigma;
    coarse.drawOval(puff.oval, paint);
  }
  // The band fades out over its upper and lower sixth.
  engine::Paint fade;
  fade.blend = engine::BlendMode::dstIn;
  fade.shader = engine::LinearGradient{
      {0, band.top()}, {0, band.bottom()}, {0x00000000, 0xFF000000, 0xFF000000, 0x00000000}, {0, 0.16, 0.84, 1}};
  coarse.drawRect(band, fade);
  const engine::ImageRef dust = coarse.snapshot("dust");
  canvas.drawImage(*dust, engine::Rect{0, band.top(), cols * kDustCell, rows * kDustCell}, picturePaint(true));
}

}  // namespace orvanta
