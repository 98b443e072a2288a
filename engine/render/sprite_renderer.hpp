#pragma once
// Draws one sprite (an SVG by content path) centred on its object, `size` world units scaled by
// the object's scale and turned with its z rotation. Depth is the object's world z (farther,
// larger z, is drawn first); `sortingOrder` orders sprites at one depth (larger on top).
#include "engine/content/asset_path.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

template <class C>
class Fields;

class SpriteRenderer : public Renderer {
 public:
  /// Content path ("sprites/ships/arrow"); empty draws nothing.
  SpritePath sprite;
  /// Tint; multiplies the material colour.
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  /// Width and height in world units before the object's scale.
  Vector2 size{1, 1};

  Rect bounds() const override;

  static void DeclareFields(Fields<SpriteRenderer>& f);
};

}  // namespace Engine
