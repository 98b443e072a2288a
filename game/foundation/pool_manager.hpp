#pragma once
// Registry of live pooled objects by kind. The kind is the type named at the call: every enemy
// registers as Enemy and every wave as Wave, whatever its own class. The lists belong to the
// current world (World::Local).
#include <map>
#include <typeindex>
#include <vector>

#include "engine/scene/world.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

class IPool {
 public:
  virtual ~IPool() = default;
  ZarnDelegate OnAddToPool;
  ZarnDelegate OnRemoveFromPool;
};

class PoolManager {
 public:
  /// The live list of kind T (not a copy), or nullptr when T never registered.
  template <class T>
  static std::vector<IPool*>* GetList() {
    auto it = Pools().find(typeid(T));
    return it == Pools().end() ? nullptr : &it->second;
  }
  template <class T>
  static void AddToPool(IPool* member) {
    Pools()[typeid(T)].push_back(member);
  }
  /// True when kind T now holds no member: its last member left (or it never registered).
  template <class T>
  static bool RemoveFromPool(IPool* member) {
    auto it = Pools().find(typeid(T));
    if (it == Pools().end()) return true;
    auto& list = it->second;
    if (list.size() == 1) {
      list.clear();
      return true;
    }
    for (auto i = list.begin(); i != list.end(); ++i)
      if (*i == member) {
        list.erase(i);
        break;
      }
    return false;
  }

 private:
  struct Table {
    std::map<std::type_index, std::vector<IPool*>> pools;
  };
  static std::map<std::type_index, std::vector<IPool*>>& Pools() {
    return Engine::World::Current().Local<Table>().pools;
  }
};

}  // namespace Korvex
