#pragma once
// One row of the controls screen: the action's name, its keys on one button and its pad
// buttons on another. Pressing a button asks the screen to learn a new binding for it.
#include <string>

#include "engine/content/fields.hpp"
#include "engine/input/input_bindings.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui.hpp"

namespace Korvex {

class ControlsSettingsUI;

class ControlBindingRow : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> ActionText;
  Engine::Ref<Engine::Button> KeyButton;
  Engine::Ref<Engine::Button> PadButton;

  /// Set by the screen that built the row.
  Engine::InputAction Action = Engine::InputAction::SteerUp;
  Engine::Ref<ControlsSettingsUI> Owner;

  void CaptureKey();
  void CapturePad();
  /// Shows the action's name and its current keys and buttons ("..." on the one being learnt).
  void Show(const Engine::InputBindings& bindings, bool keyWaiting, bool padWaiting);

  /// Names as short as a button needs: "Esc", "Enter", "RT"; otherwise the engine's names.
  static std::string ShownKey(int scancode);
  static std::string ShownButton(int padCode);

  static void DeclareFields(Engine::Fields<ControlBindingRow>& f);

 protected:
  void Start() override;
};

}  // namespace Korvex
