#include "engine/render/particle_batch.hpp"

namespace Engine {
namespace {

inline DrawColor Tinted(const Color& c, const Color& tint) {
  auto b = [](float v) { return uint8_t(int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); };
  return {b(c.r * tint.r), b(c.g * tint.g), b(c.b * tint.b), b(c.a * tint.a)};
}

}  // namespace

void AppendParticleQuads(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& p, const WorldToOutput& map, Color tint,
                         bool rotate) {
  DrawVertex* v = list.AppendQuads(key, region.texture, p.count);
  if (!v) return;
  const float u0 = region.u0, u1 = region.u1, v0 = region.v0, v1 = region.v1;
  const float sx = map.scaleX * 0.5f, sy = map.scaleY * 0.5f;
  for (int i = 0; i < p.count; ++i, v += 4) {
    const float cx = p.x[i] * map.scaleX + map.offsetX;
    const float cy = p.y[i] * map.scaleY + map.offsetY;
    float s = 0, c = 1;
    if (rotate) SinCosTurns(p.rotation[i] * (1.0f / 360.0f), s, c);
    // Half-axes of the quad in output pixels: local x turned clockwise by the rotation.
    const float hx = p.size[i] * sx, hy = p.size[i] * sy;
    const float ax = c * hx, ay = -s * hy;  // local +x
    const float bx = s * hx, by = c * hy;   // local +y
    const DrawColor col = Tinted(p.color[i], tint);
    v[0] = {cx - ax + bx, cy - ay + by, col, u0, v0};
    v[1] = {cx + ax + bx, cy + ay + by, col, u1, v0};
    v[2] = {cx - ax - bx, cy - ay - by, col, u0, v1};
    v[3] = {cx + ax - bx, cy + ay - by, col, u1, v1};
  }
}

void AppendParticleRects(DrawList& list, const DrawKey& key, const TextureRegion& region,
                         const ParticleArrays& p, const WorldToOutput& map, Color tint) {
  DrawRect* r = list.AppendRects(key, region, p.count);
  if (!r) return;
  const float kx = std::fabs(map.scaleX), ky = std::fabs(map.scaleY);
  for (int i = 0; i < p.count; ++i) {
    const float w = p.size[i] * kx, h = p.size[i] * ky;
    r[i] = {p.x[i] * map.scaleX + map.offsetX - w * 0.5f,
            p.y[i] * map.scaleY + map.offsetY - h * 0.5f, w, h, Tinted(p.color[i], tint)};
  }
}

}  // namespace Engine
