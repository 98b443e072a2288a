#pragma once
// The one seeded generator behind every chance roll, so a seed replays the same game.
#include <cstdint>

namespace Engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t SeedValue() const { return _seed; }

  /// Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float Value();
  uint64_t NextU64();
  /// A seed for a generator of its own (an emitter's), from this one's seed and how many were
  /// asked for since it was seeded: the same seed hands out the same seeds in the same order.
  /// This generator's own rolls are not touched.
  uint64_t StreamSeed();

 private:
  uint64_t _seed = 1;
  uint64_t _streams = 0;
  uint64_t _s[4] = {};
};

}  // namespace Engine
