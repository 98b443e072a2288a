#pragma once
// The game's event type: a multicast list of callbacks taking one argument record (or null).
#include "engine/core/delegate.hpp"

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

/// Record-less callbacks, used by State and the start-up stages.
using VoidCallback = Engine::Callback<>;
using VoidDelegate = Engine::Delegate<>;

}  // namespace Korvex
