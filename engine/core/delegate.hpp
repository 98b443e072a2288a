#pragma once
// Multicast callbacks whose entries compare equal by (target, method), so that
// unsubscribing removes the right one. Callbacks bound to an engine object are
// skipped once that object is destroyed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"

namespace Engine {

namespace Detail {
// One counter for every callable type: ids from per-type counters would collide.
inline uint64_t NextCallbackId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace Detail

template <class... Args>
class Callback {
 public:
  Callback() = default;

  /// Binds a member function: equal to any other binding of the same method on the same target.
  template <auto Method, class T>
  static Callback Bind(T* target) {
    Callback c;
    c._target = target;
    c._key = &kMethodKey<Method, T>;
    c._invoke = [target](Args... a) { (target->*Method)(a...); };
    if constexpr (std::is_base_of_v<Object, T>) {
      c._life = target->Life();
    } else if constexpr (std::is_polymorphic_v<T>) {
      // An interface implemented by an engine object still dies with that object.
      if (auto* o = dynamic_cast<const Object*>(target)) c._life = o->Life();
    }
    return c;
  }

  /// Wraps any callable; equal only to copies of this callback.
  template <class F>
  static Callback From(F&& f) {
    Callback c;
    c._lambdaId = Detail::NextCallbackId();
    c._invoke = std::forward<F>(f);
    return c;
  }

  /// As From, but skipped once `owner` is destroyed.
  template <class F>
  static Callback From(const Object& owner, F&& f) {
    Callback c = From(std::forward<F>(f));
    c._life = owner.Life();
    return c;
  }

  bool IsLive() const { return _invoke && (!_life || _life->alive); }
  void operator()(Args... a) const {
    if (IsLive()) _invoke(a...);
  }
  bool operator==(const Callback& o) const {
    return _target == o._target && _key == o._key && _lambdaId == o._lambdaId;
  }
  explicit operator bool() const { return bool(_invoke); }

 private:
  // One distinct object per bound method: writable variables, unlike functions and constants,
  // are never folded together.
  template <auto Method, class T>
  static inline char kMethodKey = 0;

  const void* _target = nullptr;
  const void* _key = nullptr;
  uint64_t _lambdaId = 0;
  std::function<void(Args...)> _invoke;
  std::shared_ptr<LifeToken> _life;
};

/// Ordered list of callbacks. Raising calls them in subscription order; a callback added or
/// removed while raising takes effect from the next raise.
template <class... Args>
class Delegate {
 public:
  using CallbackType = Callback<Args...>;

  /// Adds `c` at the end; entries whose target is gone are dropped here so lists that outlive
  /// scenes do not grow.
  void Subscribe(CallbackType c) {
    std::erase_if(_callbacks, [](const CallbackType& e) { return !e.IsLive(); });
    _callbacks.push_back(std::move(c));
  }
  /// Removes the last equal callback; nothing when there is none.
  void Unsubscribe(const CallbackType& c) {
    auto it = std::find(_callbacks.rbegin(), _callbacks.rend(), c);
    if (it != _callbacks.rend()) _callbacks.erase(std::next(it).base());
  }
  Delegate& operator+=(CallbackType c) {
    Subscribe(std::move(c));
    return *this;
  }
  Delegate& operator-=(const CallbackType& c) {
    Unsubscribe(c);
    return *this;
  }
  void Invoke(Args... a) const {
    if (_callbacks.empty()) return;
    auto snapshot = _callbacks;
    for (auto& c : snapshot) c(a...);
  }
  void operator()(Args... a) const { Invoke(a...); }
  bool Empty() const { return _callbacks.empty(); }
  /// True when at least one subscriber is still alive.
  bool HasListeners() const {
    return std::any_of(_callbacks.begin(), _callbacks.end(), [](auto& c) { return c.IsLive(); });
  }
  size_t Count() const { return _callbacks.size(); }
  void Clear() { _callbacks.clear(); }

 private:
  std::vector<CallbackType> _callbacks;
};

}  // namespace Engine
