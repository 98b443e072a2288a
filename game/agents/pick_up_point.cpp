/*
 * Adds to the level's score, then announces the pickup on the ship; the points count even when
 * there is no ship.
 */
#include "game/agents/pick_up_point.hpp"

#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"

namespace Korvex {

void PickUpPoint::DeclareFields(Engine::Fields<PickUpPoint>& f) {
  PickUp::DeclareFields(f);
  ENGINE_FIELD(f, PickUpPoint::PointAmount).Min(0);
}

void PickUpPoint::PickUpEffect() {
  if (LevelController* level = Level()) level->AddScore(PointAmount);
  if (Player* ship = target()) ship->RiseOnPickUp(PickUpType::Point);
}

}  // namespace Korvex
