#include "engine/runtime.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/banded_raster.h"
#include "engine/cairo_canvas.h"
#include "engine/library_file.h"
#include "engine/loop.h"
#include "engine/platform.h"
#include "engine/text.h"
#include "engine/ui.h"

namespace orvanta::engine {

namespace {

SDL_Window* gWindow = nullptr;
Uint32 gWakeEvent = 0;

struct FullscreenState {
  bool on = false;
  int x = 0, y = 0, w = 0, h = 0;
  bool maximized = false;
};
FullscreenState gFullscreen;

LogicalKey mapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return LogicalKey(int(LogicalKey::keyA) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return LogicalKey(int(LogicalKey::digit0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return LogicalKey(int(LogicalKey::numpad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return LogicalKey::numpad0;
    case SDLK_ESCAPE: return LogicalKey::escape;
    case SDLK_RETURN: return LogicalKey::enter;
    case SDLK_KP_ENTER: return LogicalKey::numpadEnter;
    case SDLK_SPACE: return LogicalKey::space;
    case SDLK_BACKSPACE: return LogicalKey::backspace;
    case SDLK_DELETE: return LogicalKey::del;
    case SDLK_TAB: return LogicalKey::tab;
    case SDLK_LEFT: return LogicalKey::arrowLeft;
    case SDLK_RIGHT: return LogicalKey::arrowRight;
    case SDLK_UP: return LogicalKey::arrowUp;
    case SDLK_DOWN: return LogicalKey::arrowDown;
    case SDLK_HOME: return LogicalKey::home;
    case SDLK_END: return LogicalKey::end;
    case SDLK_PAGEUP: return LogicalKey::pageUp;
    case SDLK_PAGEDOWN: return LogicalKey::pageDown;
    case SDLK_LSHIFT: return LogicalKey::shiftLeft;
    case SDLK_RSHIFT: return LogicalKey::shiftRight;
    case SDLK_LCTRL: return LogicalKey::controlLeft;
    case SDLK_RCTRL: return LogicalKey::controlRight;
    case SDLK_LALT: return LogicalKey::altLeft;
    case SDLK_RALT: return LogicalKey::altRight;
    case SDLK_F11: return LogicalKey::f11;
    default: return LogicalKey::unknown;
  }
}

void toggleFullscreenNow() {
  if (!gWindow) return;
  if (!gFullscreen.on) {
    Uint32 flags = SDL_GetWindowFlags(gWindow);
    gFullscreen.maximized = flags & SDL_WINDOW_MAXIMIZED;
    SDL_GetWindowPosition(gWindow, &gFullscreen.x, &gFullscreen.y);
    SDL_GetWindowSize(gWindow, &gFullscreen.w, &gFullscreen.h);
    if (SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) gFullscreen.on = true;
  } else {
    SDL_SetWindowFullscreen(gWindow, 0);
    if (gFullscreen.maximized) {
      SDL_MaximizeWindow(gWindow);
    } else {
      SDL_RestoreWindow(gWindow);
      SDL_SetWindowSize(gWindow, gFullscreen.w, gFullscreen.h);
      SDL_SetWindowPosition(gWindow, gFullscreen.x, gFullscreen.y);
    }
    gFullscreen.on = false;
  }
}

// How long the window waits for the app's first picture before it shows without one.
constexpr Uint64 kFirstFrameWaitMs = 1000;

// The presented frame: the stage paints into a Cairo surface that is uploaded to a texture.
struct Presenter {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // On one thread: drawing in bands on several (scene_paint_bench measures it) saved little on a
  // loaded machine and moves a scaled picture's nearest-pixel rows where a band's edge cuts it.
  FrameRaster raster{1};
  int w = 0, h = 0;
  bool shown = false;
  Uint64 firstFrameDeadline = 0;  // SDL ticks: the first frame comes by then, root or not
  int presented = 0;  // the first few frames are traced
  bool exposed = false;  // the window lost its picture: show the kept frame again
  bool unchanged = false;  // the last frame was the same as the one before
  std::function<void()> onShown;      // once, after the first presented frame
  std::function<void()> onPresented;  // after every presented frame

  void resize(int nw, int nh) {
    if (nw == w && nh == h && raster.canvas()) return;
    w = nw;
    h = nh;
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    raster.resize(0, 0);
    if (w <= 0 || h <= 0) return;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    raster.resize(w, h);
  }

  void frame() {
    CairoCanvas* canvas = raster.canvas();
    if (!canvas || !texture) return;
    // The window waits for the app's first picture instead of first showing a black one: a
    // present (the renderer's costly first) would hold start-up back. An app that sets no root
    // still gets its window once the wait is over.
    if (!shown && !stage().root() && SDL_GetTicks64() < firstFrameDeadline) return;
    if (presented < 4) traceStartStep("frame: painting");
    // Only what changed since the last frame is drawn and uploaded; a frame like the last is not
    // shown again unless the window asks for its picture (uncovered).
    const std::optional<Rect> area = raster.paintChanges(0xFF000000, [](Canvas& c) { stage().paint(c); });
    if (area) {
      const SDL_Rect rect{int(area->x), int(area->y), int(area->w), int(area->h)};
      const uint8_t* first = canvas->data() + size_t(rect.y) * size_t(canvas->stride()) + size_t(rect.x) * 4;
      SDL_UpdateTexture(texture, &rect, first, canvas->stride());
    }
    unchanged = !area;
    if (presented < 4) traceStartStep("frame: painted and uploaded");
    if (area || exposed || !shown) {
      exposed = false;
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
    if (presented < 4) {
      ++presented;
      traceStartStep(area ? "frame drawn and presented" : "frame unchanged");
    }
    if (!shown) {
      shown = true;
      if (onShown) onShown();
    }
    if (onPresented) onPresented();
  }
};

void registerThemeFonts(const std::string& builtinDir);

// The theme fonts registered and the text machinery warmed up (may run on another thread while
// nothing else uses text).
void prepareText(const std::string& builtinDir) {
  traceStartStep("text: start");
  registerThemeFonts(builtinDir);
  traceStartStep("text: theme fonts registered");
  warmUpText({"Underdog", "Material Icons"});
  traceStartStep("text: warmed up");
}

void registerThemeFonts(const std::string& builtinDir) {
  namespace stdfs = std::filesystem;
  std::error_code ec;
  stdfs::path dir = stdfs::path(builtinDir) / "assets" / "fonts" / "theme";
  bool any = false;
  for (auto& e : stdfs::directory_iterator(dir, ec)) {
    if (e.path().extension() == ".ttf") any |= registerFontFile(e.path().string());
  }
  if (any) addFamilyAlias("Underdog", "Comfortaa");
}

}  // namespace

double displayScaleAt(int x, int y) {
  SDL_Point p{x, y};
  int index = SDL_GetPointDisplayIndex(&p);
  if (index < 0) index = 0;
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(index, &ddpi, &hdpi, &vdpi) != 0) return 1.0;
  return scaleForDpi(hdpi);
}

double scaleForDpi(double dpi) {
  if (!(dpi > 0)) return 1.0;
  // Physical readings below the reference would shrink the window under its design size; only
  // real high-density displays scale up.
  return std::clamp(dpi / 96.0, 1.0, 4.0);
}

WindowBox firstWindowBox(WindowBox design, double scale, WindowBox usable) {
  const WindowBox scaled{int(design.x * scale), int(design.y * scale), int(design.w * scale), int(design.h * scale)};
  return fitWindowInto(scaled, usable);
}

WindowBox fitWindowInto(WindowBox wanted, WindowBox usable) {
  if (usable.w <= 0 || usable.h <= 0) return wanted;
  WindowBox out = wanted;
  out.w = std::clamp(wanted.w, 1, usable.w);
  out.h = std::clamp(wanted.h, 1, usable.h);
  out.x = std::clamp(wanted.x, usable.x, usable.x + usable.w - out.w);
  out.y = std::clamp(wanted.y, usable.y, usable.y + usable.h - out.h);
  return out;
}

WindowBox fitFramedWindow(WindowBox client, FrameExtents frame, WindowBox usable) {
  if (usable.w <= 0 || usable.h <= 0) return client;
  const WindowBox outer{client.x - frame.left, client.y - frame.top, client.w + frame.left + frame.right,
                        client.h + frame.top + frame.bottom};
  const WindowBox fitted = fitWindowInto(outer, usable);
  return WindowBox{fitted.x + frame.left, fitted.y + frame.top,
                   std::max(1, fitted.w - frame.left - frame.right), std::max(1, fitted.h - frame.top - frame.bottom)};
}

void reportStartFailure(const HostConfig& config, StartFailure kind, const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  if (config.onStartFailure) config.onStartFailure(kind, line);
}

void traceStartStep(const char* step) {
  static const bool on = std::getenv("ORVANTA_START_TRACE") != nullptr;
  if (!on) return;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  std::fprintf(stderr, "start-trace %.3f %s\n", ms, step);
}

void requestFullscreenToggle() { loop().post([] { toggleFullscreenNow(); }); }

void limitAllocatorArenas() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 2);
#endif
}

// ---- the engine on one SDL window, shared by the Linux host and the Windows view ----

struct EngineSession::Impl {
  SDL_Window* window = nullptr;
  Presenter presenter;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  SDL_Cursor* ibeam = nullptr;
  Uint64 lastFrame = 0, lastFrameCost = 0;
  bool started = false;
  std::function<void()> onFirstFrame;
  std::vector<std::function<void()>> nextFrame;

