/*
 * Keeps texture pages in a list where a page's id is its position plus one, so 0 names none;
 * versions come from one rising counter.
 */
#include "engine/render/texture_store.hpp"

namespace Engine {

TextureId TextureStore::Create(int width, int height, bool withPixels) {
  TexturePage& page = _pages.emplace_back();
  page.width = width;
  page.height = height;
  if (withPixels) page.pixels.assign(size_t(width) * size_t(height), 0u);
  page.version = _nextVersion++;
  return TextureId(_pages.size());
}

TexturePage* TextureStore::Page(TextureId id) {
  return id >= 1 && id <= _pages.size() ? &_pages[id - 1] : nullptr;
}

const TexturePage* TextureStore::Page(TextureId id) const {
  return id >= 1 && id <= _pages.size() ? &_pages[id - 1] : nullptr;
}

void TextureStore::Touch(TextureId id) {
  if (TexturePage* p = Page(id)) p->version = _nextVersion++;
}

// Ids start again at 1 but the version counter runs on, so a reused id gets a new version.
void TextureStore::Clear() { _pages.clear(); }

}  // namespace Engine
