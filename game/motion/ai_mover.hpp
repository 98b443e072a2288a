#pragma once
// An enemy mover that flies in a little, stops, waits until the ship lines up with it across the
// scroll axis, and then side-steps a fixed distance inside its allowed part of the game field,
// again and again.
#include <cstdint>
#include <optional>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "game/foundation/directions.hpp"
#include "game/motion/mover.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

enum class ManeuverState : int32_t {
  StartingMove = 0,
  Wait = 1,
  TargetAhead = 2,
  SettingManeuverMove = 3,
  ManeuverMove = 4,
};

class AIMover : public Mover {
 public:
  // Designer-set.
  /// Editor preview only.
  bool DrawGizmos = false;
  /// Length of the entry move along the scroll direction.
  float StartingMove = 0;
  float Speed = 0;
  /// Seconds between seeing the ship ahead and side-stepping.
  float TimeBeforeManeuver = 0;
  /// Seconds after a side-step before the next one may start.
  float TimeForNextManeuver = 0;
  /// A side-step is its direction vector times this.
  float ManeuverDistance = 0;
  /// The allowed field, as fractions of the game field's height and width.
  float OffsetTop = 1;
  float OffsetBottom = 0;
  float OffsetLeft = 0;
  float OffsetRight = 1;
  /// How close across the scroll axis the ship must be to count as ahead.
  float AvgColliderWidth = 0;

  static constexpr int FindMoveAttempts = 5;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }

  ManeuverState State() const { return _state; }
  /// The allowed field in world units, fixed at start.
  Engine::Rect MoverField() const { return _moverField; }
  Engine::Vector2 DesirePosition() const { return _desirePosition; }

  static void DeclareFields(Engine::Fields<AIMover>& f);

 protected:
  /// Arrival tolerance, allowed field and the entry move's target.
  void Start() override;
  Engine::Vector2 UpdateDirection() override;

 private:
  bool Arrived() const;
  bool PlayerAhead(FourDirection& playerDirection) const;
  /// A side-step that stays strictly inside the allowed field, or zero when none was found.
  Engine::Vector2 FindManeuver();
  Engine::Vector2 SearchSet(const Engine::Vector2 (&set)[3]);
  bool InsideField(Engine::Vector2 point) const;

  float _distanceCheckTolerance = 0;
  Engine::Vector2 _desirePosition;
  ManeuverState _state = ManeuverState::StartingMove;
  double _holdManeuverUntil = 0;
  FourDirection _playerDirection = FourDirection::None;
  int _findMoveCounter = 0;
  Engine::Rect _moverField;
  std::optional<LevelViewType> _view;
  Engine::Vector2 _startDirection;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::ManeuverState> {
  static constexpr EnumValue values[] = {{"StartingMove", 0},
                                         {"Wait", 1},
                                         {"TargetAhead", 2},
                                         {"SettingManeuverMove", 3},
                                         {"ManeuverMove", 4}};
};
