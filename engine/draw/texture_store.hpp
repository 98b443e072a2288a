#pragma once
// Texture pages the draw list refers to by TextureId: atlas pages of sprites and glyphs. Pages
// hold RGBA pixels (bytes r, g, b, a; rows top to bottom) on the CPU; the video backend uploads
// a page again whenever its version changes. Headless runs may keep pages without pixels.
#include <cstdint>
#include <vector>

#include "engine/draw/draw_list.hpp"

namespace Engine {

struct TexturePage {
  int width = 0, height = 0;
  /// width x height pixels, or empty for a page that only reserves space (headless).
  std::vector<uint32_t> pixels;
  /// Changes whenever the pixels do; unique across the store's life.
  uint64_t version = 0;
};

class TextureStore {
 public:
  /// A new page of `width` x `height`, transparent when `withPixels`; ids start at 1.
  TextureId Create(int width, int height, bool withPixels);
  TexturePage* Page(TextureId id);
  const TexturePage* Page(TextureId id) const;
  /// Marks a page's pixels changed.
  void Touch(TextureId id);
  /// Frees a page; its id may be handed out again.
  void Release(TextureId id);
  /// Drops every page (ids are handed out again from 1).
  void Clear();
  int pageCount() const { return int(_pages.size()); }

 private:
  std::vector<TexturePage> _pages;
  std::vector<TextureId> _free;
  uint64_t _nextVersion = 1;
};

}  // namespace Engine
