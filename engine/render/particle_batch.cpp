#include "engine/render/particle_batch.hpp"

#include <cstring>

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
};

template <bool Rotate, int Stride, class Emit>
void Build(DrawVertex* v, const ParticleArrays& p, const WorldToOutput& map, Color tint,
           Emit&& emit, float turnOffset = 0) {
  const float sx = map.scaleX * 0.5f, sy = map.scaleY * 0.5f;
  Block b;
  for (int first = 0; first < p.count; first += kBlock) {
    const int n = std::min(kBlock, p.count - first);
    const float* x = p.x + first;
    const float* y = p.y + first;
    const float* size = p.size + first;
    const float* rotation = p.rotation + first;
    for (int i = 0; i < n; ++i) {
      b.cx[i] = x[i] * map.scaleX + map.offsetX;
      b.cy[i] = y[i] * map.scaleY + map.offsetY;
      const float hx = size[i] * sx, hy = size[i] * sy;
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
    for (int i = 0; i < n; ++i, v += Stride) emit(v, i, b);
  }
}
}  // namespace

void AppendParticleQuads(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& p, const WorldToOutput& map, Color tint, bool rotate,
                         float turnOffset) {
  DrawVertex* v = list.AppendQuads(key, region.texture, p.count);
  if (!v) return;
  const float u0 = region.u0, u1 = region.u1, v0 = region.v0, v1 = region.v1;
  auto emit = [=](DrawVertex* q, int i, const Block& b) {
    const float cx = b.cx[i], cy = b.cy[i], ax = b.ax[i], ay = b.ay[i], bx = b.bx[i], by = b.by[i];
    const DrawColor col = b.color[i];
    q[0] = {cx - ax + bx, cy - ay + by, col, u0, v0};
    q[1] = {cx + ax + bx, cy + ay + by, col, u1, v0};
    q[2] = {cx - ax - bx, cy - ay - by, col, u0, v1};
    q[3] = {cx + ax - bx, cy + ay - by, col, u1, v1};
  };
  if (rotate)
    Build<true, 4>(v, p, map, tint, emit, turnOffset);
  else
    Build<false, 4>(v, p, map, tint, emit);
}

void AppendParticleTriangles(DrawList& list, const DrawKey& key, const TextureRegion& region,
                             const ParticleArrays& p, const WorldToOutput& map, Color tint,
                             bool rotate) {
  DrawVertex* v = list.AppendTriangles(key, region.texture, p.count);
  if (!v) return;
  // Corners: the quad's lower-left, then three half-widths right and three half-heights up of
  // it, so the quad is the triangle's lower-left square; texture room extends the same way.
  const float u0 = region.u0, du = region.u1 - region.u0;
  const float v1 = region.v1, dv = region.v1 - region.v0;
  const float uFar = u0 + 2 * du, vFar = v1 - 2 * dv;
  auto emit = [=](DrawVertex* t, int i, const Block& b) {
    const float cx = b.cx[i], cy = b.cy[i], ax = b.ax[i], ay = b.ay[i], bx = b.bx[i], by = b.by[i];
    const DrawColor col = b.color[i];
    const float x0 = cx - ax - bx, y0 = cy - ay - by;
    // Three vertices are 15 words: four 16-byte stores, the last overlapping the third by one.
    const uint32_t bits =
        uint32_t(col.r) | uint32_t(col.g) << 8 | uint32_t(col.b) << 16 | uint32_t(col.a) << 24;
    float c;
    std::memcpy(&c, &bits, 4);
    float* w = &t[0].x;
    Lanes::Store(w, Lanes::Make(x0, y0, c, u0));
    Lanes::Store(w + 4, Lanes::Make(v1, x0 + 4 * ax, y0 + 4 * ay, c));
    Lanes::Store(w + 8, Lanes::Make(uFar, v1, x0 + 4 * bx, y0 + 4 * by));
    Lanes::Store(w + 11, Lanes::Make(y0 + 4 * by, c, u0, vFar));
  };
  if (rotate)
    Build<true, 3>(v, p, map, tint, emit);
  else
    Build<false, 3>(v, p, map, tint, emit);
}

void AppendParticleRects(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& p, const WorldToOutput& map, Color tint) {
  DrawRect* r = list.AppendRects(key, region, p.count);
  if (!r) return;
  const float kx = std::fabs(map.scaleX), ky = std::fabs(map.scaleY);
  const Lanes::F4 t = Lanes::Make(tint.r, tint.g, tint.b, tint.a);
  for (int i = 0; i < p.count; ++i) {
    const float w = p.size[i] * kx, h = p.size[i] * ky;
    r[i] = {p.x[i] * map.scaleX + map.offsetX - w * 0.5f,
            p.y[i] * map.scaleY + map.offsetY - h * 0.5f, w, h, Tinted(p.color[i], t)};
  }
}

}  // namespace Engine
