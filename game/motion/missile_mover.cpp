#include "game/motion/missile_mover.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

void MissileMover::DeclareFields(Engine::Fields<MissileMover>& f) {
  ENGINE_FIELD(f, MissileMover::targetOption);
  ENGINE_FIELD(f, MissileMover::Target);
  ENGINE_FIELD(f, MissileMover::Speed);
  ENGINE_FIELD(f, MissileMover::TurnSpeed);
  ENGINE_FIELD(f, MissileMover::FollowAngle);
}

void MissileMover::Start() {
  RotationManager& manager = RotationManager::Of(gameObject());
  manager.Subscribe(this, RotationAxis::Z);
  if (!_tracker) _tracker = gameObject().AddComponent<Korvex::Tracker>();
  _tracker->Target(targetOption);
  _tracker->InputTarget(Target.Get());
  manager.SetFaceAngleToTarget(*_tracker);
  _faceAngle = manager.FacingAngle();
  // Into [0, 360): a launch heading plus the facing can pass 360, and as the heading is turned
  // towards the target without wrapping, a heading of 600 would loop once before steering.
  FollowAngle = std::fmod(FollowAngle + _faceAngle, 360.0f);
  if (FollowAngle < 0) FollowAngle += 360;
}

Engine::Vector2 MissileMover::UpdateDirection() {
  const Korvex::Tracker* t = _tracker.Get();
  // A tracker that never had a target has a zero direction, which reads as 90 degrees.
  _desireAngle = Math2D::VectorToDegree(t ? t->Direction() : Engine::Vector2{});
  const float d = FollowAngle - _desireAngle;
  // Not wrapped into +-180: the heading may turn the long way round.
  if (std::fabs(d) > 1) {
    const float step = TurnSpeed * world().time().deltaTime;
    FollowAngle += d > 0 ? -step : step;
  }
  return Math2D::DegreeToVector2(FollowAngle);
}

float MissileMover::EditRotation(float) { return FollowAngle; }

}  // namespace Korvex
