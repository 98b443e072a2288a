#pragma once
// How the player wants the window shown. The game's display screen changes these; the windowed
// front end applies them each display frame and remembers them in the window's settings file
// (window_settings.hpp). Headless runs keep them and show nothing. Each game session has its own.
#include "engine/core/current_of.hpp"

namespace Engine {

struct DisplayOptions {
  bool FullScreen = false;
  /// Wait for the display's refresh before showing a frame.
  bool VSync = true;
  /// Whole multiples of the game's size (sharp pixels) instead of filling the window.
  bool WholeMultiples = false;
  /// Frames per second drawn in a corner.
  bool ShowFrameRate = false;
  bool operator==(const DisplayOptions&) const = default;
};

struct Display {
  /// The options of the session being played (each session holds its own and makes them
  /// current while it is used). Without a session, defaults of their own, made afresh whenever
  /// a session lets go of its own.
  static DisplayOptions& Current() { return CurrentOf<DisplayOptions>::Get(); }
  /// Makes `options` the current ones; nullptr goes back to fresh defaults.
  static void SetCurrent(DisplayOptions* options) { CurrentOf<DisplayOptions>::Set(options); }
};

}  // namespace Engine
