#pragma once
// The last step of the mix: a peak limiter that keeps the summed output below -1 dBFS however
// many sounds play at once. It reacts at once to a peak (nothing ever clips) and lets go over
// about a tenth of a second, so a burst of explosions ducks the mix briefly instead of
// crackling. Below its threshold it leaves the signal untouched; the levels of music and
// effects are set so that in normal play it seldom has to act, and it counts how often it does.
// Pure code.
#include <cstddef>
#include <cstdint>

namespace Engine {

class PeakLimiter {
 public:
  /// Largest absolute sample it lets through: -1.1 dBFS, so the output peaks below -1 dBFS.
  static constexpr float kCeiling = 0.88f;

  /// Limits `frames` stereo frames of interleaved floats in place.
  void Process(float* samples, size_t frames);

  /// Frames processed so far, and how many of them it turned down.
  uint64_t Frames() const { return _frames; }
  uint64_t LimitedFrames() const { return _limited; }

 private:
  float _envelope = 0;
  uint64_t _frames = 0;
  uint64_t _limited = 0;
};

}  // namespace Engine
