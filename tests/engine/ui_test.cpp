/*
 * Exercises the UI layer by feeding it frames and input, then comparing event logs and recorded
 * drawing calls with what is expected. A test hands runApp a root element; a frame calls its
 * build, which draws and places pointer regions, and later taps and moves are matched against that
 * layout. The navigator tests put a stack of routes behind such a root, so the order of push,
 * frame and pop matters. The text test draws real glyphs with Cairo and measures their ink, while
 * the window placement tests are plain arithmetic on boxes and use no stage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/cairo_canvas.h"
#include "engine/runtime.h"
#include "engine/text.h"
#include "engine/ui.h"
#include "tests/support/ui_fixture.h"

using namespace orvanta::engine;
using orvanta::testing::UiTest;

namespace {

// A screen that logs its lifecycle and draws one labelled rectangle with a pointer region.
class Probe : public Screen {
 public:
  // The log is held by reference and must outlive the probe, which still writes to it in dispose.
  // The callbacks capture this, so a probe must stay where it was created; the tests keep it
  // behind a unique_ptr.
  Probe(std::string name, std::vector<std::string>& log, Rect area = {0, 0, 100, 100})
      : name_(std::move(name)), log_(log), area_(area) {
    region.onTap = [this] { log_.push_back(name_ + ":tap"); };
    region.onEnter = [this] { log_.push_back(name_ + ":enter"); };
    region.onExit = [this] { log_.push_back(name_ + ":exit"); };
    region.onCancel = [this] { log_.push_back(name_ + ":cancel"); };
  }
  void initState() override { log_.push_back(name_ + ":init"); }
  void dispose() override { log_.push_back(name_ + ":dispose"); }
  void build(Frame& f) override {
    if (throwInBuild) throw std::runtime_error("broken " + name_);
    f.canvas.drawRect(area_, Paint::fill(0xFF112233));
    f.region(area_, region);
  }
  bool onKey(const KeyEvent&) override {
    log_.push_back(name_ + ":key");
    return true;
  }
  std::string debugName() const override { return name_; }
  // A member rather than a local of build, since hover and press state must last from one frame to
  // the next.
  PointerRegion region;
  bool throwInBuild = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
  Rect area_;
};

class NavRoot : public RootElement {
 public:
  explicit NavRoot(Navigator& n) : nav(n) {}
  void build(Frame& f) override { nav.build(f); }
  bool onKey(const KeyEvent& e) override { return nav.dispatchKey(e); }
  Navigator& nav;
};

class UiLayerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    nav = std::make_unique<Navigator>(std::make_unique<Probe>("home", log, Rect{0, 0, 1280, 720}), &observer);
    runApp(std::make_shared<NavRoot>(*nav));
  }
  void TearDown() override {
    // NavRoot refers to nav, so the stage is reset while nav still exists. Destroying nav may in
    // turn reach its observer and the probes' log, which are fixture members declared earlier and
    // still alive.
    stage().reset();
    nav.reset();
    UiTest::TearDown();
  }
  std::vector<std::string> log;
  RouteObserver observer;
  std::unique_ptr<Navigator> nav;
};

TEST_F(UiLayerTest, PushForResultDeliversTypedResultAndDisposesAfterTransition) {
  // The fade length is in microseconds while pump takes milliseconds, so pump(400) spans the whole
  // 400'000.
  auto result = nav->pushForResult<int>(std::make_unique<Probe>("a", log), RouteOptions::fade(400'000));
  frame();  // the first frame starts the transition's clock
  pump(400);
  EXPECT_TRUE(nav->pop(7));
  frame();
  ASSERT_TRUE(result.isDone());
  EXPECT_EQ(result.get(), std::optional<int>(7));
  // Still shown while it fades out, disposed once the fade has ended.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:dispose"), 0);
  pump(400);
  pump(16);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:dispose"), 1);
}

TEST_F(UiLayerTest, ResultOfAnotherTypeOrNoneIsNullopt) {
  auto wrongType = nav->pushForResult<int>(std::make_unique<Probe>("a", log), RouteOptions::none());
  // A pop value that is not an int completes the result all the same, but as an empty optional, so
  // the waiting side is not left hanging.
  nav->pop(std::string("x"));
  auto none = nav->pushForResult<int>(std::make_unique<Probe>("b", log), RouteOptions::none());
  nav->pop();
  frame();
  EXPECT_EQ(wrongType.get(), std::nullopt);
  EXPECT_EQ(none.get(), std::nullopt);
}

TEST_F(UiLayerTest, FadeDrawsTheNewRouteAtTheAnimationsOpacity) {
  nav->push(std::make_unique<Probe>("a", log, Rect{10, 10, 50, 50}), RouteOptions::fade(400'000));
  frame();  // the first frame starts the animation's clock
  auto& c = pump(200);
  auto layers = c.opsOf("saveLayer");
  ASSERT_EQ(layers.size(), 1u);
  // Halfway through the 400 ms fade, 200 / 400 gives 0.5, so the progress is linear. Only the
  // fading route needs a layer; home below is drawn without one.
  EXPECT_NEAR(layers[0]->layerOpacity, 0.5, 1e-9);
  auto& done = pump(200);
  EXPECT_TRUE(done.opsOf("saveLayer").empty());
  // A fully shown page hides everything below it: only its own rectangle is drawn.
  EXPECT_EQ(done.opsOf("drawRect").size(), 1u);
}

TEST_F(UiLayerTest, OnlyTheTopRouteTakesPointerAndKeys) {
  nav->push(std::make_unique<Probe>("a", log, Rect{0, 0, 50, 50}), RouteOptions::none());
  frame();
  tap({200, 200});  // on home's area, under route a
  tap({10, 10});
  stage().key(KeyEvent{KeyEventType::down, LogicalKey::space});
  EXPECT_EQ(std::count(log.begin(), log.end(), "home:tap"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:tap"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:key"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "home:key"), 0);
}

TEST_F(UiLayerTest, ReplaceCompletesAndDisposesTheOldRoute) {
  auto first = nav->pushForResult<int>(std::make_unique<Probe>("a", log), RouteOptions::none());
  // The old route ends with no value, so its pending result completes. The depth stays at 2, home
  // and b, because b takes a's place instead of going on top.
  nav->replace(nav->top(), std::make_unique<Probe>("b", log), RouteOptions::none());
  frame();
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(nav->depth(), 2u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:dispose"), 1);
  nav->popUntilFirst();
  frame();
  EXPECT_EQ(nav->depth(), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:dispose"), 1);
}

// Records each notice it gets. The test subscribes it to a route that is already on the stack, and
// expects no "push" for that.
struct Aware : RouteAware {
  std::vector<std::string> events;
  void didPush() override { events.push_back("push"); }
  void didPopNext() override { events.push_back("popNext"); }
  void didPushNext() override { events.push_back("pushNext"); }
};

TEST_F(UiLayerTest, ObserverTellsACoveredRouteWhenItShowsAgain) {
  Aware aware;
  observer.subscribe(&aware, nav->top());
  nav->push(std::make_unique<Probe>("a", log), RouteOptions::none());
  nav->pop();
  frame();
  EXPECT_EQ(aware.events, (std::vector<std::string>{"pushNext", "popNext"}));
  // aware is a local while the observer belongs to the fixture, so the pointer must be taken back
  // before the test returns.
  observer.unsubscribe(&aware);
  EXPECT_EQ(observer.subscriberCount(), 0u);
}

TEST_F(UiLayerTest, ModalBarrierBlocksRoutesBelowAndDismisses) {
  // The dialog spans (500, 300) to (600, 400), so (10, 10) misses it but lies on home's area; a
  // barrier that let the tap through would log home:tap.
  nav->push(std::make_unique<Probe>("dlg", log, Rect{500, 300, 100, 100}), RouteOptions::dialog());
  pump(200);
  tap({10, 10});  // outside the dialog: the barrier takes it and pops the dialog
  frame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "home:tap"), 0);
  EXPECT_EQ(nav->depth(), 1u);
}

TEST_F(UiLayerTest, BuildFailureIsReportedAndOtherRoutesStillDraw) {
  std::vector<FrameworkErrorDetails> errors;
  setFrameworkErrorHook([&](const FrameworkErrorDetails& d) { errors.push_back(d); });
  auto& r = nav->push(std::make_unique<Probe>("bad", log, Rect{5, 5, 5, 5}), RouteOptions::dialog());
  static_cast<Probe&>(r.screen()).throwInBuild = true;
  auto& c = pump(200);
  // The hook writes to a local vector; it is removed ahead of the ASSERT below, which can leave
  // the test early.
  setFrameworkErrorHook(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].error, "broken bad");
  EXPECT_EQ(errors[0].context, "building bad");
  EXPECT_EQ(errors[0].library, "widgets library");
  EXPECT_FALSE(c.opsOf("drawRect").empty());  // home (and the barrier) still drawn
  // A count of 1 means no save is left open: the exception must not leave canvas state behind that
  // would affect later drawing.
  EXPECT_EQ(c.saveCount(), 1);
}

// Pointer rules, on two overlapping regions placed by a bare root.
class PointerTest : public UiTest {
 protected:
  // high is placed after low and so lies above it where they overlap, x and y from 50 to 100. With
  // highShown off, the same points fall on low.
  struct Root : RootElement {
    PointerRegion low, high;
    bool highShown = true;
    void build(Frame& f) override {
      f.region(Rect{0, 0, 200, 200}, low);
      if (highShown) f.region(Rect{50, 50, 50, 50}, high);
    }
    bool onKey(const KeyEvent&) override { return false; }
  };
  void SetUp() override {
    UiTest::SetUp();
    root = std::make_shared<Root>();
    for (auto* r : {&root->low, &root->high}) {
      std::string n = r == &root->low ? "low" : "high";
      r->onEnter = [this, n] { log.push_back(n + ":enter"); };
      r->onExit = [this, n] { log.push_back(n + ":exit"); };
      r->onDown = [this, n](Point) { log.push_back(n + ":down"); };
      r->onTap = [this, n] { log.push_back(n + ":tap"); };
      r->onCancel = [this, n] { log.push_back(n + ":cancel"); };
    }
    runApp(root);
    frame();
  }
  std::shared_ptr<Root> root;
  std::vector<std::string> log;
};

TEST_F(PointerTest, HoverFollowsTheTopmostRegion) {
  // (10, 10) is on low alone, (60, 60) is on both and goes to high, (300, 300) is on neither. The
  // exit of the old region comes before the enter of the new one.
  stage().pointerMove({10, 10});
  stage().pointerMove({60, 60});
  stage().pointerMove({300, 300});
  EXPECT_EQ(log, (std::vector<std::string>{"low:enter", "low:exit", "high:enter", "high:exit"}));
  EXPECT_TRUE(!root->low.hovered() && !root->high.hovered());
}

TEST_F(PointerTest, HoverIsReevaluatedWhenTheLayoutChanges) {
  stage().pointerMove({60, 60});
  root->highShown = false;
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"high:enter", "high:exit", "low:enter"}));
}

struct GestureCase {
  const char* name;
  std::vector<Point> moves;  // between down at (60,60) and up at the last move (or the down point)
  std::vector<std::string> expected;
};

class GestureTest : public PointerTest, public ::testing::WithParamInterface<GestureCase> {};

// Press and release are both judged by the region that took the press. In draggedOff, (90, 90) is
// still inside high and (150, 150) is outside, so the press ends in a cancel. That last point is
// on low, yet low logs nothing, because a gesture stays with the region it began on.
TEST_P(GestureTest, TapOrCancel) {
  const auto& c = GetParam();
  stage().pointerMove({60, 60});
  log.clear();
  stage().pointerDown({60, 60});
  Point last{60, 60};
  for (auto p : c.moves) {
    stage().pointerMove(p);
    last = p;
  }
  stage().pointerUp(last);
  // Hover changes are not part of these cases.
  std::vector<std::string> got;
  for (auto& e : log)
    if (e.find("enter") == std::string::npos && e.find("exit") == std::string::npos) got.push_back(e);
  EXPECT_EQ(got, c.expected);
  EXPECT_FALSE(root->high.pressed());
}

INSTANTIATE_TEST_SUITE_P(Cases, GestureTest,
                         ::testing::Values(GestureCase{"still", {}, {"high:down", "high:tap"}},
                                           GestureCase{"jitter", {{65, 62}}, {"high:down", "high:tap"}},
                                           GestureCase{"draggedOff", {{90, 90}, {150, 150}}, {"high:down", "high:cancel"}},
                                           GestureCase{"releasedElsewhere", {{70, 70}, {60, 110}}, {"high:down", "high:cancel"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerTest, RawKeyListenersSeeEveryEvent) {
  std::vector<KeyEventType> seen;
  int id = stage().addKeyListener([&](const KeyEvent& e) { seen.push_back(e.type); });
  for (auto t : {KeyEventType::down, KeyEventType::repeat, KeyEventType::up}) stage().key(KeyEvent{t, LogicalKey::escape});
  stage().removeKeyListener(id);
  stage().key(KeyEvent{KeyEventType::down, LogicalKey::escape});
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UiTest, PictureElementKeepsThePreviousPictureWhileTheNextLoads) {
  assets->put("a.png", orvanta::testing::pngOf(0xFFFF0000));
  assets->put("b.png", orvanta::testing::pngOf(0xFF00FF00));
  struct Root : RootElement {
    PictureElement pic;
    std::string key = "a.png";
    void build(Frame& f) override { pic.paint(f.canvas, key, Rect{0, 0, 10, 10}); }
    bool onKey(const KeyEvent&) override { return false; }
  };
  auto root = std::make_shared<Root>();
  runApp(root);
  loop().runFrame();  // starts the load, nothing to show yet
  EXPECT_TRUE(canvas->imageNames().empty());
  EXPECT_EQ(frame().imageNames(), std::vector<std::string>{"a.png"});
  root->key = "b.png";
  loop().runFrame();  // b is loading: a stays
  EXPECT_EQ(canvas->imageNames(), std::vector<std::string>{"a.png"});
  EXPECT_EQ(frame().imageNames(), std::vector<std::string>{"b.png"});
  root->key = "missing.png";
  // A failed load leaves the last good picture on screen, and the cache remembers the failure for
  // the key.
  EXPECT_EQ(frame().imageNames(), std::vector<std::string>{"b.png"});
  EXPECT_TRUE(PictureCache::instance().failed("missing.png"));
}

TEST_F(UiTest, AlertDialogClosesWithItsButton) {
  std::vector<std::string> log;
  Navigator nav(std::make_unique<Probe>("home", log));
  struct Root : RootElement {
    Navigator& n;
    explicit Root(Navigator& n) : n(n) {}
    void build(Frame& f) override { n.build(f); }
    bool onKey(const KeyEvent&) override { return false; }
  };
  runApp(std::make_shared<Root>(nav));
  auto& r = nav.push(std::make_unique<AlertDialog>("Заголовок", "Текст", "Закрыть"), RouteOptions::dialog());
  auto& dlg = static_cast<AlertDialog&>(r.screen());
  auto& c = pump(200);
  EXPECT_NE(c.findText("Заголовок"), nullptr);
  EXPECT_NE(c.findText("Текст"), nullptr);
  tap(dlg.buttonRect().center());
  frame();
  EXPECT_EQ(nav.depth(), 1u);
  // Root refers to the local nav, so the stage has to let go of it before this scope ends.
  stage().reset();
}


// The drawn columns' span on the canvas: leftmost and rightmost column with any ink.
struct InkSpan {
  // Both are inclusive pixel columns, and -1 means no ink was found.
  int left = -1, right = -1;
  // The +1 turns the inclusive right column into an edge: columns 10 to 19 cover 10 to 20, whose
  // middle is 15.
  double middle() const { return (left + right + 1) / 2.0; }
};

// Goes through the columns from left to right, so right ends up as the last inked column. The scan
// of a column stops at its first inked pixel, which is enough to count it.
InkSpan inkSpan(const CairoCanvas& c) {
  InkSpan s;
  for (int x = 0; x < c.width(); ++x)
    for (int y = 0; y < c.height(); ++y)
      if (c.pixel(x, y).alpha8() > 0) {
        if (s.left < 0) s.left = x;
        s.right = x;
        break;
      }
  return s;
}

// The alignment places the text inside the given box, not inside the text's own measured box.
TEST(DrawTextInTest, AlignmentPlacesTheTextInsideTheBox) {
  static const bool fontAdded = registerFontFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf");
  ASSERT_TRUE(fontAdded);
  addFamilyAlias("Underdog", "Comfortaa");
  struct Case {
    const char* name;
    std::string text;
    TextAlign align;
    double maxWidth;  // < 0: the box's width
    Rect box;
  } cases[] = {
      {"short text, left", "75 %", TextAlign::left, -1, {100, 20, 200, 60}},
      {"short text, centred", "75 %", TextAlign::center, -1, {100, 20, 200, 60}},
      {"short text, right", "75 %", TextAlign::right, -1, {100, 20, 200, 60}},
      {"wrapped lines, centred", "Громкость музыки и голоса", TextAlign::center, -1, {140, 10, 120, 100}},
      {"wrapped lines, right", "Громкость музыки и голоса", TextAlign::right, -1, {140, 10, 120, 100}},
      {"wider than the box, left", "Громкость музыки", TextAlign::left, 1000, {180, 20, 40, 60}},
      {"wider than the box, centred", "Громкость музыки", TextAlign::center, 1000, {180, 20, 40, 60}},
      {"wider than the box, right", "Громкость музыки", TextAlign::right, 1000, {180, 20, 40, 60}},
  };
  TextStyle style;
  style.size = 20;
  style.color = Color(0xFFFFFFFF);
  constexpr double kBearing = 3;  // glyphs' side bearings
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CairoCanvas canvas(400, 120);
    TextOptions options;
    options.align = c.align;
    options.maxWidth = c.maxWidth;
    const Size size = drawTextIn(canvas, c.text, style, c.box, options, true);
    const InkSpan ink = inkSpan(canvas);
    ASSERT_GE(ink.left, 0) << "nothing drawn";
    // For the right edge, the inclusive ink.right needs 1 added. In the wide centred case the box
    // runs from 180 to 220, so the ink must be centred near 200 though it overflows on both sides.
    switch (c.align) {
      case TextAlign::left: EXPECT_NEAR(ink.left, c.box.x, kBearing); break;
      case TextAlign::center: EXPECT_NEAR(ink.middle(), c.box.x + c.box.w / 2, kBearing); break;
      default: EXPECT_NEAR(ink.right + 1, c.box.right(), kBearing); break;
    }
    if (c.maxWidth < 0) {
      EXPECT_GE(ink.left, c.box.x - 1) << "wrapped at the box's width, the text stays inside it";
      EXPECT_LE(ink.right + 1, c.box.right() + 1);
    } else {
      // Checks the case itself: if the text fitted its box, the overflow rows would prove nothing
      // about overflow.
      EXPECT_GT(size.width, c.box.w) << "the case's text is wider than its box";
    }
  }
}

}  // namespace

namespace orvanta::engine {
namespace {

// The first window keeps its specified box where it fits the display's usable area, and is moved,
// then shrunk, only as far as needed where it does not.
TEST(WindowPlacementTest, TheFirstWindowFitsTheUsableArea) {
  struct Case {
    const char* name;
    WindowBox usable, expected;
  };
  const WindowBox wanted{10, 10, 1280, 720};
  // Each axis is fitted on its own. In "just too short", 10 + 1280 = 1290 fits 1366, so x stays
  // 10; 10 + 720 = 730 exceeds 720, so y moves to 0, and the height then fits unshrunk. An area of
  // zero size leaves the box as it is.
  const Case cases[] = {
      {"large display", {0, 0, 1920, 1050}, wanted},
      {"exact fit", {10, 10, 1280, 720}, wanted},
      {"small display", {0, 0, 640, 400}, {0, 0, 640, 400}},
      {"narrow display with a panel on top", {0, 28, 1024, 740}, {0, 28, 1024, 720}},
      {"just too short", {0, 0, 1366, 720}, {10, 0, 1280, 720}},
      {"display with an offset origin", {1920, 0, 1024, 768}, {1920, 10, 1024, 720}},
      {"unknown area", {0, 0, 0, 0}, wanted},
  };
  for (const auto& c : cases) {
    const WindowBox got = fitWindowInto(wanted, c.usable);
    EXPECT_EQ(got, c.expected) << c.name << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

// Under a window manager the frame (title bar) counts too: the client area moves below the title
// bar and shrinks by the frame, so that nothing of the game area leaves the usable area.
TEST(WindowPlacementTest, TheWindowFitsTogetherWithItsFrame) {
  struct Case {
    const char* name;
    WindowBox client;
    FrameExtents frame;
    WindowBox usable, expected;
  };
  // The first extent is the top and the third the bottom; the other two are the sides. frameAround
  // on a 640 x 400 screen leaves 640 - 1 - 1 = 638 by 400 - 22 - 4 = 374.
  const FrameExtents titleBar{20, 0, 0, 0}, frameAround{22, 1, 4, 1};
  // In "moved down only", a client at y 10 would put its 20 pixel title bar at -10, so it moves to
  // 20 and keeps its size.
  const Case cases[] = {
      {"small screen, title bar", {0, 0, 640, 400}, titleBar, {0, 0, 640, 400}, {0, 20, 640, 380}},
      {"small screen, whole frame", {0, 0, 640, 400}, frameAround, {0, 0, 640, 400}, {1, 22, 638, 374}},
      {"fits with its frame", {10, 30, 1280, 720}, titleBar, {0, 0, 1920, 1080}, {10, 30, 1280, 720}},
      {"moved down only", {10, 10, 1280, 720}, titleBar, {0, 0, 1920, 1080}, {10, 20, 1280, 720}},
      {"panel on top", {0, 28, 1024, 740}, titleBar, {0, 28, 1024, 740}, {0, 48, 1024, 720}},
      {"no frame", {0, 0, 640, 400}, {}, {0, 0, 640, 400}, {0, 0, 640, 400}},
      {"unknown area", {0, 0, 640, 400}, titleBar, {0, 0, 0, 0}, {0, 0, 640, 400}},
  };
  for (const auto& c : cases) {
    const WindowBox got = fitFramedWindow(c.client, c.frame, c.usable);
    EXPECT_EQ(got, c.expected) << c.name << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

// The design box at 96 dots per inch grows with the display's density and still fits the display.
TEST(WindowPlacementTest, TheFirstWindowScalesWithTheDisplaysDensity) {
  struct Case {
    double dpi;
    WindowBox usable, expected;
  };
  const WindowBox design{10, 10, 1280, 720};
  const WindowBox large{0, 0, 3840, 2160};
  // 144 / 96 = 1.5 turns 10 into 15 and 1280 x 720 into 1920 x 1080. 1000 dpi is over ten times
  // the reference, but capped at 4 it gives 5120 x 2880, which is then cut to the display.
  const Case cases[] = {
      {96, large, design},
      {144, large, {15, 15, 1920, 1080}},
      {192, large, {20, 20, 2560, 1440}},
      {72, large, design},  // physical readings under the reference never shrink it
      {0, large, design},   // the display cannot tell
      {-5, large, design},
      {1000, large, {0, 0, 3840, 2160}},  // at most four times, then fitted
      {144, {0, 0, 1600, 1000}, {0, 0, 1600, 1000}},
  };
  for (const auto& c : cases) {
    const WindowBox got = firstWindowBox(design, scaleForDpi(c.dpi), c.usable);
    EXPECT_EQ(got, c.expected) << c.dpi << " dpi: " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

}  // namespace
}  // namespace orvanta::engine
