#include "engine/draw/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw/sprite_cover.hpp"
#include "engine/draw/texture_store.hpp"

namespace Engine {

TextureRegion Inner(const TextureRegion& region, int tw, int th) {
  TextureRegion inner = region;
  if (tw <= 0 || th <= 0) return inner;
  const float du = (region.u1 - region.u0) / float(tw), dv = (region.v1 - region.v0) / float(th);
  inner.u0 = region.u0 + du * float(region.clearLeft);
  inner.u1 = region.u1 - du * float(region.clearRight);
  inner.v0 = region.v0 + dv * float(region.clearTop);
  inner.v1 = region.v1 - dv * float(region.clearBottom);
  inner.SetClear({});
  return inner;
}

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

void DrawList::Begin(const DrawTarget& target) {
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

DrawList::Item& DrawList::NewItem(const DrawKey& key, BatchKind kind, TextureId texture,
                                  bool nearest) {
  Item& item = _items.emplace_back();
  item.key = key;
  item.seq = uint32_t(_items.size() - 1);
  item.kind = kind;
  item.quads = false;
  item.nearest = nearest && texture != kNoTexture;
  item.texture = texture;
  item.first = item.count = 0;
  item.items = 0;
  return item;
}

DrawVertex* DrawList::AppendQuads(const DrawKey& key, TextureId texture, int count, bool nearest) {
  if (count <= 0) return nullptr;
  Item& item = NewItem(key, BatchKind::Triangles, texture, nearest);
  item.quads = true;
  item.first = _vertices.size();
  item.count = 4 * count;
  item.items = count;
  _itemCount += count;
  return _vertices.Append(4 * count);
}

void DrawList::TrimQuads(int count) {
  if (_items.empty() || !_items.back().quads || count <= 0) return;
  Item& item = _items.back();
  count = std::min(count, item.items);
  item.items -= count;
  item.count -= 4 * count;
  _itemCount -= count;
  _vertices.Truncate(item.first + item.count);
  if (item.items == 0) _items.pop_back();
}

void DrawList::TrimRects(int count) {
  if (_items.empty() || _items.back().kind != BatchKind::Rects || count <= 0) return;
  Item& item = _items.back();
  count = std::min(count, item.items);
  item.items -= count;
  item.count -= count;
  _itemCount -= count;
  _rects.Truncate(item.first + item.count);
  if (item.items == 0) _items.pop_back();
}

DrawVertex* DrawList::AppendStrips(const DrawKey& key, TextureId texture, int strips, int points) {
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
      const int a = 2 * (s * points + k);
      idx[0] = a, idx[1] = a + 1, idx[2] = a + 2, idx[3] = a + 2, idx[4] = a + 1, idx[5] = a + 3;
      idx += 6;
    }
  return _vertices.Append(item.count);
}

DrawRect* DrawList::AppendRects(const DrawKey& key, const TextureRegion& source, int count,
                                bool nearest) {
  if (count <= 0) return nullptr;
  Item& item = NewItem(key, BatchKind::Rects, source.texture, nearest);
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
  const double load = area * double(std::max(page->width, page->height)) / _target.fillLimit;
  // Quarters of a quad carry a quarter of its load: k x k tiles for a load up to k squared.
  return load <= 1 ? 1 : int(std::min(64.0, std::ceil(std::sqrt(load))));
}

Vector2 DrawList::TexelSize(const TextureRegion& region) const {
  const TexturePage* page =
      region.texture == kNoTexture || !_textures ? nullptr : _textures->Page(region.texture);
  if (!page) return {};
  return {std::fabs(region.u1 - region.u0) * float(page->width),
          std::fabs(region.v1 - region.v0) * float(page->height)};
}

void DrawList::DrawRegion(const TextureRegion& region, Rect rect, Color color, DrawKey key,
                          SpriteFlip flip, float rotation) {
  // Unturned at its own size (to a hundredth of a pixel): corners on whole output pixels.
  const Vector2 texels = rotation == 0 ? TexelSize(region) : Vector2{};
  const float ow = std::fabs(rect.width * _target.scaleX);
  const float oh = std::fabs(rect.height * _target.scaleY);
  const int tw = int(std::lround(texels.x)), th = int(std::lround(texels.y));
  const bool snap = tw > 0 && th > 0 && std::fabs(ow - float(tw)) < 0.01f &&
                    std::fabs(oh - float(th)) < 0.01f && std::fabs(texels.x - float(tw)) < 0.01f &&
                    std::fabs(texels.y - float(th)) < 0.01f;
  const DrawColor dc = ToDrawColor(color);
  // The snapped image's top-left output pixel, and which way game x and y run there.
  const Vector2 a = ToOutput({rect.x, rect.y}), b = ToOutput({rect.xMax(), rect.yMax()});
  const float left = std::round(std::min(a.x, b.x)), top = std::round(std::min(a.y, b.y));
  const bool xRight = _target.scaleX * rect.width > 0, yDown = _target.scaleY * rect.height < 0;
  // A flip turns the texture's sides round, and so does an axis that runs backwards.
  const bool mirrorX = flip.x == xRight, mirrorY = flip.y == yDown;
  if (snap && region.cover && _cutOverdraw) {
    DrawPieces(region, tw, th, left, top, mirrorX, mirrorY, dc, key);
    return;
  }
  // A blitting backend copies it texel for texel (SDL's software triangle fill maps the texels
  // of an own-size quad a row lower) and faster than it fills.
  const bool copy = snap && _target.preferRects && !mirrorX && !mirrorY;
  // Own size: only the inside of the clear rim is filled (not by that triangle fill, whose
  // texels would move with the corners).
  const ClearMargins m =
      snap && _cutOverdraw && (copy || !_target.preferRects) ? region.clear() : ClearMargins{};
  const bool trim = m.any();
  if (trim && (m.left + m.right >= tw || m.top + m.bottom >= th)) return;  // nothing shows
  if (copy) {
    const Rect r{left + float(m.left), top + float(m.top), float(tw - m.left - m.right),
                 float(th - m.top - m.bottom)};
    *AppendRects(key, trim ? Inner(region, tw, th) : region, 1, true) = {r.x, r.y, r.width,
                                                                         r.height, dc};
    _items.back().bounds = r;
    return;
  }
  const int k = TilesAcross(region, rect);
  DrawVertex* const first = AppendQuads(key, region.texture, k * k, snap);
  DrawVertex* v = first;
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
  if (flip.x) std::swap(u0, u1);
  if (flip.y) std::swap(v0, v1);
  // A point `fx` across from the rect's left and `fy` down from its top (game sides), 0..1.
  auto corner = [&](DrawVertex& out, float fx, float fy) {
    const float u = u0 + (u1 - u0) * fx, vv = v0 + (v1 - v0) * fy;
    if (snap) {  // every edge of it falls on a whole texel
      out = {left + std::round(float(tw) * (xRight ? fx : 1 - fx)),
             top + std::round(float(th) * (yDown ? fy : 1 - fy)), dc, u, vv};
      return;
    }
    const float lx = -hw + 2 * hw * fx, ly = hh - 2 * hh * fy;
    const Vector2 o = ToOutput({cx + lx * c - ly * s, cy + lx * s + ly * c});
    out = {o.x, o.y, dc, u, vv};
  };
  // Tiles share their edges' corners exactly, so the grid shows no seam; snapped ones cut at
  // whole pixels, so each tile is still copied texel for texel.
  auto edge = [&](int i, int side) {
    return snap ? float(side * i / k) / float(side) : float(i) / float(k);
  };
  // The clear rim's edges, as fractions across and down from the texture side the corners
  // start at (a flip starts them at the other side).
  float across0 = 0, across1 = 1, down0 = 0, down1 = 1;
  if (trim) {
    const float l = float(m.left) / float(tw), r = float(m.right) / float(tw);
    const float t = float(m.top) / float(th), b = float(m.bottom) / float(th);
    across0 = flip.x ? r : l, across1 = 1 - (flip.x ? l : r);
    down0 = flip.y ? b : t, down1 = 1 - (flip.y ? t : b);
  }
  for (int row = 0; row < k; ++row) {
    // A tile wholly in the rim comes out empty.
    const float t0 = std::max(down0, edge(row, th));
    const float t1 = std::max(t0, std::min(down1, edge(row + 1, th)));
    for (int col = 0; col < k; ++col, v += 4) {
      const float s0 = std::max(across0, edge(col, tw));
      const float s1 = std::max(s0, std::min(across1, edge(col + 1, tw)));
      corner(v[0], s0, t0);
      corner(v[1], s1, t0);
      corner(v[2], s0, t1);
      corner(v[3], s1, t1);
    }
  }
  float x0 = first->x, y0 = first->y, x1 = x0, y1 = y0;
  for (const DrawVertex* p = first; p < v; ++p) {
    x0 = std::min(x0, p->x), x1 = std::max(x1, p->x);
    y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
  }
  Item& item = _items.back();
  item.bounds = Rect::MinMax(x0, y0, x1, y1);
  // A solid colour on the axes is solid all over its bounds.
  item.opaque = _cutOverdraw && region.texture == kNoTexture && rotation == 0 && dc.a == 255;
}

void DrawList::DrawPieces(const TextureRegion& region, int tw, int th, float left, float top,
                          bool mirrorX, bool mirrorY, DrawColor color, const DrawKey& key) {
  const float du = (region.u1 - region.u0) / float(tw), dv = (region.v1 - region.v0) / float(th);
  // Rectangle copies cannot mirror.
  const bool rects = _target.preferRects && !mirrorX && !mirrorY;
  for (const CoverPiece& p : region.cover->pieces()) {
    const float x = left + float(mirrorX ? tw - p.x - p.w : p.x);
    const float y = top + float(mirrorY ? th - p.y - p.h : p.y);
    const float w = float(p.w), h = float(p.h);
    float ua = region.u0 + du * float(p.x), ub = region.u0 + du * float(p.x + p.w);
    float va = region.v0 + dv * float(p.y), vb = region.v0 + dv * float(p.y + p.h);
    if (rects) {
      *AppendRects(key, TextureRegion{region.texture, ua, va, ub, vb}, 1, true) = {x, y, w, h,
                                                                                   color};
    } else {
      if (mirrorX) std::swap(ua, ub);
      if (mirrorY) std::swap(va, vb);
      DrawVertex* q = AppendQuads(key, region.texture, 1, true);
      q[0] = {x, y, color, ua, va};
      q[1] = {x + w, y, color, ub, va};
      q[2] = {x, y + h, color, ua, vb};
      q[3] = {x + w, y + h, color, ub, vb};
    }
    Item& item = _items.back();
    item.opaque = p.opaque && color.a == 255;
    item.bounds = {x, y, w, h};
  }
}

void DrawList::DropHidden() {
  _hidden = 0;
  _occluders.clear();
  // From the top down: what is drawn later covers what is drawn earlier.
  size_t kept = _order.size();
  for (size_t i = _order.size(); i-- > 0;) {
    const Item& item = _items[_order[i]];
    const bool known = item.bounds.width > 0 && item.bounds.height > 0;
    if (known && CoveredBy(item.bounds, _occluders)) {
      ++_hidden;
      continue;
    }
    _order[--kept] = _order[i];
    if (known && item.opaque && _occluders.size() < kMaxOccluders)
      _occluders.push_back(item.bounds);
  }
  _order.erase(_order.begin(), _order.begin() + std::ptrdiff_t(kept));
}

void DrawList::DrawSprite(std::string_view sprite, Rect rect, Color color, DrawKey key,
                          SpriteFlip flip, float rotation) {
  if (!_sprites || sprite.empty()) return;
  const float scale = _target.pixelScale();
  TextureRegion region;
  // In range whatever the size (a huge or broken one): the atlas caps what it draws anyway.
  // Whole pixels up, not to the nearest: the exact-size image drawn below must cover the whole
  // rectangle, or two tiles meeting edge to edge leave a row of pixels between them uncovered.
  auto pixels = [scale](float size) {
    const double p = std::fabs(double(size)) * scale;
    return p >= 1 ? int(std::min(std::ceil(p - 0.01), double(1 << 20))) : 1;
  };
  const int w = pixels(rect.width), h = pixels(rect.height);
  if (!_sprites->Find(sprite, w, h, region)) return;
  // Rasterised for this size: drawn at exactly that many whole pixels, about the same centre.
  const Vector2 texels = TexelSize(region);
  if (scale > 0 && std::lround(texels.x) == w && std::lround(texels.y) == h) {
    const Vector2 centre = rect.center();
    const float gw = std::copysign(float(w) / scale, rect.width);
    const float gh = std::copysign(float(h) / scale, rect.height);
    rect = Rect{centre.x - gw / 2, centre.y - gh / 2, gw, gh};
  }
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
  std::sort(_order.begin(), _order.end(), [this](uint32_t ia, uint32_t ib) {
    const Item& a = _items[ia];
    const Item& b = _items[ib];
    if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
    if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
    if (a.key.order != b.key.order) return a.key.order < b.key.order;
    return a.seq < b.seq;
  });
  _hidden = 0;
  if (_cutOverdraw) DropHidden();
  const int drawn = int(_order.size());
  EnsureQuadPattern(_vertices.size() / 4);

  // Storage offsets become pointers at the end: the batch index buffer may grow meanwhile.
  std::vector<PendingBatch>& pending = _pending;
  pending.clear();

  auto same = [](const Item& a, const Item& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.nearest != b.nearest ||
        a.opaque != b.opaque)
      return false;
    if (a.kind == BatchKind::Rects)
      return b.first == a.first + a.count && a.source.u0 == b.source.u0 &&
             a.source.v0 == b.source.v0 && a.source.u1 == b.source.u1 && a.source.v1 == b.source.v1;
    return true;
  };

