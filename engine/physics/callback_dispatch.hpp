#pragma once
// Engine-internal: calls the protected contact and hit callbacks of a component.
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"

namespace Engine {

class CallbackDispatch {
 public:
  static void CollisionEnter(Component& c, const Collision2D& k) { c.OnCollisionEnter2D(k); }
  static void CollisionExit(Component& c, const Collision2D& k) { c.OnCollisionExit2D(k); }
  static void TriggerEnter(Component& c, Collider2D& other) { c.OnTriggerEnter2D(other); }
  static void TriggerExit(Component& c, Collider2D& other) { c.OnTriggerExit2D(other); }
  /// True once the component, its object or an object above it is to be destroyed at the end
  /// of this frame.
  static bool Going(const Component& c) {
    if (c._destroyRequested) return true;
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
      if (t->gameObject().IsDestroying()) return true;
    return false;
  }
  static void ParticleCollision(Component& c, GameObject& other, const ParticleHit& hit) {
    c.OnParticleCollision(other, hit);
  }
};

}  // namespace Engine
