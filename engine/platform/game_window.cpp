/*
 * Owns the SDL window and turns SDL's events into flags that the frame loop collects. StartVideo
 * has to succeed before a window is built, and StopVideo comes after the window is destroyed.
 * PumpEvents feeds HandleEvent, which records quit, resize and function keys; the Take methods
 * hand those out and clear them. The windowed size is tracked apart from full screen, so that
 * leaving full screen or saving the settings brings back the earlier size.
 */
#include "engine/platform/game_window.hpp"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/platform/screen.hpp"

namespace Engine {
namespace {

bool ScreenIsLandscape() { return Screen::Current().width > Screen::Current().height; }

// Four fifths of the display's usable height (or width, for a landscape game), in the game's
// aspect.
void DefaultSize(int& w, int& h) {
  // Used when SDL reports an error or an empty area, which keeps the sizes below positive.
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    usable = {0, 0, 1280, 720};
  const double aspect = double(Screen::Current().width) / double(Screen::Current().height);
  h = int(usable.h * 0.8);
  w = int(h * aspect);
  // Height decides first. A 1920x1080 area and a 720x1280 screen give h = 864 and w = 486, which
  // fits; a width over four fifths of the area is cut and the height worked out again from it.
  if (w > usable.w * 0.8) {
    w = int(usable.w * 0.8);
    h = int(w / aspect);
  }
  w = std::max(w, WindowSettings::kMinSize);
  h = std::max(h, WindowSettings::kMinSize);
}

}  // namespace

bool GameWindow::StartVideo(bool offscreenWill, std::string& reason) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    reason = SDL_GetError();
    return false;
  }
  const std::string driver = VideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // An empty variable counts as not asked for.
  const bool chosen = asked && *asked;
  if (SDL_GetNumVideoDisplays() < 1) {
    reason = "no video display";
  } else if ((driver == "offscreen" || driver == "dummy") && !chosen && !offscreenWill) {
    reason = "SDL found none and would draw off screen";
  } else {
    return true;
  }
  // Undoes SDL_Init, so a false return leaves SDL shut down.
  SDL_Quit();
  return false;
}

std::string GameWindow::VideoDriver() {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

void GameWindow::StopVideo() { SDL_Quit(); }

GameWindow::GameWindow(const WindowOptions& o)
    : _fullScreen(o.fullScreen), _hostSized(o.hostSized) {
  _windowedW = o.width;
  _windowedH = o.height;
  // One missing dimension replaces both, since the default keeps the game's aspect.
  if (_windowedW <= 0 || _windowedH <= 0) DefaultSize(_windowedW, _windowedH);
  _landscape = ScreenIsLandscape();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (_fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow("Korvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _windowedW,
                             _windowedH, flags);
  if (!_window) {
    Log::Warning(std::string("the window could not be made: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(_window, WindowSettings::kMinSize, WindowSettings::kMinSize);
}

GameWindow::~GameWindow() {
  if (_window) SDL_DestroyWindow(_window);
}

void GameWindow::PumpEvents(SdlEventSink* input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The window handles the event before the sink, so its flags are already up to date when the
    // sink sees the same event.
    HandleEvent(e);
    if (input) input->HandleEvent(e);
  }
}

void GameWindow::HandleEvent(const SDL_Event& e) {
  // Checked before the null test, so a quit request counts even when the window could not be made.
  if (e.type == SDL_QUIT) _quit = true;
  if (!_window) return;
  if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(_window)) {
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      _resized = true;
      const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
      // Both the window's real state and the wanted one must be windowed; otherwise a size event
      // around a switch would store the full-screen size as the windowed one.
      if (!full && !_fullScreen && e.window.data1 > 0 && e.window.data2 > 0) {
        _windowedW = e.window.data1;
        _windowedH = e.window.data2;
      }
    } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
      _quit = true;
    } else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
               e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      _resized = true;
    }
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    // Key repeats were filtered out above, so holding F11 toggles once.
    const SDL_Scancode code = e.key.keysym.scancode;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
      _functionKeys |= 1u << (code - SDL_SCANCODE_F1 + 1);
    if (code == SDL_SCANCODE_F11 ||
        (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)))
      ToggleFullScreen();
  }
}

bool GameWindow::TakeFunctionKey(int n) {
  if (n < 1 || n > 12) return false;
  // Same layout as in HandleEvent: F3 is bit 3, value 8.
  const unsigned bit = 1u << n;
  const bool pressed = (_functionKeys & bit) != 0;
  _functionKeys &= ~bit;
  return pressed;
}

void GameWindow::SetFullScreen(bool on) {
  if (!_window || on == _fullScreen) return;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("full screen could not be switched: ") + SDL_GetError());
    return;
  }
  // Changed after SDL agreed, so a failed switch leaves the flag matching the window.
  _fullScreen = on;
  if (!on) SDL_SetWindowSize(_window, _windowedW, _windowedH);
  _resized = true;
}

void GameWindow::FollowScreen() {
  const bool landscape = ScreenIsLandscape();
  if (landscape == _landscape) return;
  _landscape = landscape;
  // The window takes the new shape when it has the old one; a shape the player chose stays.
  if (!_hostSized && (_windowedW > _windowedH) != landscape && _windowedW != _windowedH) {
    // A 540x960 window becomes 960x540 when the game turns to landscape. In full screen only the
    // stored numbers swap, and SetFullScreen(false) applies them later. Square windows are left
    // alone.
    std::swap(_windowedW, _windowedH);
    if (_window && !_fullScreen) {
      SDL_SetWindowSize(_window, _windowedW, _windowedH);
      SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  _resized = true;
}

// The flag starts out true, so the first call reports a resize and the caller sizes its output
// once.
bool GameWindow::TakeResized() { return std::exchange(_resized, false); }

void GameWindow::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (!_window) return;
  // The renderer's output size is preferred because that is what gets drawn to; without a renderer
  // the window's pixel size stands in. With no window both stay 0.
  if (SDL_Renderer* r = SDL_GetRenderer(_window);
      r && SDL_GetRendererOutputSize(r, &width, &height) == 0)
    return;
  SDL_GetWindowSizeInPixels(_window, &width, &height);
}

}  // namespace Engine
