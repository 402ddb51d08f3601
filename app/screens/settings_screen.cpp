#include "app/screens/settings_screen.h"

#include <algorithm>
#include <cmath>

#include "app/audio/music.h"
#include "app/data/audio_settings.h"
#include "engine/text.h"

namespace orvanta {

using engine::Affine;
using engine::Color;
using engine::Point;
using engine::Rect;

namespace {

double clampUnit(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

// Awaits a request and forgets its failure: previews are best effort.
engine::Task<void> quietly(engine::Task<void> t) {
  try {
    co_await t;
  } catch (...) {
  }
}

constexpr Color kLabelColor = Color(0xFFFFE6B0);
constexpr double kRowHeight = 36;
constexpr double kRowLeft = 6;
constexpr double kRowTops[5] = {20, 75, 130, 185, 240};
constexpr double kLabelWidth = 170;
constexpr double kSliderWidth = 400, kSliderHeight = 30;
constexpr double kKnobWidth = 48;
constexpr double kKnobTravel = kSliderWidth - kKnobWidth;  // 352
constexpr double kPercentWidth = 48;
constexpr double kToggleRowWidth = 570;
constexpr double kToggleWidth = 101, kToggleHeight = 34;
constexpr double kSaveWidth = 262, kSaveHeight = 65;
constexpr double kCancelWidth = 270, kCancelHeight = 66;
constexpr double kButtonInset = 30, kButtonBottom = 20;

const char* const kRowLabels[5] = {"Фоновая музыка", "Эффекты", "Чтение свитков", "Полный экран", "Подсказки"};

}  // namespace

// ---- glow button ----

namespace settings_screen {

GlowButtonState::GlowButtonState(GlowButton w, std::function<void()> rebuild) : widget(std::move(w)) {
  buttons::BindOptions o;
  o.withPress = true;
  o.leaveClearsPress = false;  // leaving only clears the hover; the release or the cancel clears the press
  o.cursor = engine::Cursor::click;
  // The glow and the press offset start moving at the pointer event, not at the next build.
  auto changed = [this, rebuild = std::move(rebuild)] {
    glow_.setTarget(hovered ? 1.0 : 0.0);
    press_.setTarget(pressed ? 1.0 : 0.0);
    if (rebuild) rebuild();
  };
  buttons::bind(region, *this, std::move(changed), [this] {
    if (widget.onTap) widget.onTap();
  }, o);
}

GlowButtonState::Shadow GlowButtonState::firstShadow(double t) {
  return Shadow{Color(0xFFFFD700).withOpacity(t), engine::lerp(2, 8, t), engine::lerp(10, 26, t)};
}

GlowButtonState::Shadow GlowButtonState::secondShadow(double t) {
  Shadow first = firstShadow(t);
  return Shadow{Color(0xFFFFC800).withOpacity(0.45 * t), first.spread / 2, first.blur * 1.8};
}

void GlowButtonState::build(engine::Frame& f, Point topLeft, const Affine& toWindow) {
  glow_.setTarget(hovered ? 1.0 : 0.0);
  press_.setTarget(pressed ? 1.0 : 0.0);
  Rect box{topLeft.x, topLeft.y, widget.width, widget.height};
  double shift = press_.value() * kPressOffset;
  Rect content = box.translated(shift, shift);

  double t = glow_.value();
  for (const Shadow& s : {firstShadow(t), secondShadow(t)}) {
    if (s.color.alpha8() == 0) continue;
    engine::Paint p = engine::Paint::fill(s.color);
    p.blurSigma = engine::blurRadiusToSigma(s.blur);
    f.canvas.drawRRect(content.inflated(s.spread), kRadius + s.spread, p);
  }
  picture_.paint(f.canvas, widget.asset, content, 1.0, engine::FilterQuality::medium);
  // The whole box takes the pointer, also where the picture is transparent.
  f.region(toWindow.mapRect(box), region);
}

}  // namespace settings_screen

// ---- dialog ----

SettingsScreen::SettingsScreen(std::function<void()> toggle)
    : onToggleFullscreen(std::move(toggle)),
      initMusic(AudioSettings::musicVolume),
      initSfx(AudioSettings::sfxVolume),
      initVoice(AudioSettings::voiceVolume),
      initFullscreen(AudioSettings::fullscreen),
      previewPlayer(std::make_shared<engine::AudioPlayer>()) {}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::initState() {
  musicVolume = AudioSettings::musicVolume;
  sfxVolume = AudioSettings::sfxVolume;
  voiceVolume = AudioSettings::voiceVolume;
  fullscreen = AudioSettings::fullscreen;
  showHints = AudioSettings::showHints;
  mobileScale = AudioSettings::mobileScale;

  auto rebuild = [this] { markNeedsBuild(); };
  save_ = std::make_unique<settings_screen::GlowButtonState>(
      settings_screen::GlowButton{"assets/images/setup_save.png", kSaveWidth, kSaveHeight, [this] { onSave(); }},
      rebuild);
  cancel_ = std::make_unique<settings_screen::GlowButtonState>(
      settings_screen::GlowButton{"assets/images/setup_cancel.png", kCancelWidth, kCancelHeight,
                                  [this] { onCancel(); }},
      rebuild);

  sliders_[0].onChanged = [this](double x) {
    double v = updateSlider(x);
    setState([&] { musicVolume = v; });
    engine::unawaited(Music::I.setVolume(v));
  };
  sliders_[1].onChanged = [this](double x) {
    double v = updateSlider(x);
    setState([&] { sfxVolume = v; });
  };
  sliders_[1].onChangeEnd = [this] { onSfxEnd(); };
  sliders_[2].onChanged = [this](double x) {
    double v = updateSlider(x);
    setState([&] { voiceVolume = v; });
  };
  sliders_[2].onChangeEnd = [this] { onVoiceEnd(); };

  toggles_[0].cursor = toggles_[1].cursor = engine::Cursor::click;
  toggles_[0].onTap = [this] { setState([&] { fullscreen = !fullscreen; }); };
  toggles_[1].onTap = [this] { setState([&] { showHints = !showHints; }); };
}

void SettingsScreen::dispose() {
  if (previewTimer) {
    engine::loop().cancelTimer(*previewTimer);
    previewTimer.reset();
  }
  engine::unawaited(quietly(previewPlayer->dispose()));
}

std::string SettingsScreen::pct(double v) { return std::to_string(int(std::round(clampUnit(v) * 100))) + "%"; }

double SettingsScreen::updateSlider(double localX) { return clampUnit((localX - kKnobWidth / 2) / kKnobTravel); }

Rect SettingsScreen::dialogRect(engine::Size window) {
  double k = std::min(window.width / settings_screen::kDesignWidth, window.height / settings_screen::kDesignHeight);
  double ox = (window.width - settings_screen::kDesignWidth * k) / 2;
  double oy = (window.height - settings_screen::kDesignHeight * k) / 2;
  return Rect{ox + settings_screen::kDialogLeft * k, oy + settings_screen::kDialogTop * k,
              settings_screen::kDialogWidth * k, settings_screen::kDialogHeight * k};
}

Rect SettingsScreen::sliderRect(int row) {
  return Rect{kRowLeft + kLabelWidth, kRowTops[row] + (kRowHeight - kSliderHeight) / 2, kSliderWidth, kSliderHeight};
}

Rect SettingsScreen::toggleRect(int row) {
  return Rect{kRowLeft + kToggleRowWidth - kToggleWidth, kRowTops[row] + (kRowHeight - kToggleHeight) / 2,
              kToggleWidth, kToggleHeight};
}

Rect SettingsScreen::saveRect() {
  return Rect{kButtonInset, settings_screen::kDialogHeight - kButtonBottom - kSaveHeight, kSaveWidth, kSaveHeight};
}

Rect SettingsScreen::cancelRect() {
  return Rect{settings_screen::kDialogWidth - kButtonInset - kCancelWidth,
              settings_screen::kDialogHeight - kButtonBottom - kCancelHeight, kCancelWidth, kCancelHeight};
}

Rect SettingsScreen::toWindow(engine::Size window, Rect r) {
  Rect d = dialogRect(window);
  double k = d.w / settings_screen::kDialogWidth;
  return Rect{d.x + r.x * k, d.y + r.y * k, r.w * k, r.h * k};
}

void SettingsScreen::build(engine::Frame& f) {
  Rect all{0, 0, f.size.width, f.size.height};
  f.canvas.drawRect(all, engine::Paint::fill(0xFF000000));
  if (f.size.empty()) return;
  double k = std::min(f.size.width / settings_screen::kDesignWidth, f.size.height / settings_screen::kDesignHeight);
  Rect box{(f.size.width - settings_screen::kDesignWidth * k) / 2,
           (f.size.height - settings_screen::kDesignHeight * k) / 2, settings_screen::kDesignWidth * k,
           settings_screen::kDesignHeight * k};
  background_.paint(f.canvas, "assets/images/setup.png", box, 1.0, engine::FilterQuality::medium);

  Rect d = dialogRect(f.size);
  Affine toWindow;
  toWindow.translate(d.x, d.y).scale(k, k);
  f.canvas.save();
  f.canvas.translate(d.x, d.y);
  f.canvas.scale(k, k);
  buildDialog(f, toWindow);
  f.canvas.restore();
}

void SettingsScreen::drawLabel(engine::Canvas& c, const std::string& text, Rect box, double size,
                               engine::TextAlign align) {
  engine::TextStyle style;
  style.family = "Underdog";
  style.size = size;
  style.color = kLabelColor;
  style.shadows = {engine::TextShadow{Color(0xCC000000), Point{1, 2}, 3}};
  engine::TextOptions o;
  o.align = align;
  engine::drawTextIn(c, text, style, box, o, /*centerVertically=*/true);
}

void SettingsScreen::buildDialog(engine::Frame& f, const Affine& toWindow) {
  const double values[3] = {musicVolume, sfxVolume, voiceVolume};
  for (int row = 0; row < 3; ++row) {
    Rect label{kRowLeft, kRowTops[row], kLabelWidth, kRowHeight};
    drawLabel(f.canvas, kRowLabels[row], label, 22, engine::TextAlign::left);
    buildSlider(f, toWindow, row, values[row]);
    Rect percent{kRowLeft + kLabelWidth + kSliderWidth, kRowTops[row], kPercentWidth, kRowHeight};
    drawLabel(f.canvas, pct(values[row]), percent, 18, engine::TextAlign::right);
  }
  const bool flags[2] = {fullscreen, showHints};
  for (int row = 3; row < 5; ++row) {
    Rect label{kRowLeft, kRowTops[row], kLabelWidth, kRowHeight};
    drawLabel(f.canvas, kRowLabels[row], label, 22, engine::TextAlign::left);
    buildToggle(f, toWindow, row, flags[row - 3]);
  }
  Rect s = saveRect(), c = cancelRect();
  save_->build(f, Point{s.x, s.y}, toWindow);
  cancel_->build(f, Point{c.x, c.y}, toWindow);
}

void SettingsScreen::buildSlider(engine::Frame& f, const Affine& toWindow, int row, double value) {
  Rect area = sliderRect(row);
  double v = clampUnit(value);
  tracks_[row].paint(f.canvas, "assets/images/setup_slider1.png", area, 1.0, engine::FilterQuality::medium);
  Rect knob{area.x + v * kKnobTravel, area.y, kKnobWidth, kSliderHeight};
  knobs_[row].paint(f.canvas, "assets/images/setup_slider2.png", knob, 1.0, engine::FilterQuality::medium);
  Rect window = toWindow.mapRect(area);
  sliders_[row].place(f, window, window.w / kSliderWidth);
}

void SettingsScreen::buildToggle(engine::Frame& f, const Affine& toWindow, int row, bool value) {
  Rect area = toggleRect(row);
  togglePictures_[row - 3].paint(f.canvas, value ? "assets/images/setup_on.png" : "assets/images/setup_off.png",
                                 area, 1.0, engine::FilterQuality::medium);
  f.region(toWindow.mapRect(area), toggles_[row - 3]);
}

void SettingsScreen::onSfxEnd() {
  AudioSettings::sfxVolume = sfxVolume;
  engine::unawaited(playSfxPreview());
}

void SettingsScreen::onVoiceEnd() {
  AudioSettings::voiceVolume = voiceVolume;
  engine::unawaited(playVoicePreview());
}

engine::Task<void> SettingsScreen::playSfxPreview() {
  return playPreview(kSfxPreview, AudioSettings::sfxVolume, false);
}

engine::Task<void> SettingsScreen::playVoicePreview() {
  return playPreview(kVoicePreview, AudioSettings::voiceVolume, true);
}

engine::Task<void> SettingsScreen::playPreview(std::string sound, double volume, bool voice) {
  const int g = ++previewGeneration;
  if (previewTimer) {
    engine::loop().cancelTimer(*previewTimer);
    previewTimer.reset();
  }
  auto alive = liveness();
  // The player outlives the screen while a request is in flight.
  std::shared_ptr<engine::AudioPlayer> player = previewPlayer;
  co_await quietly(player->setAudioContext(music::gameAudioContext));
  co_await quietly(player->stop());
  co_await quietly(player->setVolume(volume));
  std::optional<engine::AudioSource> source;
  try {
    source = co_await music::audioSource(sound);
  } catch (...) {
  }
  // A newer preview has started, or the dialog is gone.
  if (!source || !*alive || previewGeneration != g) co_return;
  co_await quietly(player->play(*source));
  if (!voice || !*alive || previewGeneration != g) co_return;
  previewTimer = engine::loop().addTimer(kVoicePreviewMicros, [this, alive, player] {
    if (*alive) previewTimer.reset();
    engine::unawaited(quietly(player->stop()));
  });
}

void SettingsScreen::close(std::any result) {
  closing_ = true;
  if (route()) navigator().popRoute(route(), std::move(result));
}

void SettingsScreen::onSave() {
  // The buttons stay under the pointer until the next frame: one close only.
  if (closing_) return;
  AudioSettings::musicVolume = musicVolume;
  AudioSettings::sfxVolume = sfxVolume;
  AudioSettings::voiceVolume = voiceVolume;
  AudioSettings::fullscreen = fullscreen;
  AudioSettings::showHints = showHints;
  AudioSettings::mobileScale = mobileScale;
  engine::unawaited(Music::I.setVolume(musicVolume));
  engine::unawaited(AudioSettings::save());
  if (fullscreen != initFullscreen && onToggleFullscreen) {
    try {
      onToggleFullscreen();
    } catch (...) {
      close(SettingsResult{});  // the dialog closes whatever the switch did
      throw;
    }
  }
  close(SettingsResult{});
}

void SettingsScreen::onCancel() {
  if (closing_) return;
  AudioSettings::musicVolume = initMusic;
  AudioSettings::sfxVolume = initSfx;
  AudioSettings::voiceVolume = initVoice;
  engine::unawaited(Music::I.setVolume(initMusic));
  close(std::any{});
}

}  // namespace orvanta
