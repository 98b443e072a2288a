/*
 * Collects a frame's geometry as keyed items and turns them into as few ordered batches as
 * neighbouring items allow. Begin empties the list and sets the target, the draw calls append
 * items with their vertices or rectangles, and Finish sorts the items, merges neighbours and fills
 * in the batches' pointers. Corners are converted to output coordinates while drawing, so Begin
 * must come before the draw calls. Vertices stay where they were appended: sorting moves item
 * numbers, and index lists carry the drawing order.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/texture_store.hpp"

namespace Engine {

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

void DrawList::Begin(const DrawTarget& target) {
  // Compared before _target is overwritten. Sprites and text are retargeted when the pixel scale
  // or the need for pixels changes, and on the first Begin, when _target is still its default.
  if (target.pixelScale() != _target.pixelScale() || target.needsPixels != _target.needsPixels ||
      !_begun) {
    if (_sprites) _sprites->Retarget(target);
    if (_text) _text->Retarget(target);
  }
  _begun = true;
  _target = target;
  _vertices.Clear();
  _rects.Clear();
  _indices.Clear();
  _batchIndices.Clear();
  _items.clear();
  _order.clear();
  _batches.clear();
  _itemCount = 0;
}

DrawList::Item& DrawList::NewItem(const DrawKey& key, BatchKind kind, TextureId texture) {
  Item& item = _items.emplace_back();
  item.key = key;
  // The item's position in _items doubles as its call number, which Finish uses to break ties.
  item.seq = uint32_t(_items.size() - 1);
  item.kind = kind;
  item.quads = false;
  item.texture = texture;
  item.first = item.count = 0;
  item.items = 0;
  return item;
}

DrawVertex* DrawList::AppendQuads(const DrawKey& key, TextureId texture, int count) {
  if (count <= 0) return nullptr;
  Item& item = NewItem(key, BatchKind::Triangles, texture);
  // Marks vertices that follow the shared quad pattern, so no indices are stored for them.
  item.quads = true;
  item.first = _vertices.size();
  item.count = 4 * count;
  item.items = count;
  _itemCount += count;
  return _vertices.Append(4 * count);
}

DrawVertex* DrawList::AppendTriangles(const DrawKey& key, TextureId texture, int count) {
  if (count <= 0) return nullptr;
  Item& item = NewItem(key, BatchKind::TriangleList, texture);
  item.first = _vertices.size();
  item.count = 3 * count;
  item.items = count;
  _itemCount += count;
  return _vertices.Append(3 * count);
}

void DrawList::TrimQuads(int count) {
  if (_items.empty() || !_items.back().quads || count <= 0) return;
  Item& item = _items.back();
  // Works on the last item alone, because its vertices are the tail of the storage and can be cut
  // off. Trimming 3 of 10 quads leaves 7 quads and 28 vertices; trimming 10 or more removes the
  // item.
  count = std::min(count, item.items);
  item.items -= count;
  item.count -= 4 * count;
  _itemCount -= count;
  _vertices.Truncate(item.first + item.count);
  if (item.items == 0) _items.pop_back();
}

DrawVertex* DrawList::AppendStrips(const DrawKey& key, TextureId texture, int strips, int points) {
  // Too few points or no strips make no item, yet the caller still gets scratch memory for its
  // points, so it can write them without a null check. Nothing in the scratch buffer is drawn.
  if (points < 2 || strips <= 0) {
    _scratchStrip.Clear();
    return _scratchStrip.Append(std::max(0, 2 * points * strips));
  }
  Item& item = NewItem(key, BatchKind::Triangles, texture);
  item.first = _vertices.size();
  item.count = 2 * points * strips;
  item.firstIndex = _indices.size();
  item.indexCount = 6 * (points - 1) * strips;
  item.items = strips;
  _itemCount += strips;
  int* idx = _indices.Append(item.indexCount);
  for (int s = 0; s < strips; ++s)
    for (int k = 0; k < points - 1; ++k) {
      // Points are vertex pairs, and indices count from the item's first vertex. In the second
      // strip of 3 points (s = 1, k = 0) a is 6, giving 6, 7, 8 and 8, 7, 9. Stopping at points -
      // 1 keeps one strip from being joined to the next.
      const int a = 2 * (s * points + k);
      idx[0] = a, idx[1] = a + 1, idx[2] = a + 2, idx[3] = a + 2, idx[4] = a + 1, idx[5] = a + 3;
      idx += 6;
    }
  return _vertices.Append(item.count);
}

DrawRect* DrawList::AppendRects(const DrawKey& key, const TextureRegion& source, int count) {
  if (count <= 0) return nullptr;
  Item& item = NewItem(key, BatchKind::Rects, source.texture);
  item.source = source;
  item.first = _rects.size();
  item.count = count;
  item.items = count;
  _itemCount += count;
  return _rects.Append(count);
}

int DrawList::TilesAcross(const TextureRegion& region, Rect rect) const {
  if (_target.fillLimit <= 0 || region.texture == kNoTexture || !_textures) return 1;
  const TexturePage* page = _textures->Page(region.texture);
  if (!page) return 1;
  const double area =
      std::fabs(double(rect.width) * _target.scaleX * double(rect.height) * _target.scaleY);
  // The load grows with the area in output pixels and the page's longer side. For 200 x 200
  // pixels, a side of 1024 and a limit of 10240000 it is 4, so k is 2 and four tiles carry a load
  // of 1 each. The cap of 64 bounds one region at 4096 quads.
  const double load = area * double(std::max(page->width, page->height)) / _target.fillLimit;
  // Quarters of a quad carry a quarter of its load: k x k tiles for a load up to k squared.
  return load <= 1 ? 1 : int(std::min(64.0, std::ceil(std::sqrt(load))));
}

void DrawList::DrawRegion(const TextureRegion& region, Rect rect, Color color, DrawKey key,
                          SpriteFlip flip, float rotation) {
  const int k = TilesAcross(region, rect);
  // k is at least 1, so the result is not null and can be written without a check.
  DrawVertex* v = AppendQuads(key, region.texture, k * k);
  const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  const float cx = rect.x + hw, cy = rect.y + hh;
  // SDL 2.26's software renderer turns an axis-aligned textured quad back into a rectangle copy
  // and loses a quarter turn's texture mapping on the way (a ship turned 90 degrees drew upright).
  // A turn a hair off the axis keeps it a filled quad; the corners move by far under a pixel.
  if (_target.preferRects && std::fmod(std::fabs(rotation), 180.0f) == 90.0f) rotation += 0.01f;
  float c = 1, s = 0;
  if (rotation != 0) {
    c = std::cos(rotation * kDeg2Rad);
    s = std::sin(rotation * kDeg2Rad);
  }
  float u0 = region.u0, u1 = region.u1, v0 = region.v0, v1 = region.v1;
  // A flip swaps texture coordinates and leaves the corners alone, so the vertex order the quad
  // pattern relies on stays the same.
  if (flip.x) std::swap(u0, u1);
  if (flip.y) std::swap(v0, v1);
  const DrawColor dc = ToDrawColor(color);
  // Takes an offset from the centre, turns it in world space and only then converts it to output,
  // so rotation is about the rectangle's middle.
  auto corner = [&](DrawVertex& out, float lx, float ly, float u, float vv) {
    const Vector2 o = ToOutput({cx + lx * c - ly * s, cy + lx * s + ly * c});
    out = {o.x, o.y, dc, u, vv};
  };
  if (k == 1) {
    corner(v[0], -hw, hh, u0, v0);
    corner(v[1], hw, hh, u1, v0);
    corner(v[2], -hw, -hh, u0, v1);
    corner(v[3], hw, -hh, u1, v1);
    return;
  }
  // Tiles share their edges' corners exactly, so the grid shows no seam.
  const float inv = 1.0f / float(k);
  for (int row = 0; row < k; ++row) {
    const float t0 = float(row) * inv, t1 = float(row + 1) * inv;
    const float yTop = hh - 2 * hh * t0, yBottom = hh - 2 * hh * t1;
    const float vTop = v0 + (v1 - v0) * t0, vBottom = v0 + (v1 - v0) * t1;
    for (int col = 0; col < k; ++col, v += 4) {
      const float s0 = float(col) * inv, s1 = float(col + 1) * inv;
      const float xLeft = -hw + 2 * hw * s0, xRight = -hw + 2 * hw * s1;
      const float uLeft = u0 + (u1 - u0) * s0, uRight = u0 + (u1 - u0) * s1;
      corner(v[0], xLeft, yTop, uLeft, vTop);
      corner(v[1], xRight, yTop, uRight, vTop);
      corner(v[2], xLeft, yBottom, uLeft, vBottom);
      corner(v[3], xRight, yBottom, uRight, vBottom);
    }
  }
}

void DrawList::DrawSprite(std::string_view sprite, Rect rect, Color color, DrawKey key,
                          SpriteFlip flip, float rotation) {
  if (!_sprites || sprite.empty()) return;
  const float scale = _target.pixelScale();
  TextureRegion region;
  // In range whatever the size (a huge or broken one): the atlas caps what it draws anyway.
  auto pixels = [scale](float size) {
    const double p = std::fabs(double(size)) * scale;
    // A NaN fails the comparison and becomes 1 too. The limit is applied before the cast because
    // an int cannot hold a huge double. A size of 1.5 at scale 40 asks for 60 pixels.
    return p >= 1 ? int(std::min(std::round(p), double(1 << 20))) : 1;
  };
  const int w = pixels(rect.width), h = pixels(rect.height);
  if (!_sprites->Find(sprite, w, h, region)) return;
  DrawRegion(region, rect, color, key, flip, rotation);
}

void DrawList::DrawSolid(Rect rect, Color color, DrawKey key) {
  DrawRegion(TextureRegion{}, rect, color, key);
}

void DrawList::DrawText(const TextDraw& text) {
  if (_text && !text.text.empty()) _text->Draw(*this, text);
}

Vector2 DrawList::MeasureText(std::string_view text, float fontSize, bool bold) const {
  return _text ? _text->Measure(text, fontSize, bold) : Vector2{};
}

// The pattern only grows and is kept across Begin, since it depends on nothing but the quad's
// number: quad 1 is 4, 5, 6 and 6, 5, 7. A batch of quads uses its beginning.
void DrawList::EnsureQuadPattern(int quads) {
  const int have = _quadPattern.size() / 6;
  if (quads <= have) return;
  int* idx = _quadPattern.Append(6 * (quads - have));
  for (int q = have; q < quads; ++q) {
    const int a = 4 * q;
    idx[0] = a, idx[1] = a + 1, idx[2] = a + 2, idx[3] = a + 2, idx[4] = a + 1, idx[5] = a + 3;
    idx += 6;
  }
}

void DrawList::Finish() {
  const int n = int(_items.size());
  _order.resize(size_t(n));
  for (int i = 0; i < n; ++i) _order[size_t(i)] = uint32_t(i);
  // Lower layers come first, then larger depths, then lower orders. std::sort does not keep equal
  // elements in place, so the call number decides ties and later calls draw on top.
  std::sort(_order.begin(), _order.end(), [this](uint32_t ia, uint32_t ib) {
    const Item& a = _items[ia];
    const Item& b = _items[ib];
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.seq < b.seq;
  });
  // Must precede the merging below, which copies from the pattern. All vertices divided by four
  // covers the longest possible run of quads.
  EnsureQuadPattern(_vertices.size() / 4);

  // Storage offsets become pointers at the end: the batch index buffer may grow meanwhile.
  std::vector<PendingBatch>& pending = _pending;
  pending.clear();

  // Only neighbours in drawing order are compared, so merging cannot change what lies on top.
  // Triangle lists and rectangles have no indices and must also be adjacent in storage; indexed
  // triangles may lie apart, as their indices can be rewritten.
  auto same = [](const Item& a, const Item& b) {
    if (a.kind != b.kind || a.texture != b.texture) return false;
    if (a.kind == BatchKind::TriangleList) return b.first == a.first + a.count;
    if (a.kind == BatchKind::Rects)
      return b.first == a.first + a.count && a.source.u0 == b.source.u0 &&
             a.source.v0 == b.source.v0 && a.source.u1 == b.source.u1 && a.source.v1 == b.source.v1;
    return true;
  };

  for (int s = 0; s < n;) {
    int e = s + 1;
    while (e < n && same(_items[_order[size_t(e - 1)]], _items[_order[size_t(e)]])) ++e;
    const Item& head = _items[_order[size_t(s)]];
    DrawBatch& b = _batches.emplace_back();
    pending.emplace_back();
    b.kind = head.kind;
    b.texture = head.texture;
    b.key = head.key;
    b.source = head.source;
    int items = 0, base = head.first, end = head.first + head.count;
    bool run = true;  // whole quads, one after another in storage
    for (int k = s; k < e; ++k) {
      const Item& it = _items[_order[size_t(k)]];
      items += it.items;
      // Tested before end moves on. Quads stored at 0 to 7 and then 8 to 11 form a run of 12
      // vertices and 18 indices; drawn in the opposite order they do not, and need merged indices.
      if (k > s) run = run && it.first == end;
      base = std::min(base, it.first);
      end = std::max(end, it.first + it.count);
      run = run && it.quads;
    }
    b.items = items;
    PendingBatch& p = pending.back();
    p.base = base;
    if (head.kind == BatchKind::Rects) {
      b.rectCount = end - base;
    } else if (head.kind == BatchKind::TriangleList) {
      b.vertexCount = end - base;
      p.indices = PendingBatch::None;
    } else if (run) {
      b.vertexCount = end - base;
      b.indexCount = (end - base) / 4 * 6;
      p.indices = PendingBatch::Pattern;
    } else if (e - s == 1) {
      // A single item that is no run of quads came from AppendStrips, whose indices already count
      // from its own first vertex and can be used as they are.
      b.vertexCount = head.count;
      b.indexCount = head.indexCount;
      p.indices = PendingBatch::Own;
      p.indexOffset = head.firstIndex;
    } else {
      p.indices = PendingBatch::Merged;
      p.indexOffset = _batchIndices.size();
      for (int k = s; k < e; ++k) {
        const Item& it = _items[_order[size_t(k)]];
        // Item indices start at 0 but the batch's vertices start at base: with base 4, an item
        // stored at 20 has its indices raised by 16. The span up to end may include vertices of
        // other batches, which these indices never name.
        const int shift = it.first - base;
        const int count = it.quads ? it.count / 4 * 6 : it.indexCount;
        const int* from = it.quads ? _quadPattern.data() : _indices.data() + it.firstIndex;
        int* to = _batchIndices.Append(count);
        for (int i = 0; i < count; ++i) to[i] = from[i] + shift;
        b.indexCount += count;
      }
      b.vertexCount = end - base;
    }
    s = e;
  }

  for (size_t i = 0; i < _batches.size(); ++i) {
    DrawBatch& b = _batches[i];
    const PendingBatch& p = pending[i];
    if (b.kind == BatchKind::Rects) {
      b.rects = _rects.data() + p.base;
      continue;
    }
    // These pointers lead into the list's own buffers, so the batches are to be used before the
    // list is appended to or begun again.
    b.vertices = _vertices.data() + p.base;
    b.indices = p.indices == PendingBatch::None      ? nullptr
                : p.indices == PendingBatch::Pattern ? _quadPattern.data()
                : p.indices == PendingBatch::Own     ? _indices.data() + p.indexOffset
                                                     : _batchIndices.data() + p.indexOffset;
  }
}

}  // namespace Engine
