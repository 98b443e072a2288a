/*
 * Makes the particles of the weapon's particle system act as bullets. Awake() finds the emitter,
 * SetUpCollision() and ApplyBulletLooks() configure it, and each collision message then passes
 * through OnParticleCollision() to OnBulletHit(), which announces the landing and deals damage.
 */
#include "game/weapons/bullet_weapon.hpp"

#include "engine/physics/layers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

void BulletWeapon::Awake() {
  // Sized once: hits must not allocate.
  _collisionEvents.reserve(16);
  // A weapon marked as set up already (its emitter configured by hand) still needs its emitter.
  TakeEmitter();
  // Comes last so that the base class's set-up finds the emitter references already taken.
  NormalWeapon::Awake();
}

void BulletWeapon::TakeEmitter() {
  // A reference that is already set is kept; only an empty one is looked up on this object.
  if (!MyPS) MyPS = gameObject().GetComponent<Engine::ParticleSystem>();
  if (!MyPSR) MyPSR = gameObject().GetComponent<Engine::ParticleSystemRenderer>();
}

void BulletWeapon::SetUpCollision() {
  Engine::ParticleSystem* ps = MyPS.Get();
  if (!ps) return;
  // Our particles always live in world space: bullets stay put when the weapon moves.
  ps->collision.enabled = true;
  ps->collision.killOnHit = true;
  ps->collision.sendCollisionMessages = true;
  ps->collision.enableDynamicColliders = true;
  // Held in a local because the view given to GetMask() points into this string.
  const std::string layer = TargetLayer();
  ps->collision.collidesWith = Engine::Layers::GetMask({std::string_view(layer)});
}

void BulletWeapon::ApplyBulletLooks(const BulletStageData& stage) {
  Engine::ParticleSystem* ps = MyPS.Get();
  if (!ps) return;
  ps->collision.radiusScale = stage.ColliderSize;
  if (stage.BulletRotationSpeed > 0) {
    ps->rotationBySpeed.enabled = true;
    ps->rotationBySpeed.separateAxes = true;
    ps->rotationBySpeed.zMultiplier = stage.BulletRotationSpeed * Engine::kDeg2Rad;
  } else {
    // Switched off explicitly, as the emitter may still carry the rotation of a stage applied
    // earlier; the trails below follow the same rule.
    ps->rotationBySpeed.enabled = false;
  }
  Engine::ParticleSystemRenderer* renderer = MyPSR.Get();
  if (!stage.TrailMaterial.empty()) {
    ps->trails.enabled = true;
    if (renderer) renderer->trailMaterial = stage.TrailMaterial;
    ps->trails.lifetime = stage.TrailTime;
    // Full width at the bullet, tapering to nothing at the trail's end.
    ps->trails.widthOverTrail = Engine::AnimationCurve{{0, 1, 0, 0}, {1, 0, 0, 0}};
    ps->trails.widthOverTrailMultiplier = stage.TrailWidth;
  } else {
    ps->trails.enabled = false;
  }
  // Unlike the trail, an empty material here keeps the one in use.
  if (!stage.BulletMaterial.empty() && renderer) renderer->material = stage.BulletMaterial;
}

float BulletWeapon::EmitterAngle() const {
  const Engine::ParticleSystem* ps = MyPS.Get();
  const Engine::Transform& t = ps ? ps->transform() : transform();
  return t.eulerAngles().z;
}

void BulletWeapon::OnParticleCollision(Engine::GameObject& other, const Engine::ParticleHit& hit) {
  if (MyPS)
    MyPS->GetCollisionEvents(other, _collisionEvents);
  else
    _collisionEvents.clear();
  // Of several contacts only the last counts, so one message deals damage once; the hit passed in
  // serves when no events were collected.
  OnBulletHit(other, _collisionEvents.empty() ? hit : _collisionEvents.back());
}

void BulletWeapon::OnBulletHit(Engine::GameObject& other, const Engine::ParticleHit& lastHit) {
  ShotLandArgs land(Math2D::VectorToDegree(lastHit.normal), lastHit.point, &other);
  // Raised before the friendly fire check, so listeners hear of landings that deal no damage.
  OnShotLand(&land);
  auto* agent = other.GetComponent<Agent>();
  if (FriendlyFire(agent)) return;
  const WeaponStageData* stage = CurrentStage();
  agent->TakeDamage(stage ? stage->Damage : 0, DamageSource::Bullet);
  OnDamageDealt();
}

}  // namespace Korvex
