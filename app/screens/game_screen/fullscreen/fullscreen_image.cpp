// The full-screen picture: a dark, tappable layer under the HUD bar holding the picture fitted in
// the space left, with the level's highlights on chapter pictures and a credit strip on scrolls.
#include "app/screens/game_screen/fullscreen/fullscreen_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/screens/game_screen/model/game_engine_state.h"
#include "engine/loop.h"
#include "engine/text.h"

namespace orvanta {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Paint;
using engine::Point;
using engine::Rect;

constexpr Color kBlack(0xFF000000);
constexpr Color kWhite(0xFFFFFFFF);
constexpr Color kGold(0xFFFFD700);
constexpr Color kPaleGold(0xFFFFE680);
constexpr Color kDotOutline(0xFF8B5A00);

constexpr double kSpacePadding = 24;
constexpr double kBrokenIconSize = 64;
constexpr const char* kIconBrokenImage = "\uE3AD";  // Material Icons
constexpr const char* kScrollPicturePrefix = "assets/images/scrolls/";

// The largest rect of the picture's own shape inside box, centred.
Rect containIn(Rect box, double pictureW, double pictureH) {
  if (pictureW <= 0 || pictureH <= 0) return Rect{box.center().x, box.center().y, 0, 0};
  return game_screen::fitPicture(box, pictureW / pictureH);
}

void paintBrokenIcon(Canvas& c, Rect box) {
  engine::TextStyle style;
  style.family = "Material Icons";
  style.size = kBrokenIconSize;
  style.color = kWhite.withOpacity(0.54);
  engine::TextLayout layout(kIconBrokenImage, style);
  const Point centre = box.center();
  c.drawText(layout, Point{centre.x - layout.size().width / 2, centre.y - layout.size().height / 2});
}

// The picture fitted inside box, or the broken-picture icon once it cannot load; true when drawn.
bool paintPicture(Canvas& c, const std::string& key, Rect box) {
  auto& cache = engine::PictureCache::instance();
  if (engine::ImageRef img = cache.get(key)) {
    const Rect dst = containIn(box, img->width(), img->height());
    if (dst.isEmpty()) return false;
    Paint p = Paint::fill(kWhite);
    p.filter = engine::FilterQuality::medium;
    c.drawImage(*img, dst, p);
    return true;
  }
  if (cache.failed(key)) {
    paintBrokenIcon(c, box);
    return true;
  }
  return false;  // still loading
}

}  // namespace

namespace game_screen {

Rect fitPicture(Rect space, double ratio) {
  if (space.isEmpty() || !(ratio > 0) || !std::isfinite(ratio)) return Rect{space.center().x, space.center().y, 0, 0};
  const double w = ratio < space.w / space.h ? ratio * space.h : space.w;
  const double h = ratio < space.w / space.h ? space.h : space.w / ratio;
  return Rect{space.x + (space.w - w) / 2, space.y + (space.h - h) / 2, w, h};
}

double HighlightsOverlayState::phase(int64_t nowMicros) const {
  const int64_t elapsed = std::max<int64_t>(0, nowMicros - startMicros) / kHighlightStepMicros * kHighlightStepMicros;
  return double(elapsed % kHighlightBeatMicros) / double(kHighlightBeatMicros);
}

int64_t HighlightsOverlayState::nextStepMicros(int64_t nowMicros) const {
  const int64_t elapsed = std::max<int64_t>(0, nowMicros - startMicros);
  return startMicros + (elapsed / kHighlightStepMicros + 1) * kHighlightStepMicros;
}

void HighlightsPainter::paint(Canvas& c, engine::Size size) const {
  if (!keys) return;
  const double a = (std::sin(2 * std::numbers::pi * phase) + 1) / 2;
  const Color glow = kGold.withOpacity(0.45 - 0.25 * a);
  const double W = size.width, H = size.height;
  if (points) {
    const double dot = 0.016 * std::min(std::abs(W), std::abs(H));
    for (const std::string& key : *keys) {
      const auto row = points->find(key);
      if (row == points->end()) continue;
      for (const Point& at : row->second) {
        const Point centre{at.x * W, at.y * H};
        const double outer = dot * (3 + 2 * a);
        Paint halo = Paint::fill(glow);
        halo.blurSigma = 18;
        c.drawCircle(centre, outer, halo);
        c.drawCircle(centre, outer, Paint::stroke(kPaleGold.withOpacity(0.8 - 0.5 * a), 3));
        c.drawCircle(centre, dot, Paint::fill(kGold));
        c.drawCircle(centre, dot, Paint::stroke(kDotOutline, 2));
      }
    }
    return;
  }
  if (!rects) return;
  const double margin = 8 + 6 * a;
  for (const std::string& key : *keys) {
    const auto row = rects->find(key);
    if (row == rects->end()) continue;
    for (const Rect& r : row->second) {
      const Rect box = Rect::ltrb(r.left() * W - margin, r.top() * H - margin, r.right() * W + margin,
                                  r.bottom() * H + margin);
      Paint halo = Paint::fill(glow);
      halo.blurSigma = 14;
      c.drawRRect(box, 12, halo);
      c.drawRRect(box, 12, Paint::stroke(kPaleGold.withOpacity(0.9 - 0.4 * a), 4));
    }
  }
}

}  // namespace game_screen

