// The UI layer: screens with a lifecycle, built every frame straight onto the canvas; pointer
// regions registered during the build and hit-tested on the next events (topmost first);
// keyboard routing; the navigator with its route stack and transitions; picture elements.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/assets.h"
#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/task.h"
#include "engine/text.h"

namespace orvanta::engine {

// ---- keyboard ----

enum class LogicalKey {
  unknown, escape, enter, numpadEnter, space, backspace, del, tab,
  arrowLeft, arrowRight, arrowUp, arrowDown, home, end, pageUp, pageDown,
  shiftLeft, shiftRight, controlLeft, controlRight, altLeft, altRight, f11,
  keyA, keyB, keyC, keyD, keyE, keyF, keyG, keyH, keyI, keyJ, keyK, keyL, keyM,
  keyN, keyO, keyP, keyQ, keyR, keyS, keyT, keyU, keyV, keyW, keyX, keyY, keyZ,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  numpad0, numpad1, numpad2, numpad3, numpad4, numpad5, numpad6, numpad7, numpad8, numpad9,
};

enum class KeyEventType { down, repeat, up };

struct KeyEvent {
  KeyEventType type = KeyEventType::down;
  LogicalKey key = LogicalKey::unknown;
  // Modifiers held with the key.
  bool control = false;
  bool shift = false;
  bool alt = false;
  bool isDown() const { return type != KeyEventType::up; }  // a repeat is a key-down too
};

// ---- pointer ----

enum class Cursor { basic, click, text };

// A pointer target that lives across frames (owned by a widget's state) and is placed anew by
// every build with Frame::region. Hover follows the topmost region under the pointer; a tap is a
// press and release on the same region without moving further than the slop.
class PointerRegion {
 public:
  PointerRegion();
  ~PointerRegion();
  PointerRegion(const PointerRegion&) = delete;
  PointerRegion& operator=(const PointerRegion&) = delete;

  std::function<void()> onEnter, onExit;
  std::function<void(Point)> onDown;   // primary button down
  std::function<void(Point)> onHover;  // pointer moves over the region
  std::function<void(Point, Point)> onDrag;  // while pressed: position, delta
  std::function<void()> onUp;         // released (before onTap or onCancel)
  std::function<void()> onTap;
  std::function<void()> onCancel;     // press ended without a tap
  std::function<void(double dx, double dy)> onScroll;
  Cursor cursor = Cursor::basic;
  // A press that moved away does not cancel (sliders, scroll views).
  bool keepPressOnDrag = false;

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

 private:
  friend class Stage;
  bool hovered_ = false, pressed_ = false;
};

class Frame;
class Navigator;
class Route;

// ---- screens ----

// A screen (or a part with state): created, initialised, built each frame, disposed.
class Screen {
 public:
  Screen();
  virtual ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual void build(Frame& frame) = 0;
  virtual void dispose() {}
  // Keys reach the top route's screen; true when handled.
  virtual bool onKey(const KeyEvent&) { return false; }
  virtual bool onTextInput(const std::string&) { return false; }
  // A name for error reports ("building <name>").
  virtual std::string debugName() const { return "Screen"; }

  bool mounted() const { return *alive_; }
  // Continuations that may outlive the screen check this first.
  std::shared_ptr<const bool> liveness() const { return alive_; }
  void setState(const std::function<void()>& change);
  void markNeedsBuild();
  Navigator& navigator() const;
  Route* route() const { return route_; }

  // Lifecycle driven by the navigator (or a test).
  void mount(Navigator* nav, Route* route);
  void unmount();

 private:
  std::shared_ptr<bool> alive_;
  Navigator* nav_ = nullptr;
  Route* route_ = nullptr;
};

class Frame {
 public:
  Frame(Canvas& c, Size s) : canvas(c), size(s) {}
  Canvas& canvas;
  Size size;
  // Places a pointer region (window coordinates) above everything placed before in this frame.
  void region(Rect r, PointerRegion& target);
  // Regions are dropped while false (routes under a closing transition, pictures only).
  bool interactive = true;
  // Blocks pointer regions below (a modal barrier); its own region takes the taps.
  void barrier(PointerRegion& target);
};

// ---- route stack ----

struct RouteOptions {
  enum class Transition { none, fade, page };
  Transition transition = Transition::page;
  int64_t durationMicros = 300'000;
  bool modal = false;  // a dialog over the routes below, with a barrier
  Color barrierColor = Color(0x8A000000);
  bool barrierDismissible = true;
  std::string name;

