/*
 * Steers a chaser and sets its pace from what a TrackerDetector reports. Start configures the
 * detector and signs up with the rotation manager; UpdateDirection then reads the tracking state,
 * records Normal or Tracking in _state and returns the heading. LateUpdate and EditRotation go by
 * that stored state, so speed and facing follow the last direction chosen.
 */
#include "game/motion/track_mover.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "game/foundation/math2d.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void TrackMover::DeclareFields(Engine::Fields<TrackMover>& f) {
  ENGINE_FIELD(f, TrackMover::targetOption);
  ENGINE_FIELD(f, TrackMover::Target);
  ENGINE_FIELD(f, TrackMover::DetectRadius).Min(0);
  ENGINE_FIELD(f, TrackMover::NormalSpeed);
  ENGINE_FIELD(f, TrackMover::StartSpeed);
  ENGINE_FIELD(f, TrackMover::EndSpeed);
  ENGINE_FIELD(f, TrackMover::TargetLock);
  ENGINE_FIELD(f, TrackMover::DrawGizmo);
}

void TrackMover::Start() {
  _state = TrackMoverStatue::Normal;
  _view = CurrentLevelView();
  // A detector handed over beforehand is kept, but its radius, option and target are overwritten
  // below.
  if (!_tracker) _tracker = gameObject().AddComponent<TrackerDetector>();
  TrackerDetector& tracker = *_tracker;
  tracker.DetectRadius(DetectRadius);
  tracker.Target(targetOption);
  // Comes after the option, because an agent is tracked at once only while the option is
  // InputAgent.
  tracker.InputTarget(Target.Get());
  RotationManager& manager = RotationManager::Of(gameObject());
  // The facing first, then the registration: the chaser starts unturned and keeps its sprite's
  // way until it locks on, instead of being turned by the manager's previous facing.
  manager.SetFaceAngleToTarget(tracker);
  manager.Subscribe(this, RotationAxis::Z);
}

Engine::Vector2 TrackMover::UpdateDirection() {
  TrackerDetector* tracker = _tracker.Get();
  const TrackState state = tracker ? tracker->TrackingState() : TrackState::TargetLost;
  if (state == TrackState::TargetDetected) {
    _state = TrackMoverStatue::Tracking;
    return tracker->Direction();
  }
  // _state is left alone here, so a chaser that arrives while Tracking keeps its homing speed and
  // target lock instead of dropping to NormalSpeed.
  if (state == TrackState::TargetReached) return {};
  _state = TrackMoverStatue::Normal;
  if (_view == LevelViewType::Vertical) return {0, -1};
  if (_view == LevelViewType::Horizontal) return {-1, 0};
  return {};
}

void TrackMover::LateUpdate() {
  if (_state == TrackMoverStatue::Normal) {
    _speed = NormalSpeed;
    return;
  }
  const TrackerDetector* tracker = _tracker.Get();
  const float distance = tracker ? tracker->Distance() : 0;
  // A zero radius never detects, so this only guards a radius changed while tracking.
  const float closeness =
      DetectRadius > 0 ? 1 - std::clamp(distance / DetectRadius, 0.0f, 1.0f) : 1;
  // Closeness runs from 0 at the edge to 1 at the target: radius 8 and distance 2 give 1 - 0.25 =
  // 0.75.
  _speed = Math2D::Accp(StartSpeed, EndSpeed, closeness);
}

float TrackMover::EditRotation(float angle) {
  const TrackerDetector* tracker = _tracker.Get();
  if (_state == TrackMoverStatue::Tracking && TargetLock && tracker)
    return Math2D::VectorToDegree(tracker->Direction());
  return angle;
}

}  // namespace Korvex
