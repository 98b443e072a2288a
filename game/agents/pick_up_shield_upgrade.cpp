/*
 * Raises the current ship's maximum shield and stores the matching shield value, both worked out
 * before either is written.
 */
#include "game/agents/pick_up_shield_upgrade.hpp"

#include "game/agents/pick_up_bars.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void PickUpShieldUpgrade::DeclareFields(Engine::Fields<PickUpShieldUpgrade>& f) {
  PickUp::DeclareFields(f);
  ENGINE_FIELD(f, PickUpShieldUpgrade::ShieldUpgradeAmount).Min(0);
  ENGINE_FIELD(f, PickUpShieldUpgrade::ShieldUpgradePercentage).Min(0);
  ENGINE_FIELD(f, PickUpShieldUpgrade::RefillShield);
  ENGINE_FIELD(f, PickUpShieldUpgrade::RescaleShield);
  ENGINE_FIELD(f, PickUpShieldUpgrade::MaxShieldLimit).Min(0);
}

void PickUpShieldUpgrade::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  // Shield 20 of 80 with amount 0 and 25 percent gives a maximum of 100: the shield becomes 25
  // rescaled, 100 refilled, else stays 20.
  const PickUpBars::Bar bar =
      PickUpBars::Upgraded({ship->CurrentShield(), ship->MaxShield()}, ShieldUpgradeAmount,
                           ShieldUpgradePercentage, MaxShieldLimit, RescaleShield, RefillShield);
  ship->MaxShield(bar.max);
  ship->CurrentShield(bar.current);
  ship->RiseOnPickUp(PickUpType::ShieldUpgrade);
}

}  // namespace Korvex
