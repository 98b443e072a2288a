#pragma once
// One bullet per shot along the emitter's facing; the bullet's sideways velocity follows the
// stage's curve over its lifetime (straight shots, waves, bends).
#include "engine/content/fields.hpp"
#include "game/weapons/bullet_weapon.hpp"
#include "game/weapons/weapon_forms.hpp"

namespace Korvex {

class PathWeapon : public BulletWeapon {
 public:
  /// Expects a PathWeaponStageData; any other record only sets the timing.
  void SetToStage(const WeaponStageData& data) override;
  void Initialize() override;
  /// Raises OnShotFire, then emits one bullet with the emitter's own start settings.
  void Fire() override;

 protected:
  PathWeapon() = default;
};

class PlayerPathWeapon : public PlayerWeaponForm<PathWeapon, PathWeaponStageData> {
 public:
  static void DeclareFields(Engine::Fields<PlayerPathWeapon>& f) {
    BulletWeapon::DeclareFields(f);
    ENGINE_FIELD(f, PlayerPathWeapon::Stages);
  }
};

class EnemyPathWeapon : public EnemyWeaponForm<PathWeapon, PathWeaponStageData> {
 public:
  static void DeclareFields(Engine::Fields<EnemyPathWeapon>& f) {
    BulletWeapon::DeclareFields(f);
    ENGINE_FIELD(f, EnemyPathWeapon::Settings);
  }
};

}  // namespace Korvex
