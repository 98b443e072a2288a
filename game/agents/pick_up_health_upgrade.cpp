/*
 * Raises the current ship's maximum health, then stores the health that goes with it.
 */
#include "game/agents/pick_up_health_upgrade.hpp"

#include "game/agents/pick_up_bars.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void PickUpHealthUpgrade::DeclareFields(Engine::Fields<PickUpHealthUpgrade>& f) {
  PickUp::DeclareFields(f);
  ENGINE_FIELD(f, PickUpHealthUpgrade::HealthUpgradeAmount).Min(0);
  ENGINE_FIELD(f, PickUpHealthUpgrade::HealthUpgradePercentage).Min(0);
  ENGINE_FIELD(f, PickUpHealthUpgrade::RefillHealth);
  ENGINE_FIELD(f, PickUpHealthUpgrade::RescaleHealth);
  ENGINE_FIELD(f, PickUpHealthUpgrade::MaxHealthLimit).Min(0);
}

void PickUpHealthUpgrade::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  // Health 50 of 100 with amount 10 and 20 percent gives a maximum of 130, and 65 health when
  // rescaled. A limit of 130 blocks the raise, yet a refill and the announcement still happen.
  const PickUpBars::Bar bar =
      PickUpBars::Upgraded({ship->CurrentHealth(), ship->MaxHealth()}, HealthUpgradeAmount,
                           HealthUpgradePercentage, MaxHealthLimit, RescaleHealth, RefillHealth);
  ship->MaxHealth(bar.max);
  ship->CurrentHealth(bar.current);
  ship->RiseOnPickUp(PickUpType::HealthUpgrade);
}

}  // namespace Korvex
