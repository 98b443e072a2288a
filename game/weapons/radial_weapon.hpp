#pragma once
// A fan or a full ring of bullets per shot, spread evenly over an arc around the emitter.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/weapons/bullet_weapon.hpp"
#include "game/weapons/weapon_forms.hpp"

namespace Korvex {

class RadialWeapon : public BulletWeapon {
 public:
  /// Expects a RadialWeaponStageData; any other record only sets the timing.
  void SetToStage(const WeaponStageData& data) override;
  void Initialize() override;
  /// The whole volley in order: for each bullet OnShotFire, then its emission.
  void Fire() override;

  // The current stage's values, as copied for firing.
  int32_t BulletNum() const { return _bulletNum; }
  /// Radians between neighbouring bullets.
  float StepAngle() const { return _stepAngle; }

 protected:
  RadialWeapon() = default;

 private:
  int32_t _bulletNum = 0;
  float _arcShiftAngle = 0;  // degrees
  float _speed = 0;
  float _size = 0;
  float _arcRadius = 0;
  float _stepAngle = 0;       // radians
  float _rotationOffset = 0;  // degrees
  Engine::ParticleSystem::EmitParams _bulletEmitParams;
};

class PlayerRadialWeapon : public PlayerWeaponForm<RadialWeapon, RadialWeaponStageData> {
 public:
  static void DeclareFields(Engine::Fields<PlayerRadialWeapon>& f) {
    BulletWeapon::DeclareFields(f);
    ENGINE_FIELD(f, PlayerRadialWeapon::Stages);
  }
};

class EnemyRadialWeapon : public EnemyWeaponForm<RadialWeapon, RadialWeaponStageData> {
 public:
  static void DeclareFields(Engine::Fields<EnemyRadialWeapon>& f) {
    BulletWeapon::DeclareFields(f);
    ENGINE_FIELD(f, EnemyRadialWeapon::Settings);
  }
};

}  // namespace Korvex
