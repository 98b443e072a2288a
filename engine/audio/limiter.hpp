#pragma once
// The last step of the mix: a peak limiter that keeps the summed output below full scale however
// many sounds play at once. It reacts at once to a peak (nothing ever clips) and lets go over
// about a tenth of a second, so a burst of explosions ducks the mix briefly instead of
// crackling. Below its threshold it leaves the signal untouched. Pure code.
#include <cstddef>

namespace Engine {

class PeakLimiter {
 public:
  /// Largest absolute sample it lets through.
  static constexpr float kCeiling = 0.94f;

  /// Limits `frames` stereo frames of interleaved floats in place.
  void Process(float* samples, size_t frames);

 private:
  float _envelope = 0;
};

}  // namespace Engine
