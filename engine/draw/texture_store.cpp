/*
 * Keeps texture pages in a vector and hands out ids that are the index plus one, so 0 never names
 * a page; released ids are reused before the vector grows. One counter stamps each creation, touch
 * and release, and Clear leaves it running, so a reused id never repeats an old version.
 */
#include "engine/draw/texture_store.hpp"

namespace Engine {

TextureId TextureStore::Create(int width, int height, bool withPixels) {
  TextureId id;
  if (!_free.empty()) {
    id = _free.back();
    _free.pop_back();
  } else {
    _pages.emplace_back();
    id = TextureId(_pages.size());
  }
  TexturePage& page = _pages[id - 1];
  page.width = width;
  page.height = height;
  if (withPixels) page.pixels.assign(size_t(width) * size_t(height), 0u);
  page.version = _nextVersion++;
  return id;
}

// The pointer holds only until Create grows the vector or Clear empties it.
TexturePage* TextureStore::Page(TextureId id) {
  return id >= 1 && id <= _pages.size() ? &_pages[id - 1] : nullptr;
}

const TexturePage* TextureStore::Page(TextureId id) const {
  return id >= 1 && id <= _pages.size() ? &_pages[id - 1] : nullptr;
}

void TextureStore::Touch(TextureId id) {
  if (TexturePage* p = Page(id)) p->version = _nextVersion++;
}

void TextureStore::Release(TextureId id) {
  if (TexturePage* p = Page(id)) {
    *p = TexturePage{};
    p->version = _nextVersion++;
    _free.push_back(id);
  }
}

void TextureStore::Clear() {
  _pages.clear();
  _free.clear();
}

}  // namespace Engine
