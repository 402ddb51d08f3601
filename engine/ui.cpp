/*
 * Drives the screen one frame at a time and routes input into it. Stage owns the root element and
 * records pointer regions while a frame is built; the next pointer events are tested against those
 * finished regions, not against the build in progress. Navigator, when a root uses it, builds its
 * routes bottom to top and passes keys and text to the top one. A popped or replaced route stays
 * on the stack, marked as popping, until a task posted to the loop removes it. Screen code and
 * callbacks run behind a guard that reports exceptions and lets the frame or event carry on.
 */
#include "engine/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/log.h"
#include "engine/loop.h"
#include "engine/picture_load.h"

namespace orvanta::engine {

// ---- error hooks ----

namespace {
// Held in a function-local static, built on first use, so the hook can be set even from another
// file's static initialiser.
std::function<void(const FrameworkErrorDetails&)>& frameworkHook() {
  static std::function<void(const FrameworkErrorDetails&)> h;
  return h;
}
std::function<bool(std::exception_ptr)>& platformHook() {
  static std::function<bool(std::exception_ptr)> h;
  return h;
}

// Turns an exception from f into a report and returns normally, so one failing screen or callback
// does not stop the rest of the frame. Whatever f changed before it threw stays changed.
template <class F>
void guardedUi(const F& f, const std::string& context, const std::string& library) {
  try {
    f();
  } catch (...) {
    reportFrameworkError(std::current_exception(), context, library);
  }
}
}  // namespace

// An exception_ptr can only be inspected by throwing it again, so the catch clauses do the type
// test. A thrown string gives its own text, a thrown int gives "unknown error" and a null pointer
// gives an empty string.
std::string describeError(std::exception_ptr e) {
  if (!e) return "";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (const std::string& s) {
    return s;
  } catch (const char* s) {
    return s;
  } catch (...) {
    return "unknown error";
  }
}

void setFrameworkErrorHook(std::function<void(const FrameworkErrorDetails&)> hook) {
  frameworkHook() = std::move(hook);
}

void presentFrameworkErrorToConsole(const FrameworkErrorDetails& d) {
  std::fprintf(stderr, "══╡ EXCEPTION CAUGHT BY %s ╞══\n%s%s%s\n", d.library.c_str(),
               d.context.empty() ? "" : ("while " + d.context + ":\n").c_str(), d.error.c_str(),
               d.stack ? ("\n" + *d.stack).c_str() : "");
}

// A hook that throws must not let its exception out, as callers are often already inside a catch;
// the original error then goes to the console.
void reportFrameworkError(std::exception_ptr e, const std::string& context, const std::string& library) {
  FrameworkErrorDetails d{describeError(e), std::nullopt, context, library};
  if (frameworkHook()) {
    try {
      frameworkHook()(d);
    } catch (...) {
      presentFrameworkErrorToConsole(d);
    }
  } else {
    presentFrameworkErrorToConsole(d);
  }
}

void setPlatformErrorHook(std::function<bool(std::exception_ptr)> hook) { platformHook() = std::move(hook); }

// No exception leaves this function. The error is printed when there is no hook, when the hook
// returns false, or when the hook itself throws and so leaves handled false.
void dispatchPlatformMessage(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    auto e = std::current_exception();
    bool handled = false;
    if (platformHook()) {
      try {
        handled = platformHook()(e);
      } catch (...) {
      }
    }
    if (!handled) std::fprintf(stderr, "Unhandled platform error: %s\n", describeError(e).c_str());
  }
}

// ---- pointer regions ----

PointerRegion::PointerRegion() = default;
// The stage keeps raw pointers to regions between frames, so a dying region has to take itself out
// of its lists.
PointerRegion::~PointerRegion() { Stage::instance().forget(this); }

// ---- screens ----

Screen::Screen() : alive_(std::make_shared<bool>(false)) {}
// Covers a screen destroyed without unmount: holders of liveness() share this flag and read false
// from now on. dispose() is not called from here.
Screen::~Screen() { *alive_ = false; }

// The change runs before the frame is requested; an empty function just requests the frame.
void Screen::setState(const std::function<void()>& change) {
  if (change) change();
  markNeedsBuild();
}

