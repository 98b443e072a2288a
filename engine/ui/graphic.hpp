#pragma once
// Base of everything a canvas draws (images, text). The drawn colour is `color` times the
// tint a selectable widget puts on its target graphic for its state.
#include "engine/content/field_names.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Engine {

template <class C>
class Fields;
class RectTransform;

class Graphic : public Component {
 public:
  Color color;
  /// Whether the graphic catches pointers (and so blocks what lies under it).
  bool raycastTarget = true;

  /// Set by a selectable widget for its state; white when nobody tints it.
  Color tint;
  Color drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  RectTransform* rectTransform() const;

  template <class C>
  static void DeclareFields(Fields<C>& f) {
    ENGINE_FIELD(f, Graphic::color);
    ENGINE_FIELD(f, Graphic::raycastTarget);
  }
};

}  // namespace Engine
