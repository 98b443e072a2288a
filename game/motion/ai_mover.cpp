/*
 * Drives the mover as a state machine: each UpdateDirection call acts on the current state and
 * returns a heading, zero meaning stand still. Start fixes the allowed field and the entry target
 * first, since the states depend on both. Waiting ends when PlayerAhead succeeds, and the travel
 * direction it stores later decides which side FindManeuver tries first. SearchSet leaves its
 * target in _desirePosition, which Arrived then tests to end the move.
 */
#include "game/motion/ai_mover.hpp"

#include <cmath>

#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/player_mover.hpp"

namespace Korvex {

namespace {
// Side-step sets, three each; the diagonals are (0.5, 0.5), so a diagonal step is shorter.
constexpr Engine::Vector2 kRight[3] = {{0.5f, 0.5f}, {1, 0}, {0.5f, -0.5f}};
constexpr Engine::Vector2 kLeft[3] = {{-0.5f, 0.5f}, {-1, 0}, {-0.5f, -0.5f}};
constexpr Engine::Vector2 kUp[3] = {{0.5f, 0.5f}, {0, 1}, {-0.5f, 0.5f}};
constexpr Engine::Vector2 kDown[3] = {{0.5f, -0.5f}, {0, -1}, {-0.5f, -0.5f}};
}  // namespace

void AIMover::DeclareFields(Engine::Fields<AIMover>& f) {
  ENGINE_FIELD(f, AIMover::DrawGizmos);
  ENGINE_FIELD(f, AIMover::StartingMove);
  ENGINE_FIELD(f, AIMover::Speed).Min(0);
  ENGINE_FIELD(f, AIMover::TimeBeforeManeuver).Min(0);
  ENGINE_FIELD(f, AIMover::TimeForNextManeuver).Min(0);
  ENGINE_FIELD(f, AIMover::ManeuverDistance);
  ENGINE_FIELD(f, AIMover::OffsetTop);
  ENGINE_FIELD(f, AIMover::OffsetBottom);
  ENGINE_FIELD(f, AIMover::OffsetLeft);
  ENGINE_FIELD(f, AIMover::OffsetRight);
  ENGINE_FIELD(f, AIMover::AvgColliderWidth).Min(0);
}

void AIMover::Start() {
  // The distance covered in 0.02 seconds: Speed 5 gives 0.1 units. It is set once, so later speed
  // changes leave it alone.
  _distanceCheckTolerance = Speed * 0.02f;
  const LevelController* level = CurrentLevelController();
  _view = CurrentLevelView();
  if (level) {
    // All four offsets are measured from the left and bottom edges. A game field starting at x =
    // -4 with width 8, OffsetLeft 0.25 and OffsetRight 0.75 gives -2 to 2.
    const Engine::Rect g = level->GameField();
    const float xMin = g.xMin() + g.width * OffsetLeft, xMax = g.xMin() + g.width * OffsetRight;
    const float yMin = g.yMin() + g.height * OffsetBottom, yMax = g.yMin() + g.height * OffsetTop;
    _moverField = {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  if (_view == LevelViewType::Vertical)
    _startDirection = {0, -1};
  else if (_view == LevelViewType::Horizontal)
    _startDirection = {-1, 0};
  _state = ManeuverState::StartingMove;
  _desirePosition = transform().position().XY() + _startDirection * StartingMove;
}

bool AIMover::Arrived() const {
  return Engine::Vector2::Distance(transform().position().XY(), _desirePosition) <=
         _distanceCheckTolerance;
}

// Compares only the axis across the scroll, so distance along the scroll does not matter. With
// AvgColliderWidth 1 in a vertical level, x = 2 and x = 2.8 line up. playerDirection is written
// only on success; without a level, player, mover or view the answer is false and the enemy keeps
// waiting.
bool AIMover::PlayerAhead(FourDirection& playerDirection) const {
  const LevelController* level = CurrentLevelController();
  const Player* player = level ? level->PlayerComponent.Get() : nullptr;
  const PlayerMover* mover = player ? player->GetMover() : nullptr;
  if (!mover || !_view) return false;
  const Engine::Vector3 p = player->transform().position(), own = transform().position();
  const bool ahead = *_view == LevelViewType::Vertical ? std::fabs(p.x - own.x) <= AvgColliderWidth
                                                       : std::fabs(p.y - own.y) <= AvgColliderWidth;
  if (ahead) playerDirection = mover->BasicDirection();
  return ahead;
}

Engine::Vector2 AIMover::UpdateDirection() {
  const double now = world().time().time;
  switch (_state) {
    case ManeuverState::StartingMove:
      if (!Arrived()) return _startDirection;
      _state = ManeuverState::Wait;
      return {};
    case ManeuverState::Wait:
      if (PlayerAhead(_playerDirection)) _state = ManeuverState::TargetAhead;
      return {};
    // One field serves as two timers in turn: first the rest after the last side-step, then the
    // delay before this one. A step ending at 10 s with TimeForNextManeuver 2 and
    // TimeBeforeManeuver 0.5 allows the next at about 12.5 s, even if the ship lined up at 10.5 s.
    case ManeuverState::TargetAhead:
      if (_holdManeuverUntil > now) return {};
      _holdManeuverUntil = now + TimeBeforeManeuver;
      _state = ManeuverState::SettingManeuverMove;
      return {};
    case ManeuverState::SettingManeuverMove: {
      if (_holdManeuverUntil > now) return {};
      const Engine::Vector2 step = FindManeuver();
      if (step != Engine::Vector2{}) _state = ManeuverState::ManeuverMove;
      return step;  // zero: searched again next frame
    }
    case ManeuverState::ManeuverMove:
      if (Arrived()) {
        _holdManeuverUntil = now + TimeForNextManeuver;
        _state = ManeuverState::Wait;
      }
      return Direction();  // the step keeps going, the arrival frame included
  }
  return {};
}

// Only Left (or Up in a horizontal level) picks its own set; None and the rest fall to right or
// down. One fitting point is enough to commit to the preferred set. With the field's left edge at
// -4, the enemy at x = -3 and distance 2, the left targets are -4, -5 and -4, all rejected, so it
// goes right.
Engine::Vector2 AIMover::FindManeuver() {
  if (!_view) return {};
  const bool vertical = *_view == LevelViewType::Vertical;
  const Engine::Vector2(&preferred)[3] =
      vertical ? (_playerDirection == FourDirection::Left ? kLeft : kRight)
               : (_playerDirection == FourDirection::Up ? kUp : kDown);
  const Engine::Vector2(&other)[3] =
      vertical ? (_playerDirection == FourDirection::Left ? kRight : kLeft)
               : (_playerDirection == FourDirection::Up ? kDown : kUp);
  const Engine::Vector2 here = transform().position().XY();
  for (const Engine::Vector2& v : preferred)
    if (InsideField(here + v * ManeuverDistance)) return SearchSet(preferred);
  return SearchSet(other);
}

// Draws at random with repeats, so it can miss a vector that fits; the zero result makes the
// caller try again. Rejected draws also overwrite _desirePosition, which is harmless because
// arrival is tested only after a step was accepted.
Engine::Vector2 AIMover::SearchSet(const Engine::Vector2 (&set)[3]) {
  const Engine::Vector2 here = transform().position().XY();
  Engine::Random& random = world().random();
  for (_findMoveCounter = FindMoveAttempts; _findMoveCounter > 0;) {
    const Engine::Vector2 v = set[random.Range(0, 3)];
    _desirePosition = here + v * ManeuverDistance;
    --_findMoveCounter;
    if (InsideField(_desirePosition)) return v;
  }
  return {};
}

// Strict on all sides: a point on the edge is outside, and a field without width or height holds
// no point.
bool AIMover::InsideField(Engine::Vector2 p) const {
  return _moverField.xMin() < p.x && p.x < _moverField.xMax() && _moverField.yMin() < p.y &&
         p.y < _moverField.yMax();
}

}  // namespace Korvex
