#pragma once
// Circle collider.
#include "engine/physics/collider_2d.hpp"

namespace Engine {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in the object's local space, scaled by the larger of its x and y scale.
  float radius = 0.5f;

  ShapeType shapeType() const override { return ShapeType::Circle; }

  static void DeclareFields(Fields<CircleCollider2D>& f);
};

}  // namespace Engine
