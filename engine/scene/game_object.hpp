#pragma once
// A scene object: name, tag, physics layer, active flag, transform, children, components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace Engine {

class World;
struct BuildScope;
struct ObjectDesc;

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag;
  /// Physics layer index (see Layers).
  int layer = 0;

  World& world() const { return _world; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  /// Active itself and all of its parents.
  bool activeInHierarchy() const;
  /// Switching on runs the creation step (first time) and OnEnable; off runs OnDisable.
  void SetActive(bool active);
  /// True from the destroy request until the object is gone.
  bool IsDestroying() const { return _destroyRequested; }
  bool CompareTag(std::string_view t) const { return tag == t; }
  /// Scene handle; kPersistentScene for objects kept across loads.
  int scene() const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds an already built component (used by the content loader).
  Component* Attach(std::unique_ptr<Component> c);

  /// First component that is a T (class or interface), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth-first over this object and its children; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : _transform.children())
      if (auto* t = c->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : _transform.children())
      c->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() {
    for (Transform* t = &_transform; t; t = t->parent())
      if (auto* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  /// The content build the object came from and its description there, so that a copy can be
  /// built (InstantiateCopy); both empty for objects made in code.
  std::shared_ptr<const BuildScope> buildScope;
  const ObjectDesc* buildDesc = nullptr;

 private:
  friend class World;
  friend class Component;
  friend class Transform;

  /// Runs the activation or deactivation steps when a re-parent changed activeInHierarchy.
  void HierarchyActiveChanged(bool wasActive);

  World& _world;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _building = false;
  bool _destroyRequested = false;
  bool _dying = false;  // being removed right now: no lifecycle step starts any more
  int _scene = 0;
  size_t _slot = 0;
};

}  // namespace Engine
