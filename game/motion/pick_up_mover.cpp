/*
 * Runs a pickup through glide, drift and magnet pull, driven by the events of a detector it adds
 * itself. Start aims the detector at the resting point; arrival there switches it to the ship, and
 * later events choose between drift and pull. Each change of state also writes its speed into the
 * base mover's store, while UpdateDirection supplies the matching direction.
 */
#include "game/motion/pick_up_mover.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/tracker_detector.hpp"

namespace Korvex {

void PickUpMover::DeclareFields(Engine::Fields<PickUpMover>& f) {
  ENGINE_FIELD(f, PickUpMover::NormalSpeed);
  // No lower bound needed: Start replaces 0 or less before the detector gets the radius.
  ENGINE_FIELD(f, PickUpMover::MagnetRadius);
  ENGINE_FIELD(f, PickUpMover::MagnetSpeed);
  // Faster than a pickup can be seen to glide: a typo, not a setting.
  ENGINE_FIELD(f, PickUpMover::SpawnSpeed).Min(0).Max(100);
  ENGINE_FIELD(f, PickUpMover::PickRadius).Min(0);
  ENGINE_FIELD(f, PickUpMover::SpawnPosition);
  ENGINE_FIELD(f, PickUpMover::DrawGizmos);
}

void PickUpMover::Start() {
  _view = CurrentLevelView();
  if (MagnetRadius <= 0) MagnetRadius = 1;
  TrackerDetector* tracker = gameObject().AddComponent<TrackerDetector>();
  _tracker = tracker;
  if (SpawnPosition == Engine::Vector3{}) SpawnPosition = transform().position();
  tracker->Target(TargetOption::InputPosition);
  tracker->InputPosition(SpawnPosition);
  tracker->DetectRadius(MagnetRadius);
  tracker->TargetReachedThreshold(0.1f);
  tracker->OnStateChange += Zarn<&PickUpMover::OnTrackStateChange>(this);
  _state = PickUpMoverState::Spawn;
  speed(SpawnSpeed);
}

void PickUpMover::OnTrackStateChange(ZarnEventArgs* args) {
  const TrackState state = static_cast<TrackStateArgs*>(args)->State;
  TrackerDetector* tracker = _tracker.Get();
  if (_state == PickUpMoverState::Spawn) {
    // During the glide only arrival counts; detecting the resting point must not start the magnet
    // pull.
    if (state != TrackState::TargetReached || !tracker) return;
    // State, speed and threshold are set before the target changes, so an event about the ship is
    // not mistaken for the end of the glide.
    _state = PickUpMoverState::Normal;
    speed(NormalSpeed);
    tracker->TargetReachedThreshold(PickRadius);
    tracker->Target(TargetOption::Player);  // takes the current ship at once
    return;
  }
  switch (state) {
    case TrackState::TargetReached: OnReachTarget(nullptr); break;
    case TrackState::TargetDetected:
      _state = PickUpMoverState::DetectTarget;
      speed(MagnetSpeed);
      break;
    default:
      _state = PickUpMoverState::Normal;
      speed(NormalSpeed);
      break;
  }
}

Engine::Vector2 PickUpMover::UpdateDirection() {
  if (_state == PickUpMoverState::Normal) {
    // An empty view matches neither case, so the pickup stays still.
    if (_view == LevelViewType::Vertical) return {0, -1};
    if (_view == LevelViewType::Horizontal) return {-1, 0};
    return {};
  }
  const TrackerDetector* tracker = _tracker.Get();
  if (!tracker) return {};
  if (_state == PickUpMoverState::Spawn) {
    // Never past the resting point: a fast glide would step over the arrival threshold every
    // frame and never arrive, so the last step is only what is left.
    const float step = speed() * world().time().deltaTime, left = tracker->Distance();
    // The base multiplies by speed and frame time again, so the direction is shortened: with step
    // 2 and 0.5 left the factor is 0.25, which moves a unit direction by 0.5.
    if (step > left && step > 0) return tracker->Direction() * (left / step);
  }
  return tracker->Direction();
}

}  // namespace Korvex
