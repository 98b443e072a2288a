#pragma once
// The game's event type: a multicast list of callbacks taking one argument record (or null).
#include "engine/core/delegate.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

/// Base of every event argument record; built only as part of a derived record.
struct ZarnEventArgs {
  virtual ~ZarnEventArgs() = default;

 protected:
  ZarnEventArgs() = default;
};

using ZarnCallback = Engine::Callback<ZarnEventArgs*>;
using ZarnDelegate = Engine::Delegate<ZarnEventArgs*>;

/// Binds `Method` of `target` as an event callback (equal to other bindings of the same pair).
template <auto Method, class T>
ZarnCallback Zarn(T* target) {
  return ZarnCallback::Bind<Method>(target);
}

/// An event raised and heard across the objects of one world (Enemy::OnEnemyKilled): each world
/// holds its own list, so a listener of one world never hears another's. Used as a static
/// member, `static inline const WorldEvent<struct KilledTag> OnKilled;`, like a delegate.
template <class Tag>
class WorldEvent {
 public:
  void operator+=(ZarnCallback c) const { List() += std::move(c); }
  void operator-=(const ZarnCallback& c) const { List() -= c; }
  void operator()(ZarnEventArgs* args) const { List()(args); }
  bool Empty() const { return List().Empty(); }
  bool HasListeners() const { return List().HasListeners(); }

 private:
  struct Listeners {
    ZarnDelegate list;
  };
  static ZarnDelegate& List() { return Engine::World::Current().Local<Listeners>().list; }
};

/// Record-less callbacks, used by State and the start-up stages.
using VoidCallback = Engine::Callback<>;
using VoidDelegate = Engine::Delegate<>;

}  // namespace Korvex
