#include "engine/render/shelf_packer.hpp"

#include <algorithm>

namespace Engine {

bool ShelfPacker::Insert(int w, int h, int& x, int& y) {
  if (w <= 0 || h <= 0 || w > _width || h > _height) return false;
  // The lowest shelf that is tall enough and wastes at most a third of its height.
  Shelf* best = nullptr;
  for (Shelf& s : _shelves)
    if (s.height >= h && s.height * 2 <= h * 3 && _width - s.used >= w &&
        (!best || s.height < best->height))
      best = &s;
  if (!best && _height - _top < h)  // no room for a new shelf: any tall enough one will do
    for (Shelf& s : _shelves)
      if (s.height >= h && _width - s.used >= w && (!best || s.height < best->height)) best = &s;
  if (!best) {
    if (_height - _top < h) return false;
    // New shelves are a little taller than asked, so the next slightly taller entry fits too.
    const int step = h > 32 ? 16 : 8;
    const int height = std::min(_height - _top, (h + step - 1) / step * step);
    _shelves.push_back({_top, height, 0});
    _top += height;
    best = &_shelves.back();
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

}  // namespace Engine
