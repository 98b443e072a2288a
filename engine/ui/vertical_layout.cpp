/*
 * Places the children with a running offset from the top, in hierarchy order, skipping those
 * without a RectTransform.
 */
#include "engine/ui/vertical_layout.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Engine {

void VerticalLayout::Arrange() {
  float top = paddingTop;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    auto* rect = child.GetComponent<RectTransform>();
    if (!rect || !child.activeSelf()) continue;
    const float height = rect->sizeDelta.y;
    rect->anchorMin.y = rect->anchorMax.y = 1;
    // The pivot lies (1 - pivot.y) * height below the child's top: with top 10, height 40 and
    // pivot 0.5, y is -10 - 20 = -30.
    rect->anchoredPosition.y = -top - (1 - rect->pivot.y) * height;
    top += height + spacing;
  }
}

void VerticalLayout::DeclareFields(Fields<VerticalLayout>& f) {
  ENGINE_FIELD(f, VerticalLayout::paddingTop).Min(0);
  ENGINE_FIELD(f, VerticalLayout::spacing).Min(0);
}

}  // namespace Engine
