/*
 * Holds an on/off state and enables a graphic to match; clicks and submits share Flip, which goes
 * through isOn so listeners hear it.
 */
#include "engine/ui/toggle.hpp"

#include "engine/content/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/graphic.hpp"

namespace Engine {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::isOn(bool on) {
  if (on == _isOn) return;
  // State and graphic are updated first, so listeners see the new state.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->enabled(_isOn);
}

void Toggle::Flip() {
  if (IsInteractable() && gameObject().activeInHierarchy()) isOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) { Flip(); }
void Toggle::OnSubmit() { Flip(); }

void Toggle::DeclareFields(Fields<Toggle>& f) {
  Selectable::DeclareFields(f);
  // Binds the stored flag directly; Awake then shows it.
  f.Add("isOn", &Toggle::_isOn);
  ENGINE_FIELD(f, Toggle::graphic);
}

}  // namespace Engine
