#include "game/motion/curve_mover.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

void CurveMover::Start() {
  RotationManager& manager = RotationManager::Of(gameObject());
  manager.SetFaceAngleToEnemy();
  // Registered even without FollowPath: EditRotation then keeps the angle, so the ship stays
  // unturned.
  manager.Subscribe(this, RotationAxis::Z);
}

Engine::Vector2 CurveMover::UpdateDirection() {
  if (!_samplerManger) return {};
  const float step = Speed * world().time().deltaTime;
  if (_isForward)
    _samplerManger->SampleForward(step);
  else
    _samplerManger->SampleBackward(step);
  return _samplerManger->Tangent;
}

// After all movement of the frame, so the turn or the removal is the frame's last word.
void CurveMover::LateUpdate() {
  if (!_samplerManger) return;
  if (_samplerManger->Distance >= _samplerManger->CurveLength()) {
    if (!Loop) {
      world().Destroy(&gameObject());
      return;
    }
    _isForward = false;
  }
  if (_samplerManger->Distance <= 0) _isForward = true;
}

float CurveMover::EditRotation(float angle) {
  return FollowPath ? Math2D::VectorToDegree(Direction()) : angle;
}

}  // namespace Korvex
