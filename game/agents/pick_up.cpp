/*
 * Ties a pickup to its mover. Awake and SetSpawnPosition both go through TakeMover, so whichever
 * runs first finds the mover and subscribes to it. The mover's report then runs PickUpEffect,
 * which derived pickups override, and removes the object.
 */
#include "game/agents/pick_up.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void PickUp::Awake() { TakeMover(); }

void PickUp::TakeMover() {
  if (!mover) mover = gameObject().GetComponent<PickUpMover>();
  PickUpMover* m = mover.Get();
  // The flag prevents a second subscription; without a mover it stays false, so a later call tries
  // again.
  if (!m || _listening) return;
  m->OnReachTarget += Zarn<&PickUp::OnReachTarget>(this);
  _listening = true;
}

void PickUp::SetSpawnPosition(Engine::Vector3 restPosition) {
  TakeMover();
  if (PickUpMover* m = mover.Get())
    m->SpawnPosition = restPosition;
  else
    Engine::Log::Info("a pickup needs a PickUpMover on its object to move and to be taken");
}

LevelController* PickUp::Level() { return CurrentLevelController(); }

Player* PickUp::target() const {
  const LevelController* level = Level();
  return level ? level->PlayerComponent.Get() : nullptr;
}

void PickUp::PickUpEffect() { Engine::Log::Info("Picking"); }

void PickUp::OnReachTarget(ZarnEventArgs*) {
  // The ship may reach the pickup again before the object is gone at the end of the frame.
  if (!takeEffect) {
    // Set before the effect, so a report raised during it cannot run it twice.
    takeEffect = true;
    PickUpEffect();
  }
  world().Destroy(&gameObject());
}

}  // namespace Korvex
