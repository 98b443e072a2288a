#pragma once
// A fixed heading that jumps back to its start once it has travelled RepeatDistance: the
// endless scrolling of background layers.
#include "game/motion/mover.hpp"

namespace Korvex {

class RepeaterMover : public Mover {
 public:
  /// World units per second.
  float Speed = 0;
  /// World units travelled before the jump back.
  float RepeatDistance = 0;
  /// Wins over `direction` unless None.
  EightDirection MoverDirection = EightDirection::None;
  /// Turns the object's local up axis to the heading before the first frame.
  bool UseRotation = false;
  /// Heading used when MoverDirection is None; normalised before the first frame.
  Engine::Vector3 direction;
  /// Raised after each jump back; no record.
  ZarnDelegate OnRepeat;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }
  /// The heading becomes (dir.x, dir.y), not normalised: its length scales the speed.
  void ChangeDirection(Engine::Vector3 dir) { _heading = dir.XY(); }
  /// Travelled since the start or the last jump back.
  float Distance() const { return _distance; }

  static void DeclareFields(Engine::Fields<RepeaterMover>& f);

 protected:
  void Start() override;
  /// After every move of the frame, so the jump back wins over all movement.
  void LateUpdate() override;
  Engine::Vector2 UpdateDirection() override { return _heading; }

 private:
  Engine::Vector2 _heading;
  Engine::Vector3 _startPosition;
  float _distance = 0;
};

}  // namespace Korvex
