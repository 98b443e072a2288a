#pragma once
// An observable enumeration value: setting a different value notifies, the same one does not.
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

template <class T>
class State {
 public:
  T state() const { return _state; }
  void state(T value) {
    bool changed = value != _state;
    _state = value;
    if (changed) OnStateChange();
  }
  VoidDelegate OnStateChange;

 private:
  T _state{};
};

}  // namespace Korvex
