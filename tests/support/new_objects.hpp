#pragma once
// Tells the objects a test has not seen before from those it has. Identity goes by weak
// reference, not address: a destroyed object's memory can hold the next one.
#include <algorithm>
#include <vector>

#include "engine/core/object.hpp"

namespace Testing {

template <class T>
class NewObjects {
 public:
  /// True the first time `t` is seen while alive.
  bool IsNew(T* t) {
    std::erase_if(_seen, [](const Engine::Ref<T>& r) { return !r; });
    if (std::any_of(_seen.begin(), _seen.end(),
                    [t](const Engine::Ref<T>& r) { return r.Get() == t; }))
      return false;
    _seen.emplace_back(t);
    return true;
  }

 private:
  std::vector<Engine::Ref<T>> _seen;
};

}  // namespace Testing
