#pragma once
// A drifting mine with its own physics body: it drifts with the scroll and spins, pushes itself
// towards the ship when the ship is within DetectRadius (only a mine that won its ActiveChance
// roll hunts at all), and shoves the mines it bumps into towards the ship while it is armed.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "game/agents/enemy_mine.hpp"

namespace Engine {
class Rigidbody2D;
}

namespace Korvex {

class EnemyChainMine : public EnemyMine {
 public:
  /// The tag other chain mines must carry to be shoved.
  static constexpr const char* kMineTag = "enemy mine";

  // Designer-set.
  /// Percent: chance that the mine hunts the ship at all (0 still hunts once in 100).
  int32_t ActiveChance = 0;
  /// World units: the ship within this distance draws the mine.
  float DetectRadius = 0;
  /// Impulse of one self-push.
  float NormalForce = 0;
  /// Impulse and torque given to a mine this one bumps into.
  float ChainForce = 0;
  /// Start spin; the body turns at 10 times this, degrees per second.
  float RotationSpeed = 0;
  /// Start drift, world units per second.
  float NormalSpeed = 0;
  /// The mine pushes itself only while slower than this plus NormalSpeed.
  float SpeedThreshold = 0;

  /// True when the chance roll made the mine a hunter.
  bool Active() const { return _active; }

  static void DeclareFields(Engine::Fields<EnemyChainMine>& f);

 protected:
  /// Instead of the agent's start step (which it repeats): the roll, the body, the drift.
  void Start() override;
  /// The self-push, after the frame's moves; away from the ship a mine slowed below its drift
  /// regains it (at NormalSpeed per second).
  void LateUpdate() override;
  /// The agent's contact rule, then the shove of a touched mine.
  void OnSolidContact(Engine::GameObject& other) override;

 private:
  Engine::Ref<Engine::Rigidbody2D> _myRb;
  bool _active = false;
  Engine::Vector2 _drift;  // unit scroll direction; zero outside a level
};

}  // namespace Korvex
