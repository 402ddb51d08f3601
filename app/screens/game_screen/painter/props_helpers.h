// Small drawing helpers shared by the backdrop, projectile, terrain and pickup layers.
#pragma once

#include <cmath>

#include "engine/canvas.h"
#include "engine/image.h"

namespace orvanta::game_painter {

// Content can ask for any particle count; a fire or plume never needs more than this.
constexpr int kMaxParticles = 256;

// A picture that can be scaled by its own proportions: loaded and not empty.
inline bool hasPixels(const engine::ImageRef& img) { return img && img->width() > 0 && img->height() > 0; }

// A filled disc; nothing for a radius that is not a positive number.
inline void fillDisc(engine::Canvas& canvas, engine::Point c, double radius, const engine::Paint& paint) {
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;
  canvas.drawCircle(c, radius, paint);
}

// An additive disc of one colour, optionally blurred.
inline engine::Paint glowPaint(engine::Color c, double blurSigma) {
  engine::Paint p = engine::Paint::fill(c);
  p.blend = engine::BlendMode::plus;
  p.blurSigma = blurSigma > 0 && std::isfinite(blurSigma) ? blurSigma : 0;
  return p;
}

}  // namespace orvanta::game_painter
