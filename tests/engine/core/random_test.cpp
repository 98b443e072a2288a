/*
 * Checks the seeded generator from two sides: its raw 64-bit stream must repeat for a seed and
 * match pinned values, and its integer and float ranges must keep to their bounds. The seeds are
 * fixed, so the checks on spread draw the same numbers on each run and cannot pass one time and
 * fail the next.
 */
#include "engine/core/random.hpp"

#include <climits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

using Engine::Random;

// Takes the generator by reference, so the draws move the caller's sequence on and a second call
// continues where the first stopped.
std::vector<uint64_t> Draw(Random& r, int n) {
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextU64());
  return out;
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<uint64_t> first = Draw(a, 50);
  EXPECT_EQ(first, Draw(b, 50));
  EXPECT_NE(first, Draw(c, 50));
  a.Seed(42);
  EXPECT_EQ(a.SeedValue(), 42u);
  EXPECT_EQ(Draw(a, 50), first);  // reseeding restarts the sequence
}

TEST(RandomTest, SequenceIsPinned) {
  // Recorded replays depend on these exact draws (xoshiro256** seeded by SplitMix64) on every
  // platform; changing the generator breaks every recording.
  Random r(1);
  EXPECT_EQ(Draw(r, 3), (std::vector<uint64_t>{0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull,
                                               0x92f89756082a4514ull}));
}

struct IntRange {
  int min, max;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, MinInclusiveMaxExclusive) {
  const IntRange c = GetParam();
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(c.min, c.max);
    ASSERT_GE(v, c.min);
    ASSERT_LT(v, c.max);
    seen.insert(v);
  }
  // Widened to 64 bits because INT_MAX - INT_MIN does not fit an int. Full coverage is asked only
  // of spans up to 100, where 2000 draws give about 20 per value.
  if (int64_t(c.max) - c.min <= 100) {
    EXPECT_EQ(int64_t(seen.size()), int64_t(c.max) - c.min);  // every value comes up
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 100}, IntRange{0, 1}, IntRange{-5, 5},
                                           IntRange{10, 12}, IntRange{INT_MIN, INT_MAX}),
                         [](const ::testing::TestParamInfo<IntRange>& i) {
                           // gtest wants letters, digits and underscores in these names, so -5
                           // becomes minus5. INT_MIN is caught first because negating it would
                           // overflow.
                           auto n = [](int v) {
                             if (v == INT_MIN) return std::string("intMin");
                             if (v == INT_MAX) return std::string("intMax");
                             return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                           };
                           return "from_" + n(i.param.min) + "_to_" + n(i.param.max);
                         });

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
  Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeStaysWithinBothInclusiveBounds) {
  Random r(9);
  const float bounds[][2] = {
      {0.0f, 1.0f}, {-3.0f, -1.0f}, {0.1f, 0.7f}, {2.0f, 2.0f}, {1.0f, -1.0f}};
  for (auto& b : bounds) {
    float lo = std::min(b[0], b[1]), hi = std::max(b[0], b[1]);
    // Both start at the opposite end, so the first draw replaces them.
    float seenMin = hi, seenMax = lo;
    for (int i = 0; i < 5000; ++i) {
      float v = r.Range(b[0], b[1]);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenMin = std::min(seenMin, v);
      seenMax = std::max(seenMax, v);
    }
    // For 0 to 1 the smallest draw must fall below about 0.01. The extra 1e-6 keeps the strict
    // comparison true for the zero-width range 2 to 2.
    EXPECT_LT(seenMin, lo + (hi - lo) * 0.01f + 1e-6f);  // the whole span is used
    EXPECT_GT(seenMax, hi - (hi - lo) * 0.01f - 1e-6f);
  }
  for (int i = 0; i < 5000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

}  // namespace
}  // namespace EngineTest