  // The least time between two frames, in performance counter ticks. While workers read and decode
  // for the app (a level loading), frames leave the UI thread at least as long as the last one
  // took, for the continuations that start the next reads: a large window's frames would otherwise
  // hold every step of the loading back by a frame. A frame that changed nothing waits for no
  // screen refresh: the next is paced like a 60 Hz screen.
  Uint64 frameGap() const {
    Uint64 gap = SDL_GetPerformanceFrequency() * (presenter.unchanged ? 16 : 8) / 1000;
    if (loop().inFlightJobs() > 0) gap = std::max(gap, 2 * lastFrameCost);
    return gap;
  }

  void resizeToWindow() {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(presenter.renderer, &pw, &ph);
    presenter.resize(pw, ph);
    stage().setSize(Size{double(pw), double(ph)});
  }
};

EngineSession::EngineSession() : impl_(std::make_unique<Impl>()) {}

EngineSession::~EngineSession() { stop(); }

bool EngineSession::start(SDL_Window* window, const HostConfig& config, std::function<void()> onFirstFrame,
                          const std::function<void()>& awaitText) {
  Impl& d = *impl_;
  d.window = window;
  d.onFirstFrame = std::move(onFirstFrame);
  Presenter& presenter = d.presenter;
  presenter.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!presenter.renderer) presenter.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  traceStartStep("renderer made");
  // The app's library is loaded after the text is prepared: its set-up may use text.
  if (awaitText) awaitText();
  traceStartStep("text ready");
  std::string appPath = (std::filesystem::path(config.dataDir) / config.appLibrary).string();
  std::string loadError = presenter.renderer ? "" : SDL_GetError();
  // A damaged app file fails here like a missing one: mapped as it is, it could end in a bus error.
  if (presenter.renderer) {
    const std::string defect = sharedLibraryDefect(appPath);
    if (!defect.empty()) loadError = appPath + ": " + defect;
  }
  void* app = presenter.renderer && loadError.empty() ? sys::openLibrary(appPath, &loadError) : nullptr;
  traceStartStep("app loaded");
  using Entry = void (*)(int, const char* const*);
  Entry entry = app ? reinterpret_cast<Entry>(sys::librarySymbol(app, "orvanta_app_main")) : nullptr;
  if (!entry) {
    reportStartFailure(config, presenter.renderer ? StartFailure::app : StartFailure::renderer,
                       std::string("Failed to create view controller. ") + (app ? "no app entry" : loadError.c_str()));
    if (presenter.renderer) SDL_DestroyRenderer(presenter.renderer);
    presenter.renderer = nullptr;
    return false;
  }
  d.started = true;
  presenter.onShown = [&d] {
    if (d.onFirstFrame) d.onFirstFrame();
  };
  presenter.onPresented = [&d] {
    auto callbacks = std::move(d.nextFrame);
    d.nextFrame.clear();
    for (auto& c : callbacks) c();
  };

