/*
 * Turns a concrete mover's direction and speed into motion once per frame, and answers the
 * classified directions from the stored result. Update stores direction and velocity before it
 * sets the moving state, so a listener woken by the change reads this frame's values. The move
 * itself comes last.
 */
#include "game/motion/mover.hpp"

#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

FourDirection Mover::BasicDirection() const {
  return speed() == 0 ? FourDirection::None : Directions::VectorToFourDirection(_direction);
}
EightDirection Mover::AdvanceDirection() const {
  return speed() == 0 ? EightDirection::None : Directions::VectorToEightDirection(_direction);
}
HorizontalDirection Mover::SideToSideDirection() const {
  return speed() == 0 ? HorizontalDirection::None
                      : Directions::VectorToHorizontalDirection(_direction);
}
VerticalDirection Mover::UpAndDownDirection() const {
  return speed() == 0 ? VerticalDirection::None : Directions::VectorToVerticalDirection(_direction);
}

// A subclass that overrides Awake has to call this one, or state changes no longer raise
// OnMovingChange.
void Mover::Awake() { _moveState.OnStateChange += VoidCallback::Bind<&Mover::OnStateChange>(this); }

void Mover::Update() {
  _direction = UpdateDirection();
  // Direction (0.5, 0.5) at speed 4 gives velocity (2, 2), and a frame of 0.02 seconds gives a
  // displacement of (0.04, 0.04).
  _velocity = _direction * speed();
  // Scaled time: a paused game keeps its velocity and state but does not move.
  _deltaDisplacement = _velocity * world().time().deltaTime;
  MoveState(_velocity == Engine::Vector2{} ? MoverState::Stopping : MoverState::Moving);
  if (Engine::Rigidbody2D* body = rigidbody.Get()) {
    body->velocity = _velocity;  // every frame, zero included, so a released stick stops it
  } else if (MoveState() == MoverState::Moving) {
    transform().Translate(Engine::Vector3{_deltaDisplacement.x, _deltaDisplacement.y, 0});
  }
}

Engine::Vector2 FixedHeading(EightDirection moverDirection, Engine::Vector3& direction) {
  direction = direction.Normalized();
  return moverDirection != EightDirection::None ? Directions::EightDirectionToVector(moverDirection)
                                                : direction.XY();
}

void Mover::OnStateChange() {
  if (OnMovingChange.Empty()) return;
  // The arguments live on the stack, so handlers must not keep the pointer.
  MoveChangeArgs args(MoveState());
  OnMovingChange(&args);
}

}  // namespace Korvex
