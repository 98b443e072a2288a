#pragma once
// The screen the game draws to, in pixels. The windowed front end keeps it in step with the
// window; headless runs keep the default portrait size.

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct Screen {
  static inline int width = 720;
  static inline int height = 1280;
  /// Asked for by the game (the level camera); the window follows it.
  static inline ScreenOrientation orientation = ScreenOrientation::Portrait;
  static inline bool autorotateToPortrait = true;
  static inline bool autorotateToPortraitUpsideDown = true;
  static inline bool autorotateToLandscapeLeft = true;
  static inline bool autorotateToLandscapeRight = true;
};

}  // namespace Engine
