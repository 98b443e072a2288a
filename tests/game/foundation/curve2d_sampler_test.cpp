/*
 * Checks the table that turns a curve into evenly timed samples, each holding a point and the
 * distance travelled so far. Each test builds a curve from control points, samples it and compares
 * the table with values worked out by hand or read from the curve itself. The distances are sums
 * of straight chords, so the table's length depends on the sample count.
 */
#include "game/foundation/curve2d_sampler.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace Korvex {
namespace {

using Engine::Vector2;

// Thirty samples leave 29 steps, so sample i lies at 10 * i / 29; the second is near 0.345.
TEST(Curve2DSampler, StraightLineSamplesAreEvenAndEndOnTheLastPoint) {
  std::vector<Vector2> points = {{0, 0}, {10, 0}};
  Curve2D curve(points);
  Curve2DSampler sampler(curve, 30);
  const auto& s = sampler.Samples();
  ASSERT_EQ(s.size(), 30u);
  for (size_t i = 0; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].Distance, 10.0f * float(i) / 29.0f, 1e-4f) << i;
    EXPECT_NEAR(s[i].Point.x, s[i].Distance, 1e-4f) << i;
  }
  EXPECT_EQ(s.front().Distance, 0.0f);
  EXPECT_EQ(s.back().Point.x, 10.0f) << "the table ends exactly on the last control point";
  EXPECT_NEAR(sampler.CurveLength(), 10.0f, 1e-4f);
  // With 42 samples the float step times 41 falls just short of 1.
  EXPECT_EQ(Curve2DSampler(curve, 42).Samples().back().Point.x, 10.0f);
}

TEST(Curve2DSampler, DistancesAccumulateChordsAlongABentCurve) {
  std::vector<Vector2> points = {{0, 0}, {2, 3}, {5, 3}, {6, -1}, {9, 0}};
  Curve2D curve(points);
  Curve2DSampler sampler(curve, 41);
  const auto& s = sampler.Samples();
  ASSERT_EQ(s.size(), 41u);
  EXPECT_EQ(s.front().Point, points.front());
  EXPECT_EQ(s.back().Point, points.back());
  for (size_t i = 1; i < s.size(); ++i) {
    EXPECT_NEAR(s[i].Point.x, curve.GetPosition(float(i) / 40.0f).x, 1e-4f) << i;
    // The distance gained between neighbours must equal the chord between their points, so the
    // column is a running sum and can never fall.
    EXPECT_NEAR(s[i].Distance - s[i - 1].Distance, Vector2::Distance(s[i].Point, s[i - 1].Point),
                1e-4f)
        << i;
    EXPECT_GE(s[i].Distance, s[i - 1].Distance) << i;
  }
  // Samples cut corners, so the table is a little shorter than a finer measure of the curve.
  EXPECT_LT(sampler.CurveLength(), curve.GetLength(100));
  EXPECT_GT(sampler.CurveLength(), curve.GetLength(100) * 0.98f);
  // Every tenth sample is a control point: each segment gets the same share of samples.
  for (size_t k = 0; k < points.size(); ++k) EXPECT_EQ(s[k * 10].Point, points[k]) << k;
}

TEST(Curve2DSampler, SmallCountsAndResampling) {
  std::vector<Vector2> points = {{1, 2}, {5, 2}, {5, 6}};
  Curve2D curve(points);
  Curve2DSampler one(curve, 1);
  ASSERT_EQ(one.Samples().size(), 1u);
  EXPECT_EQ(one.Samples()[0].Point, Vector2(1, 2));
  EXPECT_EQ(one.CurveLength(), 0.0f);
  // Zero and negative counts give an empty table of length zero.
  for (int n : {0, -4}) {
    Curve2DSampler none(curve, n);
    EXPECT_TRUE(none.Samples().empty()) << n;
    EXPECT_EQ(none.CurveLength(), 0.0f) << n;
  }
  Curve2DSampler sampler(curve, 50);
  // The old table holds 50 entries, so a size of 3 shows that nothing was appended.
  sampler.SampleCurve(curve, 3);
  ASSERT_EQ(sampler.Samples().size(), 3u) << "sampling again replaces the table";
  // Chords (1, 2) to (5, 2) and (5, 2) to (5, 6) are 4 long each.
  EXPECT_NEAR(sampler.CurveLength(), 8.0f, 1e-5f) << "three samples: the control points";
}

}  // namespace
}  // namespace Korvex
