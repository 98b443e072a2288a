#pragma once
// Steps every enabled ParticleSystem of a world once per physics step, after the Box2D step,
// and delivers their hits in DeliverCallbacks. Installed with the physics, right after it
// (Install).
#include <vector>

#include "engine/scene/system.hpp"

namespace Engine {

class ParticleSystem;

class ParticleWorld : public System {
 public:
  /// The world's particle simulation, added on first use right after the physics (installed
  /// first when missing), so that it steps after Box2D; calling it again returns the same.
  static ParticleWorld& Install(World& world);

  void FixedStep(World& world, float dt) override;
  void DeliverCallbacks(World& world) override;

  void Register(ParticleSystem& system);
  void Unregister(ParticleSystem& system);
  int SystemCount() const { return int(_systems.size()); }

 private:
  std::vector<ParticleSystem*> _systems;
  std::vector<ParticleSystem*> _delivering;
};

}  // namespace Engine
