/*
 * Turns a duration into an absolute game time and drives a buff's three hooks from one coroutine
 * on the ship.
 */
#include "game/agents/player_buff.hpp"

#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

void PlayerBuff::StartBuff(const std::shared_ptr<PlayerBuff>& buff, Player& myPlayer,
                           float duration) {
  // Set before the routine starts, since Start may already read it, as SpeedBuff's does.
  buff->MyPlayer = &myPlayer;
  const double endTime = myPlayer.world().time().time + duration;
  (void)myPlayer.StartRoutine(BuffRoutine(buff, endTime));
}

Engine::Routine PlayerBuff::BuffRoutine(std::shared_ptr<PlayerBuff> buff, double endTime) {
  buff->Start();
  while (true) {
    if (Engine::World::Current().time().time > endTime) {
      buff->End();
      buff->BuffEnded = true;
      co_return;
    }
    buff->Update();
    co_await Engine::NextFrame{};
  }
}

}  // namespace Korvex
