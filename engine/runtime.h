// The desktop runtime: an SDL window whose frames are painted by the stage on a Cairo canvas, the
// compiled app loaded from the data folder, and the event loop that drives both.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace orvanta::engine {

// What kept the program from starting, for the host's message to the player.
enum class StartFailure {
  display,   // no video system (SDL cannot start)
  window,    // the window cannot be made
  renderer,  // nothing can draw into the window
  app,       // the app file is missing, damaged or has no entry
};

struct HostConfig {
  std::string dataDir;               // the program's data folder
  std::string appLibrary = "app.so";  // inside dataDir
  std::vector<std::string> args;     // passed to the app's entry
  std::string title;
  int x = 10, y = 10, width = 1280, height = 720;  // at 96 dots per inch
  // Registers the host's plug-ins once the engine is up (before the app starts).
  std::function<void()> registerPlugins;
  // Told of a failure to start, after its line went to stderr (the host shows it to the player).
  std::function<void(StartFailure, const std::string& detail)> onStartFailure;
};

// A start-up failure: its line on stderr, then the host's hook when there is one.
void reportStartFailure(const HostConfig& config, StartFailure kind, const std::string& line);

// Creates the window (hidden until the first frame), starts the app and runs until the window is
// closed. Returns 1 when the window or the app cannot be started, else 0.
int runHost(const HostConfig& config);

// Keeps the C library's allocator to a few arenas: pictures decoded on the worker threads would
// otherwise each leave their own arena's high-water mark, and the resident size would climb with
// every level opened. Called by runHost before any thread starts.
void limitAllocatorArenas();

// With ORVANTA_START_TRACE set in the environment, writes the step and the monotonic clock in
// milliseconds to stderr (to see where start-up time goes); does nothing otherwise.
void traceStartStep(const char* step);

// Switches the window between framed and full screen (on the UI thread; safe to call any time).
void requestFullscreenToggle();

struct WindowBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const WindowBox&) const = default;
};

// The wanted window moved and shrunk as little as needed to lie inside the display's usable area;
// unchanged where it fits. An empty area changes nothing.
WindowBox fitWindowInto(WindowBox wanted, WindowBox usable);

// The window manager's frame around a window's client area (title bar on top, usually).
struct FrameExtents {
  int top = 0, left = 0, bottom = 0, right = 0;
};
// The client area moved and shrunk as little as needed for the client and its frame together to
// lie inside the usable area; unchanged where they fit, or where the area is empty.
WindowBox fitFramedWindow(WindowBox client, FrameExtents frame, WindowBox usable);

// The scale for a display's horizontal dots per inch: 96 is 1; never below 1 (physical readings
// under the reference are common on X11) nor above 4; 1 when the display cannot tell (0 or less).
double scaleForDpi(double dpi);
// The first window: the design box (at 96 dots per inch) scaled, then fitted into the usable area.
WindowBox firstWindowBox(WindowBox design, double scale, WindowBox usable);

// The engine running on one SDL window: the renderer, the loaded app, the stage and the loop. The
// Linux host drives it from SDL's event queue; the Windows view from its window's messages.
class EngineSession {
 public:
  EngineSession();
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;
  // Loads the app from the data folder and runs its entry with the arguments. onFirstFrame runs
  // once, after the first frame is presented. False (with the reason on stderr) when the renderer
  // or the app cannot be started.
  // awaitText: waits for the caller's own preparation of the text (prepareText on another
  // thread), called once the renderer is made, before the app is loaded; without it the text is
  // prepared here.
  bool start(SDL_Window* window, const HostConfig& config, std::function<void()> onFirstFrame,
             const std::function<void()>& awaitText = {});
  // How long the driver may sleep before the next tick.
  int waitMillis() const;
  // One SDL event; false on the quit event.
  bool handleEvent(const SDL_Event& event);
  // Pending work, timers and a frame when one is due.
  void tick();
  void afterNextFrame(std::function<void()> callback);
  void forceRedraw();
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// DPI scale of the display nearest a point (1 when unknown).
double displayScaleAt(int x, int y);

}  // namespace orvanta::engine
