#pragma once
// Base of everything the engine owns, and weak references that read as none once it is gone.
#include <memory>
#include <type_traits>

namespace Engine {

/// Shared liveness flag; outlives the object so that references can ask.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : _life(std::make_shared<LifeToken>()) {}
  virtual ~Object() { _life->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& Life() const { return _life; }
  /// False once the engine has destroyed the object (at the end of the frame of the request).
  bool IsAlive() const { return _life->alive; }

 protected:
  void MarkDead() { _life->alive = false; }

 private:
  std::shared_ptr<LifeToken> _life;
};

/// Weak reference to an engine object, or to an interface implemented by one.
/// Reads as none (nullptr) once the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like assigning null
  Ref(T* p) : _ptr(p) {   // NOLINT: implicit, like a raw pointer
    if (!p) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      _life = p->Life();
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (auto* o = dynamic_cast<const Object*>(p)) _life = o->Life();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
      : Ref(static_cast<T*>(o.Get())) {}  // NOLINT

  T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Ref(); }

 private:
  T* _ptr = nullptr;
  std::shared_ptr<LifeToken> _life;
};

}  // namespace Engine
