#pragma once
// The one of a kind that belongs to whatever is being played now (the current world's screen,
// the current session's display options): its owner makes its own current while it is used.
// Outside any owner a default one stands in, made afresh whenever an owner lets go, so nothing
// one owner left behind reaches the next.

namespace Engine {

template <class T>
class CurrentOf {
 public:
  static T& Get() { return *_current; }
  /// Makes `value` the current one; nullptr goes back to a fresh default.
  static void Set(T* value) {
    if (!value) {
      _outside = T{};
      value = &_outside;
    }
    _current = value;
  }

 private:
  static inline T _outside{};
  static inline T* _current = &_outside;
};

}  // namespace Engine
