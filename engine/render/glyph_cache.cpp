/*
 * Turns UTF-8 strings into tinted textured quads, rendering a glyph the first time a string needs
 * it and packing its image into atlas pages held by the texture store. Draw and Measure both lay
 * text out through Line, so measured widths match what is drawn. Layout runs in font pixels and is
 * divided by the output scale to get back to game pixels. Retarget sets that scale and drops the
 * pages when it changes.
 */
#include "engine/render/glyph_cache.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/log.hpp"
#include "engine/draw/texture_store.hpp"
#include "engine/render/text_wrap.hpp"

namespace Engine {
namespace {

// Next code point of UTF-8 text at `i` (advanced); U+FFFD for a broken sequence.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto c = uint8_t(s[i++]);
  if (c < 0x80) return c;
  // The lead byte gives the number of continuation bytes, and the shifted mask keeps its payload:
  // 0xE2 gives 2 and 0x0F, so E2 82 AC becomes U+20AC.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is decoded afresh on the next call and an ASCII
    // character after a cut sequence survives.
    if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (uint8_t(s[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace

GlyphCache::GlyphCache(TextureStore& store) : GlyphCache(store, Options{}) {}

GlyphCache::GlyphCache(TextureStore& store, Options options)
    : _store(store), _options(std::move(options)) {
  _ttfInit = TTF_Init() == 0;
  if (!_ttfInit) Log::Error(std::string("text unavailable: ") + TTF_GetError());
}

// Pages go back to the store here, so the store must outlive the cache; fonts must be closed
// before TTF_Quit shuts the library down.
GlyphCache::~GlyphCache() {
  ClearPages();
  for (auto& [key, f] : _fonts)
    if (f.font) TTF_CloseFont(f.font);
  if (_ttfInit) TTF_Quit();
}

void GlyphCache::ClearPages() {
  for (Page& p : _pages) _store.Release(p.id);
  _pages.clear();
  _glyphs.clear();
}

void GlyphCache::Retarget(const DrawTarget& target) {
  if (target.pixelScale() == _scale && target.needsPixels == _pixels) return;
  _scale = target.pixelScale() > 0 ? target.pixelScale() : 1;
  _pixels = target.needsPixels;
  ClearPages();  // fonts stay open: they are per pixel size
}

int GlyphCache::PixelSize(float fontSize) const {
  // A size of 14 at scale 1.5 opens a 21-pixel font; below 4 or above 512 pixels the text no
  // longer follows the requested size.
  return std::clamp(int(std::lround(fontSize * _scale)), 4, 512);
}

GlyphCache::Font* GlyphCache::FontFor(bool bold, int pixelSize) {
  if (!_ttfInit) return nullptr;
  // Bold 21 is key 43. The map's nodes do not move, so the returned pointer stays valid while
  // other sizes are added.
  Font& f = _fonts[pixelSize * 2 + (bold ? 1 : 0)];
  if (!f.font) {
    const std::string& file = bold ? _options.boldFont : _options.regularFont;
    f.font = TTF_OpenFont(file.c_str(), pixelSize);
    // The empty entry stays, so the next call tries to open the file again, but only the first
    // failure is logged.
    if (!f.font) {
      if (!_warned) Log::Error("font not loaded: " + file + ": " + TTF_GetError());
      _warned = true;
      return nullptr;
    }
    f.lineSkip = TTF_FontLineSkip(f.font);
    f.height = TTF_FontHeight(f.font);
  }
  return &f;
}

const GlyphCache::Glyph& GlyphCache::GlyphFor(Font& font, int fontKey, uint32_t codepoint) {
  Glyph& g = _glyphs[(uint64_t(fontKey) << 32) | codepoint];
  // A non-zero advance marks a glyph without an image, such as a space, as already looked up.
  if (g.ok || g.advance) return g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = advance;
  g.offsetX = std::min(0, minx);
  if (codepoint == ' ' || maxx <= minx) return g;  // nothing to draw
  SDL_Surface* raw = TTF_RenderGlyph32_Blended(font.font, codepoint, SDL_Color{255, 255, 255, 255});
  SDL_Surface* image = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!image) return g;
  g.w = image->w, g.h = image->h;
  int x = 0, y = 0;
  Page* page = nullptr;
  // Two extra pixels each way leave a one-pixel rim, which keeps filtering from picking up a
  // neighbouring glyph: a 10 x 12 image reserves 12 x 14 and starts one pixel in.
  for (Page& p : _pages)
    if (p.packer.Insert(g.w + 2, g.h + 2, x, y)) {
      page = &p;
      break;
    }
  if (!page) {
    // A glyph larger than the page size gets a page big enough for it, so the insert below has
    // room: 1100 pixels wide makes a side of 1102.
    const int side = std::max({_options.pageSize, g.w + 2, g.h + 2});
    page = &_pages.emplace_back(Page{_store.Create(side, side, _pixels), ShelfPacker(side, side)});
    page->packer.Insert(g.w + 2, g.h + 2, x, y);
  }
  ++x, ++y;
  TexturePage* target = _store.Page(page->id);
  if (_pixels) {
    SDL_LockSurface(image);
    for (int row = 0; row < g.h; ++row)
      std::memcpy(&target->pixels[size_t(y + row) * size_t(target->width) + size_t(x)],
                  static_cast<const uint8_t*>(image->pixels) + row * image->pitch, size_t(g.w) * 4);
    SDL_UnlockSurface(image);
    _store.Touch(page->id);
  }
  SDL_FreeSurface(image);
  const float pw = float(target->width), ph = float(target->height);
  g.region = {page->id, float(x) / pw, float(y) / ph, float(x + g.w) / pw, float(y + g.h) / ph};
  g.ok = true;
  ++_rendered;
  return g;
}

// Returns the pen's advance in font pixels, kerning included. Measuring passes a callback that
// does nothing, yet still renders and caches the glyphs.
template <class Place>
int GlyphCache::Line(Font& font, int fontKey, std::string_view line, Place&& place) {
  int pen = 0;
  uint32_t previous = 0;
  for (size_t i = 0; i < line.size();) {
    const uint32_t cp = NextCodepoint(line, i);
    if (previous) pen += TTF_GetFontKerningSizeGlyphs32(font.font, previous, cp);
    const Glyph& g = GlyphFor(font, fontKey, cp);
    if (g.ok) place(g, pen + g.offsetX);
    pen += g.advance;
    previous = cp;
  }
  return pen;
}

Vector2 GlyphCache::Measure(std::string_view text, float fontSize, bool bold) {
  const int px = PixelSize(fontSize);
  Font* font = FontFor(bold, px);
  if (!font || text.empty()) return {};
  const int key = px * 2 + (bold ? 1 : 0);
  int width = 0, lines = 0;
  // Using <= counts the empty line after a final newline: "a\n" is two lines.
  for (size_t start = 0; start <= text.size(); ++lines) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    width = std::max(width, Line(*font, key, text.substr(start, end - start), [](auto&, int) {}));
    start = end + 1;
  }
  const int height = (lines - 1) * font->lineSkip + font->height;
  return {float(width) / _scale, float(height) / _scale};
}

void GlyphCache::Draw(DrawList& list, const TextDraw& text) {
  const int px = PixelSize(text.fontSize);
  Font* font = FontFor(text.bold, px);
  if (!font) return;
  const int key = px * 2 + (text.bold ? 1 : 0);
  const float inv = 1 / _scale;
  std::string wrapped;
  std::string_view body = text.text;
  if (text.wrap) {
    wrapped = WrapText(body, text.rect.width, [&](std::string_view line) {
      return float(Line(*font, key, line, [](auto&, int) {})) * inv;
    });
    body = wrapped;
  }
  const Vector2 size = Measure(body, text.fontSize, text.bold);
  // Alignment is a 3 x 3 grid in row order: 5 gives row 1, column 2, centred vertically and flush
  // right.
  const int column = int(text.align) % 3, row = int(text.align) / 3;
  const Rect& r = text.rect;
  // Top of the block in game pixels (y up).
  const float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + size.y) / 2 : r.y + size.y;
  // Lines start on whole output pixels, so glyphs are not smeared by filtering.
  const DrawTarget& t = list.target();
  // At scale 1.5 and offset 0, x = 10.1 becomes 15.15, rounds to 15 and returns as 10.
  auto snapX = [&](float x) {
    return (std::round(x * t.scaleX + t.offsetX) - t.offsetX) / t.scaleX;
  };
  auto snapY = [&](float y) {
    return (std::round(y * t.scaleY + t.offsetY) - t.offsetY) / t.scaleY;
  };
  int lineIndex = 0;
  for (size_t start = 0; start <= body.size(); ++lineIndex) {
    size_t end = body.find('\n', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view line = body.substr(start, end - start);
    start = end + 1;
    const float width = float(Line(*font, key, line, [](auto&, int) {})) * inv;
    const float left = snapX(column == 0   ? r.x
                             : column == 1 ? r.x + (r.width - width) / 2
                                           : r.xMax() - width);
    const float lineTop = snapY(top - float(lineIndex * font->lineSkip) * inv);
    Line(*font, key, line, [&](const Glyph& g, int x) {
      const float gh = float(g.h) * inv;
      list.DrawRegion(g.region, Rect{left + float(x) * inv, lineTop - gh, float(g.w) * inv, gh},
                      text.color, text.key);
    });
  }
}

}  // namespace Engine
