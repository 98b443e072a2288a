/*
 * Rewrites the mover's speed every frame as the curve's factor times the speed read once at start,
 * so speeds set elsewhere meanwhile are overwritten.
 */
#include "game/motion/mover_speed_control.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

void MoverSpeedControl::Start() {
  _awakeTime = world().time().time;
  _mover = gameObject().GetComponent<Mover>();
  if (Mover* m = _mover.Get()) _speed = m->speed();
}

void MoverSpeedControl::Update() {
  Mover* m = _mover.Get();
  if (!m) return;
  m->speed(Curve.Evaluate(float(world().time().time - _awakeTime)) * _speed);
}

}  // namespace Korvex
