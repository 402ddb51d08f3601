// The settings dialog: music, effects and reading volumes, the full-screen and hints options.
// Music changes are heard at once; the effects and reading volumes are tried out with a short
// preview when their slider is let go. Save stores everything; cancel puts the volumes back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/widgets/button_behavior.h"
#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/loop.h"
#include "engine/task.h"
#include "engine/ui.h"
#include "engine/widgets.h"

namespace orvanta {

namespace settings_screen {

inline constexpr double kDesignWidth = 1672;
inline constexpr double kDesignHeight = 941;
inline constexpr double kDialogWidth = 630;
inline constexpr double kDialogHeight = 400;
// Where the dialog sits on the background, in design units.
inline constexpr double kDialogLeft = 510;
inline constexpr double kDialogTop = 280;

// A picture button that glows while the pointer is over it and moves 3 px right and down while
// pressed. The glow is drawn outside the button and never changes its size.
struct GlowButton {
  std::string asset;
  double width = 0, height = 0;
  std::function<void()> onTap;
};

class GlowButtonState : public buttons::ButtonFlags {
 public:
  // `rebuild` runs after every change of the flags (the owner's state change).
  GlowButtonState(GlowButton widget, std::function<void()> rebuild);
  GlowButtonState(const GlowButtonState&) = delete;
  GlowButtonState& operator=(const GlowButtonState&) = delete;

  GlowButton widget;
  engine::PointerRegion region;

  // Draws the button with its top-left at `topLeft` in the canvas's current units; `toWindow`
  // maps that area to window coordinates for the pointer region.
  void build(engine::Frame& f, engine::Point topLeft, const engine::Affine& toWindow);

  // The glow's parameters for a hover amount t (0: resting, 1: hovered).
  struct Shadow {
    engine::Color color;
    double spread, blur;
  };
  static Shadow firstShadow(double t);
  static Shadow secondShadow(double t);

  static constexpr int64_t kGlowMicros = 140'000;
  static constexpr int64_t kPressMicros = 110'000;
  static constexpr double kPressOffset = 3;
  static constexpr double kRadius = 12;

 private:
  engine::Tween glow_{kGlowMicros}, press_{kPressMicros};
  engine::PictureElement picture_;
};

}  // namespace settings_screen

// The dialog's result after saving; the menu does not look at it.
struct SettingsResult {};

class SettingsScreen : public engine::Screen {
 public:
  explicit SettingsScreen(std::function<void()> onToggleFullscreen = nullptr);
  ~SettingsScreen() override;

  // The root's full-screen switch, called once on save when the option changed.
  std::function<void()> onToggleFullscreen;

  // Edited values (taken from AudioSettings when the dialog opens).
  double musicVolume = 0, sfxVolume = 0, voiceVolume = 0;
  bool fullscreen = false, showHints = false;
  double mobileScale = 0;
  // Values when the dialog's state was created.
  double initMusic = 0, initSfx = 0, initVoice = 0;
  bool initFullscreen = false;

  std::shared_ptr<engine::AudioPlayer> previewPlayer;
  std::optional<engine::EventLoop::Id> previewTimer;
  int previewGeneration = 0;

  void initState() override;
  void build(engine::Frame& f) override;
  void dispose() override;
  std::string debugName() const override { return "SettingsScreen"; }

  void onSave();
  void onCancel();
  void onSfxEnd();
  void onVoiceEnd();
  engine::Task<void> playSfxPreview();
  engine::Task<void> playVoicePreview();

  // round(clamp(v, 0, 1) x 100) followed by "%".
  static std::string pct(double v);
  // Slider value for a pointer x relative to the slider's left edge (dialog units).
  static double updateSlider(double localX);

  // Where things are in a window of the given size (tests point at them).
  static engine::Rect dialogRect(engine::Size window);
  // Rects in dialog units.
  static engine::Rect sliderRect(int row);  // rows 0..2: music, effects, reading
  static engine::Rect toggleRect(int row);  // rows 3..4: full screen, hints
  static engine::Rect saveRect();
  static engine::Rect cancelRect();
  // A dialog rect in window coordinates.
  static engine::Rect toWindow(engine::Size window, engine::Rect dialogUnits);

  settings_screen::GlowButtonState& saveButton() { return *save_; }
  settings_screen::GlowButtonState& cancelButton() { return *cancel_; }

  static constexpr const char* kSfxPreview = "sounds/player_pickup.mp3";
  static constexpr const char* kVoicePreview = "sounds/scrolls/l5_s1.mp3";
  static constexpr int64_t kVoicePreviewMicros = 3'500'000;

 private:
  void buildDialog(engine::Frame& f, const engine::Affine& toWindow);
  void buildSlider(engine::Frame& f, const engine::Affine& toWindow, int row, double value);
  void buildToggle(engine::Frame& f, const engine::Affine& toWindow, int row, bool value);
  void drawLabel(engine::Canvas& c, const std::string& text, engine::Rect box, double size,
                 engine::TextAlign align);
  engine::Task<void> playPreview(std::string sound, double volume, bool voice);
  void close(std::any result);

  std::unique_ptr<settings_screen::GlowButtonState> save_, cancel_;
  engine::SliderDrag sliders_[3];
  engine::PointerRegion toggles_[2];
  engine::PictureElement background_, tracks_[3], knobs_[3], togglePictures_[2];
  bool closing_ = false;
};

}  // namespace orvanta
