// A haptic pulse as every backend receives it: out-of-range pulses are cut to what a device
// can play (an hour-long rumble, a strength past full), and empty or broken ones never play.
#include "engine/platform/haptics.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(HapticPulses, AreClampedAndEmptyOnesDropped) {
  struct Case {
    float strength, seconds;
    bool played;
    Engine::HapticPulse heard;
  } cases[] = {
      {0.5f, 0.1f, true, {0.5f, 0.1f}},
      {3, 0.1f, true, {1, 0.1f}},
      {1, 60, true, {1, Engine::IHapticsBackend::kMaxSeconds}},
      {0, 0.1f, false, {}},
      {0.5f, 0, false, {}},
      {-1, 0.1f, false, {}},
      {0.5f, std::numeric_limits<float>::quiet_NaN(), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << " for " << c.seconds << " s");
    Engine::RecordingHapticsBackend hands;
    hands.Pulse(c.strength, c.seconds);
    ASSERT_EQ(hands.pulses().size(), c.played ? 1u : 0u);
    if (c.played) {
      EXPECT_EQ(hands.pulses()[0], c.heard);
    }
  }
}

}  // namespace
