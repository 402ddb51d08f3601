// The finale's picture button: glows while hovered, shifts while pressed, dims when disabled.
#pragma once

#include <functional>
#include <string>

#include "app/widgets/button_behavior.h"
#include "engine/animation.h"
#include "engine/ui.h"

namespace orvanta::finale_screen {

class ImageButton {
 public:
  ImageButton(std::string asset, double width, double height, bool enabled, std::function<void()> onTap);

  std::string asset;
  double width, height;
  bool enabled;
  std::function<void()> onTap;

  // Draws at topLeft in the canvas's current units; toWindow maps them to window coordinates.
  void build(engine::Frame& f, engine::Point topLeft, const engine::Affine& toWindow = {});
  // Current look, for tests: glow 0..1 and press offset in pixels.
  double glow() const { return glow_.value(); }
  double pressOffset() const { return press_.value(); }

  buttons::ButtonFlags state;  // hovered, pressed: they follow the pointer even while disabled
  engine::PointerRegion region;

 private:
  engine::Tween glow_{140'000};
  engine::Tween press_{110'000};
  engine::PictureElement picture_;
};

}  // namespace orvanta::finale_screen
