#pragma once
// What an enemy's drop needs of the pickup it spawns: the point where the pickup comes to rest.
// The pickup's mover carries it there from the enemy.
#include "engine/core/math.hpp"

namespace Korvex {

class IPickUpDrop {
 public:
  virtual ~IPickUpDrop() = default;
  /// World position the pickup travels to from where it appeared.
  virtual void SetSpawnPosition(Engine::Vector3 restPosition) = 0;
};

}  // namespace Korvex