  static RouteOptions fade(int64_t micros) {
    RouteOptions o;
    o.transition = Transition::fade;
    o.durationMicros = micros;
    return o;
  }
  static RouteOptions none() {
    RouteOptions o;
    o.transition = Transition::none;
    o.durationMicros = 0;
    return o;
  }
  static RouteOptions dialog() {
    RouteOptions o;
    o.transition = Transition::fade;
    o.durationMicros = 150'000;
    o.modal = true;
    return o;
  }
};

class Route {
 public:
  Route(std::unique_ptr<Screen> screen, RouteOptions options);
  Screen& screen() { return *screen_; }
  const RouteOptions& options() const { return options_; }
  double animationValue() const { return anim_.value(); }
  bool isPopping() const { return popping_; }
  Task<std::any> popped() { return result_.task(); }
  PointerRegion& barrierRegion() { return barrier_; }

 private:
  friend class Navigator;
  std::unique_ptr<Screen> screen_;
  RouteOptions options_;
  AnimationController anim_;
  Completer<std::any> result_;
  bool popping_ = false;
  bool replacedBy_ = false;
  PointerRegion barrier_;
};

// Subscribers learn when their route is covered and uncovered.
class RouteAware {
 public:
  virtual ~RouteAware() = default;
  virtual void didPush() {}
  virtual void didPopNext() {}  // the route above was popped: this route shows again
  virtual void didPushNext() {}
  virtual void didPop() {}
};

class RouteObserver {
 public:
  void subscribe(RouteAware* aware, Route* route);
  void unsubscribe(RouteAware* aware);
  void didPush(Route* route, Route* previous);
  void didPop(Route* route, Route* previous);
  size_t subscriberCount() const;

 private:
  std::map<Route*, std::set<RouteAware*>> subs_;
};

class Navigator {
 public:
  Navigator(std::unique_ptr<Screen> home, RouteObserver* observer = nullptr);
  ~Navigator();

  Route& push(std::unique_ptr<Screen> screen, RouteOptions options = {});
  // Pushes and waits for the route's result; nothing (or a result of another type) gives nullopt.
  template <class R>
  Task<std::optional<R>> pushForResult(std::unique_ptr<Screen> screen, RouteOptions options = {}) {
    Task<std::any> popped = push(std::move(screen), std::move(options)).popped();
    std::any result = co_await popped;
    if (auto* v = std::any_cast<R>(&result)) co_return *v;
    co_return std::nullopt;
  }
  // Pops the top route (never the first) with a result.
  bool pop(std::any result = {});
  // Pops the given route if it is on the stack (the top one, typically a screen closing itself).
  bool popRoute(Route* route, std::any result = {});
  // Replaces the given route (or the top one) with a new one.
  Route& replace(Route* old, std::unique_ptr<Screen> screen, RouteOptions options = {});
  void popUntilFirst();
  bool canPop() const;
  size_t depth() const;
  Route* top() const;
  const std::vector<std::unique_ptr<Route>>& routes() const { return routes_; }

  void build(Frame& frame);
  bool dispatchKey(const KeyEvent& e);
  bool dispatchText(const std::string& t);

 private:
  void install(Route& r, Route* previous);
  void finishRemoval(Route* r);
  void removeFinished();
  std::vector<std::unique_ptr<Route>> routes_;
  RouteObserver* observer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- stage: the root, input dispatch and frames ----

class RootElement {
 public:
  virtual ~RootElement() = default;
  virtual void build(Frame& frame) = 0;
  virtual bool onKey(const KeyEvent& e) = 0;
  virtual bool onTextInput(const std::string&) { return false; }
  virtual void dispose() {}
};

struct FrameworkErrorDetails {
  std::string error;
  std::optional<std::string> stack;
  std::string context;  // "building MenuScreen", may be empty
  std::string library;  // "widgets library", "gesture library", ...
};

// Errors the UI layer catches itself (build, paint, gesture); default: printed to stderr.
void setFrameworkErrorHook(std::function<void(const FrameworkErrorDetails&)> hook);
void presentFrameworkErrorToConsole(const FrameworkErrorDetails& details);
void reportFrameworkError(std::exception_ptr e, const std::string& context, const std::string& library);
// Errors of platform messages that nothing handled; the hook returns whether it handled them.
void setPlatformErrorHook(std::function<bool(std::exception_ptr)> hook);
// Runs a platform message handler (plug-in events); its failure goes to the platform hook.
void dispatchPlatformMessage(const std::function<void()>& handler);
std::string describeError(std::exception_ptr e);

class Stage {
 public:
  static Stage& instance();

