#include "game/motion/focus_rotator.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/foundation/math2d.hpp"

namespace Korvex {

void FocusRotator::DeclareFields(Engine::Fields<FocusRotator>& f) {
  ENGINE_FIELD(f, FocusRotator::targetOption);
  ENGINE_FIELD(f, FocusRotator::Target);
  ENGINE_FIELD(f, FocusRotator::RotationSpeed);
}

void FocusRotator::Start() {
  RotationManager& manager = RotationManager::Of(gameObject());
  _tracker = gameObject().AddComponent<Korvex::Tracker>();
  _tracker->Target(targetOption);
  _tracker->InputTarget(Target.Get());
  manager.SetFaceAngleToTarget(*_tracker);
  manager.Subscribe(this, RotationAxis::Z);
  _startAngle = manager.FacingAngle() + transform().eulerAngles().z;
}

float FocusRotator::EditRotation(float angle) {
  const Korvex::Tracker* t = _tracker.Get();
  // Before its first frame the tracker knows no direction either: hold the start angle then
  // too, rather than turning towards the 90 degrees a zero direction reads as.
  const TrackState state = t ? t->TrackingState() : TrackState::TargetLost;
  const bool noTarget = state == TrackState::TargetLost || state == TrackState::StartState;
  _desireAngle = noTarget ? _startAngle : Math2D::VectorToDegree(t->Direction());
  const float d = angle - _desireAngle;
  // Not wrapped into +-180: the rotator may turn the long way round.
  if (std::fabs(d) <= 1) return angle;
  const float step = RotationSpeed * world().time().deltaTime;
  return d > 0 ? angle - step : angle + step;
}

}  // namespace Korvex
