#pragma once
// The frame's drawing as data. The game's draw step fills a DrawList (sprites, particle quads,
// trail strips, text, UI); the video backend only presents it, and the null backend counts it,
// so batching is testable without a window.
//
// Coordinates are game-image pixels: origin bottom-left, y up, Screen::Current().width x
// Screen::Current().height (the same as input and UI). Every point is mapped through the list's
// DrawTarget as it is written, so a backend that letterboxes and flips (the SDL one) gets vertices
// it can hand to the GPU as they are; the default target is the identity.
//
// Order: items are sorted by layer (world, then UI), then depth from far to near (a larger z is
// farther from the camera, drawn first), then `order` (larger on top), then submission. Runs of
// neighbours on one texture and one sampling become one batch: one SDL_RenderGeometry call.
//
// Whole pixels: a region drawn unturned at its own pixel size (a sprite the atlas rasterised for
// the size it is drawn at, a glyph) lands with its corners on whole output pixels and is sampled
// nearest, so every renderer copies it texel for texel (SDL's software renderer then takes its
// unscaled copy, which allocates nothing).
//
// Storage (vertices, indices, items, batches) is kept from frame to frame: a steady frame
// allocates nothing.
//
//   DrawList& list = world.drawList();         // Begin()/Finish() are the world's
//   list.DrawSprite("sprites/ships/arrow", Rect{300, 100, 120, 120}, Color{}, {.depth = 10});
//   list.DrawText({.text = "Score 120", .fontSize = 32, .rect = {20, 1200, 300, 40},
//                  .align = TextAlign::UpperLeft, .key = {.layer = DrawLayer::Ui}});
//   DrawVertex* v = list.AppendQuads(key, page, n);   // fill 4 x n vertices straight away
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/grow_buffer.hpp"

namespace Engine {

/// A texture the backend knows: a page of the texture store (engine/draw/texture_store.hpp).
/// 0 is no texture: a solid colour.
using TextureId = uint32_t;
inline constexpr TextureId kNoTexture = 0;

class TextureStore;

/// Byte colour, in SDL_Color's layout.
struct DrawColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const DrawColor&) const = default;
};
/// Rounds a 0..1 colour to bytes (clamped).
inline DrawColor ToDrawColor(Color c) {
  auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

/// One vertex in output space: position, colour, texture coordinates (0..1 across the page, v
/// down the page). Same layout as SDL_Vertex, so the backend passes arrays through untouched.
struct DrawVertex {
  float x, y;
  DrawColor color;
  float u, v;
};

/// A screen-aligned rectangle in output space (min corner and size), for backends that blit.
struct DrawRect {
  float x, y, w, h;
  DrawColor color;
};

/// How game-image pixels map to the backend's output: out = p * scale + offset, per axis.
struct DrawTarget {
  float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
  /// The backend copies rectangles faster than it fills triangles (SDL's software renderer):
  /// unrotated round particles then come as DrawRect batches.
  bool preferRects = false;
  /// The backend shows pixels: sprites and glyphs are rasterised (headless only packs them).
  bool needsPixels = false;
  /// Non-zero: the largest (area in output pixels) x (larger side of its texture page) a
  /// textured quad may have; DrawRegion cuts larger quads into a grid of tiles that keep under
  /// it. SDL 2.26's software renderer works texture coordinates out in 32-bit integers and
  /// samples the wrong texels (or past the texture's end) beyond its limit.
  double fillLimit = 0;
  /// Output pixels per game pixel: sprites are rasterised at their drawn size times this.
  float pixelScale() const { return std::fabs(scaleX); }
};

enum class DrawLayer : uint8_t { World = 0, Ui = 1 };

/// Where an item sorts: layer, then depth (far to near: larger first), then order (ascending).
struct DrawKey {
  DrawLayer layer = DrawLayer::World;
  /// World z for scene objects (SpaceBetween x layer index); 0 for UI.
  float depth = 0;
  /// Sorting order: larger draws on top of smaller at the same depth.
  int order = 0;
};

class SpriteCover;

/// Rows and columns of texels along each side of a region in which every texel is clear.
struct ClearMargins {
  uint16_t left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return (left | top | right | bottom) != 0; }
};

/// A part of a texture page in 0..1 coordinates (u right, v down the page).
struct TextureRegion {
  TextureId texture = kNoTexture;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  /// Which parts of it show, for a large sprite (owned by its source, valid as long as the
  /// region); null: drawn whole.
  const SpriteCover* cover = nullptr;
  /// Its clear rim (ClearMargins). Drawn unturned at its own size, only the inside is filled: a
  /// clear texel blended leaves the pixel under it exactly as it was, so the picture is the same.
  uint16_t clearLeft = 0, clearTop = 0, clearRight = 0, clearBottom = 0;
  ClearMargins clear() const { return {clearLeft, clearTop, clearRight, clearBottom}; }
  void SetClear(const ClearMargins& m) {
    clearLeft = m.left, clearTop = m.top, clearRight = m.right, clearBottom = m.bottom;
  }
};

