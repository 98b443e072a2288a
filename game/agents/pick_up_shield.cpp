/*
 * Fills the current ship's shield and announces it, even when the shield was already full.
 */
#include "game/agents/pick_up_shield.hpp"

#include "game/agents/pick_up_bars.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void PickUpShield::DeclareFields(Engine::Fields<PickUpShield>& f) {
  PickUp::DeclareFields(f);
  ENGINE_FIELD(f, PickUpShield::ShieldAmount).Min(0);
  ENGINE_FIELD(f, PickUpShield::ShieldPercentage).Min(0);
}

void PickUpShield::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  // Shield 70 of 100 with amount 20 and 25 percent would reach 115, so it stops at 100.
  ship->CurrentShield(PickUpBars::Filled({ship->CurrentShield(), ship->MaxShield()}, ShieldAmount,
                                         ShieldPercentage));
  ship->RiseOnPickUp(PickUpType::Shield);
}

}  // namespace Korvex