  gWakeEvent = SDL_RegisterEvents(1);
  loop().setWakeHook([] {
    SDL_Event ev{};
    ev.type = gWakeEvent;
    SDL_PushEvent(&ev);
  });
  BuiltinAssets::setInstanceRoot((std::filesystem::path(config.dataDir) / "builtin").string());
  if (!awaitText) prepareText((std::filesystem::path(config.dataDir) / "builtin").string());
  if (config.registerPlugins) config.registerPlugins();
  traceStartStep("plug-ins registered");

  d.resizeToWindow();
  traceStartStep("frame picture made");
  loop().setFrameHandler([&presenter] { presenter.frame(); });

  std::vector<const char*> argv;
  for (auto& a : config.args) argv.push_back(a.c_str());
  traceStartStep("app entry");
  entry(int(argv.size()), argv.data());
  traceStartStep("app entry returned");
  // The window is shown with its first frame, which comes even when the app asks for none.
  presenter.firstFrameDeadline = SDL_GetTicks64() + kFirstFrameWaitMs;
  loop().requestFrame();
  loop().addTimer(int64_t(kFirstFrameWaitMs) * 1000, [] { loop().requestFrame(); });

  d.arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  d.hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  d.ibeam = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
  SDL_StartTextInput();
  return true;
}

int EngineSession::waitMillis() const {
  int timeout = 50;
  // A wanted frame comes when its pace allows: the loop sleeps until then instead of waking every
  // millisecond to find it is not due yet.
  if (loop().wantsFrame()) {
    const Impl& d = *impl_;
    const Uint64 now = SDL_GetPerformanceCounter(), due = d.lastFrame + d.frameGap();
    timeout = now >= due ? 0 : int((due - now) * 1000 / SDL_GetPerformanceFrequency());
  }
  int64_t toTimer = loop().microsToNextTimer();
  if (toTimer >= 0) timeout = std::min<int>(timeout, int(toTimer / 1000));
  return std::max(0, timeout);
}

bool EngineSession::handleEvent(const SDL_Event& ev) {
  Impl& d = *impl_;
  switch (ev.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
        d.resizeToWindow();
        loop().requestFrame();
      } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
        stage().pointerLeave();
      } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
        d.presenter.exposed = true;
        loop().requestFrame();
      }
      break;
    case SDL_MOUSEMOTION:
      stage().pointerMove(Point{double(ev.motion.x), double(ev.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
      stage().pointerDown(Point{double(ev.button.x), double(ev.button.y)}, ev.button.button == SDL_BUTTON_LEFT ? 1 : 2);
      break;
    case SDL_MOUSEBUTTONUP:
      stage().pointerUp(Point{double(ev.button.x), double(ev.button.y)}, ev.button.button == SDL_BUTTON_LEFT ? 1 : 2);
      break;
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      stage().scroll(Point{double(mx), double(my)}, -ev.wheel.preciseX * 40, -ev.wheel.preciseY * 40);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent k;
      k.type = ev.type == SDL_KEYUP ? KeyEventType::up : (ev.key.repeat ? KeyEventType::repeat : KeyEventType::down);
      k.key = mapKey(ev.key.keysym.sym);
      k.control = (ev.key.keysym.mod & KMOD_CTRL) != 0;
      k.shift = (ev.key.keysym.mod & KMOD_SHIFT) != 0;
      k.alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
      stage().key(k);
      break;
    }
    case SDL_TEXTINPUT:
      stage().textInput(ev.text.text);
      break;
    default:
      break;
  }
  return true;
}

