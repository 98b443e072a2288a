#pragma once
// Steps every enabled ParticleSystem of a world once per physics step, after the Box2D step,
// and delivers their hits in DeliverCallbacks. Installed with the physics
// (Physics2D::Install), right after it.
#include <vector>

#include "engine/scene/system.hpp"

namespace Engine {

class ParticleSystem;

class ParticleWorld : public System {
 public:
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
