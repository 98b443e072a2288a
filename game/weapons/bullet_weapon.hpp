#pragma once
// What the two particle weapons (path and radial) share: their emitter and its renderer, the
// collision set-up that makes bullets hit only the target layer, the per-stage looks (spin,
// trails, sprite) and the hit-to-damage rule.
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "game/weapons/normal_weapon.hpp"

namespace Korvex {

class BulletWeapon : public NormalWeapon {
 public:
  /// The emitter; the one on the same object when not set.
  Engine::Ref<Engine::ParticleSystem> MyPS;
  /// The emitter's renderer; likewise.
  Engine::Ref<Engine::ParticleSystemRenderer> MyPSR;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    NormalWeapon::DeclareFields(f);
    ENGINE_FIELD(f, BulletWeapon::MyPS);
    ENGINE_FIELD(f, BulletWeapon::MyPSR);
  }

 protected:
  BulletWeapon() = default;

  void Awake() override;
  /// The engine reports each object our bullets hit, once per physics step.
  void OnParticleCollision(Engine::GameObject& other, const Engine::ParticleHit& hit) override;
  /// A hit on `other`, the step's last on it: the shot-land event, then the damage.
  virtual void OnBulletHit(Engine::GameObject& other, const Engine::ParticleHit& lastHit);

  /// Fills MyPS and MyPSR from this object when they are not set.
  void TakeEmitter();
  /// World simulation, collision against the target layer only (each bullet hits once, hits are
  /// reported here), no automatic emission.
  void SetUpCollision();
  /// Collider size, spin, trails and sprite of a stage.
  void ApplyBulletLooks(const BulletStageData& stage);
  /// The emitter's angle about the view axis, degrees.
  float EmitterAngle() const;

 private:
  std::vector<Engine::ParticleHit> _collisionEvents;  // reused for every hit
};

}  // namespace Korvex