void EngineSession::tick() {
  Impl& d = *impl_;
  loop().runPending();
  Uint64 now = SDL_GetPerformanceCounter();
  if (loop().wantsFrame() && now - d.lastFrame >= d.frameGap()) {
    d.lastFrame = now;
    const bool first = !d.presenter.shown;
    loop().runFrame();
    // The first frame's cost is mostly the renderer's one-off set-up on its first present: it would
    // hold the next frames (the app's first real picture) back while start-up reads are in flight.
    d.lastFrameCost = first ? 0 : SDL_GetPerformanceCounter() - now;
    Cursor c = stage().cursor();
    SDL_SetCursor(c == Cursor::click ? d.hand : c == Cursor::text ? d.ibeam : d.arrow);
  }
}

void EngineSession::afterNextFrame(std::function<void()> callback) {
  impl_->nextFrame.push_back(std::move(callback));
}

void EngineSession::forceRedraw() { loop().requestFrame(); }

void EngineSession::stop() {
  Impl& d = *impl_;
  if (!d.started) return;
  d.started = false;
  SDL_StopTextInput();
  stage().reset();
  loop().setFrameHandler(nullptr);
  loop().setWakeHook(nullptr);
  d.presenter.resize(0, 0);
  SDL_FreeCursor(d.arrow);
  SDL_FreeCursor(d.hand);
  SDL_FreeCursor(d.ibeam);
  SDL_DestroyRenderer(d.presenter.renderer);
  d.presenter.renderer = nullptr;
}

