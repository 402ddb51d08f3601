// The main menu: a full-window picture with the map and settings buttons, the version, and the
// glowing credit line whose five quick taps send the previous run's crash journal.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/widgets/button_behavior.h"
#include "engine/animation.h"
#include "engine/clock.h"
#include "engine/task.h"
#include "engine/ui.h"

namespace orvanta {

// The fade of the routes to the chapter map, to a level and to the finale.
engine::RouteOptions fadeTransitionBuilder(int64_t durationMicros);

namespace menu_screen {

inline constexpr double authorFontSize = 11;
// Steps a second of the author line's glow.
inline constexpr int kGlowStepsPerSecond = 15;
inline constexpr double kDesignWidth = 1672;
inline constexpr double kDesignHeight = 941;
inline constexpr const char* kAuthorText = "Орванта · автор и разработчик — мастерская «Орванта» · orvanta@example.org";

// The three-picture button: normal, hover and pressed pictures.
class ImageButton {
 public:
  ImageButton(std::string normal, std::string hover, std::string pressed, std::function<void()> onTap);
  void build(engine::Frame& f, engine::Rect area);
  const std::string& shownPicture() const;
  buttons::ButtonFlags state;  // hovered, pressed
  engine::PointerRegion region;

 private:
  std::string normal_, hover_, pressed_;
  std::function<void()> onTap_;
  engine::PictureElement picture_;
};

}  // namespace menu_screen

class MenuScreen;

// The credit line and its hidden upload of the previous run's journal.
class AuthorLineState {
 public:
  explicit AuthorLineState(MenuScreen& owner);
  ~AuthorLineState();
  void build(engine::Frame& f, double bottom);
  void onTap();
  engine::Task<void> send();
  void dispose();

  std::unique_ptr<engine::AnimationController> ctrl;
  int taps = 0;
  engine::WallTime lastTap{};
  bool sending = false;
  engine::Rect area;  // where it took taps in the last frame

 private:
  MenuScreen& owner_;
  engine::PointerRegion region_;
};

class MenuScreen : public engine::Screen {
 public:
  MenuScreen();
  ~MenuScreen() override;
  std::function<void()> onToggleFullscreen;

  void initState() override;
  void build(engine::Frame& f) override;
  void dispose() override;
  std::string debugName() const override { return "MenuScreen"; }

  menu_screen::ImageButton& mapButton() { return *mapButton_; }
  menu_screen::ImageButton& settingsButton() { return *settingsButton_; }
  AuthorLineState& authorLine() { return *author_; }
  // The buttons' rectangles in a window of the given size.
  // Starts reading and decoding the pictures of the menu's first frame (from the default asset
  // source), so that they are ready when the menu first draws.
  static void prefetchPictures();
  static engine::Rect mapButtonRect(engine::Size s);
  static engine::Rect settingsButtonRect(engine::Size s);

 private:
  void openMap();
  void openSettings();
  std::unique_ptr<menu_screen::ImageButton> mapButton_, settingsButton_;
  std::unique_ptr<AuthorLineState> author_;
  engine::PictureElement background_;
};

}  // namespace orvanta
