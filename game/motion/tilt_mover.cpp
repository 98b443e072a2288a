/*
 * Bends the path by letting _tilit grow each frame and mixing it with the constant speed into a
 * unit heading, which EditRotation passes on to the rotation manager as an angle.
 */
#include "game/motion/tilt_mover.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void TiltMover::Start() {
  _view = CurrentLevelView();
  RotationManager& manager = RotationManager::Of(gameObject());
  // The facing comes before Subscribe, which copies it as the starting Z angle. FollowCurve is
  // tested for registration here alone, so setting it later does not register the mover.
  manager.SetFaceAngleToEnemy();
  if (FollowCurve) manager.Subscribe(this, RotationAxis::Z);
  if (RandomCurveCoefficient)
    CurveCoefficient = world().random().Range(MiniCurveCoefficient, MaxCurveCoefficient);
}

Engine::Vector2 TiltMover::UpdateDirection() {
  _tilit += CurveCoefficient * world().time().deltaTime;
  // Speed 3 and drift 4 give (-4, -3), normalised to (-0.8, -0.6).
  if (_view == LevelViewType::Vertical) return Engine::Vector2{-_tilit, -speed()}.Normalized();
  if (_view == LevelViewType::Horizontal) return Engine::Vector2{-speed(), _tilit}.Normalized();
  return {};
}

float TiltMover::EditRotation(float angle) {
  return FollowCurve ? Math2D::VectorToDegree(Direction()) : angle;
}

}  // namespace Korvex
