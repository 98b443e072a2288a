#pragma once
// Waiting in a test for something the game should bring (a ship, a boss, a turn) with a bound:
// when it never comes the test fails, naming what it waited for, instead of hanging.
#include <string_view>

#include <gtest/gtest.h>

namespace Testing {

/// Calls `step` until `done()` holds, at most `maxSteps` times.
template <class Done, class Step>
::testing::AssertionResult StepUntil(Done&& done, Step&& step, int maxSteps,
                                     std::string_view what) {
  for (int steps = 0; !done(); ++steps) {
    if (steps == maxSteps)
      return ::testing::AssertionFailure()
             << what << " did not come within " << maxSteps << " steps";
    step();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace Testing
