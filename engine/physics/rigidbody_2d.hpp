#pragma once
// A 2D physics body. Colliders on its object and on its children move with it.
//
// Timing: the fields are pushed into the simulation before every physics step and read back
// after it, so game code reads this step's results and its writes apply at the next step.
// Dynamic bodies (and kinematic ones with a velocity) write their pose back to the transform
// after the step; moving the transform moves the body at the next step.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  /// World units per second.
  Vector2 velocity;
  /// Degrees per second, counter-clockwise.
  float angularVelocity = 0;
  /// Multiplier of the world's gravity (dynamic bodies only).
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;

  /// Mass from the attached shapes (density 1 per square unit); 0 for non-dynamic bodies and
  /// for a body without shapes.
  float mass() const;
  /// Force: newtons, applied over the next step. Impulse: newton-seconds, added to the
  /// momentum at the start of the next step.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in newton-metres over the next step, or an angular impulse.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  static void DeclareFields(Fields<Rigidbody2D>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2D;
  friend class Collider2D;
  friend struct PhysicsWorldImpl;
  int _body = -1;  // slot in the physics system while enabled
  Vector2 _force, _impulse;
  float _torque = 0, _angularImpulse = 0;
};

}  // namespace Engine
