#pragma once
// Text for the draw list: SDL_ttf with DejaVu Sans (regular and bold), each glyph rendered once
// per pixel size into atlas pages of the texture store and drawn as quads tinted by the text's
// colour. Sizes follow the output scale, so text stays sharp after a resize.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/draw_list.hpp"
#include "engine/render/shelf_packer.hpp"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class TextureStore;

class GlyphCache final : public ITextSource {
 public:
  struct Options {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int pageSize = 1024;
  };
  explicit GlyphCache(TextureStore& store);
  GlyphCache(TextureStore& store, Options options);
  ~GlyphCache() override;
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  void Draw(DrawList& list, const TextDraw& text) override;
  Vector2 Measure(std::string_view text, float fontSize, bool bold) override;
  void Retarget(const DrawTarget& target) override;

  /// Glyphs rendered so far (each once per font and size).
  int rendered() const { return _rendered; }

 private:
  struct Glyph {
    TextureRegion region;
    int w = 0, h = 0, offsetX = 0, advance = 0;
    bool ok = false;
  };
  struct Font {
    TTF_Font* font = nullptr;
    int lineSkip = 0, height = 0;
  };
  Font* FontFor(bool bold, int pixelSize);
  const Glyph& GlyphFor(Font& font, int fontKey, uint32_t codepoint);
  int PixelSize(float fontSize) const;
  /// Lays out one line in font pixels; calls `place` for each visible glyph.
  template <class Place>
  int Line(Font& font, int fontKey, std::string_view line, Place&& place);
  void ClearPages();

  TextureStore& _store;
  Options _options;
  float _scale = 1;
  bool _pixels = false;
  bool _ttfInit = false;
  bool _warned = false;
  std::map<int, Font> _fonts;  // key: pixel size x 2 + bold
  std::unordered_map<uint64_t, Glyph> _glyphs;
  struct Page {
    TextureId id;
    ShelfPacker packer;
  };
  std::vector<Page> _pages;
  int _rendered = 0;
};

}  // namespace Engine
