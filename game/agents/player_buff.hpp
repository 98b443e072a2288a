#pragma once
// A timed effect on the ship: not a component but a plain object whose routine runs on the ship,
// so it stops with the ship. A buff that ran out stays the ship's ActiveBuff, marked ended, until
// the next one replaces it.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/scene/routine.hpp"

namespace Korvex {

class Player;

class PlayerBuff {
 public:
  virtual ~PlayerBuff() = default;

  /// The ship that carries the buff.
  Engine::Ref<Player> MyPlayer;
  /// True once the buff's time ran out (a buff cut short by the ship's death never ends).
  bool BuffEnded = false;

  /// Each frame while the buff lasts.
  virtual void Update() {}
  /// Once at the beginning.
  virtual void Start() {}
  /// Once at the end.
  virtual void End() {}

 protected:
  /// Stores the ship and starts the routine on it: Start now, Update each frame, End in the
  /// first frame whose game time is past now + `duration`.
  static void StartBuff(const std::shared_ptr<PlayerBuff>& buff, Player& myPlayer, float duration);

 private:
  // The routine holds the buff, so a buff dropped by the ship still runs to its end.
  static Engine::Routine BuffRoutine(std::shared_ptr<PlayerBuff> buff, double endTime);
};

}  // namespace Korvex
