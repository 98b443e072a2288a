/*
 * Turns pointer press and release into a flag and a matching sprite; the flag is polled through
 * Holding, so a press that ends between two polls goes unnoticed.
 */
#include "game/shell/hold_button.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"

namespace Korvex {

void HoldButton::DeclareFields(Engine::Fields<HoldButton>& f) {
  ENGINE_FIELD(f, HoldButton::Idle);
  ENGINE_FIELD(f, HoldButton::Hold);
}

void HoldButton::Start() {
  _image = gameObject().GetComponent<Engine::Image>();
  Show(Idle);
}

void HoldButton::Show(const Engine::SpritePath& sprite) {
  // Without an Image the swap is skipped, but _holding still changes.
  if (auto* image = _image.Get()) image->sprite = sprite;
}

void HoldButton::OnPointerDown(const Engine::PointerEventData&) {
  _holding = true;
  Show(Hold);
}

void HoldButton::OnPointerUp(const Engine::PointerEventData&) {
  _holding = false;
  Show(Idle);
}

}  // namespace Korvex
