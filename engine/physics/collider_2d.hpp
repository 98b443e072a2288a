#pragma once
// Base of the 2D colliders, and the record handed to solid-contact callbacks.
//
// A collider belongs to the nearest Rigidbody2D on its object or a parent; without one it is a
// static body that follows its object's transform. Shapes, offsets, the trigger flag and the
// object's layer are read again before every physics step, so plain field writes take effect
// at the next step (or the next query).
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

class Rigidbody2D;
class Physics2D;
template <class C>
class Fields;

class Collider2D : public Component {
 public:
  enum class ShapeType { Box, Circle };

  /// Overlap only: reports OnTriggerEnter2D/Exit2D and never pushes anything.
  bool isTrigger = false;
  /// Centre of the shape in the object's local space (scaled with it), world units.
  Vector2 offset;

  virtual ShapeType shapeType() const = 0;

  /// The body this collider moves with, or nullptr for a static collider moved by its
  /// transform.
  Rigidbody2D* attachedRigidbody() const;
  /// World-space axis-aligned bounds (brought up to date with the transform when called).
  Rect bounds() const;
  /// Whether the world point lies inside the shape.
  bool OverlapPoint(Vector2 point) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2D;
  friend struct PhysicsWorldImpl;
  int _proxy = -1;  // slot in the physics system while enabled
};

/// A solid contact as seen from one side. Names follow the receiver's point of view.
struct Collision2D {
  /// The other object (the one whose collider touched ours).
  GameObject* gameObject = nullptr;
  /// The other side's collider.
  Collider2D* collider = nullptr;
  /// The receiver's own collider.
  Collider2D* otherCollider = nullptr;
  /// The other side's body; nullptr for a static collider.
  Rigidbody2D* rigidbody = nullptr;
  /// World-space contact point (the first one of the manifold).
  Vector2 point;
  /// Unit normal pointing from the other collider towards ours.
  Vector2 normal;
  /// Other body's velocity minus ours at the moment of contact, units per second.
  Vector2 relativeVelocity;
};

}  // namespace Engine
