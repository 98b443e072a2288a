#include "game/motion/patrol_mover.hpp"

#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

namespace {
// Closer than this to its point, the mover has arrived.
constexpr float kArrival = 0.1f;
}  // namespace

void PatrolMover::DeclareFields(Engine::Fields<PatrolMover>& f) {
  ENGINE_FIELD(f, PatrolMover::Speed).Min(0);
  ENGINE_FIELD(f, PatrolMover::Mode);
  ENGINE_FIELD(f, PatrolMover::IgnorePointFormLooping).Min(0);
  ENGINE_FIELD(f, PatrolMover::FirstPointSnap);
  ENGINE_FIELD(f, PatrolMover::SnapOffset);
  ENGINE_FIELD(f, PatrolMover::Points);
  ENGINE_FIELD(f, PatrolMover::FlyToFirstPoint);
}

void PatrolMover::Start() {
  const double now = world().time().time;
  if (!Points.empty()) _nextTimeToMove = now + Points[0].time;
  const size_t least = FlyToFirstPoint ? 1 : 2;
  if (Points.size() < least) return;  // nothing to fly: the mover stays where it is
  if (FirstPointSnap != PointSnapOptions::None) {
    const LevelController* level = CurrentLevelController();
    const Engine::Rect field = level ? level->GameField() : Engine::Rect{};
    Points[0].Position = Wave::SnapPoint(Points[0].Position, field, SnapOffset, FirstPointSnap);
  }
  if (FlyToFirstPoint) {
    // Taken over mid-flight (a boss's next phase): no jump, fly on from here.
    _pointIndex = 0;
    _waiting = false;
    return;
  }
  const Engine::Vector3 p = transform().position();
  transform().position({Points[0].Position.x, Points[0].Position.y, p.z});
}

Engine::Vector2 PatrolMover::UpdateDirection() {
  if (Points.size() < (FlyToFirstPoint ? 1u : 2u)) return {};
  const double now = world().time().time;
  if (_waiting) {
    if (now < _nextTimeToMove) return {};
    _waiting = false;
  }
  // A loop start beyond the list would leave the index outside it.
  if (_pointIndex < 0 || _pointIndex >= int(Points.size())) return {};
  const Engine::Vector2 offset =
      (Points[size_t(_pointIndex)].PositionV3() - transform().position()).XY();
  if (offset.Magnitude() <= kArrival) {
    switch (Mode) {
      case PatrolMoverMode::Normal:
        if (!AdvanceForward(now)) return {};  // the end of the route: stopped for good
        break;
      case PatrolMoverMode::Loop:
        if (!AdvanceForward(now)) _pointIndex = IgnorePointFormLooping;
        break;
      case PatrolMoverMode::BackAndForth:
        if (_forth) {
          if (!AdvanceForward(now)) {
            _forth = false;
            _pointIndex -= 1;
          }
        } else if (!AdvanceBackward(now)) {
          _forth = true;
          _pointIndex += 1;
        }
        break;
    }
  }
  // Still towards the point just reached on the arrival frame.
  return offset.Normalized();
}

bool PatrolMover::AdvanceForward(double now) {
  if (_pointIndex + 1 >= int(Points.size())) return false;
  _waiting = true;
  _nextTimeToMove = now + Points[size_t(_pointIndex)].time;
  _pointIndex += 1;
  return true;
}

bool PatrolMover::AdvanceBackward(double now) {
  if (_pointIndex - 1 < IgnorePointFormLooping) return false;
  _waiting = true;
  _nextTimeToMove = now + Points[size_t(_pointIndex)].time;
  _pointIndex -= 1;
  return true;
}

}  // namespace Korvex
