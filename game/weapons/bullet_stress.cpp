/*
 * Rewrites the rate of fire and the particle room of the enemy radial weapons so that together
 * they keep a wanted number of bullets alive. Start does it in one pass, and nothing is adjusted
 * afterwards.
 */
#include "game/weapons/bullet_stress.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/weapons/radial_weapon.hpp"

namespace Korvex {

void BulletStress::Start() {
  const int32_t asked = world().Local<StressBullets>().LiveBullets;
  if (asked >= 0) LiveBullets = std::min(asked, kMaxLiveBullets);
  if (LiveBullets <= 0) return;
  std::vector<EnemyRadialWeapon*> weapons = world().FindObjectsOfType<EnemyRadialWeapon>();
  if (weapons.empty()) return;
  const float share = float(LiveBullets) / float(weapons.size());
  for (EnemyRadialWeapon* w : weapons) {
    RadialWeaponStageData& s = w->Settings;
    if (s.Speed <= 0 || s.Distance <= 0 || s.BulletNum <= 0) continue;
    // With a share of 2500, Distance 20, Speed 5 and BulletNum 50, a bullet lives 4 seconds, so
    // Rate becomes 2500 / (50 * 4) = 12.5 volleys per second.
    const float lifetime = s.Distance / s.Speed;
    s.Rate = share / (float(s.BulletNum) * lifetime);
    // Rate alone changes nothing: SetToStage turns it into the time between shots.
    w->SetToStage(s);
    if (auto* ps = w->gameObject().GetComponent<Engine::ParticleSystem>())
      // Room for the share and two volleys more: a full system fires nothing.
      ps->main.maxParticles = std::min(Engine::ParticleSystem::MainModule::kMaxParticlesLimit,
                                       int(std::ceil(share * 1.05f)) + 2 * s.BulletNum);
  }
}

}  // namespace Korvex
