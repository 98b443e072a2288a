/*
 * Registers the group's opacity as a content field limited to 0..1.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/content/fields.hpp"

namespace Engine {

void CanvasGroup::DeclareFields(Fields<CanvasGroup>& f) {
  ENGINE_FIELD(f, CanvasGroup::alpha).Min(0).Max(1);
}

}  // namespace Engine
