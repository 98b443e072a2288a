#include "game/level/stream.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Korvex::SteamState;
using Korvex::Stream;

// The state a stream reads at each level, playing whenever it is due, as the endless driver
// plays it: evaluated, then one use spent after it played.
std::string Schedule(Stream stream, int levels) {
  stream.Initialize();
  std::string states;
  for (int level = 1; level <= levels; ++level) {
    SteamState s = stream.UpdateStreamState(level);
    states += s == SteamState::GoAhead ? 'G' : s == SteamState::NotYet ? 'n' : '-';
    if (s == SteamState::GoAhead) stream.DecreaseStreamUse();
  }
  return states;
}

TEST(StreamTest, PlaysAtItsScheduledLevels) {
  struct Case {
    int start, end, every;
    std::string states;  // levels 1 to 10: G plays, n not yet, - no more
  } cases[] = {
      {2, 6, 2, "nGnGnG----"},
      {3, 0, 2, "--G-G-G-G-"},  // endless: skipped, not finished, between its levels
      {1, 0, 1, "GGGGGGGGGG"},
      {5, 4, 1, "----------"},  // ends before it starts: never
      {5, 4, 2, "----------"},
      {4, 4, 3, "nnnG------"},
      {2, 7, 0, "nGGGGGG---"},  // an interval of 0 counts as 1
      {1, 10, -3, "GGGGGGGGGG"},
      {3, 8, 4, "nnGnnnG---"},  // the end need not fall on a play
  };
  for (const Case& c : cases) {
    Stream s;
    s.StartLevel = c.start;
    s.EndLevel = c.end;
    s.EveryNthLevel = c.every;
    EXPECT_EQ(Schedule(s, 10), c.states) << c.start << " to " << c.end << " every " << c.every;
  }
}

TEST(StreamTest, InitializeCountsThePlaysDue) {
  Stream s;
  s.StartLevel = 2;
  s.EndLevel = 6;
  s.EveryNthLevel = 2;
  s.Initialize();
  EXPECT_EQ(s.LeftUses(), 3);
  EXPECT_FALSE(s.InfiniteUse());
  s.EndLevel = 0;
  s.EveryNthLevel = -1;
  s.Initialize();
  EXPECT_TRUE(s.InfiniteUse());
  EXPECT_EQ(s.EveryNthLevel, 1);
}

TEST(StreamTest, CompareToOrdersByStartLevel) {
  Stream a, b;
  a.StartLevel = 2;
  b.StartLevel = 5;
  EXPECT_EQ(a.CompareTo(&a), 0);
  EXPECT_EQ(a.CompareTo(nullptr), 1);
  EXPECT_LT(a.CompareTo(&b), 0);
  EXPECT_GT(b.CompareTo(&a), 0);
  b.StartLevel = 2;
  EXPECT_EQ(a.CompareTo(&b), 0);
}

}  // namespace