int runHost(const HostConfig& config) {
  traceStartStep("host");
  limitAllocatorArenas();
  // Before any thread of ours exists: without a session bus, SDL's D-Bus set-up forks to launch
  // one, and a child forked while another thread holds an allocator lock never reaches its exec
  // (the start then hung for good).
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    reportStartFailure(config, StartFailure::display, std::string("Failed to create view controller: ") + SDL_GetError());
    return 1;
  }
  traceStartStep("video started");
  // Fontconfig's first use reads the system configuration and the font caches: done beside the
  // window's and the renderer's creation instead of before the first frame. Joined before the app
  // is loaded (and on every early return), so fonts are used from the UI thread only.
  const std::string builtinDir = (std::filesystem::path(config.dataDir) / "builtin").string();
  std::jthread textPreparation([builtinDir] { prepareText(builtinDir); });
  // On a small display the specified box would hide part of the window (and its buttons).
  SDL_Point at{config.x, config.y};
  SDL_Rect area{};
  const int display = std::max(0, SDL_GetPointDisplayIndex(&at));
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) area = SDL_Rect{};
  const WindowBox box = firstWindowBox({config.x, config.y, config.width, config.height},
                                       displayScaleAt(config.x, config.y), {area.x, area.y, area.w, area.h});
  const int x = box.x, y = box.y, w = box.w, h = box.h;
  gWindow = SDL_CreateWindow(config.title.c_str(), x, y, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!gWindow) {
    reportStartFailure(config, StartFailure::window, std::string("Failed to create the window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  traceStartStep("window made");
  // The first box was fitted without the window manager's frame, unknown until the window is
  // framed: once the frame is known, the window and its frame are fitted together, once.
  bool framed = false;
  auto fitWithFrame = [&framed] {
    if (framed || gFullscreen.on) return;
    const Uint32 flags = SDL_GetWindowFlags(gWindow);
    if (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    FrameExtents frame;
    if (SDL_GetWindowBordersSize(gWindow, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame.top <= 0 && frame.left <= 0 && frame.bottom <= 0 && frame.right <= 0) return;
    framed = true;
    SDL_Rect usable{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(gWindow));
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    WindowBox now;
    SDL_GetWindowPosition(gWindow, &now.x, &now.y);
    SDL_GetWindowSize(gWindow, &now.w, &now.h);
    const WindowBox fitted = fitFramedWindow(now, frame, {usable.x, usable.y, usable.w, usable.h});
    if (fitted.w != now.w || fitted.h != now.h) SDL_SetWindowSize(gWindow, fitted.w, fitted.h);
    if (fitted.x != now.x || fitted.y != now.y) SDL_SetWindowPosition(gWindow, fitted.x, fitted.y);
  };
  int result = 0;
  {
    EngineSession session;
    // The window stays hidden until the app's first frame is drawn.
    if (!session.start(gWindow, config, [] {
          SDL_ShowWindow(gWindow);
          traceStartStep("window shown");
        }, [&] { textPreparation.join(); })) {
      result = 1;
    } else {
      bool running = true;
      while (running) {
        SDL_Event ev;
        if (SDL_WaitEventTimeout(&ev, session.waitMillis())) {
          do {
            running = session.handleEvent(ev);
            if (ev.type == SDL_WINDOWEVENT && !framed) fitWithFrame();
          } while (running && SDL_PollEvent(&ev));
        }
        session.tick();
      }
    }
  }
  SDL_DestroyWindow(gWindow);
  gWindow = nullptr;
  SDL_Quit();
  return result;
}

}  // namespace orvanta::engine
