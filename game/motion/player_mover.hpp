#pragma once
// The ship's mover: steered by the player's input, kept inside Boundary after all movement.
#include "engine/core/math.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

class PlayerMover : public Mover {
 public:
  /// World units per second at a full-length input direction.
  float Speed = 5;
  /// The ship's bound in world units; written by the level controller at each spawn.
  Engine::Rect Boundary;
  /// Editor preview only.
  bool DrawBoundary = false;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }

  static void DeclareFields(Engine::Fields<PlayerMover>& f);

 protected:
  /// Takes the physics body of the object, when it has one.
  void Start() override;
  /// The input's direction as it is (not normalised).
  Engine::Vector2 UpdateDirection() override;
  /// Clamps the position into Boundary after every move of the frame; z is kept.
  void LateUpdate() override;
};

}  // namespace Korvex
