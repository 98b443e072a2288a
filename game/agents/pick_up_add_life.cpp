/*
 * Adds a life to the level even when no ship is there to announce the pickup, as each is checked
 * separately.
 */
#include "game/agents/pick_up_add_life.hpp"

#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"

namespace Korvex {

void PickUpAddLife::DeclareFields(Engine::Fields<PickUpAddLife>& f) { PickUp::DeclareFields(f); }

void PickUpAddLife::PickUpEffect() {
  if (Player* ship = target()) ship->RiseOnPickUp(PickUpType::ExtraLife);
  if (LevelController* level = Level()) level->AddPlayerLife();
}

}  // namespace Korvex
