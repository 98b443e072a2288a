#pragma once
// The autopilot's judgement: given what it sees (PilotView), which way to steer and whether to
// fire. It tries a fan of steering directions, flies each one a short time ahead against where
// the bullets, enemies and mines will be by then, and takes the safest one that also brings the
// ship under a target or onto a pickup. It has its own seeded generator (never the game's), so
// one seed always gives the same flight.
#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"
#include "game/pilot/pilot_view.hpp"

namespace Korvex {

class Autopilot {
 public:
  /// Seconds looked ahead, and the step of that look-ahead.
  static constexpr float kHorizon = 0.6f;
  static constexpr float kLookStep = 0.05f;

  explicit Autopilot(uint64_t seed);

  /// This frame's steering. Without a ship it lets go of everything.
  PilotDecision Decide(const PilotView& view);

  /// How bad flying `direction` (an input, at most length 1) would be from here: 0 when nothing
  /// comes near; every expected hit adds from kHitCost (at once) down to half of it (at the end
  /// of the horizon), a near miss at most a few points. Exposed for tests.
  float Danger(const PilotView& view, Engine::Vector2 direction) const;
  /// Where the ship would like to be: under the chosen target, on a pickup, or at its post.
  Engine::Vector2 Goal(const PilotView& view) const;

  static constexpr float kHitCost = 100;
  /// A player's limits, so that the levels' difficulty reads as a player would meet it: a fresh
  /// look every kReactionFrames frames (a sixth of a second; the steering holds in between),
  /// and only the kAttention nearest bullets are watched.
  static constexpr int kReactionFrames = 10;
  static constexpr size_t kAttention = 6;

 private:
  std::vector<Engine::Vector2> _candidates;
  Engine::Random _random;
  Engine::Vector2 _last;
  int _wait = 0;  // frames before the next fresh look
};

}  // namespace Korvex
