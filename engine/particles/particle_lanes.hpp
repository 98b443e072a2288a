#pragma once
// Four floats or ints at a time for the particle code, on the SIMD the target has: SSE2 on
// desktops, SIMD128 in the browser, plain loops elsewhere. Every operation gives the same bits
// on every target, so a replay plays out the same in a browser as on a desktop:
//  - Min and Max follow x86's rule (the first operand only if it is strictly smaller or
//    larger, so the second when either is NaN, and Min(+0, -0) is -0); SIMD128's pmin/pmax
//    are that rule with the operands swapped.
//  - Truncate is only given values already clamped to the int range (the targets disagree
//    on NaN and on values out of range), PackBytes only lanes in 0..255.
// Defining ENGINE_SCALAR_LANES before the include picks the plain loops on any target (the
// tests hold them beside the target's own).
#include <cstdint>

#if defined(ENGINE_SCALAR_LANES)
#include <cstring>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#else
#define ENGINE_SCALAR_LANES 1
#include <cstring>
#endif

namespace Engine::Lanes {

// Each target in a namespace of its own, so a test can hold two side by side.
#if defined(ENGINE_SCALAR_LANES)
inline namespace Plain {
// Branch-free scalar min and max with the lanes' rule (std::min/std::max on floats became
// jumps in the particle loops, which mispredict on particle data).
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
/// Four floats.
struct F4 {
  float v[4];
};
/// Four ints; comparisons give all-ones (-1) lanes for true.
struct I4 {
  int32_t v[4];
};
#define ENGINE_LANES_EACH(T, expr)             \
  T r;                                         \
  for (int i = 0; i < 4; ++i) r.v[i] = (expr); \
  return r
inline F4 Splat(float x) { return {{x, x, x, x}}; }
inline I4 Splat(int x) { return {{x, x, x, x}}; }
inline F4 Make(float a, float b, float c, float d) { return {{a, b, c, d}}; }
inline I4 Make(int a, int b, int c, int d) { return {{a, b, c, d}}; }
inline F4 Load(const float* p) {
  F4 r;
  std::memcpy(r.v, p, sizeof r.v);
  return r;
}
inline I4 Load(const int* p) {
  I4 r;
  std::memcpy(r.v, p, sizeof r.v);
  return r;
}
inline void Store(float* p, F4 a) { std::memcpy(p, a.v, sizeof a.v); }
inline void Store(int* p, I4 a) { std::memcpy(p, a.v, sizeof a.v); }
inline F4 operator+(F4 a, F4 b) { ENGINE_LANES_EACH(F4, a.v[i] + b.v[i]); }
inline F4 operator-(F4 a, F4 b) { ENGINE_LANES_EACH(F4, a.v[i] - b.v[i]); }
inline F4 operator*(F4 a, F4 b) { ENGINE_LANES_EACH(F4, a.v[i] * b.v[i]); }
inline F4 Min(F4 a, F4 b) { ENGINE_LANES_EACH(F4, Min(a.v[i], b.v[i])); }
inline F4 Max(F4 a, F4 b) { ENGINE_LANES_EACH(F4, Max(a.v[i], b.v[i])); }
inline I4 GreaterEqual(F4 a, F4 b) { ENGINE_LANES_EACH(I4, -int32_t(a.v[i] >= b.v[i])); }
inline I4 Truncate(F4 a) { ENGINE_LANES_EACH(I4, int32_t(a.v[i])); }
inline F4 ToFloat(I4 a) { ENGINE_LANES_EACH(F4, float(a.v[i])); }
inline I4 Bits(F4 a) {
  I4 r;
  std::memcpy(r.v, a.v, sizeof r.v);
  return r;
}
inline F4 FromBits(I4 a) {
  F4 r;
  std::memcpy(r.v, a.v, sizeof r.v);
  return r;
}
inline I4 operator+(I4 a, I4 b) {
  ENGINE_LANES_EACH(I4, int32_t(uint32_t(a.v[i]) + uint32_t(b.v[i])));
}
inline I4 operator-(I4 a, I4 b) {
  ENGINE_LANES_EACH(I4, int32_t(uint32_t(a.v[i]) - uint32_t(b.v[i])));
}
inline I4 operator&(I4 a, I4 b) { ENGINE_LANES_EACH(I4, a.v[i] & b.v[i]); }
inline I4 operator|(I4 a, I4 b) { ENGINE_LANES_EACH(I4, a.v[i] | b.v[i]); }
inline I4 AndNot(I4 a, I4 b) { ENGINE_LANES_EACH(I4, a.v[i] & ~b.v[i]); }
inline I4 Greater(I4 a, I4 b) { ENGINE_LANES_EACH(I4, -int32_t(a.v[i] > b.v[i])); }
inline I4 Equal(I4 a, I4 b) { ENGINE_LANES_EACH(I4, -int32_t(a.v[i] == b.v[i])); }
inline I4 ShiftLeft(I4 a, int n) { ENGINE_LANES_EACH(I4, int32_t(uint32_t(a.v[i]) << n)); }
inline I4 ShiftRightLogical(I4 a, int n) { ENGINE_LANES_EACH(I4, int32_t(uint32_t(a.v[i]) >> n)); }
inline uint32_t SignBits(I4 a) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(a.v[i] < 0) << i;
  return bits;
}
inline uint32_t PackBytes(I4 a) {
  return uint32_t(a.v[0]) | uint32_t(a.v[1]) << 8 | uint32_t(a.v[2]) << 16 | uint32_t(a.v[3]) << 24;
}
#undef ENGINE_LANES_EACH
}  // namespace Plain
#elif defined(__wasm_simd128__)
inline namespace Simd128 {
// Branch-free scalar min and max with the lanes' rule (std::min/std::max on floats became
// jumps in the particle loops, which mispredict on particle data).
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
/// Four floats.
struct F4 {
  v128_t v;
};
/// Four ints; comparisons give all-ones (-1) lanes for true.
struct I4 {
  v128_t v;
};
inline F4 Splat(float x) { return {wasm_f32x4_splat(x)}; }
inline I4 Splat(int x) { return {wasm_i32x4_splat(x)}; }
inline F4 Make(float a, float b, float c, float d) { return {wasm_f32x4_make(a, b, c, d)}; }
inline I4 Make(int a, int b, int c, int d) { return {wasm_i32x4_make(a, b, c, d)}; }
inline F4 Load(const float* p) { return {wasm_v128_load(p)}; }
inline I4 Load(const int* p) { return {wasm_v128_load(p)}; }
inline void Store(float* p, F4 a) { wasm_v128_store(p, a.v); }
inline void Store(int* p, I4 a) { wasm_v128_store(p, a.v); }
inline F4 operator+(F4 a, F4 b) { return {wasm_f32x4_add(a.v, b.v)}; }
inline F4 operator-(F4 a, F4 b) { return {wasm_f32x4_sub(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {wasm_f32x4_mul(a.v, b.v)}; }
inline F4 Min(F4 a, F4 b) { return {wasm_f32x4_pmin(b.v, a.v)}; }
inline F4 Max(F4 a, F4 b) { return {wasm_f32x4_pmax(b.v, a.v)}; }
inline I4 GreaterEqual(F4 a, F4 b) { return {wasm_f32x4_ge(a.v, b.v)}; }
inline I4 Truncate(F4 a) { return {wasm_i32x4_trunc_sat_f32x4(a.v)}; }
inline F4 ToFloat(I4 a) { return {wasm_f32x4_convert_i32x4(a.v)}; }
inline I4 Bits(F4 a) { return {a.v}; }
inline F4 FromBits(I4 a) { return {a.v}; }
inline I4 operator+(I4 a, I4 b) { return {wasm_i32x4_add(a.v, b.v)}; }
inline I4 operator-(I4 a, I4 b) { return {wasm_i32x4_sub(a.v, b.v)}; }
inline I4 operator&(I4 a, I4 b) { return {wasm_v128_and(a.v, b.v)}; }
inline I4 operator|(I4 a, I4 b) { return {wasm_v128_or(a.v, b.v)}; }
inline I4 AndNot(I4 a, I4 b) { return {wasm_v128_andnot(a.v, b.v)}; }
inline I4 Greater(I4 a, I4 b) { return {wasm_i32x4_gt(a.v, b.v)}; }
inline I4 Equal(I4 a, I4 b) { return {wasm_i32x4_eq(a.v, b.v)}; }
inline I4 ShiftLeft(I4 a, int n) { return {wasm_i32x4_shl(a.v, uint32_t(n))}; }
inline I4 ShiftRightLogical(I4 a, int n) { return {wasm_u32x4_shr(a.v, uint32_t(n))}; }
inline uint32_t SignBits(I4 a) { return wasm_i32x4_bitmask(a.v); }
inline uint32_t PackBytes(I4 a) {
  const v128_t shorts = wasm_i16x8_narrow_i32x4(a.v, a.v);
  return uint32_t(wasm_i32x4_extract_lane(wasm_u8x16_narrow_i16x8(shorts, shorts), 0));
}
}  // namespace Simd128
#else
inline namespace Sse2 {
// Branch-free scalar min and max with the lanes' rule (std::min/std::max on floats became
// jumps in the particle loops, which mispredict on particle data).
inline float Min(float a, float b) {
  return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(a), _mm_set_ss(b)));
}
inline float Max(float a, float b) {
  return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(a), _mm_set_ss(b)));
}
/// Four floats.
struct F4 {
  __m128 v;
};
/// Four ints; comparisons give all-ones (-1) lanes for true.
struct I4 {
  __m128i v;
};
inline F4 Splat(float x) { return {_mm_set1_ps(x)}; }
inline I4 Splat(int x) { return {_mm_set1_epi32(x)}; }
inline F4 Make(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
inline I4 Make(int a, int b, int c, int d) { return {_mm_setr_epi32(a, b, c, d)}; }
inline F4 Load(const float* p) { return {_mm_loadu_ps(p)}; }
inline I4 Load(const int* p) { return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))}; }
inline void Store(float* p, F4 a) { _mm_storeu_ps(p, a.v); }
inline void Store(int* p, I4 a) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v); }
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline F4 Min(F4 a, F4 b) { return {_mm_min_ps(a.v, b.v)}; }
inline F4 Max(F4 a, F4 b) { return {_mm_max_ps(a.v, b.v)}; }
inline I4 GreaterEqual(F4 a, F4 b) { return {_mm_castps_si128(_mm_cmpge_ps(a.v, b.v))}; }
inline I4 Truncate(F4 a) { return {_mm_cvttps_epi32(a.v)}; }
inline F4 ToFloat(I4 a) { return {_mm_cvtepi32_ps(a.v)}; }
inline I4 Bits(F4 a) { return {_mm_castps_si128(a.v)}; }
inline F4 FromBits(I4 a) { return {_mm_castsi128_ps(a.v)}; }
inline I4 operator+(I4 a, I4 b) { return {_mm_add_epi32(a.v, b.v)}; }
inline I4 operator-(I4 a, I4 b) { return {_mm_sub_epi32(a.v, b.v)}; }
inline I4 operator&(I4 a, I4 b) { return {_mm_and_si128(a.v, b.v)}; }
inline I4 operator|(I4 a, I4 b) { return {_mm_or_si128(a.v, b.v)}; }
inline I4 AndNot(I4 a, I4 b) { return {_mm_andnot_si128(b.v, a.v)}; }
inline I4 Greater(I4 a, I4 b) { return {_mm_cmpgt_epi32(a.v, b.v)}; }
inline I4 Equal(I4 a, I4 b) { return {_mm_cmpeq_epi32(a.v, b.v)}; }
inline I4 ShiftLeft(I4 a, int n) { return {_mm_slli_epi32(a.v, n)}; }
inline I4 ShiftRightLogical(I4 a, int n) { return {_mm_srli_epi32(a.v, n)}; }
inline uint32_t SignBits(I4 a) { return uint32_t(_mm_movemask_ps(_mm_castsi128_ps(a.v))); }
inline uint32_t PackBytes(I4 a) {
  return uint32_t(
      _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(a.v, a.v), _mm_setzero_si128())));
}
}  // namespace Sse2
#endif

}  // namespace Engine::Lanes
