#pragma once
// A chaser: flies along the scroll direction until its target comes within DetectRadius, then
// homes in, speeding up from StartSpeed to EndSpeed as it closes. With TargetLock it turns to
// face the target while it homes.
#include <cstdint>
#include <optional>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "game/motion/mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/motion/tracker_detector.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

enum class TrackMoverStatue : int32_t { Normal = 0, Tracking = 1 };

class TrackMover : public Mover, public IRotate {
 public:
  // Designer-set.
  TargetOption targetOption = TargetOption::InputAgent;
  /// The agent chased with InputAgent.
  Engine::Ref<Agent> Target;
  /// World units; the tracker's detection radius.
  float DetectRadius = 0;
  /// World units per second along the scroll direction.
  float NormalSpeed = 0;
  /// Homing speed at the edge of DetectRadius, and at the target.
  float StartSpeed = 0;
  float EndSpeed = 0;
  /// Face the target while homing.
  bool TargetLock = false;
  /// Editor preview only.
  bool DrawGizmo = false;

  /// The detector steering the mover; one is added at start when none was given.
  TrackerDetector* Tracker() const { return _tracker.Get(); }
  void Tracker(TrackerDetector* tracker) { _tracker = tracker; }
  TrackMoverStatue MoverStatue() const { return _state; }

  /// The heading to the target while locked on and homing, else `angle` unchanged.
  float EditRotation(float angle) override;

  static void DeclareFields(Engine::Fields<TrackMover>& f);

 protected:
  /// Takes or adds the detector and the rotation manager.
  void Start() override;
  /// Towards the target while it is detected, still once it is reached, else the scroll
  /// direction.
  Engine::Vector2 UpdateDirection() override;
  /// The speed for the next frame, from the state and the distance.
  void LateUpdate() override;

 private:
  TrackMoverStatue _state = TrackMoverStatue::Normal;
  Engine::Ref<TrackerDetector> _tracker;
  std::optional<LevelViewType> _view;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::TrackMoverStatue> {
  static constexpr EnumValue values[] = {{"Normal", 0}, {"Tracking", 1}};
};