  void setRoot(std::shared_ptr<RootElement> root);
  RootElement* root() const { return root_.get(); }
  void setSize(Size s);
  Size size() const { return size_; }

  // Builds one frame onto the canvas.
  void paint(Canvas& canvas);
  void pointerMove(Point p);
  void pointerDown(Point p, int button = 1);
  void pointerUp(Point p, int button = 1);
  void pointerLeave();
  void scroll(Point p, double dx, double dy);
  void key(const KeyEvent& e);
  void textInput(const std::string& text);
  Cursor cursor() const;

  // Raw keyboard listeners see every key event before the focused screen.
  int addKeyListener(std::function<void(const KeyEvent&)> l);
  void removeKeyListener(int id);

  void addRegion(Rect r, PointerRegion* target);
  void addBarrier(PointerRegion* target);
  void forget(PointerRegion* target);
  void reset();

  static constexpr double kTapSlop = 18.0;

 private:
  PointerRegion* hitTest(Point p) const;
  void updateHover();
  struct Placed {
    Rect rect;
    PointerRegion* target;
    bool barrier;
  };
  std::shared_ptr<RootElement> root_;
  Size size_{1280, 720};
  std::vector<Placed> regions_, building_;
  PointerRegion* hovered_ = nullptr;
  PointerRegion* pressed_ = nullptr;
  Point pointer_{-1, -1};
  bool pointerInside_ = false;
  Point downAt_;
  std::map<int, std::function<void(const KeyEvent&)>> keyListeners_;
  int nextListener_ = 1;
};

inline Stage& stage() { return Stage::instance(); }

// Installs the root element and asks for the first frame.
void runApp(std::shared_ptr<RootElement> root);

// ---- pictures ----

// The asset source of picture elements (the app installs its own at start).
void setDefaultAssetSource(std::shared_ptr<AssetSource> source);
std::shared_ptr<AssetSource> defaultAssetSource();

// Decoded pictures by asset key; loads once, asks for a frame when a picture arrives.
class PictureCache {
 public:
  static PictureCache& instance();
  // The picture when loaded; starts loading otherwise. failed() tells a key that cannot load.
  ImageRef get(const std::string& key);
  bool failed(const std::string& key) const { return failed_.count(key) > 0; }
  Task<ImageRef> load(std::string key);  // by value: the caller's string may not outlive the load
  void clear();

 private:
  std::map<std::string, ImageRef> images_;
  std::set<std::string> loading_, failed_;
};

// An asset picture that keeps showing the previous picture while a new one loads.
class PictureElement {
 public:
  void paint(Canvas& c, const std::string& key, Rect dst, double opacity = 1.0,
             FilterQuality q = FilterQuality::medium);
  const std::string& shownKey() const { return shownKey_; }

 private:
  ImageRef shown_;
  std::string shownKey_;
};

// ---- drawing helpers ----

// Lays out and draws text inside a box: wrapped at the box's width unless options say otherwise,
// placed left, centred or right in the box by the options' alignment (a text wider than the box
// overflows it evenly when centred, to the left when right-aligned), vertically centred when
// centerVertically. Returns the text's size.
Size drawTextIn(Canvas& c, const std::string& text, const TextStyle& style, Rect box, TextOptions options,
                bool centerVertically = false);

// A standard modal dialog: title, body text and one close button.
struct DialogStyle {
  Color background = Color(0xFF1A1206);
  Color border = Color(0x88FFD700);
  double radius = 12;
  Color titleColor = Color(0xFFFFD700);
  double titleSize = 20;
  Color bodyColor = Color(0xFFEFE0B8);
  double bodySize = 14;
  Color buttonColor = Color(0xFFFFD700);
  std::string fontFamily = "Underdog";
};

class AlertDialog : public Screen {
 public:
  AlertDialog(std::string title, std::string body, std::string buttonText, DialogStyle style = {});
  void build(Frame& f) override;
  bool onKey(const KeyEvent& e) override;
  std::string debugName() const override { return "AlertDialog"; }
  const std::string& title() const { return title_; }
  const std::string& body() const { return body_; }
  // The button's rectangle in the last frame (tests tap it).
  Rect buttonRect() const { return buttonRect_; }

 private:
  std::string title_, body_, buttonText_;
  DialogStyle style_;
  PointerRegion button_, panel_;
  Rect buttonRect_;
};

}  // namespace orvanta::engine
