#pragma once
// An on/off switch: a click or Enter/Space/pad A flips it. `graphic` (the tick, or the "on"
// art) is shown only while it is on.
#include "engine/core/delegate.hpp"
#include "engine/ui/selectable.hpp"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  /// Raised with the new state whenever it changes.
  Delegate<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  /// Sets the state; listeners hear it only when it changes.
  void isOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEventData& e) override;
  void OnSubmit() override;

  static void DeclareFields(Fields<Toggle>& f);

 protected:
  void Awake() override;
  // Again at start: code may set the graphic after adding the toggle.
  void Start() override { ShowGraphic(); }

 private:
  void Flip();
  void ShowGraphic();
  bool _isOn = false;
};

}  // namespace Engine
