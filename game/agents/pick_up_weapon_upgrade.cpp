/*
 * Announces the pickup before upgrading, so its listeners run while the weapons are still at their
 * old stage.
 */
#include "game/agents/pick_up_weapon_upgrade.hpp"

#include "game/agents/player.hpp"

namespace Korvex {

void PickUpWeaponUpgrade::DeclareFields(Engine::Fields<PickUpWeaponUpgrade>& f) {
  PickUp::DeclareFields(f);
}

void PickUpWeaponUpgrade::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  ship->RiseOnPickUp(PickUpType::WeaponUpgrade);
  ship->WeaponsUpgrade();
}

}  // namespace Korvex
