#pragma once
// The 2D physics system of a world, on Box2D.
//
// One fixed step (see engine/scene/frame_order.hpp):
//   FixedStep:        colliders and bodies are brought up to date with their components and
//                     transforms -> Box2D step -> dynamic (and moving kinematic) bodies write
//                     their pose to their transforms -> overlaps between bodies Box2D does not
//                     pair (neither side dynamic) are found.
//   DeliverCallbacks: OnCollisionEnter2D/Exit2D and OnTriggerEnter2D/Exit2D, each once, to every
//                     component of both objects (and of the body's object when the collider sits
//                     on a child). Nothing runs inside Box2D's own callbacks.
//
// Pairs: two colliders interact when their layers do (see IgnoreLayerCollision) and they do not
// share a body or an object. Box2D pairs a dynamic body with anything; this system adds every
// pair of non-dynamic colliders except two solid static ones, so kinematic bodies see static
// and kinematic ones, and triggers see every kind of body.
//
// Ends: moving apart, disabling a collider (or its body, or its object) report the end at the
// next delivery to both sides. Destroying a collider's object reports the end at once to the
// other side only, while the dying collider can still be looked at; sides that are being
// destroyed too get nothing. A side hears an end only when it heard the enter, and nothing
// enters once either object is to be destroyed: when an enter handler destroys another visitor
// (or its own object), the callbacks still to come for it are dropped, and so are their ends.
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/layers.hpp"
#include "engine/scene/system.hpp"

namespace Engine {

class Collider2D;
class Rigidbody2D;
struct PhysicsWorldImpl;

class Physics2D : public System {
 public:
  Physics2D();
  ~Physics2D() override;

  /// The world's physics; added on first use, so calling it again returns the same system. The
  /// particle simulation steps right after it when installed with it (ParticleWorld::Install).
  static Physics2D& Install(World& world);

  /// World units per second squared.
  Vector2 gravity() const;
  void gravity(Vector2 g);

  /// Collision matrix: whether colliders on layers a and b interact. Every pair does by default.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// The layers that layer `layer` interacts with.
  LayerMask GetLayerCollisionMask(int layer) const;

  /// First enabled collider (trigger or solid) on a layer of `mask` containing the point.
  Collider2D* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::All());
  /// First enabled collider on a layer of `mask` overlapping the circle.
  Collider2D* OverlapCircle(Vector2 centre, float radius, LayerMask mask = LayerMask::All());
  /// Every such collider, into `out` (cleared first); returns the count.
  int OverlapPointAll(Vector2 point, LayerMask mask, std::vector<Collider2D*>& out);
  int OverlapCircleAll(Vector2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& out);

  /// Brings every collider and body up to date with its component and transform now (the step
  /// and the queries do this themselves).
  void SyncTransforms();

  void FixedStep(World& world, float dt) override;
  void DeliverCallbacks(World& world) override;

  /// Engine internals (colliders, bodies, particles).
  PhysicsWorldImpl& impl() { return *_impl; }

 private:
  std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace Engine
