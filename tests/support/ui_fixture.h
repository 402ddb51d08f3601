// Screens under test: a fake clock, in-memory assets with tiny one-colour pictures, frames painted
// into a recording canvas, and pointer helpers.
#pragma once

#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/recording_canvas.h"
#include "engine/ui.h"
#include "tests/support/fixtures.h"

namespace orvanta::testing {

inline engine::Bytes pngOf(engine::Color c, int w = 2, int h = 2) {
  return engine::encodePng(*engine::solidImage(w, h, c, "fixture"));
}

class UiTest : public LoopTest {
 protected:
  void SetUp() override {
    LoopTest::SetUp();
    engine::stage().reset();
    engine::stage().setSize(size);
    assets = std::make_shared<engine::MemoryAssets>();
    engine::setDefaultAssetSource(assets);
    engine::PictureCache::instance().clear();
    engine::loop().setFrameHandler([this] {
      canvas = std::make_unique<engine::RecordingCanvas>(int(size.width), int(size.height));
      engine::stage().paint(*canvas);
    });
  }
  void TearDown() override {
    engine::stage().reset();
    engine::PictureCache::instance().clear();
    engine::setDefaultAssetSource(nullptr);
    LoopTest::TearDown();
  }
  void setSize(engine::Size s) {
    size = s;
    engine::stage().setSize(s);
  }
  // Runs what is pending (workers included) and paints one frame.
  engine::RecordingCanvas& frame() {
    engine::loop().runUntilIdle();
    engine::loop().runFrame();
    engine::loop().runUntilIdle();
    return *canvas;
  }
  // Advances the clock and paints.
  engine::RecordingCanvas& pump(double ms) {
    clock->advanceMs(ms);
    return frame();
  }
  void tap(engine::Point p) {
    engine::stage().pointerMove(p);
    engine::stage().pointerDown(p);
    engine::stage().pointerUp(p);
  }

  engine::Size size{1280, 720};
  std::shared_ptr<engine::MemoryAssets> assets;
  std::unique_ptr<engine::RecordingCanvas> canvas;
};

}  // namespace orvanta::testing
