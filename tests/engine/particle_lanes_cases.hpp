#pragma once
// What every target's particle lanes must give, bit for bit: the cases where targets could
// differ (NaN, signed zeros, rounding, conversions). Included by one test file per target
// with that target's lanes; the checks have internal linkage, so both live in one binary.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace EngineTest {
namespace {

namespace L = Engine::Lanes;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Lanes4 {
  float v[4];
};
inline Lanes4 Out(L::F4 a) {
  Lanes4 r;
  L::Store(r.v, a);
  return r;
}
struct Ints4 {
  int v[4];
};
inline Ints4 Out(L::I4 a) {
  Ints4 r;
  L::Store(r.v, a);
  return r;
}
inline uint32_t BitsOf(float f) { return std::bit_cast<uint32_t>(f); }

// Min and Max keep x86's rule: the first operand only when strictly smaller (larger).
inline void ExpectMinAndMaxRule() {
  struct Case {
    float a, b, min, max;
  };
  const Case cases[] = {{1, 2, 1, 2},
                        {2, 1, 1, 2},
                        {kNaN, 1, 1, 1},
                        {1, kNaN, kNaN, kNaN},
                        {0.0f, -0.0f, -0.0f, -0.0f},
                        {-0.0f, 0.0f, 0.0f, 0.0f},
                        {-kInf, 3, -kInf, 3},
                        {kInf, kNaN, kNaN, kNaN}};
  for (int c = 0; c < 8; c += 4) {
    L::F4 a = L::Make(cases[c].a, cases[c + 1].a, cases[c + 2].a, cases[c + 3].a);
    L::F4 b = L::Make(cases[c].b, cases[c + 1].b, cases[c + 2].b, cases[c + 3].b);
    const Lanes4 mn = Out(L::Min(a, b)), mx = Out(L::Max(a, b));
    for (int i = 0; i < 4; ++i) {
      const Case& k = cases[c + i];
      SCOPED_TRACE(testing::Message() << "a " << k.a << " b " << k.b << " (case " << c + i << ")");
      EXPECT_EQ(BitsOf(mn.v[i]), BitsOf(k.min)) << "four-wide Min";
      EXPECT_EQ(BitsOf(mx.v[i]), BitsOf(k.max)) << "four-wide Max";
      EXPECT_EQ(BitsOf(L::Min(k.a, k.b)), BitsOf(k.min)) << "one-wide Min";
      EXPECT_EQ(BitsOf(L::Max(k.a, k.b)), BitsOf(k.max)) << "one-wide Max";
    }
  }
}

// Truncation toward zero within range, conversion to float rounding to nearest even, and
// bytes packed lowest lane first.
inline void ExpectConversions() {
  const Ints4 t = Out(L::Truncate(L::Make(2.99f, -2.99f, -0.0f, 255.5f)));
  EXPECT_EQ(t.v[0], 2);
  EXPECT_EQ(t.v[1], -2);
  EXPECT_EQ(t.v[2], 0);
  EXPECT_EQ(t.v[3], 255);
  const Lanes4 f = Out(L::ToFloat(L::Make(-3, (1 << 24) + 1, (1 << 24) + 3, 0)));
  EXPECT_EQ(f.v[0], -3.0f);
  EXPECT_EQ(f.v[1], 16777216.0f);
  EXPECT_EQ(f.v[2], 16777220.0f);
  EXPECT_EQ(BitsOf(f.v[3]), 0u) << "+0, never -0";
  EXPECT_EQ(L::PackBytes(L::Make(0, 1, 128, 255)), 0xff800100u);
  EXPECT_EQ(Out(L::Bits(L::Splat(-1.0f))).v[0], int(0xbf800000u));
  EXPECT_EQ(Out(L::FromBits(L::Splat(0x3f800000))).v[0], 1.0f);
}

// Comparisons give whole-lane masks (NaN compares false), read back as sign bits.
inline void ExpectMasks() {
  const L::I4 ge =
      L::GreaterEqual(L::Make(1.0f, kNaN, 2.0f, -0.0f), L::Make(1.0f, 0.0f, 3.0f, 0.0f));
  EXPECT_EQ(L::SignBits(ge), 0b1001u);
  EXPECT_EQ(Out(ge).v[0], -1);
  const L::I4 a = L::Make(-5, 0, 7, 3), b = L::Make(-6, 0, 8, 3);
  EXPECT_EQ(L::SignBits(L::Greater(a, b)), 0b0001u) << "signed";
  EXPECT_EQ(L::SignBits(L::Equal(a, b)), 0b1010u);
  EXPECT_EQ(L::SignBits(a), 0b0001u);
  const Ints4 bits = Out(L::AndNot(L::Splat(6), L::Make(2, 0, -1, 4)));
  EXPECT_EQ(bits.v[0], 4) << "the first without the second's bits";
  EXPECT_EQ(bits.v[1], 6);
  EXPECT_EQ(bits.v[2], 0);
  EXPECT_EQ(bits.v[3], 2);
  EXPECT_EQ(Out(L::ShiftRightLogical(L::Splat(-2), 1)).v[0], 0x7fffffff) << "zeros shifted in";
  EXPECT_EQ(Out(L::ShiftLeft(L::Splat(3), 1) | L::Splat(1)).v[0], 7);
  EXPECT_EQ(Out(L::Splat(5) - L::Splat(7) + L::Splat(1)).v[0], -1);
  EXPECT_EQ(Out(L::Make(5, 6, 7, 8) & L::Splat(4)).v[3], 0);
}

}  // namespace
}  // namespace EngineTest
