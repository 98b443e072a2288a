/*
 * Keeps the list of enabled particle systems, steps each one against the physics world and then
 * reports their hits to components. Systems join in OnEnable and leave in OnDisable, and the list
 * holds plain pointers it does not own. Delivery reads the hits that stepping left in each system,
 * so it has to run after FixedStep.
 */
#include "engine/particles/particle_world.hpp"

#include <algorithm>
#include <memory>

#include "engine/particles/particle_system.hpp"
#include "engine/physics/callback_dispatch.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/scene/world.hpp"

namespace Engine {

ParticleWorld& ParticleWorld::Install(World& world) {
  Physics2D::Install(world);
  if (auto* existing = world.GetSystem<ParticleWorld>()) return *existing;
  return *world.AddSystem(std::make_unique<ParticleWorld>());
}

void ParticleWorld::Register(ParticleSystem& system) {
  if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end())
    _systems.push_back(&system);
}

void ParticleWorld::Unregister(ParticleSystem& system) { std::erase(_systems, &system); }

void ParticleWorld::FixedStep(World& world, float dt) {
  Physics2D* physics = world.GetSystem<Physics2D>();
  PhysicsWorldImpl* impl = physics ? &physics->impl() : nullptr;
  for (ParticleSystem* s : _systems) s->Simulate(impl, dt);
}

void ParticleWorld::DeliverCallbacks(World&) {
  // Handlers may enable or disable systems; walk a copy.
  _delivering.assign(_systems.begin(), _systems.end());
  for (ParticleSystem* s : _delivering) {
    if (!s->IsAlive() || !s->isActiveAndEnabled() || !s->collision.sendCollisionMessages) continue;
    // The size is read again on each pass because a handler that disables the system empties this
    // list.
    for (size_t h = 0; h < s->_hitObjects.size(); ++h) {
      const GameObject* other = s->_hitObjects[h];
      const ParticleSystem::HitEvent* last = nullptr;
      for (auto it = s->_events.rbegin(); it != s->_events.rend(); ++it)
        if (it->object == other) {
          last = &*it;
          break;
        }
      if (!last || !other->IsAlive()) continue;
      // Copied, since a handler can clear _events while the hit is still being passed to the
      // remaining components.
      const ParticleHit hit = last->hit;
      GameObject& own = s->gameObject();
      const auto& comps = own.Components();
      const size_t n = comps.size();
      // Components added by a handler wait for a later hit, and a list that shrinks ends the loop
      // early.
      for (size_t i = 0; i < n && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->IsAlive() && c->isActiveAndEnabled())
          CallbackDispatch::ParticleCollision(*c, const_cast<GameObject&>(*other), hit);
      }
    }
  }
  _delivering.clear();
}

}  // namespace Engine
