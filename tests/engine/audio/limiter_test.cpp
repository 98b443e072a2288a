// A crowded fight: many loud sounds summed never clip, and a quiet mix passes untouched.
#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth.hpp"
#include "support/audio_analysis.hpp"

namespace {

using namespace Engine;

TEST(PeakLimiter, FortyExplosionsAtOnceStayBelowFullScale) {
  SynthVoice boom;
  boom.Wave = Waveform::Noise;
  boom.Frequency = 800;
  boom.Volume = 0.8f;
  boom.Hold = 0.2f;
  std::vector<float> mix;
  for (int i = 0; i < 40; ++i) {
    std::vector<float> one;
    RenderVoice(boom, one, 0, 1, 0, -1, unsigned(i + 1));
    size_t at = size_t(i) * 240;  // staggered by 5 ms, as a busy frame would start them
    if (mix.size() < 2 * (at + one.size())) mix.resize(2 * (at + one.size()));
    for (size_t k = 0; k < one.size(); ++k)
      mix[2 * (at + k)] += one[k], mix[2 * (at + k) + 1] += one[k];
  }
  ASSERT_GT(TestSupport::Peak(mix), 2.0f);  // summed, it would clip badly
  PeakLimiter limiter;
  limiter.Process(mix.data(), mix.size() / 2);
  EXPECT_LE(TestSupport::Peak(mix), PeakLimiter::kCeiling + 1e-6f);
  EXPECT_LT(PeakLimiter::kCeiling, 0.891f);  // below -1 dBFS
  EXPECT_EQ(limiter.Frames(), mix.size() / 2);
  EXPECT_GT(limiter.LimitedFrames(), 0u);
}

// Each channel is held under the ceiling: a mix far louder on one side is limited on that side.
TEST(PeakLimiter, HoldsEachChannelWhicheverIsLouder) {
  for (int loud : {0, 1}) {
    SCOPED_TRACE(loud ? "right louder" : "left louder");
    std::vector<float> mix(2 * 9600);
    for (size_t i = 0; i < mix.size() / 2; ++i) {
      const float s = float(std::sin(double(i) * 0.05));
      mix[2 * i + size_t(loud)] = 2.0f * s;
      mix[2 * i + size_t(1 - loud)] = 0.3f * s;
    }
    PeakLimiter limiter;
    limiter.Process(mix.data(), mix.size() / 2);
    float peak[2] = {0, 0};
    for (size_t i = 0; i < mix.size(); ++i) peak[i % 2] = std::max(peak[i % 2], std::fabs(mix[i]));
    EXPECT_LE(peak[loud], PeakLimiter::kCeiling + 1e-6f);
    EXPECT_LE(peak[1 - loud], PeakLimiter::kCeiling + 1e-6f);
    EXPECT_GT(peak[loud], 0.5f) << "limited, not silenced";
  }
}

TEST(PeakLimiter, AMixBelowTheCeilingIsLeftAlone) {
  std::vector<float> quiet(9600);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = 0.6f * float(std::sin(double(i) * 0.05));
  auto copy = quiet;
  PeakLimiter limiter;
  limiter.Process(quiet.data(), quiet.size() / 2);
  EXPECT_EQ(quiet, copy);
  EXPECT_EQ(limiter.LimitedFrames(), 0u);
}

}  // namespace
