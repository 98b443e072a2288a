#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Release per sample: 1/e in about 80 ms at 48 kHz.
constexpr float kRelease = 0.99974f;
}  // namespace

void PeakLimiter::Process(float* samples, size_t frames) {
  for (size_t i = 0; i < frames; ++i) {
    float& l = samples[2 * i];
    float& r = samples[2 * i + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    _envelope = std::max(peak, _envelope * kRelease);
    if (_envelope > kCeiling) {
      const float g = kCeiling / _envelope;
      l *= g;
      r *= g;
      ++_limited;
    }
  }
  _frames += frames;
}

}  // namespace Engine
