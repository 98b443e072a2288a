#include "game/weapons/weapons_components.hpp"

#include "engine/library/registry.hpp"
#include "game/weapons/bullet_stress.hpp"
#include "game/weapons/missile_weapon.hpp"
#include "game/weapons/path_weapon.hpp"
#include "game/weapons/radial_weapon.hpp"
#include "game/weapons/shot_fx.hpp"
#include "game/weapons/shot_sfx.hpp"
#include "game/weapons/weapon_mod_duplicator.hpp"
#include "game/weapons/weapon_mod_rate_control.hpp"
#include "game/weapons/weapon_mod_rotation.hpp"

namespace Korvex {

// The bases are not listed: only the concrete forms go on objects.
void RegisterWeaponsComponents(Engine::ComponentRegistry& registry) {
  registry.Register<PlayerPathWeapon>("PlayerPathWeapon");
  registry.Register<EnemyPathWeapon>("EnemyPathWeapon");
  registry.Register<PlayerRadialWeapon>("PlayerRadialWeapon");
  registry.Register<EnemyRadialWeapon>("EnemyRadialWeapon");
  registry.Register<PlayerMissileWeapon>("PlayerMissileWeapon");
  registry.Register<EnemyMissileWeapon>("EnemyMissileWeapon");
  registry.Register<WeaponMod_Duplicator>("WeaponMod_Duplicator");
  registry.Register<WeaponMod_RateControl>("WeaponMod_RateControl");
  registry.Register<WeaponMod_Rotation>("WeaponMod_Rotation");
  registry.Register<ShotFX>("ShotFX");
  registry.Register<ShotSFX>("ShotSFX");
  registry.Register<BulletStress>("BulletStress");
}

}  // namespace Korvex
