#pragma once
// The screen the game draws to, in pixels. Each world has its own (a fresh 720x1280 portrait
// screen), so one run's turn of the screen never reaches the next; the windowed front end keeps
// the window in step with it, headless runs keep the default portrait size.
#include "engine/core/current_of.hpp"

namespace Engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

struct Screen {
  int width = 720;
  int height = 1280;
  /// Asked for by the game (the level camera); the window follows it.
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;

  /// Asks for an orientation. The screen turns to match it (portrait is taller than wide,
  /// landscape wider than tall); the window, where there is one, follows the new size.
  void SetOrientation(ScreenOrientation o) {
    orientation = o;
    bool wantPortrait =
        o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    if (o != ScreenOrientation::AutoRotation && wantPortrait != (height >= width)) {
      int w = width;
      width = height;
      height = w;
    }
  }

  /// The screen of the world being played (World::MakeCurrent points here at its own). Without
  /// a world, a default screen of its own, made afresh whenever a world ends.
  static Screen& Current() { return CurrentOf<Screen>::Get(); }
  /// Makes `screen` the current one; nullptr goes back to a fresh default screen.
  static void SetCurrent(Screen* screen) { CurrentOf<Screen>::Set(screen); }
};

}  // namespace Engine
