#pragma once
// Packs rectangles into a fixed-size page in shelves (rows as tall as their tallest entry):
// sprites and glyphs come in few heights, so little space is lost and packing is O(shelves).

#include <vector>

namespace Engine {

class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : _width(width), _height(height) {}
  /// Space for a `w` x `h` rectangle; false when the page has none left.
  bool Insert(int w, int h, int& x, int& y);
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  struct Shelf {
    int y, height, used;
  };
  int _width, _height;
  int _top = 0;  // first free row below the shelves
  std::vector<Shelf> _shelves;
};

}  // namespace Engine