/// `region` (`tw` x `th` texels) less its clear rim; empty (u1 <= u0) when no texel shows.
TextureRegion Inner(const TextureRegion& region, int tw, int th);

enum class BatchKind : uint8_t {
  /// Indexed triangles (quads are two): one SDL_RenderGeometry call.
  Triangles,
  /// Rectangle copies of one source region (SDL_RenderCopyF each).
  Rects,
};

/// One presentable run of items on one texture.
struct DrawBatch {
  BatchKind kind = BatchKind::Triangles;
  TextureId texture = kNoTexture;
  DrawKey key;  ///< the first item's
  /// Sample the texture's nearest texel (everything in it is drawn at its own size on whole
  /// pixels); else linear filtering.
  bool nearest = false;
  /// Every pixel it draws is solid (texels and colour): drawn without blending.
  bool opaque = false;
  /// Triangles: `vertexCount` vertices from `vertices`, `indexCount` indices into them.
  const DrawVertex* vertices = nullptr;
  int vertexCount = 0;
  const int* indices = nullptr;
  int indexCount = 0;
  /// Rects: `rectCount` rectangles, each a copy of `source`.
  const DrawRect* rects = nullptr;
  int rectCount = 0;
  TextureRegion source;
  /// Items merged into it (sprites, particles, strips, glyphs).
  int items = 0;
};

enum class TextAlign : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// A line (or lines, split at '\n') of text placed in a rectangle.
struct TextDraw {
  std::string_view text;  ///< UTF-8
  /// Line height in game pixels.
  float fontSize = 32;
  Color color;
  /// Game pixels; the text is aligned inside it and may overflow it unless it wraps.
  Rect rect;
  TextAlign align = TextAlign::MiddleCenter;
  bool bold = false;
  /// Breaks lines at spaces to keep within rect's width.
  bool wrap = false;
  DrawKey key{DrawLayer::Ui, 0, 0};
};

/// Resolves sprite content paths to texture regions (the sprite atlas).
class ISpriteSource {
 public:
  virtual ~ISpriteSource() = default;
  /// The region of `sprite` rasterised for `pixelWidth` x `pixelHeight` output pixels; false
  /// (logged once per path) when the sprite cannot be had.
  virtual bool Find(std::string_view sprite, int pixelWidth, int pixelHeight,
                    TextureRegion& out) = 0;
  /// The frame's target changed scale or pixel need: drop what was rasterised for the old one.
  virtual void Retarget(const DrawTarget&) {}
};

/// Lays out text as glyph quads (the glyph cache).
class ITextSource {
 public:
  virtual ~ITextSource() = default;
  virtual void Draw(class DrawList& list, const TextDraw& text) = 0;
  /// Width and height in game pixels the text takes at `fontSize`.
  virtual Vector2 Measure(std::string_view text, float fontSize, bool bold) = 0;
  /// As ISpriteSource::Retarget.
  virtual void Retarget(const DrawTarget&) {}
};

/// Mirroring of a sprite about its centre.
struct SpriteFlip {
  bool x = false, y = false;
};

class DrawList {
 public:
  DrawList();
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  /// Starts a frame: drops the last frame's items (keeping the storage) and takes the target.
  void Begin(const DrawTarget& target = {});
  /// Sorts the items and builds the batches; once per frame, after all drawing.
  void Finish();

  const DrawTarget& target() const { return _target; }
  /// A game-image point in output space.
  Vector2 ToOutput(Vector2 p) const {
    return {p.x * _target.scaleX + _target.offsetX, p.y * _target.scaleY + _target.offsetY};
  }

  // ---- Where sprites, text and pixels come from (set by the owner; may be null) -------------
  void SetSources(ISpriteSource* sprites, ITextSource* text, const TextureStore* textures) {
    _sprites = sprites;
    _text = text;
    _textures = textures;
    _begun = false;  // the next Begin tells them the target
  }
  ISpriteSource* sprites() const { return _sprites; }
  ITextSource* text() const { return _text; }
  /// Pixels of every TextureId in the batches (what the backend uploads).
  const TextureStore* textures() const { return _textures; }

  // ---- Drawing in game-image pixels ---------------------------------------------------------
  /// A sprite by content path filling `rect`, rotated `rotation` degrees counter-clockwise
  /// about its centre. Nothing is drawn when the sprite cannot be had.
  void DrawSprite(std::string_view sprite, Rect rect, Color color, DrawKey key,
                  SpriteFlip flip = {}, float rotation = 0);
  /// A region filling `rect` (rotated as above).
  void DrawRegion(const TextureRegion& region, Rect rect, Color color, DrawKey key,
                  SpriteFlip flip = {}, float rotation = 0);
  /// A solid rectangle.
  void DrawSolid(Rect rect, Color color, DrawKey key);
  /// Text through the text source; nothing without one.
  void DrawText(const TextDraw& text);
  /// Size of a text in game pixels; zero without a text source.
  Vector2 MeasureText(std::string_view text, float fontSize, bool bold = false) const;

