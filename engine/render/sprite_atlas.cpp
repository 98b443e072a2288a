#include "engine/render/sprite_atlas.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/draw/texture_store.hpp"

namespace Engine {

namespace {

// `image` scaled (linear filtering, aspect kept) to fit `w` x `h`; frees the original.
SDL_Surface* ScaledToFit(SDL_Surface* image, int w, int h) {
  // The smaller ratio wins so that neither side overflows: a 200 x 100 image fitted to 64 x 64
  // gives k = 0.32 and becomes 64 x 32.
  const float k = std::min(float(w) / float(image->w), float(h) / float(image->h));
  const int sw = std::max(1, int(float(image->w) * k + 0.5f));
  const int sh = std::max(1, int(float(image->h) * k + 0.5f));
  if (sw == image->w && sh == image->h) return image;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
  if (scaled && SDL_SoftStretchLinear(image, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  // The original goes even when scaling failed, so the caller is left with one surface or null.
  SDL_FreeSurface(image);
  return scaled;
}

}  // namespace

SpriteAtlas::SpriteAtlas(TextureStore& store, std::filesystem::path contentRoot)
    : SpriteAtlas(store, std::move(contentRoot), Options{}) {}

SpriteAtlas::SpriteAtlas(TextureStore& store, std::filesystem::path contentRoot, Options options)
    : _store(store), _root(std::move(contentRoot)), _options(options) {}

SpriteAtlas::~SpriteAtlas() = default;

// Sides below 32 stay exact (0 or less gives 1); above that the step doubles with each octave. For
// 101 pixels octave is 6, step is 4 and the result is 104.
int SpriteAtlas::StepSize(int pixels) {
  if (pixels <= 4) return std::max(pixels, 1);
  int octave = 0;
  for (int p = pixels; p > 1; p >>= 1) ++octave;
  const int step = std::max(1, 1 << std::max(0, octave - 4));  // 16 to 32 steps per octave
  return (pixels + step - 1) / step * step;
}

void SpriteAtlas::AddSvg(const std::string& contentPath, std::string svg) {
  _memory[contentPath] = std::move(svg);
  // Forgets bytes already read or a remembered miss, so the next lookup takes the new text.
  _entries.erase(contentPath);
}

void SpriteAtlas::SetRasterise(bool on) {
  if (on == _rasterise) return;
  _rasterise = on;
  Clear();
}

void SpriteAtlas::Retarget(const DrawTarget& target) {
  if (target.needsPixels != _rasterise || target.pixelScale() != _scale) {
    _scale = target.pixelScale();
    _rasterise = target.needsPixels;
    Clear();
  }
}

void SpriteAtlas::Clear() {
  for (Page& p : _pages) _store.Release(p.id);
  _pages.clear();
  for (auto& [path, entry] : _entries) {
    entry.sizes.clear();
    entry.exactSizes = 0;
  }
}

SpriteAtlas::Entry& SpriteAtlas::EntryFor(std::string_view sprite) {
  auto it = _entries.find(sprite);
  if (it != _entries.end()) return it->second;
  Entry& entry = _entries[std::string(sprite)];
  entry.loaded = true;
  if (auto mem = _memory.find(sprite); mem != _memory.end()) {
    entry.svg = mem->second;
    return entry;
  }
  const std::filesystem::path file = _root / (std::string(sprite) + ".svg");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // A PNG of the same name serves too (scaled to the size asked for).
    in.open(_root / (std::string(sprite) + ".png"), std::ios::binary);
    entry.png = bool(in);
  }
  if (!in) {
    // Remembered in the entry, so an absent file is searched for and logged once, not on every
    // draw.
    entry.missing = true;
    Log::Warning("sprite '" + std::string(sprite) + "' not drawn: no file " + file.string());
    return entry;
  }
  std::ostringstream text;
  text << in.rdbuf();
  entry.svg = text.str();
  return entry;
}

namespace {

// Repeats a sprite's outer pixels into its padding. Filtered sampling at the sprite's edge then
// mixes the edge with itself rather than with the transparent padding: without it a tile drawn
// at a fractional pixel position gets a see-through rim, a dark seam between scrolling tiles.
void Extrude(TexturePage& page, int x, int y, int w, int h, int pad) {
  auto at = [&](int px, int py) -> uint32_t& {
    return page.pixels[size_t(py) * size_t(page.width) + size_t(px)];
  };
  for (int row = y; row < y + h; ++row)
    for (int i = 1; i <= pad; ++i) {
      at(x - i, row) = at(x, row);
      at(x + w - 1 + i, row) = at(x + w - 1, row);
    }
  for (int i = 1; i <= pad; ++i)
    for (int col = x - pad; col < x + w + pad; ++col) {
      at(col, y - i) = at(col, y);
      at(col, y + h - 1 + i) = at(col, y + h - 1);
    }
}

}  // namespace

bool SpriteAtlas::Place(int w, int h, TextureId& page, int& x, int& y) {
  const int pad = _options.padding;
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  // A sprite over a quarter of a page either way (a screen-sized scenery tile, a panel, a
  // glow) would open a shelf as tall as itself and leave much of a shared page empty beside
  // it: it gets a page of its own size.
  const bool alone = 4 * std::max(pw, ph) > _options.pageSize;
  if (!alone)
    for (Page& p : _pages)
      if (p.packer.Insert(pw, ph, x, y)) {
        page = p.id;
        x += pad, y += pad;
        return true;
      }
  const int sw = alone ? pw : _options.pageSize, sh = alone ? ph : _options.pageSize;
  Page& p = _pages.emplace_back(Page{_store.Create(sw, sh, _rasterise), ShelfPacker(sw, sh)});
  if (!p.packer.Insert(w + 2 * pad, h + 2 * pad, x, y)) return false;
  page = p.id;
  x += pad, y += pad;
  return true;
}

bool SpriteAtlas::Pack(const std::string& path, Entry& entry, int w, int h, TextureRegion& out) {
  SDL_Surface* image = nullptr;
  int iw = w, ih = h;
  if (_rasterise) {
    SDL_RWops* rw = SDL_RWFromConstMem(entry.svg.data(), int(entry.svg.size()));
    SDL_Surface* raw = !rw         ? nullptr
                       : entry.png ? IMG_Load_RW(rw, 0)
                                   : IMG_LoadSizedSVG_RW(rw, w, h);
    if (rw) SDL_RWclose(rw);
    if (raw) {
      image = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
    if (image && entry.png) image = ScaledToFit(image, w, h);
    if (!image) {
      Log::Warning("sprite '" + path + "' not drawn: " + SDL_GetError());
      entry.missing = true;
      return false;
    }
    iw = image->w, ih = image->h;
    // An SVG keeps its aspect: asked for at another size it may come out as one already
    // packed (a panel stretched three ways is one 620x414 raster), which serves again.
    for (const Sized& s : entry.sizes)
      if (s.iw == iw && s.ih == ih) {
        SDL_FreeSurface(image);
        out = s.region;
        entry.sizes.push_back({w, h, iw, ih, out, nullptr});
        ++_packed;
        return true;
      }
  }
  TextureId page = kNoTexture;
  int x = 0, y = 0;
  if (!Place(iw, ih, page, x, y)) {
    if (image) SDL_FreeSurface(image);
    return false;
  }
  TexturePage* target = _store.Page(page);
  std::unique_ptr<const SpriteCover> cover;
  ClearMargins clear;
  if (image) {
    SDL_LockSurface(image);
    for (int row = 0; row < ih; ++row)
      std::memcpy(&target->pixels[size_t(y + row) * size_t(target->width) + size_t(x)],
                  static_cast<const uint8_t*>(image->pixels) + row * image->pitch, size_t(iw) * 4);
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
    Extrude(*target, x, y, iw, ih, _options.padding);
    _store.Touch(page);
    const uint32_t* at = &target->pixels[size_t(y) * size_t(target->width) + size_t(x)];
    if (auto c = SpriteCover::Of(at, target->width, iw, ih))
      cover = std::make_unique<const SpriteCover>(std::move(*c));
    clear = ClearMarginsOf(at, target->width, iw, ih);
  }
  const float pw = float(target->width), ph = float(target->height);
  out = {page, float(x) / pw, float(y) / ph, float(x + iw) / pw, float(y + ih) / ph, cover.get()};
  out.SetClear(clear);
  entry.sizes.push_back({w, h, iw, ih, out, std::move(cover)});
  ++_packed;
  return true;
}

bool SpriteAtlas::Find(std::string_view sprite, int pixelWidth, int pixelHeight,
                       TextureRegion& out) {
  return Lookup(sprite, pixelWidth, pixelHeight, out);
}

bool SpriteAtlas::Lookup(std::string_view sprite, int pixelWidth, int pixelHeight,
                         TextureRegion& out) {
  Entry& entry = EntryFor(sprite);
  if (entry.missing) return false;
  auto clamp = [this](int& w, int& h) {
    if (std::max(w, h) <= _options.maxSide) return;
    const float k = float(_options.maxSide) / float(std::max(w, h));
    w = std::max(1, int(float(w) * k)), h = std::max(1, int(float(h) * k));
  };
  auto found = [&](int w, int h) {
    for (const Sized& s : entry.sizes)
      if (s.w == w && s.h == h) {
        out = s.region;
        return true;
      }
    return false;
  };
  int w = std::max(1, pixelWidth), h = std::max(1, pixelHeight);
  clamp(w, h);
  if (found(w, h)) return true;
  // The exact size while a sprite has been asked for few; one that grows or shrinks smoothly
  // goes on in steps.
  if (entry.exactSizes < _options.exactSizes) {
    ++entry.exactSizes;
    return Pack(std::string(sprite), entry, w, h, out);
  }
  w = StepSize(w), h = StepSize(h);
  clamp(w, h);
  return found(w, h) || Pack(std::string(sprite), entry, w, h, out);
}

}  // namespace Engine
