#pragma once
// Shared pieces of the physics and particle tests: a world with physics installed, objects
// with bodies and colliders built from a short description, and a component that writes every
// contact callback it receives into a list.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"

namespace EngineTest {

/// How an object takes part in physics: a Rigidbody2D of one type, or none (a static
/// collider that follows its transform).
enum class BodyKind { Dynamic, Kinematic, Static, TransformOnly };

inline const char* Name(BodyKind k) {
  switch (k) {
    case BodyKind::Dynamic: return "dynamic";
    case BodyKind::Kinematic: return "kinematic";
    case BodyKind::Static: return "static";
    default: return "transform";
  }
}

/// Writes "<own name> <Callback> <other name>" for every callback it gets.
class ContactLog : public Engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>& out) : _out(out) {}
  std::function<void(const Engine::Collision2D&)> onCollisionEnter;
  std::function<void(Engine::Collider2D&)> onTriggerEnter, onTriggerExit;
  Engine::Collision2D lastCollision;

 protected:
  void OnCollisionEnter2D(const Engine::Collision2D& c) override {
    lastCollision = c;
    Note("CollisionEnter", c.gameObject->name);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit2D(const Engine::Collision2D& c) override {
    Note("CollisionExit", c.gameObject->name);
  }
  void OnTriggerEnter2D(Engine::Collider2D& other) override {
    Note("TriggerEnter", other.gameObject().name);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Engine::Collider2D& other) override {
    Note("TriggerExit", other.gameObject().name);
    if (onTriggerExit) onTriggerExit(other);
  }

 private:
  void Note(const char* what, const std::string& other) {
    _out.push_back(gameObject().name + " " + what + " " + other);
  }
  std::vector<std::string>& _out;
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  PhysicsTest() : physics(Engine::Physics2D::Install(world)) { physics.gravity({0, 0}); }

  void Steps(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  /// An object at (x, y) with a 1x1 box (or a circle of radius 0.5) and a ContactLog.
  Engine::GameObject* Make(const std::string& name, BodyKind kind, bool trigger, float x,
                           float y = 0, bool circle = false, int layer = 0) {
    Engine::GameObject* o = world.CreateObject(name);
    o->layer = layer;
    o->transform().position({x, y, 0});
    if (kind != BodyKind::TransformOnly) {
      auto* rb = o->AddComponent<Engine::Rigidbody2D>();
      rb->bodyType = kind == BodyKind::Dynamic     ? Engine::RigidbodyType2D::Dynamic
                     : kind == BodyKind::Kinematic ? Engine::RigidbodyType2D::Kinematic
                                                   : Engine::RigidbodyType2D::Static;
    }
    Engine::Collider2D* c;
    if (circle)
      c = o->AddComponent<Engine::CircleCollider2D>();
    else
      c = o->AddComponent<Engine::BoxCollider2D>();
    c->isTrigger = trigger;
    o->AddComponent<ContactLog>(log);
    return o;
  }

  /// Moves an object by its transform; a dynamic body is moved by the next step, too.
  static void Place(Engine::GameObject* o, float x, float y = 0) {
    o->transform().position({x, y, 0});
  }

  /// The log so far, emptied.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  Engine::World world;
  Engine::Physics2D& physics;
  std::vector<std::string> log;
};

}  // namespace EngineTest
