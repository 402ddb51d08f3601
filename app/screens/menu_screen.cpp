#include "app/screens/menu_screen.h"

#include <chrono>

#include "app/data/crash_log.h"
#include "app/screens/map_screen.h"
#include "app/screens/settings_screen.h"
#include "engine/loop.h"

namespace orvanta {

using engine::Color;
using engine::Rect;

engine::RouteOptions fadeTransitionBuilder(int64_t durationMicros) { return engine::RouteOptions::fade(durationMicros); }

namespace menu_screen {

ImageButton::ImageButton(std::string normal, std::string hover, std::string pressed, std::function<void()> onTap)
    : normal_(std::move(normal)), hover_(std::move(hover)), pressed_(std::move(pressed)), onTap_(std::move(onTap)) {
  // Leaving clears the press too; the action runs on the completed tap, after the press clears.
  buttons::bind(region, state, [] { engine::loop().requestFrame(); }, [this] {
    if (onTap_) onTap_();
  }, buttons::BindOptions{true, true, engine::Cursor::click});
}

const std::string& ImageButton::shownPicture() const {
  return state.pressed ? pressed_ : state.hovered ? hover_ : normal_;
}

void ImageButton::build(engine::Frame& f, Rect area) {
  picture_.paint(f.canvas, shownPicture(), area, 1.0, engine::FilterQuality::medium);
  f.region(area, region);
}

}  // namespace menu_screen

// ---- credit line ----

AuthorLineState::AuthorLineState(MenuScreen& owner) : owner_(owner) {
  ctrl = std::make_unique<engine::AnimationController>(1'600'000);
  // The glow swells over 1.6 s: 15 steps a second (24 a swell) look as smooth as every frame, and
  // an idle menu then draws and shows 15 frames a second instead of 60.
  ctrl->setStepsPerSecond(menu_screen::kGlowStepsPerSecond);
  ctrl->addListener([] { engine::loop().requestFrame(); });
  ctrl->repeat(true);
  region_.cursor = engine::Cursor::basic;
  region_.onTap = [this] { onTap(); };
}

AuthorLineState::~AuthorLineState() { dispose(); }

void AuthorLineState::dispose() {
  if (ctrl) ctrl->dispose();
}

void AuthorLineState::build(engine::Frame& f, double bottom) {
  double t = ctrl->value();
  engine::TextStyle style;
  style.size = menu_screen::authorFontSize;
  style.weight = 700;
  style.letterSpacing = 1.2;
  style.color = engine::lerpColor(Color(0xFFFFD700), Color(0xFFFFF0B0), t);
  style.shadows = {
      {Color(0xFFFFD700).withOpacity(0.3 + 0.45 * t), {0, 0}, 10 + 20 * t},
      {Color(0xFFFFD700).withOpacity(0.2 + 0.35 * t), {0, 0}, 24 + 34 * t},
      {Color(0xFF5A3A00), {0, 0}, 2},
  };
  engine::TextOptions options;
  options.align = engine::TextAlign::center;
  engine::TextLayout layout(sending ? "Отправка журнала…" : menu_screen::kAuthorText, style, options);
  engine::Size s = layout.size();
  double w = s.width + 32, h = s.height + 12;
  area = Rect{(f.size.width - w) / 2, bottom - h, w, h};
  f.canvas.drawText(layout, engine::Point{area.x + 16, area.y + 6});
  f.region(area, region_);
}

void AuthorLineState::onTap() {
  if (sending) return;
  auto now = engine::loop().clock().wallNow();
  if (now - lastTap > std::chrono::seconds(2)) taps = 0;
  lastTap = now;
  taps += 1;
  if (taps == 5) {
    taps = 0;
    engine::unawaited(send());
  }
}

engine::Task<void> AuthorLineState::send() {
  auto alive = owner_.liveness();
  owner_.setState([this] { sending = true; });
  std::string title, body;
  try {
    int n = co_await CrashLog::send();
    title = "Журнал отправлен";
    body = "Разработчик получил технические записи (" + std::to_string(n) +
           " байт).\nСпасибо — по ним видно, что произошло.";
  } catch (const CrashLogException& e) {
    title = "Отправить не удалось";
    body = e.error;
  } catch (const std::exception& e) {
    title = "Отправить не удалось";
    body = e.what();
  }
  if (title == "Отправить не удалось") {
    std::string path;
    try {
      path = CrashLog::prevFilePath();
    } catch (...) {
    }
    body += "\n\nФайл журнала лежит здесь:\n" + path;
  }
  if (!*alive) co_return;
  owner_.setState([this] { sending = false; });
  owner_.navigator().push(std::make_unique<engine::AlertDialog>(title, body, "Закрыть"),
                          engine::RouteOptions::dialog());
}

// ---- menu ----

namespace {
constexpr const char* kBackground = "assets/images/start.png";
constexpr const char* kMapButton = "assets/images/btn1.png";
constexpr const char* kSettingsButton = "assets/images/btn2.png";
}  // namespace

void MenuScreen::prefetchPictures() {
  for (const char* key : {kBackground, kMapButton, kSettingsButton}) engine::PictureCache::instance().get(key);
}

MenuScreen::MenuScreen() = default;
MenuScreen::~MenuScreen() = default;

void MenuScreen::initState() {
  mapButton_ = std::make_unique<menu_screen::ImageButton>(
      kMapButton, "assets/images/btn1_active.png", "assets/images/btn1_press.png", [this] { openMap(); });
  settingsButton_ = std::make_unique<menu_screen::ImageButton>(
      kSettingsButton, "assets/images/btn2_active.png", "assets/images/btn2_press.png",
      [this] { openSettings(); });
  author_ = std::make_unique<AuthorLineState>(*this);
}

void MenuScreen::dispose() {
  if (author_) author_->dispose();
}

Rect MenuScreen::mapButtonRect(engine::Size s) {
  double sx = s.width / menu_screen::kDesignWidth, sy = s.height / menu_screen::kDesignHeight;
  return Rect{545 * sx, 574 * sy, 591 * sx, 107 * sy};
}

Rect MenuScreen::settingsButtonRect(engine::Size s) {
  double sx = s.width / menu_screen::kDesignWidth, sy = s.height / menu_screen::kDesignHeight;
  return Rect{545 * sx, 690 * sy, 591 * sx, 107 * sy};
}

void MenuScreen::build(engine::Frame& f) {
  Rect all{0, 0, f.size.width, f.size.height};
  f.canvas.drawRect(all, engine::Paint::fill(0xFF000000));
  background_.paint(f.canvas, kBackground, all, 1.0, engine::FilterQuality::medium);
  mapButton_->build(f, mapButtonRect(f.size));
  settingsButton_->build(f, settingsButtonRect(f.size));

  engine::TextStyle version;
  version.size = 11;
  version.color = Color(0xFFFFFFFF).withOpacity(0.3);
  engine::TextLayout v("v1.0.1", version);
  f.canvas.drawText(v, engine::Point{f.size.width - 12 - v.size().width, f.size.height - 8 - v.size().height});

  author_->build(f, f.size.height - 8);
}

void MenuScreen::openMap() { navigator().push(std::make_unique<MapScreen>(), fadeTransitionBuilder(400'000)); }

void MenuScreen::openSettings() {
  // The dialog's result is not needed here: it saves (or not) by itself.
  navigator().push(std::make_unique<SettingsScreen>(onToggleFullscreen));
}

}  // namespace orvanta
