/*
 * Feeds runs of display-frame durations to a fresh stepper and checks the logic steps due after
 * each frame and the time thrown away over the run.
 */
#include "engine/core/fixed_step.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(FixedStepTest, DisplayFramesBecomeWholeLogicSteps) {
  struct Case {
    const char* name;
    std::vector<double> frames;  // real seconds per display frame
    std::vector<int> steps;      // logic steps due after each
    // Seconds left out of the simulation over the run: a 1.0 s frame counts as 0.25 s, which is 15
    // steps at 60 a second, so 0.75 s is dropped.
    double dropped;
  } cases[] = {
      {"60 Hz: one step a frame", {1 / 60.0, 1 / 60.0, 1 / 60.0}, {1, 1, 1}, 0},
      {"30 Hz: two steps a frame", {1 / 30.0, 1 / 30.0, 1 / 30.0}, {2, 2, 2}, 0},
      {"144 Hz: a step every 2.4 frames",
       {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0},
       {0, 0, 1, 0, 1},
       0},
      {"a stall counts as a quarter second", {1.0, 1 / 60.0}, {15, 1}, 0.75},
      {"a clock going back adds nothing", {-1.0, 1 / 60.0}, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::FixedStep stepper;
    std::vector<int> steps;
    for (double f : c.frames) steps.push_back(stepper.Advance(f));
    EXPECT_EQ(steps, c.steps);
    EXPECT_NEAR(stepper.Dropped(), c.dropped, 1e-9);
  }
}

}  // namespace