void Screen::markNeedsBuild() { loop().requestFrame(); }

Navigator& Screen::navigator() const {
  if (!nav_) throw std::logic_error(debugName() + " has no navigator");
  return *nav_;
}

// The navigator, the route and the live flag are set before initState, so navigator(), route() and
// mounted() already work inside it.
void Screen::mount(Navigator* nav, Route* route) {
  nav_ = nav;
  route_ = route;
  *alive_ = true;
  initState();
  didChangeDependencies();
}

// A second call does nothing, so dispose runs once per mount. The flag drops first, so mounted()
// is already false inside dispose.
void Screen::unmount() {
  if (!*alive_) return;
  *alive_ = false;
  dispose();
}

void Frame::region(Rect r, PointerRegion& target) {
  if (interactive) Stage::instance().addRegion(r, &target);
}

void Frame::barrier(PointerRegion& target) {
  if (interactive) Stage::instance().addBarrier(&target);
}

// ---- routes ----

Route::Route(std::unique_ptr<Screen> screen, RouteOptions options)
    : screen_(std::move(screen)), options_(std::move(options)), anim_(std::max<int64_t>(1, options_.durationMicros)) {}

void RouteObserver::subscribe(RouteAware* aware, Route* route) { subs_[route].insert(aware); }

// Removes the subscriber from every route it follows, and drops routes left with no subscriber so
// the map keeps no stale route pointers for it.
void RouteObserver::unsubscribe(RouteAware* aware) {
  for (auto it = subs_.begin(); it != subs_.end();) {
    it->second.erase(aware);
    it = it->second.empty() ? subs_.erase(it) : std::next(it);
  }
}

// Counts pairs of subscriber and route: one subscriber on two routes counts as two.
size_t RouteObserver::subscriberCount() const {
  size_t n = 0;
  for (auto& [r, s] : subs_) n += s.size();
  return n;
}

// The covered route hears first, then the new one. Each set is copied because a callback may
// subscribe or unsubscribe, which would invalidate the iteration.
void RouteObserver::didPush(Route* route, Route* previous) {
  if (previous && subs_.count(previous)) {
    auto copy = subs_[previous];
    for (auto* a : copy) a->didPushNext();
  }
  if (subs_.count(route)) {
    auto copy = subs_[route];
    for (auto* a : copy) a->didPush();
  }
}

void RouteObserver::didPop(Route* route, Route* previous) {
  if (subs_.count(route)) {
    auto copy = subs_[route];
    for (auto* a : copy) a->didPop();
  }
  if (previous && subs_.count(previous)) {
    auto copy = subs_[previous];
    for (auto* a : copy) a->didPopNext();
  }
}

// The first route has no transition, so it is fully shown at once; with no route below it, its
// previous route is null.
Navigator::Navigator(std::unique_ptr<Screen> home, RouteObserver* observer) : observer_(observer) {
  auto r = std::make_unique<Route>(std::move(home), RouteOptions::none());
  Route& ref = *r;
  routes_.push_back(std::move(r));
  install(ref, nullptr);
}

// Clearing the flag first makes removals still queued in the loop return without touching this
// navigator. Screens are then unmounted from the top down.
Navigator::~Navigator() {
  *alive_ = false;
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
    Route& r = **it;
    guardedUi([&] { r.screen_->unmount(); }, "disposing " + r.screen_->debugName(), "widgets library");
  }
}

// Expects the route to be on the stack already. Mounting comes before didPush so that a screen
// subscribing in initState hears of its own push. If mounting throws, the error is reported and
// the route stays on the stack.
void Navigator::install(Route& r, Route* previous) {
  guardedUi([&] { r.screen_->mount(this, &r); }, "initialising " + r.screen_->debugName(), "widgets library");
  if (r.options_.transition == RouteOptions::Transition::none || r.options_.durationMicros <= 0)
    r.anim_.setValue(1.0);
  else
    r.anim_.forward();
  if (observer_) observer_->didPush(&r, previous);
  loop().requestFrame();
}

