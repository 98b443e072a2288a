/*
 * Holds the fallback number conversions to the results of std::to_chars and std::from_chars, which
 * serve as the reference. Floats are written both ways and compared as text, over chosen values,
 * powers of two and a sweep of bit patterns. Texts are then parsed both ways, comparing the error
 * code, the stopping point and, where parsing succeeded, the value, for double and float
 * separately.
 */
#include "engine/core/std_compat.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

namespace Fallback = Engine::Compat::Fallback;

// to_chars writes no terminating zero, so the string is built from the end pointer it returns.
std::string StdText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FallbackText(float value) {
  char buffer[64];
  auto result = Fallback::ToChars(buffer, buffer + sizeof buffer, value);
  // Not an ASSERT, because those can only be used in functions that return void.
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

// The browser build writes saves through the fallback: any float it spells differently from
// the desktop makes the two builds' save files differ.
TEST(StdCompatTest, FloatTextMatchesTheStandardLibrary) {
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.3f,
                               1.0f,
                               -1.5f,
                               0.1f,
                               100.0f,
                               1e10f,
                               1e-10f,
                               123456789.0f,
                               0.001f,
                               1e-3f,
                               1e7f,
                               1e16f,
                               3.4028235e38f,
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
  // Powers of two and their neighbours: there the float's rounding interval is lopsided.
  for (int e = -149; e <= 127; ++e) {
    // From the smallest subnormal, 2^-149, to the largest power of two a float holds. At 1.0 the
    // next float down is 2^-24 away and the next one up 2^-23.
    const float p = std::ldexp(1.0f, e);
    values.push_back(p);
    values.push_back(std::nextafter(p, 0.0f));
    values.push_back(std::nextafter(p, std::numeric_limits<float>::infinity()));
  }
  // A spread over every finite bit pattern, both signs.
  for (uint64_t bits = 1; bits < 0x7f800000u; bits += 0x7f800000u / 15000) {
    // 0x7f800000 is the pattern of infinity, so staying below it keeps the values finite; the step
    // yields about 15000 patterns, each used with both signs.
    values.push_back(Engine::Compat::BitCast<float>(uint32_t(bits)));
    values.push_back(-Engine::Compat::BitCast<float>(uint32_t(bits)));
  }
  int mismatches = 0;
  for (float v : values) {
    const std::string expected = StdText(v);
    // The counter moves only on a mismatch, and just the first ten are printed, while the final
    // check still sees the full number. Comparing text also tells -0 from 0.
    if (FallbackText(v) != expected && ++mismatches <= 10)
      ADD_FAILURE() << "bits " << std::hex << Engine::Compat::BitCast<uint32_t>(v) << ": std "
                    << expected << ", fallback " << FallbackText(v);
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(StdCompatTest, FloatTextTooLongForTheBufferIsRefused) {
  // Even the shortest spelling of 0.125 needs more than three characters.
  char buffer[3];
  EXPECT_EQ(Fallback::ToChars(buffer, buffer + sizeof buffer, 0.125f).ec,
            std::errc::value_too_large);
}

struct ParseCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::string text;
};

class StdCompatParseTest : public testing::TestWithParam<ParseCase> {};

// Command-line numbers read the same way in both builds: what the standard refuses, the
// fallback refuses, and where it stops reading, the fallback stops too.
TEST_P(StdCompatParseTest, DoubleReadsAsTheStandardLibraryReadsIt) {
  const std::string& text = GetParam().text;
  const char* first = text.data();
  const char* last = first + text.size();
  // No text in the list reads as -7, so a parser that reports success without storing a value is
  // caught.
  double expected = -7.0, actual = -7.0;
  auto want = std::from_chars(first, last, expected);
  auto got = Fallback::FromChars(first, last, actual);
  EXPECT_EQ(got.ec, want.ec);
  // Compared as offsets, which read better in a failure: "12abc" stops at 2, and "1e" at 1, before
  // the dangling exponent.
  EXPECT_EQ(got.ptr - first, want.ptr - first);
  if (want.ec == std::errc()) {
    // -0 equals 0 under ==, so the sign needs its own check; NaN equals nothing, itself included,
    // so its value is not compared.
    EXPECT_EQ(std::signbit(actual), std::signbit(expected));
    if (!std::isnan(expected)) {
      EXPECT_EQ(actual, expected);
    }
  }
  // Float has its own limits, so it is parsed anew: 1e-46 is an ordinary double but rounds to zero
  // as a float, whose smallest value is about 1.4e-45.
  float expectedF = -7.0f, actualF = -7.0f;
  auto wantF = std::from_chars(first, last, expectedF);
  auto gotF = Fallback::FromChars(first, last, actualF);
  EXPECT_EQ(gotF.ec, wantF.ec);
  EXPECT_EQ(gotF.ptr - first, wantF.ptr - first);
  if (wantF.ec == std::errc() && !std::isnan(expectedF)) {
    EXPECT_EQ(actualF, expectedF);
  }
}

// The small numbers sit on either side of the limits: 4.9e-324 reads as the smallest double, while
// 2e-324 is under half of it and underflows. "0e-400" is a true zero, for which the exponent must
// not count as underflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, StdCompatParseTest,
    testing::Values(ParseCase{"Whole", "600"}, ParseCase{"Fraction", "2.5"},
                    ParseCase{"Negative", "-0.25"}, ParseCase{"NegativeZero", "-0"},
                    ParseCase{"Exponent", "1.5e3"}, ParseCase{"PointFirst", ".5"},
                    ParseCase{"TrailingText", "12abc"}, ParseCase{"DanglingExponent", "1e"},
                    ParseCase{"Empty", ""}, ParseCase{"LeadingBlank", " 1"},
                    ParseCase{"LeadingPlus", "+1"}, ParseCase{"LoneMinus", "-"},
                    ParseCase{"DoubleSign", "--1"}, ParseCase{"Hex", "0x10"},
                    ParseCase{"Infinity", "inf"}, ParseCase{"NotANumber", "nan"},
                    ParseCase{"Overflow", "1e400"}, ParseCase{"Word", "abc"},
                    ParseCase{"Underflow", "1e-400"}, ParseCase{"NegativeUnderflow", "-1e-400"},
                    ParseCase{"TinyDouble", "1e-310"}, ParseCase{"SmallestDouble", "4.9e-324"},
                    ParseCase{"BelowTheSmallestDouble", "2e-324"}, ParseCase{"TinyFloat", "1e-40"},
                    ParseCase{"BelowTheSmallestFloat", "1e-46"},
                    ParseCase{"ZeroWithAHugeExponent", "0e-400"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace EngineTest
