/*
 * Checks the conversion between Euler angles in degrees and quaternions in both directions. Where
 * the angles themselves are predictable, they are read back and compared through AngleGap, so a
 * heading just under 360 still matches 0. Where they are not, or where the turning direction or
 * order matters, the tests rotate vectors and compare the results.
 */
#include "engine/core/math.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Distance between two headings on the circle, so 359.9999 and 0 count as equal.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  // Takes the shorter way round: 350 and 10 give d = 340, so the gap is 20.
  return std::min(d, 360.0f - d);
}

TEST(QuaternionEuler, ZOnlyRotationRoundTripsThroughEulerAngles) {
  struct Case {
    float degrees;
    float expectedZ;
  };
  const Case cases[] = {{0, 0},     {1, 1},     {45, 45},   {90, 90},   {135, 135},
                        {179, 179}, {180, 180}, {181, 181}, {270, 270}, {359, 359},
                        {360, 0},   {-90, 270}, {450, 90},  {-1, 359},  {0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Vector3 e = Quaternion::Euler(0, 0, c.degrees).EulerAngles();
    EXPECT_LT(AngleGap(e.z, c.expectedZ), 1e-3f) << e.z;
    EXPECT_LT(AngleGap(e.x, 0), 1e-3f) << e.x;
    EXPECT_LT(AngleGap(e.y, 0), 1e-3f) << e.y;
    // AngleGap would accept -90 for 270, so the range of 0 up to but not including 360 needs its
    // own check.
    for (float v : {e.x, e.y, e.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
}

TEST(QuaternionEuler, ZRotationTurnsCounterClockwise) {
  struct Case {
    float degrees;
    Vector3 expected;
  };
  const Case cases[] = {{90, {0, 1, 0}},
                        {180, {-1, 0, 0}},
                        {270, {0, -1, 0}},
                        {-90, {0, -1, 0}},
                        {45, {std::sqrt(0.5f), std::sqrt(0.5f), 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Vector3 r = Quaternion::Euler(0, 0, c.degrees) * Vector3{1, 0, 0};
    EXPECT_EQ(r, c.expected) << r.x << ", " << r.y << ", " << r.z;
  }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 40, 50}, {-20, 100, 250}, {80, 10, -45}};
  const Vector3 v{0.3f, -1.2f, 2.0f};
  for (Vector3 e : angles) {
    // The innermost product acts on v first, so this reads from right to left as Z, then X, then
    // Y.
    Vector3 stepwise = Quaternion::Euler(0, e.y, 0) *
                       (Quaternion::Euler(e.x, 0, 0) * (Quaternion::Euler(0, 0, e.z) * v));
    Vector3 combined = Quaternion::Euler(e) * v;
    EXPECT_LT((combined - stepwise).Magnitude(), 1e-4f);
  }
}

TEST(QuaternionEuler, GeneralAnglesRoundTripAwayFromGimbalLock) {
  struct Case {
    Vector3 in, out;
  };
  // An x within 90 degrees of level has one matching triple, so each angle can be compared: -30
  // returns as 330 and -120 as 240.
  const Case cases[] = {{{30, 40, 50}, {30, 40, 50}},
                        {{-30, 200, 10}, {330, 200, 10}},
                        {{60, -120, 300}, {60, 240, 300}},
                        {{0, 90, 0}, {0, 90, 0}}};
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    EXPECT_LT(AngleGap(e.x, c.out.x), 1e-2f) << c.in.x << " -> " << e.x;
    EXPECT_LT(AngleGap(e.y, c.out.y), 1e-2f) << c.in.y << " -> " << e.y;
    EXPECT_LT(AngleGap(e.z, c.out.z), 1e-2f) << c.in.z << " -> " << e.z;
  }
}

TEST(QuaternionEuler, GimbalLockedAnglesStillDescribeTheSameRotation) {
  // With x at 90 or -90 (270 is the same pitch), the y and z turns share an axis, so different
  // pairs give one rotation and the angles cannot be compared directly.
  const Vector3 angles[] = {{90, 30, 40}, {-90, 30, 40}, {90, 0, 75}, {270, 200, 10}};
  const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0.2f, -0.7f, 1.5f}};
  for (Vector3 e : angles) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    for (Vector3 v : probes) {
      EXPECT_LT(((back * v) - (q * v)).Magnitude(), 1e-3f) << e.x << ", " << e.y << ", " << e.z;
    }
  }
}

}  // namespace
}  // namespace Engine
