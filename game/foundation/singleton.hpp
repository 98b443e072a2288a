#pragma once
// Single-instance managers: one per scene (Singleton) or one for the whole game
// (PersistentSingleton), found or created on demand. The registered instance is kept by the
// world (World::Local), so every world, and every game session, starts with none.
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

namespace detail {
inline std::string ShortTypeName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : info.name();
  size_t colon = s.rfind("::");
  return colon == std::string::npos ? s : s.substr(colon + 2);
}
}  // namespace detail

template <class T, bool Persistent>
class SingletonBase : public Engine::Component {
 public:
  /// The registered instance; searched for among active components, or created, when none.
  static T* Instance() {
    Engine::World& world = Engine::World::Current();
    Engine::Ref<T>& slot = world.Local<Slot>().instance;
    if (auto* t = slot.Get()) return t;
    if (T* found = world.FindObjectOfType<T>()) {
      slot = found;
      return found;
    }
    Engine::GameObject* o = world.CreateObject(detail::ShortTypeName(typeid(T)));
    if constexpr (Persistent) world.DontDestroyOnLoad(o);
    T* created = o->AddComponent<T>();
    world.Local<Slot>().instance = created;
    return created;
  }
  /// True when an instance is registered and alive. Never searches or creates.
  static bool IsInitialize() {
    return Engine::World::HasCurrent() && bool(Engine::World::Current().Local<Slot>().instance);
  }

 protected:
  /// Creation step; derived creation steps call it first and stop when IsDuplicate().
  void Awake() override {
    T* self = static_cast<T*>(this);
    Engine::Ref<T>& slot = world().template Local<Slot>().instance;
    if (T* other = slot.Get(); other && other != self) {
      _duplicate = true;
      world().Destroy(this);  // only the component goes; its object stays
      return;
    }
    slot = self;
    if constexpr (Persistent) world().DontDestroyOnLoad(&gameObject());
  }
  bool IsDuplicate() const { return _duplicate; }

 private:
  struct Slot {
    Engine::Ref<T> instance;
  };
  bool _duplicate = false;
};

template <class T>
using Singleton = SingletonBase<T, false>;
template <class T>
using PersistentSingleton = SingletonBase<T, true>;

}  // namespace Korvex
