/*
 * Fires one particle per shot and bends its flight with a velocity curve. Initialize prepares the
 * emitter once and SetToStage writes the stage's values straight into it, so Fire has only to
 * raise the event and emit.
 */
#include "game/weapons/path_weapon.hpp"

#include "engine/scene/transform.hpp"

namespace Korvex {

void PathWeapon::Initialize() {
  TakeEmitter();
  SetUpCollision();
  if (Engine::ParticleSystem* ps = MyPS.Get()) {
    ps->shape.enabled = true;
    ps->shape.shapeType = Engine::ParticleShapeType::Edge;
    ps->shape.radius = 0.01f;
    ps->velocityOverLifetime.enabled = true;
  }
  Initialized = true;
}

void PathWeapon::SetToStage(const WeaponStageData& data) {
  timeBetweenShoots = TimeBetween(data.Rate);
  const auto* stage = dynamic_cast<const PathWeaponStageData*>(&data);
  Engine::ParticleSystem* ps = MyPS.Get();
  if (!stage || !ps) return;
  ps->collision.radiusScale = stage->ColliderSize;
  ps->main.startSizeMultiplier = stage->Size;
  ps->main.startLifetimeMultiplier = stage->Lifetime;
  ps->main.startSpeedMultiplier = stage->Speed;
  // The stage holds degrees, the emitter takes radians: 90 becomes about 1.571.
  ps->main.startRotationMultiplier = stage->BulletRotationOffset * Engine::kDeg2Rad;
  ps->velocityOverLifetime.x = stage->Curve;
  ps->velocityOverLifetime.xMultiplier = stage->CurveRange;
  ps->velocityOverLifetime.y = Engine::AnimationCurve{{0, 0, 0, 0}, {1, 0, 0, 0}};
  ps->velocityOverLifetime.yMultiplier = 0;
  ApplyBulletLooks(*stage);
}

void PathWeapon::Fire() {
  Engine::ParticleSystem* ps = MyPS.Get();
  // Without an emitter the shot event still goes out, from the weapon's own position, but no
  // bullet is emitted.
  const Engine::Transform& emitter = ps ? ps->transform() : transform();
  ShotFireArgs shot(EmitterAngle(), emitter.position());
  OnShotFire(&shot);
  if (ps) ps->Emit(1);
}

}  // namespace Korvex
