#include "engine/render/particle_batch.hpp"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_lanes.hpp"

namespace Engine {
namespace {

// A colour times the tint, clamped and rounded to bytes, four channels at once.
inline DrawColor Tinted(const Color& c, Lanes::F4 tint) {
  const Lanes::F4 v =
      Lanes::Min(Lanes::Max(Lanes::Load(&c.r) * tint, Lanes::Splat(0.0f)), Lanes::Splat(1.0f));
  const uint32_t packed =
      Lanes::PackBytes(Lanes::Truncate(v * Lanes::Splat(255.0f) + Lanes::Splat(0.5f)));
  return {uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24)};
}
static_assert(sizeof(Color) == 16);

// Particles go in blocks: first the arithmetic over plain arrays (centres, turned half-axes,
// colours), which the compiler vectorises, then the vertex writes. Rotation is chosen per
// system, never per particle. `emit(v, i, block)` writes particle i's vertices of a block.
constexpr int kBlock = 256;
struct Block {
  float cx[kBlock], cy[kBlock], ax[kBlock], ay[kBlock], bx[kBlock], by[kBlock];
  DrawColor color[kBlock];
  uint8_t seen[kBlock];  // touches the clip rectangle
};

// A whole number near x (|x| below a million), in plain float arithmetic that vectorises.
inline float Whole(float x) { return float(int(x + 1048576.5f)) - 1048576.0f; }

// Returns how many particles it emitted: those whose quad may touch `clip`.
template <bool Rotate, bool Snap, class Emit>
int Build(DrawVertex* v, const ParticleArrays& p, const WorldToOutput& map, Color tint, Emit&& emit,
          float turnOffset, const PixelFit& fit, const Rect& clip) {
  const float clipX0 = clip.x, clipX1 = clip.xMax(), clipY0 = clip.y, clipY1 = clip.yMax();
  int emitted = 0;
  const float sx = map.scaleX * 0.5f, sy = map.scaleY * 0.5f;
  // Whole sizes: half a whole size per axis, signed as the axis runs.
  const float wx = std::copysign(0.5f, map.scaleX), wy = std::copysign(0.5f, map.scaleY);
  Block b;
  for (int first = 0; first < p.count; first += kBlock) {
    const int n = std::min(kBlock, p.count - first);
    const float* x = p.x + first;
    const float* y = p.y + first;
    const float* size = p.size + first;
    const float* rotation = p.rotation + first;
    for (int i = 0; i < n; ++i) {
      float cx = x[i] * map.scaleX + map.offsetX;
      float cy = y[i] * map.scaleY + map.offsetY;
      float hx = size[i] * sx, hy = size[i] * sy;
      if constexpr (Snap) {
        const float whole = std::max(1.0f, Whole(size[i] * fit.pixelsPerSize));
        hx = whole * wx, hy = whole * wy;
        // Corners on whole pixels: the centre moves to the nearest place that gives them.
        if constexpr (!Rotate) {
          cx = Whole(cx - hx) + hx;
          cy = Whole(cy - hy) + hy;
        }
      }
      b.cx[i] = cx;
      b.cy[i] = cy;
      // Half a side times 1.5 covers the quad at any turn.
      const float reach = 1.5f * std::max(std::fabs(hx), std::fabs(hy));
      b.seen[i] = uint8_t(cx + reach > clipX0) & uint8_t(cx - reach < clipX1) &
                  uint8_t(cy + reach > clipY0) & uint8_t(cy - reach < clipY1);
      float s = 0, c = 1;
      if constexpr (Rotate) SinCosTurns((rotation[i] + turnOffset) * (1.0f / 360.0f), s, c);
      // Clockwise on screen: local +x turns to (cos, -sin), local +y to (sin, cos).
      b.ax[i] = c * hx;
      b.ay[i] = -s * hy;
      b.bx[i] = s * hx;
      b.by[i] = c * hy;
    }
    const Color* color = p.color + first;
    const Lanes::F4 t = Lanes::Make(tint.r, tint.g, tint.b, tint.a);
    for (int i = 0; i < n; ++i) b.color[i] = Tinted(color[i], t);
    for (int i = 0; i < n; ++i)
      if (b.seen[i]) {
        emit(v, i, b);
        v += 4;
        ++emitted;
      }
  }
  return emitted;
}

template <class Emit>
int BuildAny(DrawVertex* v, const ParticleArrays& p, const WorldToOutput& map, Color tint,
             Emit&& emit, bool rotate, float turnOffset, const PixelFit& fit, const Rect& clip) {
  const bool snap = fit.pixelsPerSize > 0;
  if (rotate && snap) return Build<true, true>(v, p, map, tint, emit, turnOffset, fit, clip);
  if (rotate) return Build<true, false>(v, p, map, tint, emit, turnOffset, fit, clip);
  if (snap) return Build<false, true>(v, p, map, tint, emit, turnOffset, fit, clip);
  return Build<false, false>(v, p, map, tint, emit, turnOffset, fit, clip);
}

// What of a region is drawn: all of it, or (`own`: at its own size) the inside of its clear rim.
struct Inset {
  TextureRegion region;
  int left = 0, top = 0, right = 0, bottom = 0;  // texels left out on each side
  bool empty = false;                            // no texel shows
};
Inset InsetFor(const DrawList& list, const TextureRegion& region, bool own) {
  Inset in{region};
  const ClearMargins m = region.clear();
  if (!own || !m.any() || !list.cutsOverdraw()) return in;
  const Vector2 texels = list.TexelSize(region);
  const int tw = int(std::lround(texels.x)), th = int(std::lround(texels.y));
  in.empty = m.left + m.right >= tw || m.top + m.bottom >= th;
  in.region = Inner(region, tw, th);
  in.left = m.left, in.top = m.top, in.right = m.right, in.bottom = m.bottom;
  return in;
}

}  // namespace