void GameEngineState::buildFullscreenImage(engine::Frame& frame) {
  if (!fullscreenImage) return;
  const engine::Size size = frame.size;
  const Rect screen{0, 0, size.width, size.height};
  fullscreenTap.onTap = [this] { setState([this] { fullscreenImage.reset(); }); };
  frame.region(screen, fullscreenTap);
  frame.canvas.drawRect(screen, Paint::fill(kBlack.withOpacity(0.92)));
  // The HUD bar stays visible over the top of the screen.
  const double inset = size.width * game_screen::kHudDesignHeight / game_screen::kHudDesignWidth;
  const Rect space = Rect::ltrb(kSpacePadding, inset + kSpacePadding, size.width - kSpacePadding,
                                size.height - kSpacePadding);
  buildFullscreenImageWithHighlights(frame, space);
}

void GameEngineState::buildFullscreenImageWithHighlights(engine::Frame& frame, Rect space) {
  if (!fullscreenImage || space.isEmpty()) return;
  Canvas& c = frame.canvas;
  const std::string& key = *fullscreenImage;
  const game_screen::KnownPicture* known = game_screen::knownPicture(key);
  if (!known) {
    paintPicture(c, key, space);
    if (key.starts_with(kScrollPicturePrefix)) {
      // Over the picture's bottom edge; over the space's when only the icon shows.
      auto& cache = engine::PictureCache::instance();
      if (engine::ImageRef img = cache.get(key))
        scrollWatermark(c, containIn(space, img->width(), img->height()), frame.size.width);
      else if (cache.failed(key))
        scrollWatermark(c, space, frame.size.width);
    }
    return;
  }

  const Rect fitted = game_screen::fitPicture(space, known->ratio);
  if (fitted.isEmpty()) return;
  paintPicture(c, key, fitted);
  const std::vector<std::string>& keys = known->isMap ? highlightMap : highlightTimeline;
  if (keys.empty()) return;

  // One pulse per shown picture: a new one when the picture changes or was closed in between.
  const int64_t now = engine::loop().nowMicros();
  const uint64_t frameNo = engine::loop().frameCount();
  if (!fullscreenHighlights || fullscreenHighlights->asset != key || fullscreenHighlights->lastFrame + 1 < frameNo)
    fullscreenHighlights = game_screen::HighlightsOverlayState{key, now, frameNo};
  fullscreenHighlights->lastFrame = frameNo;

  const game_screen::HighlightsPainter painter{known->points, known->rects, &keys,
                                               fullscreenHighlights->phase(now)};
  c.save();
  c.translate(fitted.x, fitted.y);
  painter.paint(c, engine::Size{fitted.w, fitted.h});
  c.restore();
  // The pulse keeps moving even when nothing else changes: a frame at its next step.
  engine::loop().requestFrameAt(fullscreenHighlights->nextStepMicros(now));
}

void GameEngineState::scrollWatermark(Canvas& c, Rect box, double screenW) {
  if (box.isEmpty()) return;
  engine::TextStyle style;
  style.size = std::clamp(0.013 * screenW, 11.0, 22.0);
  style.letterSpacing = 1.1;
  style.color = kWhite.withOpacity(0.18);
  style.shadows = {engine::TextShadow{kBlack.withOpacity(0.3), Point{0, 0}, 3}};
  engine::TextLayout line(game_screen::kScrollWatermarkText, style);
  const double padX = 0.012 * screenW, padY = 0.006 * screenW;
  const double stripH = line.size().height + 2 * padY;
  const Rect strip{box.x, box.bottom() - stripH, box.w, stripH};
  c.save();
  c.clipRect(box);
  c.drawRect(strip, Paint::fill(kBlack.withOpacity(0.18)));
  const double textW = std::min(line.size().width, std::max(0.0, box.w - 2 * padX));
  c.drawText(line, Point{box.x + (box.w - textW) / 2, strip.y + padY});
  c.restore();
}

}  // namespace orvanta