Route& Navigator::push(std::unique_ptr<Screen> screen, RouteOptions options) {
  // Read before the new route is added, since top() would return the new one afterwards.
  Route* previous = top();
  routes_.push_back(std::make_unique<Route>(std::move(screen), std::move(options)));
  Route& r = *routes_.back();
  install(r, previous);
  return r;
}

// Routes on their way out are skipped, so keys and pointer regions go to the uncovered route as
// soon as a pop begins, not when its animation ends.
Route* Navigator::top() const {
  for (auto it = routes_.rbegin(); it != routes_.rend(); ++it)
    if (!(*it)->popping_) return it->get();
  return nullptr;
}

size_t Navigator::depth() const {
  size_t n = 0;
  for (auto& r : routes_)
    if (!r->popping_) ++n;
  return n;
}

bool Navigator::canPop() const { return depth() > 1; }

bool Navigator::pop(std::any result) {
  if (!canPop()) return false;
  return popRoute(top(), std::move(result));
}

// Refuses a route that is unknown, first on the stack or already popping, so a second tap on a
// close button pops nothing more.
bool Navigator::popRoute(Route* route, std::any result) {
  auto it = std::find_if(routes_.begin(), routes_.end(), [&](auto& r) { return r.get() == route; });
  if (it == routes_.end() || it == routes_.begin() || route->popping_) return false;
  // Marked before the observer is told, so top() and depth() already leave this route out inside
  // didPop.
  route->popping_ = true;
  Route* previous = nullptr;
  // Walks down from just below the route, past others that are leaving. With A, B (popping) and C
  // on the stack, popping C gives A as the previous route.
  for (auto jt = std::make_reverse_iterator(it); jt != routes_.rend(); ++jt)
    if (!(*jt)->popping_) {
      previous = jt->get();
      break;
    }
  if (observer_) observer_->didPop(route, previous);
  finishRemoval(route);
  loop().requestFrame();
  // The route still exists here even without an animation, because its removal is only posted to
  // the loop.
  route->result_.complete(std::move(result));
  return true;
}

void Navigator::finishRemoval(Route* r) {
  // Removal waits for the exit transition and always leaves the current call stack first: the
  // caller may be running inside the screen's own callbacks.
  auto alive = alive_;
  // Looks the route up again by pointer when it runs, so a removal that was queued twice finds
  // nothing the second time. The shared flag is tested before any member is read.
  auto remove = [this, r, alive] {
    if (!*alive) return;
    auto it = std::find_if(routes_.begin(), routes_.end(), [&](auto& x) { return x.get() == r; });
    if (it == routes_.end()) return;
    // Ownership is taken out and the entry erased before unmount, so dispose sees a stack without
    // this route and may change that stack. The route itself is destroyed when this function ends.
    std::unique_ptr<Route> owned = std::move(*it);
    routes_.erase(it);
    guardedUi([&] { owned->screen_->unmount(); }, "disposing " + owned->screen_->debugName(), "widgets library");
    loop().requestFrame();
  };
  // A replaced route plays no exit animation, since the new route already covers it.
  bool animated = r->options_.transition != RouteOptions::Transition::none && r->options_.durationMicros > 0 &&
                  !r->replacedBy_;
  if (!animated) {
    loop().post(remove);
    return;
  }
  // Removal would destroy the controller whose listener is running, so it is posted rather than
  // done here.
  r->anim_.addStatusListener([remove](AnimationController::Status s) {
    if (s == AnimationController::Status::dismissed) loop().post(remove);
  });
  r->anim_.reverse();
}

// Puts the new route directly above the old one, even when the old one is the first. A null old
// means the top route, and a route not on the stack turns this into a plain push. The observer
// gets didPush with the old route as previous and no didPop.
Route& Navigator::replace(Route* old, std::unique_ptr<Screen> screen, RouteOptions options) {
  if (!old) old = top();
  auto it = std::find_if(routes_.begin(), routes_.end(), [&](auto& r) { return r.get() == old; });
  if (it == routes_.end()) return push(std::move(screen), std::move(options));
  auto fresh = std::make_unique<Route>(std::move(screen), std::move(options));
  Route& r = *fresh;
  routes_.insert(std::next(it), std::move(fresh));
  old->popping_ = true;
  old->replacedBy_ = true;
  install(r, old);
  // The old route goes once the new one covers it.
  if (r.anim_.value() >= 1.0) {
    finishRemoval(old);
  } else {
    r.anim_.addStatusListener([this, old, alive = alive_](AnimationController::Status s) {
      if (*alive && s == AnimationController::Status::completed) finishRemoval(old);
    });
  }
  // An empty result, which pushForResult hands on as nullopt, so a caller waiting on the replaced
  // route is not left waiting.
  old->result_.complete(std::any{});
  return r;
}

