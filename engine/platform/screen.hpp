#pragma once
// The screen the game draws to, in pixels. The windowed front end keeps it in step with the
// window; headless runs keep the default portrait size.

namespace Engine {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

struct Screen {
  static inline int width = 720;
  static inline int height = 1280;
  /// Asked for by the game (the level camera); the window follows it.
  static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
  static inline bool autorotateToPortrait = true;
  static inline bool autorotateToPortraitUpsideDown = true;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;

  /// Back to the headless default: a 720x1280 portrait screen.
  static void Reset() {
    width = 720;
    height = 1280;
    orientation = ScreenOrientation::Portrait;
    autorotateToPortrait = autorotateToPortraitUpsideDown = true;
    autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
  }

  /// Asks for an orientation. The screen turns to match it (portrait is taller than wide,
  /// landscape wider than tall); the window, where there is one, follows the new size.
  static void SetOrientation(ScreenOrientation o) {
    orientation = o;
    bool wantPortrait =
        o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
    if (o != ScreenOrientation::AutoRotation && wantPortrait != (height >= width)) {
      int w = width;
      width = height;
      height = w;
    }
  }
};

}  // namespace Engine
