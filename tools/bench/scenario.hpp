#pragma once
// The bullet benchmark's scenario, shared by every workload so that they all face the same
// arena and fire the same bullets: an arena of box targets and a fixed, seeded schedule of
// bullets (a bullet's start depends only on its number, not on what happened before).
// The engine workload plays it in a game session's world (game/shell/game_session.hpp).
#include <algorithm>
#include <cstdint>
#include <vector>

namespace Bench {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kArena = 20.0f;  // targets and spawns lie within [-kArena, kArena]
constexpr int kLifetimeSteps = 120;

struct Target {
  float x, y, hx, hy;  // centre and half extents (axis-aligned boxes)
};

struct BulletStart {
  float x, y, vx, vy;
};

inline uint64_t Mix(uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
inline float Unit(uint64_t h) { return float(h >> 40) / float(1u << 24); }

/// Targets on a jittered grid over the arena.
inline std::vector<Target> MakeTargets(int count, uint64_t seed) {
  std::vector<Target> out;
  int side = 1;
  while (side * side < count) ++side;
  const float cell = 2 * kArena / float(side);
  for (int i = 0; i < count; ++i) {
    const uint64_t h = Mix(seed * 1000003u + uint64_t(i));
    const float cx = -kArena + cell * (float(i % side) + 0.5f);
    const float cy = -kArena + cell * (float(i / side) + 0.5f);
    Target t;
    t.hx = 0.3f + 0.4f * Unit(Mix(h + 1));
    t.hy = 0.3f + 0.4f * Unit(Mix(h + 2));
    const float jx = std::max(0.0f, cell * 0.5f - t.hx), jy = std::max(0.0f, cell * 0.5f - t.hy);
    t.x = cx + jx * (2 * Unit(Mix(h + 3)) - 1);
    t.y = cy + jy * (2 * Unit(Mix(h + 4)) - 1);
    out.push_back(t);
  }
  return out;
}

/// Bullet number `n`: somewhere in the lower half of the arena, flying up at 5 to 15 units/s.
inline BulletStart StartOf(uint64_t n, uint64_t seed) {
  const uint64_t h = Mix(seed ^ (n * 0x2545F4914F6CDD1Dull));
  return {-kArena + 2 * kArena * Unit(Mix(h + 1)), -kArena + kArena * Unit(Mix(h + 2)), 0.0f,
          5.0f + 10.0f * Unit(Mix(h + 3))};
}

/// Bullets fired per step so that about `bullets` are alive in the steady state.
inline int PerStep(int bullets) { return std::max(1, bullets / kLifetimeSteps); }

struct RunConfig {
  int bullets = 0;
  int colliders = 0;
  int warmupFrames = kLifetimeSteps + 10;
  int measuredFrames = 300;
  uint64_t seed = 1;
  bool fullFeatures = true;  // W3 only: curve, spin, trails, bullet radius
  double abortStepMs = 0;    // give up (skipped) when a warm-up frame takes longer
};

struct RunResult {
  bool skipped = false;
  std::vector<double> frameMs;  // measured frames
  double liveBullets = 0;       // average over measured frames
  long hitsMeasured = 0;        // bullets that hit during measured frames
  long hitsTotal = 0;           // over all frames, for the cross-check
  long allocations = 0;
  uint64_t state = 0;  // W3: a hash of the live bullets at the end, equal on builds that agree
};

RunResult RunW1(const RunConfig& c);
RunResult RunW2(const RunConfig& c);
RunResult RunW3(const RunConfig& c);
RunResult RunW4(const RunConfig& c);

/// Heap allocations (operator new) since the process started.
long AllocationCount();

}  // namespace Bench
