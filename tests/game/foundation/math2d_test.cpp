/*
 * Checks the planar maths helpers: headings in degrees, counter-clockwise from +x and kept in [0,
 * 360), their inverse, two clamped interpolation functions and a random rotation about z. Tables
 * cover the special values, a sweep ties the two heading conversions together, and the random test
 * predicts its results with a second generator of the same seed.
 */
#include "game/foundation/math2d.hpp"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// The zero vector reads 90, the same as straight up, so the heading alone cannot reveal it.
// Negative zeros must not change an answer: (2, -0.0) stays 0.
TEST(Math2DVectorToDegree, AxesDiagonalsAndZero) {
  struct Case {
    Vector2 v;
    float degrees;
  };
  const Case cases[] = {
      {{0, 0}, 90},     {{1, 0}, 0},    {{0, 1}, 90},    {{-1, 0}, 180},  {{0, -1}, 270},
      {{1, 1}, 45},     {{-1, 1}, 135}, {{-1, -1}, 225}, {{1, -1}, 315},  {{0, 5}, 90},
      {{-0.0f, 2}, 90}, {{3, 0.0f}, 0}, {{-3, 0}, 180},  {{2, -0.0f}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Math2D::VectorToDegree(c.v), c.degrees) << c.v.x << ", " << c.v.y;
  }
  EXPECT_FLOAT_EQ(Math2D::VectorToDegree(Vector3{0, -1, 7}), 270) << "z is ignored";
}

TEST(Math2DVectorToDegree, InvertsDegreeToVectorAndStaysInRange) {
  for (int tenth = 0; tenth < 3600; ++tenth) {
    // Each angle is computed from the integer counter, so rounding errors do not add up over the
    // 3600 steps.
    float a = tenth * 0.1f;
    Vector2 v = Math2D::DegreeToVector2(a);
    ASSERT_NEAR(v.Magnitude(), 1.0f, 1e-5f) << a;
    // The factor of 3 shows that the heading does not depend on length.
    float back = Math2D::VectorToDegree(v * 3.0f);
    ASSERT_GE(back, 0.0f) << a;
    ASSERT_LT(back, 360.0f) << a;
    float gap = std::fabs(back - a);
    // Measures the distance around the circle: 0 coming back as 359.9999 is 0.0001 away, not
    // 359.9999.
    ASSERT_LT(std::min(gap, 360.0f - gap), 1e-3f) << a << " came back as " << back;
  }
}

// With y = -1e-7 the heading is about -0.000006 degrees. Adding 360 in float rounds to exactly
// 360, which lies outside the range, so the result needs a further wrap.
TEST(Math2DVectorToDegree, HeadingJustBelowPlusXWrapsToZeroNot360) {
  for (float y : {-1e-7f, -1e-9f, -1e-20f}) {
    float a = Math2D::VectorToDegree(Vector2{1, y});
    EXPECT_GE(a, 0.0f) << y;
    EXPECT_LT(a, 360.0f) << y;
  }
}

TEST(Math2DDegreeToVector, PointsCounterClockwiseFromPlusX) {
  EXPECT_EQ(Math2D::DegreeToVector2(0), Vector2(1, 0));
  EXPECT_EQ(Math2D::DegreeToVector2(90), Vector2(0, 1));
  EXPECT_EQ(Math2D::DegreeToVector2(180), Vector2(-1, 0));
  EXPECT_EQ(Math2D::DegreeToVector2(-90), Vector2(0, -1));
  EXPECT_EQ(Math2D::DegreeToVector3(270, 4), Vector3(0, -1, 4));
  EXPECT_EQ(Math2D::DegreeToVector3(45), Vector3(std::sqrt(0.5f), std::sqrt(0.5f), 0));
}

// The curve is from + (to - from) * t * t: between 2 and 6, t = 0.5 gives 2 + 4 * 0.25 = 3.
// Clamping must precede squaring, or t = -1 would give 6 instead of 2.
TEST(Math2DEasing, AccpIsClampedQuadraticEaseIn) {
  struct Case {
    float t, expected;
  };
  const Case cases[] = {{0.5f, 3}, {5, 6}, {-1, 2}, {0, 2}, {1, 6}, {0.25f, 2.25f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Math2D::Accp(2, 6, c.t), c.expected) << c.t;
  EXPECT_FLOAT_EQ(Math2D::Accp(6, 2, 0.5f), 5) << "runs downwards too";
}

// With an empty range the result is 1 above it and 0 otherwise. For the reversed range a plain
// division would give (4 - 5) / (1 - 5) = 0.25, but 0 is expected.
TEST(Math2DEasing, Remap01ClampsAndNeverDividesByAnEmptyRange) {
  struct Case {
    float value, min, max, expected;
  };
  const Case cases[] = {
      {2, 2, 6, 0},     {6, 2, 6, 1}, {1, 2, 6, 0}, {9, 2, 6, 1}, {3, 2, 6, 0.25f},
      {5, 2, 6, 0.75f}, {3, 3, 3, 0}, {4, 3, 3, 1}, {2, 3, 3, 0},  // empty range
      {4, 5, 1, 0},                                                // reversed range
  };
  for (const Case& c : cases) {
    float r = Math2D::Remap01(c.value, c.min, c.max);
    EXPECT_FLOAT_EQ(r, c.expected) << c.value << " in [" << c.min << ", " << c.max << "]";
  }
}

TEST(Math2DRandom2DRotation, WholeDegreeZRotationFromTheGivenGenerator) {
  Engine::Random random(42);
  // The twin stays in step only while Random2DRotation makes exactly one equivalent draw per call;
  // an extra draw would break every later comparison.
  Engine::Random twin(42);
  std::set<int> seen;
  // About 55 draws fall on each of the 361 values, enough to meet them all, and the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 20000; ++i) {
    Engine::Quaternion q = Math2D::Random2DRotation(random);
    int degrees = twin.Range(0, 361);
    seen.insert(degrees);
    ASSERT_FLOAT_EQ(q.x, 0.0f);
    ASSERT_FLOAT_EQ(q.y, 0.0f);
    // The quaternion itself tells 0 (w = 1) from 360 (w = -1).
    float half = degrees * Engine::kDeg2Rad * 0.5f;
    ASSERT_NEAR(q.z, std::sin(half), 1e-6f) << degrees;
    ASSERT_NEAR(q.w, std::cos(half), 1e-6f) << degrees;
  }
  EXPECT_EQ(seen.size(), 361u) << "every whole degree from 0 to 360 inclusive";
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 360);
}

}  // namespace
}  // namespace Korvex
