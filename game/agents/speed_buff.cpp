/*
 * Raises the mover's speed by a fixed amount and later subtracts the same amount, so other changes
 * made to Speed in between are kept.
 */
#include "game/agents/speed_buff.hpp"

#include "game/agents/player.hpp"
#include "game/motion/player_mover.hpp"

namespace Korvex {

std::shared_ptr<SpeedBuff> SpeedBuff::Create(Player& myPlayer, float duration, float speedAmount) {
  auto buff = std::make_shared<SpeedBuff>();
  // Set before StartBuff, because Start adds it.
  buff->_speed = speedAmount;
  StartBuff(buff, myPlayer, duration);
  return buff;
}

void SpeedBuff::Start() {
  Player* ship = MyPlayer.Get();
  if (PlayerMover* mover = ship ? ship->GetMover() : nullptr) mover->Speed += _speed;
}

void SpeedBuff::End() {
  Player* ship = MyPlayer.Get();
  if (PlayerMover* mover = ship ? ship->GetMover() : nullptr) mover->Speed -= _speed;
}

}  // namespace Korvex
