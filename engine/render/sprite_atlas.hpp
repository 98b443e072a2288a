#pragma once
// Sprites by content path ("sprites/ships/arrow" is <content>/sprites/ships/arrow.svg),
// rasterised by SDL_image at the pixel size they are drawn at and packed into atlas pages of the
// texture store, so sprites share a few textures and batch together.
//
// Sizes are rounded up to a few steps per octave (at most ~6% larger), so a sprite that grows
// or shrinks smoothly reuses a handful of rasterisations. When the output scale changes (a
// window resize) every page is dropped and sprites are rasterised again at the new size.
// Headless (no pixels needed) regions are packed but nothing is rasterised.
//
// A sprite with no SVG falls back to a PNG of the same name (scaled to the size asked for).
// A sprite with no file, or one SDL_image cannot read, logs one line and draws nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/shelf_packer.hpp"

namespace Engine {

class TextureStore;

class SpriteAtlas final : public ISpriteSource {
 public:
  struct Options {
    /// Side of an atlas page in pixels; larger sprites get a page of their own.
    int pageSize = 2048;
    /// Transparent pixels around every sprite (keeps filtering from bleeding).
    int padding = 2;
    /// Largest side a sprite is rasterised at.
    int maxSide = 4096;
  };
  SpriteAtlas(TextureStore& store, std::filesystem::path contentRoot);
  SpriteAtlas(TextureStore& store, std::filesystem::path contentRoot, Options options);
  ~SpriteAtlas() override;

  bool Find(std::string_view sprite, int pixelWidth, int pixelHeight, TextureRegion& out) override;
  void Retarget(const DrawTarget& target) override;
  /// As Find, with transparent room of one sprite width to the right of the region and one
  /// height above it: a right triangle twice the sprite's size then carries the whole sprite
  /// (bullets drawn as one triangle each).
  bool FindWithRoom(std::string_view sprite, int pixelWidth, int pixelHeight, TextureRegion& out);

  /// Serves `svg` for the content path instead of a file (tests).
  void AddSvg(const std::string& contentPath, std::string svg);
  /// Whether the pages hold pixels (set from the target; tests may set it).
  void SetRasterise(bool on);
  /// Drops every page and region; sprites are packed (and rasterised) again on use.
  void Clear();

  /// The size a requested side is rasterised at.
  static int StepSize(int pixels);
  /// Rasterisations (or headless packings) done so far.
  int packed() const { return _packed; }
  int pageCount() const { return int(_pages.size()); }

 private:
  struct Sized {
    int w, h;
    bool room;
    TextureRegion region;
  };
  struct Entry {
    bool loaded = false, missing = false;
    bool png = false;  // a PNG file instead of an SVG
    std::string svg;   // the file's bytes
    std::vector<Sized> sizes;
  };
  struct Page {
    TextureId id;
    ShelfPacker packer;
  };
  Entry& EntryFor(std::string_view sprite);
  bool Lookup(std::string_view sprite, int w, int h, bool room, TextureRegion& out);
  bool Pack(const std::string& path, Entry& entry, int w, int h, bool room, TextureRegion& out);
  bool Place(int w, int h, TextureId& page, int& x, int& y);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  TextureStore& _store;
  std::filesystem::path _root;
  Options _options;
  bool _rasterise = false;
  float _scale = 0;
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> _entries;
  std::map<std::string, std::string, std::less<>> _memory;
  std::vector<Page> _pages;
  int _packed = 0;
};

}  // namespace Engine
