#include "engine/core/random.hpp"

#include <algorithm>

namespace Engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  _seed = seed;
  _streams = 0;
  uint64_t x = seed;
  for (auto& s : _s) s = SplitMix(x);
}

uint64_t Random::StreamSeed() {
  // Apart from the state's own sequence (SplitMix from the seed itself): a stream's generator
  // never starts on this one's numbers.
  uint64_t x = _seed ^ 0x6A09E667F3BCC909ull;
  x += ++_streams * 0xD1B54A32D192ED03ull;
  return SplitMix(x);
}

// xoshiro256**: fast, and the same sequence on every platform (std distributions are not).
uint64_t Random::NextU64() {
  uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  // Rejection keeps the draw unbiased.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Value() { return float(NextU64() >> 40) / float((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  // Rounding of min + span * 1 can land a step past max; keep the documented bounds.
  float v = minInclusive + (maxInclusive - minInclusive) * Value();
  return maxInclusive >= minInclusive ? std::clamp(v, minInclusive, maxInclusive)
                                      : std::clamp(v, maxInclusive, minInclusive);
}

}  // namespace Engine
