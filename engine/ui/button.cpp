/*
 * Turns clicks, submits and direct Press calls into one onClick, raised only while the button is
 * interactable and its object active.
 */
#include "engine/ui/button.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"

namespace Engine {

void Button::Press() {
  if (!IsInteractable() || !gameObject().activeInHierarchy()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::DeclareFields(Fields<Button>& f) { Selectable::DeclareFields(f); }

}  // namespace Engine
