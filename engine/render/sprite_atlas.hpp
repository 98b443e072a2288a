#pragma once
// Sprites by content path ("sprites/ships/arrow" is <content>/sprites/ships/arrow.svg),
// rasterised by SDL_image at the pixel size they are drawn at and packed into atlas pages of the
// texture store, so sprites share a few textures and batch together.
//
// A sprite is rasterised at exactly the pixel size it is drawn at, so it can be copied texel for
// texel. Once a sprite has been asked for at Options::exactSizes sizes (it grows or shrinks
// smoothly), further sizes are rounded up to a few steps per octave (at most ~6% larger), so it
// reuses a handful of rasterisations. When the output scale changes (a window resize) every page
// is dropped and sprites are rasterised again at the new size.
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

#include "engine/draw/draw_list.hpp"
#include "engine/draw/sprite_cover.hpp"
#include "engine/render/shelf_packer.hpp"

namespace Engine {

class TextureStore;

class SpriteAtlas final : public ISpriteSource {
 public:
  struct Options {
    /// Side of an atlas page in pixels; a sprite over a quarter of it either way gets a page
    /// of its own, just its size.
    int pageSize = 2048;
    /// Transparent pixels around every sprite (keeps filtering from bleeding).
    int padding = 2;
    /// Largest side a sprite is rasterised at.
    int maxSide = 4096;
    /// Exact sizes rasterised per sprite before further sizes go in steps.
    int exactSizes = 8;
  };
  SpriteAtlas(TextureStore& store, std::filesystem::path contentRoot);
  SpriteAtlas(TextureStore& store, std::filesystem::path contentRoot, Options options);
  ~SpriteAtlas() override;

  bool Find(std::string_view sprite, int pixelWidth, int pixelHeight, TextureRegion& out) override;
  void Retarget(const DrawTarget& target) override;

  /// Serves `svg` for the content path instead of a file (tests).
  void AddSvg(const std::string& contentPath, std::string svg);
  /// Whether the pages hold pixels (set from the target; tests may set it).
  void SetRasterise(bool on);
  /// Drops every page and region; sprites are packed (and rasterised) again on use.
  void Clear();

  /// The size a requested side is rasterised at once a sprite has had its exact sizes.
  static int StepSize(int pixels);
  /// Rasterisations (or headless packings) done so far.
  int packed() const { return _packed; }
  int pageCount() const { return int(_pages.size()); }

 private:
  struct Sized {
    int w, h;    // asked for
    int iw, ih;  // rasterised
    TextureRegion region;
    std::unique_ptr<const SpriteCover> cover;  // region.cover points here (or an earlier one's)
  };
  struct Entry {
    bool loaded = false, missing = false;
    bool png = false;  // a PNG file instead of an SVG
    std::string svg;   // the file's bytes
    std::vector<Sized> sizes;
    int exactSizes = 0;  // rasterised at the size asked for
  };
  struct Page {
    TextureId id;
    ShelfPacker packer;
  };
  Entry& EntryFor(std::string_view sprite);
  bool Lookup(std::string_view sprite, int w, int h, TextureRegion& out);
  bool Pack(const std::string& path, Entry& entry, int w, int h, TextureRegion& out);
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
