#pragma once
// An enemy mover that flies a list of way points, waiting at each for the point's own time, and
// at the end of the list stops, loops back to a chosen point, or runs the range back and forth.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "game/level/wave.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

/// One point of a patrol route.
struct WayPoints {
  WayPoints() = default;
  WayPoints(Engine::Vector2 position, float waitTime) : Position(position), time(waitTime) {}

  /// World units.
  Engine::Vector2 Position;
  /// Seconds to wait after reaching the point.
  float time = 0;

  Engine::Vector3 PositionV3() const { return {Position.x, Position.y, 0}; }

  static void DeclareFields(Engine::Fields<WayPoints>& f) {
    ENGINE_FIELD(f, WayPoints::Position);
    ENGINE_FIELD(f, WayPoints::time).Min(0);
  }
};

enum class PatrolMoverMode : int32_t { Normal = 0, Loop = 1, BackAndForth = 2 };

class PatrolMover : public Mover {
 public:
  // Designer-set.
  float Speed = 0;
  PatrolMoverMode Mode = PatrolMoverMode::Normal;
  /// First point of the looped or back-and-forth range; the points before it are flown once.
  int32_t IgnorePointFormLooping = 0;
  /// Moves the first point onto an edge of the game field at start.
  PointSnapOptions FirstPointSnap = PointSnapOptions::None;
  float SnapOffset = 0;
  std::vector<WayPoints> Points;
  /// Flies from where the object is to the first point instead of jumping there at start.
  bool FlyToFirstPoint = false;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }

  /// The point being flown to (or waited for).
  int PointIndex() const { return _pointIndex; }
  bool Waiting() const { return _waiting; }

  static void DeclareFields(Engine::Fields<PatrolMover>& f);

 protected:
  /// The wait at point 0 starts; with two points or more the first point may be snapped to the
  /// field and the object jumps there (or, with FlyToFirstPoint, flies there first).
  void Start() override;
  /// Towards the current point; on arrival the next one is chosen by Mode.
  Engine::Vector2 UpdateDirection() override;

 private:
  bool AdvanceForward(double now);
  bool AdvanceBackward(double now);

  int _pointIndex = 1;
  bool _forth = true;
  bool _waiting = true;
  double _nextTimeToMove = 0;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::PatrolMoverMode> {
  static constexpr EnumValue values[] = {{"Normal", 0}, {"Loop", 1}, {"BackAndForth", 2}};
};
