#pragma once
// Component types known to the content loader, by the name files use ("LevelController").
// Types are registered from explicit lists (one per folder), never by static initialisers.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

struct ComponentDesc;

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<void(Component&, const Json&, LoadContext&, const std::string&)> read;
  /// T says `static constexpr bool kOnePerObject = true`: a second one on an object is refused.
  bool onePerObject = false;
  /// T's `static void CheckBeside(fields, siblings, ctx, pointer)`: what its fields must keep
  /// with the other components of its object (checking only).
  std::function<void(const Json&, const std::vector<ComponentDesc>&, LoadContext&,
                     const std::string&)>
      checkBeside;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  /// Registers T under `name`; T declares its fields with DeclareFields or has none.
  template <class T>
  void Register(const std::string& name) {
    ComponentType t;
    t.name = name;
    t.create = [] { return std::make_unique<T>(); };
    t.read = [](Component& c, const Json& j, LoadContext& ctx, const std::string& p) {
      if constexpr (Record<T>) {
        Fields<T>::Of().Read(static_cast<T&>(c), j, ctx, p, {"type"});
      } else {
        Fields<NoFields>::Of().Read(_scratch, j, ctx, p, {"type"});
      }
    };
    if constexpr (requires { T::kOnePerObject; }) t.onePerObject = T::kOnePerObject;
    if constexpr (requires { &T::CheckBeside; }) t.checkBeside = &T::CheckBeside;
    _types[name] = std::move(t);
  }
  const ComponentType* Find(const std::string& name) const;
  std::vector<std::string> Names() const;

 private:
  struct NoFields {
    static void DeclareFields(Fields<NoFields>&) {}
  };
  static inline NoFields _scratch;
  std::map<std::string, ComponentType> _types;
};

/// Registers the component type T under its own name, without the scopes that qualify it:
/// ENGINE_REGISTER(registry, Camera) is registry.Register<Camera>("Camera").
#define ENGINE_REGISTER(registry, ...) \
  (registry).Register<__VA_ARGS__>(::Engine::detail::UnqualifiedName(#__VA_ARGS__))

/// The engine's own components (physics, particles, rendering...).
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace Engine
