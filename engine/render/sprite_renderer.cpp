/*
 * Works out the upright world rectangle a renderer covers and lists the sprite's fields for the
 * content system.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/transform.hpp"

namespace Engine {

Rect Renderer::bounds() const {
  const Vector3 p = transform().position();
  return {p.x, p.y, 0, 0};
}

Rect SpriteRenderer::bounds() const {
  const Vector3 p = transform().position();
  const Vector3 s = transform().lossyScale();
  // A negative scale mirrors the sprite, so absolute values keep the extents from going negative.
  const float w = std::fabs(size.x * s.x), h = std::fabs(size.y * s.y);
  const float angle = transform().eulerAngles().z * kDeg2Rad;
  const float c = std::fabs(std::cos(angle)), sn = std::fabs(std::sin(angle));
  // Smallest upright box around the turned rectangle: 4 x 2 turned 90 degrees gives 2 x 4.
  const float bw = w * c + h * sn, bh = w * sn + h * c;
  return {p.x - bw / 2, p.y - bh / 2, bw, bh};
}

void SpriteRenderer::DeclareFields(Fields<SpriteRenderer>& f) {
  ENGINE_FIELD(f, SpriteRenderer::sprite);
  ENGINE_FIELD(f, SpriteRenderer::color);
  ENGINE_FIELD(f, SpriteRenderer::flipX);
  ENGINE_FIELD(f, SpriteRenderer::flipY);
  ENGINE_FIELD(f, SpriteRenderer::sortingOrder);
  ENGINE_FIELD(f, SpriteRenderer::size);
}

}  // namespace Engine
