#pragma once
// A growable array of trivially copyable elements that never initialises what it hands out:
// per-frame vertex and index storage, cleared each frame and kept, so a steady frame allocates
// nothing and pays nothing for zero-filling.
#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace Engine {

template <class T>
class GrowBuffer {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  /// `count` more elements at the end, uninitialised; valid until the next Append or Reserve.
  T* Append(int count) {
    if (_size + count > _capacity) Reserve(std::max(_size + count, _capacity * 2));
    T* out = _data.get() + _size;
    _size += count;
    return out;
  }
  /// Keeps the first `size` elements (size <= current size).
  void Truncate(int size) { _size = size; }
  void Clear() { _size = 0; }
  void Reserve(int capacity) {
    if (capacity <= _capacity) return;
    std::unique_ptr<T[]> grown(new T[size_t(capacity)]);
    if (_size) std::memcpy(grown.get(), _data.get(), sizeof(T) * size_t(_size));
    _data = std::move(grown);
    _capacity = capacity;
  }
  int size() const { return _size; }
  int capacity() const { return _capacity; }
  T* data() { return _data.get(); }
  const T* data() const { return _data.get(); }
  T& operator[](int i) { return _data[size_t(i)]; }
  const T& operator[](int i) const { return _data[size_t(i)]; }

 private:
  std::unique_ptr<T[]> _data;
  int _size = 0, _capacity = 0;
};

}  // namespace Engine
