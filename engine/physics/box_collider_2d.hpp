#pragma once
// Axis-aligned (in its object's space) box collider.
#include "engine/physics/collider_2d.hpp"

namespace Engine {

class BoxCollider2D : public Collider2D {
 public:
  /// Full width and height in the object's local space (scaled with it), world units.
  Vector2 size{1, 1};

  ShapeType shapeType() const override { return ShapeType::Box; }

  static void DeclareFields(Fields<BoxCollider2D>& f);
};

}  // namespace Engine
