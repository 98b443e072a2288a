#pragma once
// Every moving thing carries one mover. The base turns the concrete mover's direction and speed
// into a velocity and this frame's displacement, moves the object (or its physics body) and
// keeps an observable moving/stopped state. Other components read movers through IMove.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/foundation/directions.hpp"
#include "game/foundation/state.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Engine {
class Rigidbody2D;
}

namespace Korvex {

enum class MoverState : int32_t { Moving = 0, Stopping = 1 };

struct MoveChangeArgs : ZarnEventArgs {
  explicit MoveChangeArgs(MoverState state) : State(state) {}
  /// The state after the change.
  MoverState State;
};

class IMove {
 public:
  virtual ~IMove() = default;
  /// MoveChangeArgs; raised when the moving state changes.
  ZarnDelegate OnMovingChange;
  /// World units per second.
  virtual float speed() const = 0;
  virtual void speed(float value) = 0;
  /// This frame's direction (not necessarily unit length).
  virtual Engine::Vector2 Direction() const = 0;
  /// Length of this frame's displacement.
  virtual float DeltaDistance() const = 0;
  virtual MoverState MoveState() const = 0;
  virtual void MoveState(MoverState value) = 0;
  /// Direction classified; None while the speed is exactly 0.
  virtual FourDirection BasicDirection() const = 0;
  virtual EightDirection AdvanceDirection() const = 0;
  virtual HorizontalDirection SideToSideDirection() const = 0;
  virtual VerticalDirection UpAndDownDirection() const = 0;
};

/// Abstract: concrete movers override UpdateDirection (and usually speed). Each frame, in its
/// Update: direction, velocity, displacement (scaled time), state, then the move itself.
class Mover : public Engine::Component, public virtual IMove {
 public:
  ~Mover() override = default;

  float speed() const override { return _speed; }
  void speed(float value) override { _speed = value; }
  Engine::Vector2 Direction() const override { return _direction; }
  float DeltaDistance() const override { return _deltaDisplacement.Magnitude(); }
  MoverState MoveState() const override { return _moveState.state(); }
  /// Notifies only when the value changes.
  void MoveState(MoverState value) override { _moveState.state(value); }
  FourDirection BasicDirection() const override;
  EightDirection AdvanceDirection() const override;
  HorizontalDirection SideToSideDirection() const override;
  VerticalDirection UpAndDownDirection() const override;

  /// Direction x speed, as computed this frame.
  Engine::Vector2 Velocity() const { return _velocity; }

 protected:
  Mover() = default;

  void Awake() override;
  void Update() override;
  /// This frame's direction; the base does not move.
  virtual Engine::Vector2 UpdateDirection() { return {}; }

  /// Speed store for movers without a Speed field of their own.
  float _speed = 0;
  /// When set, the body carries the velocity and the physics moves the object.
  Engine::Ref<Engine::Rigidbody2D> rigidbody;
  Engine::Vector2 _velocity;
  Engine::Vector2 _deltaDisplacement;

 private:
  void OnStateChange();

  Engine::Vector2 _direction;
  State<MoverState> _moveState;
};

/// The fixed heading of the simple movers: `moverDirection` unless None, else `direction`,
/// which is normalised in place (a length of 0.00001 or less becomes zero).
Engine::Vector2 FixedHeading(EightDirection moverDirection, Engine::Vector3& direction);

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::MoverState> {
  static constexpr EnumValue values[] = {{"Moving", 0}, {"Stopping", 1}};
};