void Navigator::popUntilFirst() {
  while (canPop()) pop();
}

// With page A and page B fully shown and a dialog half faded in, the scan passes the modal dialog
// and stops at B, so A is not built. While B is popping or still fading in, A is built beneath it.
void Navigator::build(Frame& frame) {
  if (routes_.empty()) return;
  // Start at the highest fully shown page: nothing below it can be seen.
  size_t start = 0;
  for (size_t i = routes_.size(); i-- > 0;) {
    Route& r = *routes_[i];
    if (!r.options_.modal && !r.popping_ && r.anim_.value() >= 1.0) {
      start = i;
      break;
    }
  }
  Route* current = top();
  bool parentInteractive = frame.interactive;
  for (size_t i = start; i < routes_.size(); ++i) {
    Route& r = *routes_[i];
    double v = r.anim_.value();
    // Only the top route that is not popping may place regions; the others are drawn but cannot be
    // clicked.
    frame.interactive = parentInteractive && &r == current;
    // The count is remembered so that saves left open by a screen, for example one that threw
    // halfway, are undone before the next route draws.
    int saved = frame.canvas.saveCount();
    if (r.options_.modal) {
      // Drawn before the layer below is opened, so the transition value is applied to the barrier
      // once: halfway in, it has half its alpha.
      Paint barrier = Paint::fill(r.options_.barrierColor.withOpacity(r.options_.barrierColor.a() * v));
      frame.canvas.drawRect(Rect{0, 0, frame.size.width, frame.size.height}, barrier);
      if (frame.interactive) {
        r.barrier_.onTap = [this, &r] {
          if (r.options_.barrierDismissible) popRoute(&r);
        };
        // Placed before the screen builds, so the screen's own regions lie above the barrier.
        frame.barrier(r.barrier_);
      }
    }
    bool layered = v < 1.0;
    // One layer fades the whole screen as a single picture; fading each shape by itself would let
    // overlapping shapes show through each other.
    if (layered) frame.canvas.saveLayer(std::nullopt, v);
    guardedUi([&] { r.screen_->build(frame); }, "building " + r.screen_->debugName(), "widgets library");
    while (frame.canvas.saveCount() > saved) frame.canvas.restore();
  }
  frame.interactive = parentInteractive;
}

// A handler that throws counts as not having handled the key. Routes below the top are not asked.
bool Navigator::dispatchKey(const KeyEvent& e) {
  Route* r = top();
  if (!r) return false;
  bool handled = false;
  guardedUi([&] { handled = r->screen_->onKey(e); }, "handling a key in " + r->screen_->debugName(),
            "services library");
  return handled;
}

bool Navigator::dispatchText(const std::string& t) {
  Route* r = top();
  if (!r) return false;
  bool handled = false;
  guardedUi([&] { handled = r->screen_->onTextInput(t); }, "text input in " + r->screen_->debugName(),
            "services library");
  return handled;
}

// ---- stage ----

Stage& Stage::instance() {
  // Never deleted, so regions destroyed during program exit can still call forget on it.
  static Stage* s = new Stage();
  return *s;
}

void runApp(std::shared_ptr<RootElement> root) {
  stage().setRoot(std::move(root));
  loop().requestFrame();
}

// The old root is disposed before the new one takes its place; a null root leaves the stage empty.
void Stage::setRoot(std::shared_ptr<RootElement> root) {
  if (root_) root_->dispose();
  root_ = std::move(root);
}

void Stage::setSize(Size s) {
  if (s == size_) return;
  size_ = s;
  loop().requestFrame();
}

