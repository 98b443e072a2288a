#include "game/weapons/weapons_components.hpp"

#include "engine/content/registry.hpp"
#include "game/weapons/missile_weapon.hpp"
#include "game/weapons/path_weapon.hpp"
#include "game/weapons/radial_weapon.hpp"

namespace Korvex {

// The bases are not listed: only the concrete forms go on objects.
void RegisterWeaponsComponents(Engine::ComponentRegistry& registry) {
  registry.Register<PlayerPathWeapon>("PlayerPathWeapon");
  registry.Register<EnemyPathWeapon>("EnemyPathWeapon");
  registry.Register<PlayerRadialWeapon>("PlayerRadialWeapon");
  registry.Register<EnemyRadialWeapon>("EnemyRadialWeapon");
  registry.Register<PlayerMissileWeapon>("PlayerMissileWeapon");
  registry.Register<EnemyMissileWeapon>("EnemyMissileWeapon");
}

}  // namespace Korvex
