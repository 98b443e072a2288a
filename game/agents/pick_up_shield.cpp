/*
 * Adds to the ship's shield up to its maximum, then announces the pickup; without a ship nothing
 * happens.
 */
#include "game/agents/pick_up_shield.hpp"

#include "game/agents/pick_up_bars.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void PickUpShield::DeclareFields(Engine::Fields<PickUpShield>& f) {
  PickUp::DeclareFields(f);
  f.Add("ShieldAmount", &PickUpShield::ShieldAmount).Min(0);
  f.Add("ShieldPercentage", &PickUpShield::ShieldPercentage).Min(0);
}

void PickUpShield::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  // With 30 of 80, amount 5 and percentage 50 add 45, giving 75.
  ship->CurrentShield(PickUpBars::Filled({ship->CurrentShield(), ship->MaxShield()}, ShieldAmount,
                                         ShieldPercentage));
  ship->RiseOnPickUp(PickUpType::Shield);
}

}  // namespace Korvex
