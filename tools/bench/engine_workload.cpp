// W3: the game's own particle system, every feature on, in a game session's world.
#include <chrono>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/game_session.hpp"
#include "tools/bench/scenario.hpp"

namespace Bench {
namespace {
using Clock = std::chrono::steady_clock;

// Counts every bullet that hit, the way a weapon reads its hits.
class HitCounter : public Engine::Component {
 public:
  HitCounter() { _events.reserve(256); }  // once per weapon, as the weapons do
  long hits = 0;
  Engine::ParticleSystem* ps = nullptr;

 protected:
  void OnParticleCollision(Engine::GameObject& other, const Engine::ParticleHit&) override {
    hits += ps->GetCollisionEvents(other, _events);
  }

 private:
  std::vector<Engine::ParticleHit> _events;
};
}  // namespace

RunResult RunW3(const RunConfig& c) {
  RunResult r;
  r.frameMs.reserve(size_t(c.measuredFrames));
  // The game's own world, as every front end gets it; the arena needs no content.
  Korvex::GameSession session({c.seed, {}, ""});
  Engine::World& world = session.world();
  const int enemy = Engine::Layers::NameToLayer("Enemy");
  const int player = Engine::Layers::NameToLayer("Player");
  for (const Target& t : MakeTargets(c.colliders, c.seed)) {
    Engine::GameObject* o = world.CreateObject("Target");
    o->layer = enemy;
    o->transform().position({t.x, t.y, 0});
    o->AddComponent<Engine::BoxCollider2D>()->size = {2 * t.hx, 2 * t.hy};
  }
  if (c.fullFeatures)  // colliders the mask leaves out
    for (const Target& t : MakeTargets(16, c.seed + 7)) {
      Engine::GameObject* o = world.CreateObject("Decoy");
      o->layer = player;
      o->transform().position({t.x, t.y, 0});
      o->AddComponent<Engine::CircleCollider2D>()->radius = t.hx;
    }

  const int perStep = PerStep(c.bullets);
  Engine::GameObject* gun = world.CreateObject("Gun");
  auto* ps = gun->AddComponent<Engine::ParticleSystem>();
  auto* counter = gun->AddComponent<HitCounter>();
  counter->ps = ps;
  ps->main.maxParticles = perStep * (kLifetimeSteps + 3);
  ps->main.startLifetimeMultiplier = (float(kLifetimeSteps) + 0.5f) * kDt;
  ps->shape.enabled = false;
  ps->collision.enabled = true;
  ps->collision.collidesWith = Engine::LayerMask::Of(enemy);
  ps->collision.sendCollisionMessages = true;
  ps->collision.killOnHit = true;
  ps->collision.radiusScale = 0;
  if (c.fullFeatures) {
    ps->main.startSizeMultiplier = 0.2f;
    ps->collision.radiusScale = 1;
    ps->velocityOverLifetime.enabled = true;
    ps->velocityOverLifetime.x =
        Engine::AnimationCurve{{0, 0, 4, 4}, {0.25f, 1, 0, 0}, {0.75f, -1, 0, 0}, {1, 0, 4, 4}};
    ps->velocityOverLifetime.xMultiplier = 2;
    ps->rotationBySpeed.enabled = true;
    ps->rotationBySpeed.zMultiplier = 6;
    ps->rotationBySpeed.range = {0, 20};
    ps->trails.enabled = true;
    ps->trails.lifetime = 0.1f;
  }
  Engine::ParticleSystem::EmitParams params;

  uint64_t fired = 0;
  const int frames = c.warmupFrames + c.measuredFrames;
  long allocStart = 0;
  double liveSum = 0;
  for (int f = 0; f < frames; ++f) {
    const bool measured = f >= c.warmupFrames;
    if (f == c.warmupFrames) allocStart = AllocationCount();
    const long hitsBefore = counter->hits;
    const auto t0 = Clock::now();
    for (int n = 0; n < perStep; ++n) {
      const BulletStart s = StartOf(fired++, c.seed);
      params.position = Engine::Vector3(s.x, s.y, 0);
      params.velocity = Engine::Vector3(s.vx, s.vy, 0);
      ps->Emit(params, 1);
    }
    world.Step(kDt);
    const auto t1 = Clock::now();
    if (measured) {
      r.frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      r.hitsMeasured += counter->hits - hitsBefore;
      liveSum += ps->particleCount();
    }
  }
  r.allocations = AllocationCount() - allocStart;
  r.hitsTotal = counter->hits;
  r.liveBullets = liveSum / std::max(1, c.measuredFrames);
  // Every bit of where the bullets are and how far they turned: a build whose arithmetic differs
  // anywhere (a replay that would not play back) ends with another hash.
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const float* v, int n) {
    for (int i = 0; i < n; ++i) {
      uint32_t bits;
      std::memcpy(&bits, &v[i], sizeof bits);
      h = (h ^ bits) * 0x100000001b3ull;
    }
  };
  mix(ps->positionsX(), ps->particleCount());
  mix(ps->positionsY(), ps->particleCount());
  mix(ps->rotations(), ps->particleCount());
  r.state = h ^ uint64_t(r.hitsTotal);
  return r;
}

}  // namespace Bench
