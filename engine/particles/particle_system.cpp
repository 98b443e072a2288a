#include "engine/particles/particle_system.hpp"

#include "engine/particles/particle_world.hpp"

namespace Engine {
ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;
void ParticleSystem::Emit(int) {}
void ParticleSystem::Emit(const EmitParams&, int) {}
void ParticleSystem::Play() { _playing = true; }
void ParticleSystem::Stop(bool clear) { _playing = false; if (clear) Clear(); }
void ParticleSystem::Clear() { _count = 0; }
int ParticleSystem::GetCollisionEvents(const GameObject&, std::vector<ParticleHit>& out) const { out.clear(); return 0; }
int ParticleSystem::GetTrail(int, Vector2*, int) const { return 0; }
void ParticleSystem::OnEnable() {}
void ParticleSystem::OnDisable() {}
void ParticleWorld::FixedStep(World&, float) {}
void ParticleWorld::DeliverCallbacks(World&) {}
void ParticleWorld::Register(ParticleSystem&) {}
void ParticleWorld::Unregister(ParticleSystem&) {}
}  // namespace Engine
