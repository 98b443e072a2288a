/*
 * Checks how a stream's values grow with the number of levels it has played, in whole numbers and
 * in floats, including totals beyond the int range.
 */
#include "game/level/stream_upgrade.hpp"

#include <limits>

#include <gtest/gtest.h>

namespace {

using Korvex::StreamUpgrade;

// One step is the amount plus the percentage of the original, and it is added once for each spawn
// number. The int form truncates the step before multiplying, so 10 with 15 percent over 4 levels
// gives 14, while the float form gives 16.
TEST(StreamUpgradeTest, GrowsByOneStepPerLevelPlayed) {
  struct Case {
    int spawnNumber;
    float amount, percentage;
    int original, expectedInt;
    float expectedFloat;
  } cases[] = {
      {3, 1, 50, 4, 13, 13},    // 4 + 3 x trunc(1 + 2)
      {3, 0, 10, 10, 13, 13},   // 10 + 3 x 1
      {0, 5, 100, 7, 7, 7},     // a stream's first level keeps the design
      {2, 0.5f, 0, 3, 3, 4},    // the int step 0.5 truncates to 0
      {2, -1.5f, 0, 10, 8, 7},  // towards zero: -1.5 -> -1
      {4, 0, 15, 10, 14, 16},   // int: trunc(1.5) = 1; float: 1.5 a step
  };
  for (const Case& c : cases) {
    StreamUpgrade u;
    u.SpawnNumber = c.spawnNumber;
    StreamUpgrade::Upgrade step{c.amount, c.percentage};
    EXPECT_EQ(u.GetPropertyValue(step, c.original), c.expectedInt) << c.original << " " << c.amount;
    EXPECT_FLOAT_EQ(u.GetPropertyValue(step, float(c.original)), c.expectedFloat)
        << c.original << " " << c.amount;
  }
  StreamUpgrade u;
  u.UpdateSpawnNumber();
  u.UpdateSpawnNumber();
  EXPECT_EQ(u.SpawnNumber, 2);
}

TEST(StreamUpgradeTest, IntValuesStayInRangeOnVeryLongRuns) {
  StreamUpgrade u;
  u.SpawnNumber = 1000000;
  // 1,000,000 x 5000 is 5,000,000,000, beyond an int, so the result stops at the limit.
  EXPECT_EQ(u.GetPropertyValue(StreamUpgrade::Upgrade{5000, 0}, 10),
            std::numeric_limits<int>::max());
  EXPECT_EQ(u.GetPropertyValue(StreamUpgrade::Upgrade{-5000, 0}, 10),
            std::numeric_limits<int>::min());
}

}  // namespace
