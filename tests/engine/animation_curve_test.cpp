/*
 * Checks a keyframed curve from four sides: sampling by time, editing its sorted key list,
 * sampling through a baked table, and reading it from JSON. The curve tests compare Evaluate with
 * values worked out by hand. The bake test then uses Evaluate as the reference for EvaluateBaked,
 * which takes a position from 0 to 1 over the key range instead of seconds. The JSON tests share a
 * fixture whose error list is filled by Read, so a second Read in one test adds to the same list
 * unless it is cleared.
 */
#include "engine/core/animation_curve.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/fields.hpp"
#include "engine/library/library.hpp"

namespace Engine {
namespace {

TEST(AnimationCurveEvaluate, TableOfHermiteCases) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const AnimationCurve none;
  const AnimationCurve single{{2.0f, 7.0f, 3.0f, -3.0f}};
  const AnimationCurve ramp = AnimationCurve::Linear(0, 0, 2, 4);
  const AnimationCurve flat = AnimationCurve::Constant(0, 1, 3);
  const AnimationCurve ease{{0, 0, 0, 0}, {1, 1, 0, 0}};
  // Only key 0's out-tangent and key 1's in-tangent count; slopes are per second over 2 s.
  const AnimationCurve bump{{0, 0, 5, 1}, {2, 0, -1, 7}};
  const AnimationCurve steps{{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 10, 0, 0}, {4, -2, 0, 0}};
  struct Case {
    const char* name;
    // Held by reference, so the curves must be declared before the table and outlive it.
    const AnimationCurve& curve;
    float t;
    float expected;
  };
  // Worked case: bump at 1 s is halfway, where the Hermite tangent weights are 0.125 and -0.125,
  // so the result is 2 * (1 * 0.125 + -1 * -0.125) = 0.5. Without the factor 2 for the key gap it
  // would be 0.25.
  const Case cases[] = {
      {"no keys", none, -1, 0},
      {"no keys", none, 0, 0},
      {"no keys", none, 5, 0},
      {"single key before", single, -10, 7},
      {"single key at", single, 2, 7},
      {"single key after", single, 10, 7},
      {"linear at first key", ramp, 0, 0},
      {"linear between", ramp, 0.5f, 1},
      {"linear middle", ramp, 1, 2},
      {"linear at last key", ramp, 2, 4},
      {"linear before", ramp, -1, 0},
      {"linear after", ramp, 3, 4},
      {"constant", flat, 0.5f, 3},
      {"flat tangents ease", ease, 0.5f, 0.5f},
      {"flat tangents ease", ease, 0.25f, 0.15625f},  // 3s^2 - 2s^3
      {"tangents scaled by the key gap", bump, 1, 0.5f},
      {"tangents scaled by the key gap", bump, 0.5f, 0.375f},
      {"many keys at a key", steps, 1, 10},
      {"many keys between", steps, 2, 10},
      {"many keys between", steps, 0.5f, 5},
      {"many keys last segment", steps, 3.5f, 4},
      {"many keys after", steps, 9, -2},
      {"NaN time", steps, nan, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
  }
}

TEST(AnimationCurveKeys, AddKeyKeepsTimeOrderAndReplacesAtTheSameTime) {
  AnimationCurve curve;
  // AddKey returns the index where the key landed at that moment, not a lasting handle: the key at
  // 2 s gets 0 here and is pushed to index 2 by the next two inserts.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(3, 30), 3);
  EXPECT_EQ(curve.AddKey({1, 11, 0.5f, 0.5f}), 1) << "same time: replaced";
  // A time that is not finite has no place in the order, so it is refused with -1 and the key
  // count below stays at 4.
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::infinity(), 1), -1);
  EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1), -1);
  ASSERT_EQ(curve.Keys().size(), 4u);
  const float times[] = {0, 1, 2, 3};
  const float values[] = {0, 11, 20, 30};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(curve.Keys()[i].time, times[i]);
    EXPECT_EQ(curve.Keys()[i].value, values[i]);
  }
  EXPECT_EQ(curve.Keys()[1].inTangent, 0.5f);
  EXPECT_NEAR(curve.Evaluate(1), 11, 1e-6f);
  // With equal times the second key replaces the first, leaving one key of value 9 and no
  // zero-length segment to divide by.
  EXPECT_EQ(AnimationCurve::Linear(1, 5, 1, 9).Keys().size(), 1u) << "equal times";
  EXPECT_NEAR(AnimationCurve::Linear(1, 5, 1, 9).Evaluate(0), 9, 1e-6f);
  // The keys are sorted, so this is the line from (0, 0) to (4, 8): slope 2, hence 2 at 1 s.
  EXPECT_NEAR(AnimationCurve::Linear(4, 8, 0, 0).Evaluate(1), 2, 1e-5f) << "reversed times";
}

TEST(AnimationCurveKeys, SmoothTangentsUseTheNeighboursSlopes) {
  AnimationCurve curve{{0, 0, 9, 9}, {1, 1, 9, 9}, {3, 5, 9, 9}};
  curve.SmoothTangents();
  // End keys take the slope of their only segment, 1 and 2. The middle key takes the slope between
  // its neighbours, (5 - 0) / (3 - 0) = 5/3, where a plain average of the two slopes would give
  // 1.5.
  const float expected[] = {1.0f, 5.0f / 3.0f, 2.0f};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(curve.Keys()[i].inTangent, expected[i]) << i;
    EXPECT_FLOAT_EQ(curve.Keys()[i].outTangent, expected[i]) << i;
  }
  AnimationCurve two{{0, 1}, {4, 9}};
  two.SmoothTangents();
  // Both tangents become (9 - 1) / 4 = 2, and a Hermite segment whose tangents equal its slope is
  // a straight line.
  for (float t : {0.5f, 1.0f, 2.5f, 3.9f}) EXPECT_NEAR(two.Evaluate(t), 1 + 2 * t, 1e-5f) << t;
  AnimationCurve one{{2, 3, 4, 4}};
  one.SmoothTangents();
  EXPECT_EQ(one.Keys()[0].outTangent, 0.0f);
}

