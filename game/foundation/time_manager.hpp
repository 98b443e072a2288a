#pragma once
// Pause switch on the engine's time scale.

namespace Korvex {

class TimeManager {
 public:
  /// The current world's scale when not paused (1 in a new world).
  static float DefaultTimeScale();
  static void DefaultTimeScale(float v);
  /// Time scale 0: every wait, spawn, timer and physics step freezes.
  static void Pause();
  /// Back to DefaultTimeScale (the scale before Pause is not remembered).
  static void UnPause();
};

}  // namespace Korvex
