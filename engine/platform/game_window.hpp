#pragma once
// The game's desktop window: titled "Korvex", resizable, high-DPI aware (the video backend draws
// at the drawable size, which may be larger than the window's size in points). The game image
// keeps its aspect inside it with black bars (engine/render/letterbox.hpp).
//
//   std::string why;
//   if (!GameWindow::StartVideo(why)) ...;     // no display: say so, point to --headless
//   GameWindow window({.width = 540, .height = 960});
//   per frame: window.PumpEvents(&input); if (window.QuitRequested()) stop;
//              window.FollowScreen(); if (window.TakeResized()) video.OnResize();
//
// F11 and Alt+Enter toggle desktop full screen. When the game turns between portrait and
// landscape (Screen::SetOrientation) a windowed window swaps its width and height, so portrait
// levels get a window taller than wide. Settings() is what to remember for the next start.
#include <string>

#include "engine/platform/sdl_event_sink.hpp"
#include "engine/platform/window_settings.hpp"

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct WindowOptions {
  /// Windowed size in points; 0: a size that suits the display and the screen's shape.
  int width = 0, height = 0;
  bool fullScreen = false;
  /// Not shown (tests, screenshots).
  bool hidden = false;
  /// The size belongs to the host (a browser page sizes the canvas): the window never resizes
  /// itself when the game turns, the host shows the new shape.
  bool hostSized = false;
};

class GameWindow {
 public:
  /// Starts SDL's video, event and game-controller parts. False, with the reason, when there is
  /// no display to open a window on. SDL falls back to drawing off screen when it finds no
  /// display; that counts as none unless `offscreenWill` (pictures need no display) or
  /// SDL_VIDEODRIVER asked for it.
  static bool StartVideo(bool offscreenWill, std::string& reason);
  /// The video driver SDL runs ("x11", "wayland", "dummy", "offscreen"...).
  static std::string VideoDriver();
  /// Shuts SDL down again (after every window and renderer is gone).
  static void StopVideo();

  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// False (with a log line) when SDL could not make the window.
  bool ok() const { return _window != nullptr; }
  SDL_Window* get() const { return _window; }

  /// Empties SDL's event queue (once per display frame): the window takes its own events and
  /// every event also goes to `input` when given.
  void PumpEvents(SdlEventSink* input);
  /// True once the window was closed (or the system asked the game to quit).
  bool QuitRequested() const { return _quit; }
  /// Takes one event from SDL's queue: resizes, and the full-screen keys.
  void HandleEvent(const SDL_Event& event);
  /// Turns a windowed window to the screen's shape when the game changed orientation.
  void FollowScreen();
  /// True once after anything that may change the drawable size (resize, full screen, turn).
  bool TakeResized();
  /// True once after the function key F`n` (1 to 12) was pressed: the designer's keys (F3 the
  /// overlay, F5 a content reload). They never reach the game's input.
  bool TakeFunctionKey(int n);

  void SetFullScreen(bool on);
  void ToggleFullScreen() { SetFullScreen(!_fullScreen); }
  bool FullScreen() const { return _fullScreen; }
  /// The windowed size (kept while full screen) and the full-screen flag.
  WindowSettings Settings() const { return {_windowedW, _windowedH, _fullScreen}; }
  /// The drawable area in pixels.
  void DrawableSize(int& width, int& height) const;

 private:
  SDL_Window* _window = nullptr;
  int _windowedW = 0, _windowedH = 0;
  bool _fullScreen = false;
  bool _hostSized = false;
  bool _landscape = false;  // the screen's shape last seen
  bool _resized = true;
  bool _quit = false;
  unsigned _functionKeys = 0;  // bit n: Fn pressed since it was last taken
};

}  // namespace Engine