// Regions gather in building_ while the old list stays in use, and replace it once the build is
// over. Hover is then worked out again, as the layout may have moved under a pointer that stayed
// still.
void Stage::paint(Canvas& canvas) {
  building_.clear();
  Frame f(canvas, size_);
  if (root_) {
    int saved = canvas.saveCount();
    guardedUi([&] { root_->build(f); }, "building the root", "widgets library");
    while (canvas.saveCount() > saved) canvas.restore();
  }
  regions_ = std::move(building_);
  building_.clear();
  updateHover();
}

void Stage::addRegion(Rect r, PointerRegion* target) { building_.push_back({r, target, false}); }
void Stage::addBarrier(PointerRegion* target) { building_.push_back({Rect{}, target, true}); }

// Both lists are searched because a region may die during a build. Hover and press are dropped
// without onExit or onCancel, so no callback of a dying region runs.
void Stage::forget(PointerRegion* target) {
  auto drop = [target](std::vector<Placed>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Placed& p) { return p.target == target; }), v.end());
  };
  drop(regions_);
  drop(building_);
  if (hovered_ == target) hovered_ = nullptr;
  if (pressed_ == target) pressed_ = nullptr;
}

// Searches from the last placed region to the first, so the topmost wins. A barrier matches any
// point whatever its rectangle, which hides everything placed before it.
PointerRegion* Stage::hitTest(Point p) const {
  for (auto it = regions_.rbegin(); it != regions_.rend(); ++it) {
    if (it->barrier || it->rect.contains(p)) return it->target;
  }
  return nullptr;
}

namespace {
template <class... A, class F>
void call(const F& fn, A... args) {
  if (!fn) return;
  auto copy = fn;  // the owner may go away inside the call
  guardedUi([&] { copy(args...); }, "handling a pointer event", "gesture library");
}
}  // namespace

// hovered_ is updated before the callbacks run. onExit may destroy the new target, in which case
// forget clears hovered_ and the second test keeps the dead pointer from being used.
void Stage::updateHover() {
  PointerRegion* target = pointerInside_ ? hitTest(pointer_) : nullptr;
  if (target == hovered_) return;
  PointerRegion* old = hovered_;
  hovered_ = target;
  if (old) {
    old->hovered_ = false;
    call(old->onExit);
  }
  if (target && hovered_ == target) {
    target->hovered_ = true;
    call(target->onEnter);
  }
}

void Stage::pointerMove(Point p) {
  Point delta = p - pointer_;
  pointer_ = p;
  pointerInside_ = true;
  updateHover();
  if (hovered_) call(hovered_->onHover, p);
  if (pressed_) {
    // Measured straight from the press point, not along the path. After a press at (100, 100), a
    // move to (110, 114) is about 17.2 away and still a drag; (112, 114) is about 18.4 away, over
    // the slop of 18, and cancels.
    double dist = std::hypot(p.x - downAt_.x, p.y - downAt_.y);
    if (!pressed_->keepPressOnDrag && dist > kTapSlop) {
      PointerRegion* t = pressed_;
      // Cleared before onCancel, so the later release finds no press and neither onUp nor onTap
      // follows.
      pressed_ = nullptr;
      t->pressed_ = false;
      call(t->onCancel);
    } else {
      call(pressed_->onDrag, p, delta);
    }
  }
}

void Stage::pointerLeave() {
  pointerInside_ = false;
  updateHover();
}

void Stage::pointerDown(Point p, int button) {
  pointer_ = p;
  pointerInside_ = true;
  updateHover();
  // Other buttons still update the hover but start no press.
  if (button != 1) return;
  PointerRegion* t = hitTest(p);
  if (!t) return;
  pressed_ = t;
  t->pressed_ = true;
  downAt_ = p;
  call(t->onDown, p);
}

void Stage::pointerUp(Point p, int button) {
  pointer_ = p;
  if (button != 1 || !pressed_) return;
  PointerRegion* t = pressed_;
  pressed_ = nullptr;
  t->pressed_ = false;
  // The hit test and the two copies below come before onUp, because that callback may destroy the
  // region. A release elsewhere gives onUp and then onCancel.
  bool over = hitTest(p) == t;
  auto onTap = t->onTap;
  auto onCancel = t->onCancel;
  call(t->onUp);
  if (over)
    call(onTap);
  else
    call(onCancel);
}

