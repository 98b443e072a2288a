#include "game/weapons/radial_weapon.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/transform.hpp"

namespace Korvex {

void RadialWeapon::Initialize() {
  TakeEmitter();
  SetUpCollision();
  // Every bullet's position and velocity come from its emit parameters.
  if (Engine::ParticleSystem* ps = MyPS.Get()) ps->shape.enabled = false;
  Initialized = true;
}

void RadialWeapon::SetToStage(const WeaponStageData& data) {
  timeBetweenShoots = TimeBetween(data.Rate);
  const auto* stage = dynamic_cast<const RadialWeaponStageData*>(&data);
  if (!stage) return;
  _speed = stage->Speed;
  _arcRadius = stage->ArcRadius;
  _bulletNum = stage->BulletNum;
  _arcShiftAngle = stage->ArcShiftAngle;
  _rotationOffset = stage->BulletRotationOffset;
  _size = stage->Size;
  float stepDegrees = 0;
  if (_bulletNum >= 2) {
    // A closed ring would put its last bullet on its first; an open fan has bullets at both ends.
    const bool ring = std::fmod(stage->ArcLength, 360.0f) == 0;
    stepDegrees = stage->ArcLength / float(_bulletNum - (ring ? 0 : 1));
  }
  _stepAngle = stepDegrees * Engine::kDeg2Rad;
  Engine::ParticleSystem* ps = MyPS.Get();
  if (!ps) return;
  ps->collision.radiusScale = stage->ColliderSize;
  // A bullet dies after Distance units, whichever way it flies; one that does not move never
  // does.
  ps->main.startLifetimeMultiplier =
      _speed != 0 ? stage->Distance / std::abs(_speed) : std::numeric_limits<float>::infinity();
  ApplyBulletLooks(*stage);
}

void RadialWeapon::Fire() {
  if (_bulletNum <= 0) return;
  Engine::ParticleSystem* ps = MyPS.Get();
  const Engine::Transform& emitter = ps ? ps->transform() : transform();
  const Engine::Vector3 origin = emitter.position();
  const float baseAngle = (_arcShiftAngle + EmitterAngle()) * Engine::kDeg2Rad;
  for (int32_t i = 0; i < _bulletNum; ++i) {
    _bulletEmitParams.Reset();
    const float angle = baseAngle + _stepAngle * float(i);
    const Engine::Vector3 direction{std::cos(angle), std::sin(angle), 0};
    const float degrees = angle * Engine::kRad2Deg;
    _bulletEmitParams.position = origin + direction * _arcRadius;
    _bulletEmitParams.velocity = direction * _speed;
    _bulletEmitParams.rotation = _rotationOffset - degrees;
    _bulletEmitParams.startSize = _size;
    ShotFireArgs shot(degrees, *_bulletEmitParams.position);
    OnShotFire(&shot);
    if (ps) ps->Emit(_bulletEmitParams, 1);
  }
}

}  // namespace Korvex
