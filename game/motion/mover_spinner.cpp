#include "game/motion/mover_spinner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/mover.hpp"
#include "game/motion/player_mover.hpp"

namespace Korvex {

void MoverSpinner::Start() {
  if (!mover) mover = gameObject().GetComponent<Mover>();
  RotationManager& manager = RotationManager::Of(gameObject());
  if (dynamic_cast<PlayerMover*>(mover.Get()))
    manager.SetFaceAngleToPlayer();
  else
    manager.SetFaceAngleToEnemy();
  _view = CurrentLevelView();
  if (_view == LevelViewType::Vertical) manager.Subscribe(this, RotationAxis::Y);
  if (_view == LevelViewType::Horizontal) manager.Subscribe(this, RotationAxis::X);
}

bool MoverSpinner::AtLimit(float angle) const {
  return LimitAngle != 0 && std::fabs(angle) >= LimitAngle;
}

float MoverSpinner::EditRotation(float angle) {
  const float frameTime = world().time().deltaTime;
  switch (Mode) {
    case SpinMode::Normal: return AtLimit(angle) ? angle : angle + SpinSpeed * frameTime;
    case SpinMode::Loop:
      // Keep turning while inside the limit or while heading back towards 0; at the limit turn
      // round.
      if (!AtLimit(angle) || (angle > 0 && SpinSpeed < 0) || (angle < 0 && SpinSpeed > 0))
        return angle + SpinSpeed * frameTime;
      SpinSpeed = -SpinSpeed;
      return angle;
    case SpinMode::SpinByDirection: return Bank(angle, frameTime);
    default: return angle;
  }
}

float MoverSpinner::Bank(float angle, float frameTime) {
  float s = 0;
  if (Mover* m = mover.Get()) {
    if (_view == LevelViewType::Vertical) s = m->Direction().x;
    if (_view == LevelViewType::Horizontal) s = m->Direction().y;
  }
  if (s == 0) {
    // Level out, never past 0: a step larger than the angle would otherwise swing it across 0
    // and back every frame and leave the ship tilted.
    const float step = std::fabs(SpinSpeed) * frameTime;
    if (angle > 0.1f) angle = std::max(angle - step, 0.0f);
    if (angle < -0.1f) angle = std::min(angle + step, 0.0f);
  }
  const bool sameWay = (s > 0 && _preDirection > 0) || (s < 0 && _preDirection < 0);
  if (AtLimit(angle) && sameWay) return angle;
  if (s > 0) angle += SpinSpeed * frameTime;
  if (s < 0) angle -= SpinSpeed * frameTime;
  _preDirection = s;
  // min/max rather than std::clamp: a negative limit from code must not be undefined behaviour.
  return std::min(std::max(angle, -LimitAngle), LimitAngle);
}

}  // namespace Korvex