TEST(AnimationCurveBake, TableFollowsTheCurveOverItsKeyRangeAndItsEdits) {
  // Keys from 2 s to 6 s: normalised 0 is 2 s, 1 is 6 s.
  AnimationCurve curve{{2, 0, 0, 0}, {4, 8, 0, 0}, {6, 2, 0, 0}};
  EXPECT_EQ(curve.EvaluateBaked(0.25f), curve.Evaluate(3)) << "no table: exact";
  // 65 samples make 64 equal steps over the 4 s range, so i / 64 in the next loop lands exactly on
  // a sample.
  curve.Bake(65);
  EXPECT_EQ(curve.BakedSamples(), 65);
  for (int i = 0; i <= 64; ++i) {
    float u = float(i) / 64.0f;
    EXPECT_NEAR(curve.EvaluateBaked(u), curve.Evaluate(2 + 4 * u), 1e-5f) << "sample " << i;
  }
  // Hundredths mostly fall between samples, where the table only approximates the curve, hence the
  // wider tolerance.
  for (int i = 0; i <= 100; ++i) {
    float u = float(i) / 100.0f;
    EXPECT_NEAR(curve.EvaluateBaked(u), curve.Evaluate(2 + 4 * u), 0.02f) << u;
  }
  EXPECT_EQ(curve.EvaluateBaked(-3), 0.0f);
  EXPECT_EQ(curve.EvaluateBaked(1), 2.0f);
  EXPECT_EQ(curve.EvaluateBaked(7), 2.0f);
  EXPECT_EQ(curve.EvaluateBaked(std::numeric_limits<float>::quiet_NaN()), 0.0f);

  // A stale table would keep answering with the old keys.
  curve.AddKey(4, -8);
  EXPECT_NEAR(curve.EvaluateBaked(0.5f), -8, 1e-5f);
  curve.AddKey(10, 1);
  EXPECT_NEAR(curve.EvaluateBaked(1), 1, 1e-5f) << "the range grew to 10 s";
  // The range is now 2 s to 10 s, so 0.5 means 2 + 8 * 0.5 = 6 s.
  EXPECT_NEAR(curve.EvaluateBaked(0.5f), curve.Evaluate(6), 1e-5f);
  curve.SmoothTangents();
  EXPECT_NEAR(curve.EvaluateBaked(0.25f), curve.Evaluate(4), 1e-5f);

  // One sample cannot span a range, so this leaves the curve without a table and EvaluateBaked
  // answers exactly again.
  curve.Bake(1);
  EXPECT_EQ(curve.BakedSamples(), 0);
  EXPECT_EQ(curve.EvaluateBaked(0.3f), curve.Evaluate(2 + 8 * 0.3f));
  AnimationCurve none;
  none.Bake(8);
  EXPECT_EQ(none.EvaluateBaked(0.5f), 0.0f);
}

struct Emitter {
  AnimationCurve Speed = AnimationCurve::Constant(0, 1, 1);
  static void DeclareFields(Fields<Emitter>& f) { ENGINE_FIELD(f, Emitter::Speed); }
};

class AnimationCurveContent : public ::testing::Test {
 protected:
  // Reads into a default Emitter, so a field absent from the text keeps its initial value.
  // Problems go to errors, prefixed with the file name given here.
  Emitter Read(const char* text) {
    Emitter e;
    LoadContext ctx(library, "emitter.json", errors);
    Fields<Emitter>::Of().Read(e, Json::parse(text), ctx, "");
    return e;
  }
  ContentLibrary library{"/nonexistent-content-root"};
  std::vector<std::string> errors;
};

TEST_F(AnimationCurveContent, KeysInAnyOrderWithMissingMembersZero) {
  Emitter e = Read(R"({"Speed": [{"time": 1, "value": 0, "inTangent": -2},
                                 {"time": 0, "value": 2, "outTangent": -2}]})");
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(e.Speed.Keys().size(), 2u);
  EXPECT_EQ(e.Speed.Keys()[0].time, 0.0f);
  EXPECT_EQ(e.Speed.Keys()[0].inTangent, 0.0f);
  EXPECT_NEAR(e.Speed.Evaluate(0.25f), 1.5f, 1e-5f);
  EXPECT_EQ(Read("{}").Speed.Keys().size(), 2u) << "a missing key keeps the code default";
}

TEST_F(AnimationCurveContent, BadKeysAreReportedWithTheirPointers) {
  Read(R"({"Speed": [{"time": 0, "value": 1}, {"time": 0, "value": 2}, {"tiem": 3}, 4]})");
  const std::vector<std::string> expected = {
      "emitter.json: /Speed/1: another key is already at time 0",
      "emitter.json: /Speed/2/tiem: unknown field \"tiem\"",
      "emitter.json: /Speed/3: expected an object, got a whole number",
  };
  // Looks for each line anywhere in the list, so neither the order nor additional messages matter.
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end())
        << line << "\n  got: " << ::testing::PrintToString(errors);
  }
  errors.clear();
  Read(R"({"Speed": {"time": 0}})");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "emitter.json: /Speed: expected an array, got an object");
}

}  // namespace
}  // namespace Engine
