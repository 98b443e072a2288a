#pragma once
// Pause switch on the engine's time scale.

namespace Korvex {

class TimeManager {
 public:
  static float DefaultTimeScale() { return _defaultTimeScale; }
  static void DefaultTimeScale(float v) { _defaultTimeScale = v; }
  /// Time scale 0: every wait, spawn, timer and physics step freezes.
  static void Pause();
  /// Back to DefaultTimeScale (the scale before Pause is not remembered).
  static void UnPause();

 private:
  static inline float _defaultTimeScale = 1.0f;
};

}  // namespace Korvex
