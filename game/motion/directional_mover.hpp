#pragma once
// Moves along one fixed heading: an eight-way direction, or a free vector when that is None.
#include "game/motion/mover.hpp"

namespace Korvex {

class DirectionalMover : public Mover {
 public:
  /// World units per second.
  float Speed = 0;
  /// Wins over `direction` unless None. Diagonals are (+-0.5, +-0.5), so they cover ~0.707 of
  /// the speed per second.
  EightDirection MoverDirection = EightDirection::None;
  /// Heading used when MoverDirection is None; normalised before the first frame.
  Engine::Vector3 direction;
  /// Editor preview only.
  bool DrawPath = false;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }
  /// The heading becomes (dir.x, dir.y), not normalised: its length scales the speed.
  void ChangeDirection(Engine::Vector3 dir) { _heading = dir.XY(); }

  static void DeclareFields(Engine::Fields<DirectionalMover>& f);

 protected:
  void Start() override;
  Engine::Vector2 UpdateDirection() override { return _heading; }

 private:
  Engine::Vector2 _heading;
};

}  // namespace Korvex