void AppendParticleQuads(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& p, const WorldToOutput& map, Color tint, bool rotate,
                         float turnOffset, PixelFit fit, const Rect& clip) {
  // Unturned at the region's own size: only the inside of its clear rim, whole pixels in from
  // each side (the side's pixels in output space, which way the axes run).
  const Inset in = InsetFor(list, region, fit.ownSize && !rotate);
  if (in.empty) return;
  const TextureRegion& r = in.region;
  const float kl = std::copysign(float(in.left), map.scaleX);
  const float kr = std::copysign(float(in.right), map.scaleX);
  const float kt = std::copysign(float(in.top), map.scaleY);
  const float kb = std::copysign(float(in.bottom), map.scaleY);
  DrawVertex* v = list.AppendQuads(key, region.texture, p.count, fit.ownSize);
  if (!v) return;
  const float u0 = r.u0, u1 = r.u1, v0 = r.v0, v1 = r.v1;
  auto emit = [=](DrawVertex* q, int i, const Block& b) {
    const float cx = b.cx[i], cy = b.cy[i], ax = b.ax[i], ay = b.ay[i], bx = b.bx[i], by = b.by[i];
    const DrawColor col = b.color[i];
    q[0] = {cx - ax + bx + kl, cy - ay + by - kt, col, u0, v0};
    q[1] = {cx + ax + bx - kr, cy + ay + by - kt, col, u1, v0};
    q[2] = {cx - ax - bx + kl, cy - ay - by + kb, col, u0, v1};
    q[3] = {cx + ax - bx - kr, cy + ay - by + kb, col, u1, v1};
  };
  list.TrimQuads(p.count - BuildAny(v, p, map, tint, emit, rotate, turnOffset, fit, clip));
}

void AppendParticleRects(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& p, const WorldToOutput& map, Color tint,
                         PixelFit fit, const Rect& clip) {
  // All at the region's own size: only the inside of its clear rim.
  const Inset in = InsetFor(list, region, fit.ownSize);
  if (in.empty) return;
  DrawRect* r = list.AppendRects(key, in.region, p.count, fit.ownSize);
  if (!r) return;
  const float kx = std::fabs(map.scaleX), ky = std::fabs(map.scaleY);
  const Lanes::F4 t = Lanes::Make(tint.r, tint.g, tint.b, tint.a);
  const bool snap = fit.pixelsPerSize > 0;
  int kept = 0;
  for (int i = 0; i < p.count; ++i) {
    float w = p.size[i] * kx, h = p.size[i] * ky;
    float x = p.x[i] * map.scaleX + map.offsetX - w * 0.5f;
    float y = p.y[i] * map.scaleY + map.offsetY - h * 0.5f;
    if (snap) {
      w = h = std::max(1.0f, Whole(p.size[i] * fit.pixelsPerSize));
      x = Whole(p.x[i] * map.scaleX + map.offsetX - w * 0.5f);
      y = Whole(p.y[i] * map.scaleY + map.offsetY - h * 0.5f);
    }
    if (x + w <= clip.x || x >= clip.xMax() || y + h <= clip.y || y >= clip.yMax()) continue;
    r[kept++] = {x + float(in.left), y + float(in.top), w - float(in.left + in.right),
                 h - float(in.top + in.bottom), Tinted(p.color[i], t)};
  }
  list.TrimRects(p.count - kept);
}

void AppendParticleSprites(DrawList& list, const DrawKey& key, const TextureRegion& region,
                           const ParticleArrays& p, const WorldToOutput& map, Color tint,
                           bool turns, const Rect& clip) {
  if (p.count <= 0) return;
  PixelFit fit;
  const float texels = list.TexelSize(region).x;
  if (texels > 0 && p.size[0] > 0) {
    // The first particle at the region's own size; the others in proportion.
    fit.pixelsPerSize = std::round(texels) / p.size[0];
    // Nearest where it copies texel for texel: unturned, all at that size.
    fit.ownSize =
        !turns && std::all_of(p.size, p.size + p.count, [&](float s) { return s == p.size[0]; });
  }
  const bool blits = list.target().preferRects;
  if (region.texture == kNoTexture)
    AppendParticleQuads(list, key, region, p, map, tint, turns, 0, {}, clip);
  else if (blits && !turns)
    AppendParticleRects(list, key, region, p, map, tint, fit, clip);
  else
    AppendParticleQuads(list, key, region, p, map, tint, turns, blits ? 0.01f : 0, fit, clip);
}

}  // namespace Engine
