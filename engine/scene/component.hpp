#pragma once
// Base of every behaviour attached to a scene object. The lifecycle and the order in which
// the world calls these steps are described in engine/scene/frame_order.hpp.
#include <cstddef>
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/routine.hpp"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;
struct ParticleHit;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *_owner; }
  Transform& transform() const;
  World& world() const;

  /// The component's own switch; Update and friends run only while enabled and active.
  bool enabled() const { return _enabled; }
  void enabled(bool on);
  bool isActiveAndEnabled() const;
  bool HasStarted() const { return _started; }

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine owned by this component (a running one ends at its next wait).
  void StopAllRoutines();

  /// Registered type name (set by the content registry; empty for code-only components).
  const std::string& TypeName() const { return _typeName; }
  void SetTypeName(std::string name) { _typeName = std::move(name); }

 protected:
  friend class World;
  friend class GameObject;
  friend class CallbackDispatch;  // physics and particles deliver the contact and hit callbacks

  /// Creation step: once, when the object is first active after creation.
  virtual void Awake() {}
  virtual void OnEnable() {}
  /// Before the first Update, once.
  virtual void Start() {}
  virtual void Update() {}
  /// After every Update and routine of the frame.
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Solid contact began (delivered after the physics step).
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  /// Overlap with a trigger began or ended (delivered after the physics step).
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  /// A particle system's particles hit `other` (the particle system's object gets it).
  virtual void OnParticleCollision(GameObject& other, const ParticleHit& hit);

 private:
  GameObject* _owner = nullptr;
  std::string _typeName;
  bool _enabled = true;
  bool _awakened = false;
  bool _enableCalled = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyRequested = false;
  bool _destroyed = false;
  size_t _slot = 0;
};

}  // namespace Engine
