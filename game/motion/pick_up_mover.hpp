#pragma once
// Moves a dropped pickup: a glide from the enemy to its resting point, then a drift along the
// scroll direction, pulled towards the ship while the ship is within the magnet radius. When the
// ship reaches it, OnReachTarget tells the pickup to take effect.
#include <cstdint>
#include <optional>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/motion/mover.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

class TrackerDetector;

enum class PickUpMoverState : int32_t { Spawn = 0, Normal = 1, DetectTarget = 2 };

class PickUpMover : public Mover {
 public:
  // Designer-set.
  /// Drift speed.
  float NormalSpeed = 0;
  /// Distance at which the ship pulls the pickup in; 0 or less becomes 1 at start.
  float MagnetRadius = 1;
  /// Speed while pulled in.
  float MagnetSpeed = 0;
  /// Speed of the glide to the resting point.
  float SpawnSpeed = 0;
  /// Distance to the ship at which the pickup is taken.
  float PickRadius = 0;
  /// The resting point; the dropping enemy writes it. (0, 0, 0) stands for where the pickup is
  /// at start.
  Engine::Vector3 SpawnPosition;
  /// Editor preview only.
  bool DrawGizmos = false;

  /// The ship reached the pickup; no record.
  ZarnDelegate OnReachTarget;

  PickUpMoverState State() const { return _state; }
  /// The tracker added at start; none before.
  TrackerDetector* Tracker() const { return _tracker.Get(); }

  static void DeclareFields(Engine::Fields<PickUpMover>& f);

 protected:
  /// Adds and sets up the tracker; the glide starts.
  void Start() override;
  Engine::Vector2 UpdateDirection() override;

 private:
  void OnTrackStateChange(ZarnEventArgs* args);

  PickUpMoverState _state = PickUpMoverState::Spawn;
  Engine::Ref<TrackerDetector> _tracker;
  std::optional<LevelViewType> _view;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::PickUpMoverState> {
  static constexpr EnumValue values[] = {{"Spawn", 0}, {"Normal", 1}, {"DetectTarget", 2}};
};
