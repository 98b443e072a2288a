#include "game/ui/control_binding_row.hpp"

#include <string>

#include "game/ui/controls_settings_ui.hpp"

namespace Korvex {
namespace {

// The first two names: a third would not fit the button.
template <class Name>
std::string Joined(const std::vector<int>& codes, Name name) {
  std::string out;
  for (size_t i = 0; i < codes.size() && i < 2; ++i) {
    if (!out.empty()) out += " / ";
    out += name(codes[i]);
  }
  return out.empty() ? "-" : out;
}

void SetLabel(Engine::Button* button, const std::string& text) {
  if (!button) return;
  if (auto* label = button->gameObject().GetComponentInChildren<Engine::Text>(true))
    label->text = text;
}

}  // namespace

void ControlBindingRow::DeclareFields(Engine::Fields<ControlBindingRow>& f) {
  f.Add("ActionText", &ControlBindingRow::ActionText);
  f.Add("KeyButton", &ControlBindingRow::KeyButton);
  f.Add("PadButton", &ControlBindingRow::PadButton);
}

void ControlBindingRow::Start() {
  if (auto* b = KeyButton.Get())
    b->onClick += Engine::Callback<>::Bind<&ControlBindingRow::CaptureKey>(this);
  if (auto* b = PadButton.Get())
    b->onClick += Engine::Callback<>::Bind<&ControlBindingRow::CapturePad>(this);
}

void ControlBindingRow::CaptureKey() {
  if (auto* owner = Owner.Get()) owner->BeginCapture(Action, ControlsSettingsUI::Device::Keyboard);
}

void ControlBindingRow::CapturePad() {
  if (auto* owner = Owner.Get()) owner->BeginCapture(Action, ControlsSettingsUI::Device::Pad);
}

void ControlBindingRow::Show(const Engine::InputBindings& bindings, bool keyWaiting,
                             bool padWaiting) {
  if (auto* t = ActionText.Get()) t->text = std::string(Engine::ActionLabel(Action));
  SetLabel(KeyButton.Get(),
           keyWaiting ? "..." : Joined(bindings.Keys(Action), [](int c) { return Engine::KeyName(c); }));
  SetLabel(PadButton.Get(), padWaiting ? "..." : Joined(bindings.Buttons(Action), [](int c) {
    return std::string(Engine::PadButtonName(c));
  }));
}

}  // namespace Korvex
