/*
 * Heals the level's current ship and announces it; without a ship it does neither.
 */
#include "game/agents/pick_up_heal.hpp"

#include "game/agents/pick_up_bars.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void PickUpHeal::DeclareFields(Engine::Fields<PickUpHeal>& f) {
  PickUp::DeclareFields(f);
  ENGINE_FIELD(f, PickUpHeal::HealAmount).Min(0);
  ENGINE_FIELD(f, PickUpHeal::HealPercentage).Min(0);
}

void PickUpHeal::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  // Health 50 of 200 with amount 10 and 20 percent gains 50 and ends at 100.
  ship->CurrentHealth(
      PickUpBars::Filled({ship->CurrentHealth(), ship->MaxHealth()}, HealAmount, HealPercentage));
  ship->RiseOnPickUp(PickUpType::Heal);
}

}  // namespace Korvex