  for (int s = 0; s < drawn;) {
    int e = s + 1;
    while (e < drawn && same(_items[_order[size_t(e - 1)]], _items[_order[size_t(e)]])) ++e;
    const Item& head = _items[_order[size_t(s)]];
    DrawBatch& b = _batches.emplace_back();
    pending.emplace_back();
    b.kind = head.kind;
    b.texture = head.texture;
    b.key = head.key;
    b.nearest = head.nearest;
    b.opaque = head.opaque;
    b.source = head.source;
    int items = 0, base = head.first, end = head.first + head.count;
    bool run = true;  // whole quads, one after another in storage
    for (int k = s; k < e; ++k) {
      const Item& it = _items[_order[size_t(k)]];
      items += it.items;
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
    } else if (run) {
      b.vertexCount = end - base;
      b.indexCount = (end - base) / 4 * 6;
      p.indices = PendingBatch::Pattern;
    } else if (e - s == 1) {
      b.vertexCount = head.count;
      b.indexCount = head.indexCount;
      p.indices = PendingBatch::Own;
      p.indexOffset = head.firstIndex;
    } else {
      p.indices = PendingBatch::Merged;
      p.indexOffset = _batchIndices.size();
      for (int k = s; k < e; ++k) {
        const Item& it = _items[_order[size_t(k)]];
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
    b.vertices = _vertices.data() + p.base;
    b.indices = p.indices == PendingBatch::Pattern ? _quadPattern.data()
                : p.indices == PendingBatch::Own   ? _indices.data() + p.indexOffset
                                                   : _batchIndices.data() + p.indexOffset;
  }
}

}  // namespace Engine
