/*
 * Works out a speed increase from the ship's mover and hands it to a timed buff kept in
 * ActiveBuff.
 */
#include "game/agents/pick_up_speed.hpp"

#include "game/agents/player.hpp"
#include "game/agents/speed_buff.hpp"
#include "game/motion/player_mover.hpp"

namespace Korvex {

void PickUpSpeed::DeclareFields(Engine::Fields<PickUpSpeed>& f) {
  PickUp::DeclareFields(f);
  ENGINE_FIELD(f, PickUpSpeed::SpeedAmount).Min(0);
  ENGINE_FIELD(f, PickUpSpeed::SpeedPercentage).Min(0);
  ENGINE_FIELD(f, PickUpSpeed::MaxSpeed).Min(0);
  ENGINE_FIELD(f, PickUpSpeed::Duration).Min(0);
}

void PickUpSpeed::PickUpEffect() {
  Player* ship = target();
  if (!ship) return;
  if (const PlayerMover* mover = ship->GetMover()) {
    float increase = SpeedAmount + SpeedPercentage / 100 * mover->Speed;
    // All or nothing: reaching MaxSpeed exactly is allowed, going past it drops the whole
    // increase. The buff is still created with 0 and holds the slot until it ends.
    if (MaxSpeed != 0 && mover->speed() + increase > MaxSpeed) increase = 0;
    if (!ship->ActiveBuff || ship->ActiveBuff->BuffEnded)
      ship->ActiveBuff = SpeedBuff::Create(*ship, Duration, increase);
  }
  ship->RiseOnPickUp(PickUpType::Speed);
}

}  // namespace Korvex