void Stage::scroll(Point p, double dx, double dy) {
  PointerRegion* t = hitTest(p);
  if (t) call(t->onScroll, dx, dy);
}

void Stage::key(const KeyEvent& e) {
  // Copied so that a listener may add or remove listeners while it runs. They are called in the
  // order they were added, since ids grow, and the root comes last.
  auto copy = keyListeners_;
  // A named reference: some compilers cannot capture a structured binding in a lambda.
  for (auto& entry : copy) {
    auto& listener = entry.second;
    guardedUi([&] { listener(e); }, "a raw key listener", "services library");
  }
  if (root_) guardedUi([&] { root_->onKey(e); }, "handling a key", "services library");
}

void Stage::textInput(const std::string& text) {
  if (root_) guardedUi([&] { root_->onTextInput(text); }, "text input", "services library");
}

Cursor Stage::cursor() const { return hovered_ ? hovered_->cursor : Cursor::basic; }

// Ids start at 1 and are not reused, so removing an old id cannot remove a newer listener.
int Stage::addKeyListener(std::function<void(const KeyEvent&)> l) {
  int id = nextListener_++;
  keyListeners_[id] = std::move(l);
  return id;
}

void Stage::removeKeyListener(int id) { keyListeners_.erase(id); }

// Hover and press end without callbacks, and the size returns to its default.
void Stage::reset() {
  if (root_) root_->dispose();
  root_.reset();
  regions_.clear();
  building_.clear();
  hovered_ = pressed_ = nullptr;
  pointerInside_ = false;
  keyListeners_.clear();
  size_ = Size{1280, 720};
}

// ---- pictures ----

namespace {
std::shared_ptr<AssetSource>& defaultSource() {
  static std::shared_ptr<AssetSource> s;
  return s;
}
}  // namespace

void setDefaultAssetSource(std::shared_ptr<AssetSource> source) { defaultSource() = std::move(source); }

// Falls back to the built-in assets while no source is set, or after it was set to null.
std::shared_ptr<AssetSource> defaultAssetSource() {
  if (!defaultSource()) return BuiltinAssets::instance();
  return defaultSource();
}

PictureCache& PictureCache::instance() {
  static PictureCache* c = new PictureCache();
  return *c;
}

// Safe to call every frame in the sense of cost: a key being loaded or known to have failed starts
// no new load. A failed key is tried again only after clear().
ImageRef PictureCache::get(const std::string& key) {
  auto it = images_.find(key);
  if (it != images_.end()) return it->second;
  if (!loading_.count(key) && !failed_.count(key)) {
    auto t = load(key);
    t.onDone([] {});  // failures are remembered in failed_, not reported
  }
  return nullptr;
}

Task<ImageRef> PictureCache::load(std::string key) {
  auto it = images_.find(key);
  if (it != images_.end()) co_return it->second;
  loading_.insert(key);
  try {
    auto loading = loadPicture(defaultAssetSource(), key);
    ImageRef img = co_await loading;
    loading_.erase(key);
    images_[key] = img;
    loop().requestFrame();
    co_return img;
  } catch (...) {
    loading_.erase(key);
    failed_.insert(key);
    // A failure asks for a frame too, so the next build can see failed(). The exception then goes
    // on to whoever awaits the load.
    loop().requestFrame();
    throw;
  }
}

void PictureCache::clear() {
  images_.clear();
  failed_.clear();
  loading_.clear();
}

void PictureElement::paint(Canvas& c, const std::string& key, Rect dst, double opacity, FilterQuality q) {
  // Asked for even at zero opacity, so an invisible picture still begins to load. Until it
  // arrives, the previous picture is drawn and shownKey() keeps naming that one.
  ImageRef img = PictureCache::instance().get(key);
  if (img) {
    shown_ = img;
    shownKey_ = key;
  }
  if (!shown_ || opacity <= 0) return;
  Paint p;
  p.color = Color(0xFFFFFFFF).withOpacity(opacity);
  p.filter = q;
  c.drawImage(*shown_, dst, p);
}

// ---- helpers ----