  // ---- Raw appends in output space (hot paths fill these directly) --------------------------
  /// `count` quads on `texture`: returns 4 x count vertices to fill, each quad as
  /// (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right): triangles 0-1-2 and 2-1-3. The
  /// pointer is valid until the next append; null for no quads. `nearest`: they are drawn at
  /// their texture's own size (see DrawBatch::nearest).
  DrawVertex* AppendQuads(const DrawKey& key, TextureId texture, int count, bool nearest = false);
  /// A strip of `points` cross-sections: returns 2 x points vertices, the two edges of each
  /// point in turn (left, right). Fewer than 2 points draws nothing and returns scratch.
  DrawVertex* AppendStrip(const DrawKey& key, TextureId texture, int points) {
    return AppendStrips(key, texture, 1, points);
  }
  /// `strips` strips of `points` cross-sections each, one after another (2 x points vertices
  /// per strip): one item however many strips (pad short ones by repeating their last point).
  DrawVertex* AppendStrips(const DrawKey& key, TextureId texture, int strips, int points);
  /// `count` rectangle copies of `source`: returns them to fill.
  DrawRect* AppendRects(const DrawKey& key, const TextureRegion& source, int count,
                        bool nearest = false);
  /// Gives back the last `count` quads of the latest AppendQuads (those left unfilled).
  void TrimQuads(int count);
  /// Gives back the last `count` rectangles of the latest AppendRects (those left unfilled).
  void TrimRects(int count);

  /// Overdraw cuts (on by default): a sprite with a cover (sprite_cover.hpp) drawn unturned at
  /// its own size is drawn as the pieces that show, solid ones without blending, one with a
  /// clear rim (TextureRegion::clear) as the inside of the rim, and a sprite or solid wholly
  /// under solid ones drawn later is left out. Off, everything is drawn whole,
  /// which must give the same picture (the benchmark and a picture test compare the two).
  void SetCutOverdraw(bool on) { _cutOverdraw = on; }
  bool cutsOverdraw() const { return _cutOverdraw; }
  /// Items left out at the last Finish as hidden under solid ones.
  int hiddenCount() const { return _hidden; }

  // ---- Results (valid from Finish until the next Begin) -------------------------------------
  const std::vector<DrawBatch>& batches() const { return _batches; }
  /// Width and height in texels of `region` (zero when its page is unknown).
  Vector2 TexelSize(const TextureRegion& region) const;
  /// Drawn things appended this frame (each sprite, quad, strip or rectangle).
  int itemCount() const { return _itemCount; }
  int vertexCount() const { return int(_vertices.size()); }

 private:
  struct Item {
    DrawKey key;
    uint32_t seq;
    BatchKind kind;
    bool quads;  // Triangles made of whole quads: indices come from the shared pattern
    bool nearest;
    TextureId texture;
    int first, count;                    // vertices or rects
    int firstIndex = 0, indexCount = 0;  // own indices (strips), relative to `first`
    TextureRegion source;
    int items;
    bool opaque = false;  // draws only solid pixels inside `bounds`: hides what lies under it
    Rect bounds{};        // output pixels covered at most; empty: not known (never hidden)
  };
  struct PendingBatch {
    enum Source : uint8_t { Pattern, Own, Merged };
    int base = 0;
    Source indices = Pattern;
    int indexOffset = 0;
  };
  Item& NewItem(const DrawKey& key, BatchKind kind, TextureId texture, bool nearest = false);
  void EnsureQuadPattern(int quads);
  /// Tiles along each side of a quad of `rect` on `region`'s page, to keep under fillLimit.
  int TilesAcross(const TextureRegion& region, Rect rect) const;
  /// The pieces of `region`'s cover, the region drawn at its own size from output (left, top),
  /// mirrored as asked.
  void DrawPieces(const TextureRegion& region, int tw, int th, float left, float top, bool mirrorX,
                  bool mirrorY, DrawColor color, const DrawKey& key);
  /// Drops from `_order` the items wholly under solid items drawn after them.
  void DropHidden();

  DrawTarget _target;
  ISpriteSource* _sprites = nullptr;
  ITextSource* _text = nullptr;
  const TextureStore* _textures = nullptr;

  GrowBuffer<DrawVertex> _vertices;
  GrowBuffer<DrawRect> _rects;
  GrowBuffer<int> _indices;       // strips' own indices
  GrowBuffer<int> _quadPattern;   // 0,1,2,2,1,3, 4,5,6,6,5,7, ...
  GrowBuffer<int> _batchIndices;  // merged batches whose items are not one run
  std::vector<Item> _items;
  std::vector<uint32_t> _order;  // item indices, sorted
  std::vector<DrawBatch> _batches;
  std::vector<PendingBatch> _pending;
  GrowBuffer<DrawVertex> _scratchStrip;  // what unusable strips are written to
  std::vector<Rect> _occluders;
  int _itemCount = 0;
  int _hidden = 0;
  bool _begun = false;
  bool _cutOverdraw = true;
};

}  // namespace Engine
