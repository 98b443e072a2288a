#pragma once
// Adds speed to the ship's mover for a while.
#include <memory>

#include "game/agents/player_buff.hpp"

namespace Korvex {

class SpeedBuff : public PlayerBuff {
 public:
  /// A buff of `speedAmount` world units per second on `myPlayer`, running for `duration` s.
  static std::shared_ptr<SpeedBuff> Create(Player& myPlayer, float duration, float speedAmount);

  /// The speed added.
  float Speed() const { return _speed; }

  /// Adds the speed to the ship mover's Speed.
  void Start() override;
  /// Takes it away again.
  void End() override;

 private:
  float _speed = 0;
};

}  // namespace Korvex