Size drawTextIn(Canvas& c, const std::string& text, const TextStyle& style, Rect box, TextOptions options,
                bool centerVertically) {
  // A negative width stands for the box's own width; any other value is kept.
  if (options.maxWidth < 0) options.maxWidth = box.w;
  TextLayout layout(text, style, options);
  Size s = layout.size();
  // The layout measures its own text only, so the alignment inside the box is placed here; lines
  // of different widths keep their alignment to each other within that text.
  double x = box.x;
  // In a box at x 100 and 300 wide, text 200 wide starts at 150 when centred and at 200 when
  // right-aligned. Text 400 wide starts at 50 when centred, 50 over on each side.
  if (options.align == TextAlign::center) x += (box.w - s.width) / 2;
  else if (options.align == TextAlign::right) x += box.w - s.width;
  double y = centerVertically ? box.y + (box.h - s.height) / 2 : box.y;
  c.drawText(layout, Point{x, y});
  return s;
}

AlertDialog::AlertDialog(std::string title, std::string body, std::string buttonText, DialogStyle style)
    : title_(std::move(title)), body_(std::move(body)), buttonText_(std::move(buttonText)), style_(std::move(style)) {
  button_.cursor = Cursor::click;
  // Closes this dialog's own route rather than whichever is on top. Before mounting there is no
  // route and a tap does nothing.
  button_.onTap = [this] {
    if (route()) navigator().popRoute(route());
  };
}

void AlertDialog::build(Frame& f) {
  const double pad = 24;
  // A window 1280 wide gives the full 560, one 400 wide gives 320, and one 240 wide gives the
  // minimum of 200.
  double w = std::min(560.0, std::max(200.0, f.size.width - 80));
  double inner = w - 2 * pad;
  TextStyle ts;
  ts.family = style_.fontFamily;
  ts.size = style_.titleSize;
  ts.weight = 700;
  ts.color = style_.titleColor;
  TextOptions to;
  to.maxWidth = inner;
  TextLayout title(title_, ts, to);
  TextStyle bs = ts;
  bs.size = style_.bodySize;
  bs.weight = 400;
  bs.color = style_.bodyColor;
  TextLayout body(body_, bs, to);
  TextStyle btn = ts;
  btn.size = 14;
  btn.weight = 700;
  btn.color = style_.buttonColor;
  TextLayout button(buttonText_, btn, {});
  double h = pad + title.size().height + 16 + body.size().height + 24 + button.size().height + 16 + pad;
  // A window 500 high limits the panel to 452; text that no longer fits is cut by the clip below.
  h = std::min(h, std::max(100.0, f.size.height - 48));
  Rect panel{(f.size.width - w) / 2, (f.size.height - h) / 2, w, h};
  f.canvas.drawRRect(panel, style_.radius, Paint::fill(style_.background));
  f.canvas.drawRRect(panel.inflated(-0.5), style_.radius, Paint::stroke(style_.border, 1));
  // Takes taps on the panel itself, which would otherwise fall through to the barrier and could
  // dismiss the dialog.
  f.region(panel, panel_);
  f.canvas.save();
  f.canvas.clipRRect(panel, style_.radius);
  double y = panel.y + pad;
  f.canvas.drawText(title, Point{panel.x + pad, y});
  y += title.size().height + 16;
  f.canvas.drawText(body, Point{panel.x + pad, y});
  Size bsz = button.size();
  // The rectangle is the text with 8 added on each side, placed from the panel's bottom right
  // corner, so it stays in view when the height was limited.
  buttonRect_ = Rect{panel.right() - pad - bsz.width - 16, panel.bottom() - pad - bsz.height - 8, bsz.width + 16,
                     bsz.height + 16};
  if (button_.hovered())
    f.canvas.drawRRect(buttonRect_, 6, Paint::fill(style_.buttonColor.withOpacity(0.12)));
  f.canvas.drawText(button, Point{buttonRect_.x + 8, buttonRect_.y + 8});
  f.canvas.restore();
  // Placed after the panel's region so that it lies above it and receives the taps.
  f.region(buttonRect_, button_);
}

// No key closes the dialog from here, and the navigator does not offer the key to the routes
// below.
bool AlertDialog::onKey(const KeyEvent&) { return false; }

}  // namespace orvanta::engine
