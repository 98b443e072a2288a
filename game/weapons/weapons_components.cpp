/*
 * Enters the concrete weapons, their modifiers and the shot effects in the component registry, one
 * line per type. A new component that content files should name needs its own line here.
 */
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
  // Player and enemy forms are registered separately because they are distinct types with their
  // own fields: the radial weapon has a Stages list in one and a single Settings record in the
  // other.
  ENGINE_REGISTER(registry, PlayerPathWeapon);
  ENGINE_REGISTER(registry, EnemyPathWeapon);
  ENGINE_REGISTER(registry, PlayerRadialWeapon);
  ENGINE_REGISTER(registry, EnemyRadialWeapon);
  ENGINE_REGISTER(registry, PlayerMissileWeapon);
  ENGINE_REGISTER(registry, EnemyMissileWeapon);
  ENGINE_REGISTER(registry, WeaponMod_Duplicator);
  ENGINE_REGISTER(registry, WeaponMod_RateControl);
  ENGINE_REGISTER(registry, WeaponMod_Rotation);
  ENGINE_REGISTER(registry, ShotFX);
  ENGINE_REGISTER(registry, ShotSFX);
  ENGINE_REGISTER(registry, BulletStress);
}

}  // namespace Korvex
