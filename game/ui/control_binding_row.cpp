/*
 * Puts one action's bindings on two button labels and hands presses on to the owning screen. Start
 * hooks both buttons; a press calls BeginCapture on Owner with the row's Action and the device,
 * and the screen calls Show to redraw the captions. The row stores no binding: captions are
 * rebuilt from the bindings passed to Show.
 */
#include "game/ui/control_binding_row.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "game/ui/controls_settings_ui.hpp"

namespace Korvex {
namespace {

// At most two names, as long as they fit the button together; else the first alone.
constexpr size_t kFits = 15;

// `name` turns a code into its caption, so one template serves keys and pad buttons. "Esc" and
// "Enter" join to "Esc / Enter", 11 characters, which fits; "Pad Enter / Enter" has 17, so "Pad
// Enter" stands alone. Codes after the second are ignored.
template <class Name>
std::string Joined(const std::vector<int>& codes, Name name) {
  if (codes.empty()) return "-";
  std::string out = name(codes[0]);
  if (codes.size() > 1) {
    std::string both = out + " / " + name(codes[1]);
    if (both.size() <= kFits) out = std::move(both);
  }
  return out;
}

struct Short {
  std::string_view full, shown;
};
constexpr Short kShortKeys[] = {
    {"Escape", "Esc"}, {"Return", "Enter"}, {"Keypad Enter", "Pad Enter"}};
constexpr Short kShortButtons[] = {{"Right trigger", "RT"},  {"Left trigger", "LT"},
                                   {"Right shoulder", "RB"}, {"Left shoulder", "LB"},
                                   {"Right stick", "RS"},    {"Left stick", "LS"}};

// Matches the whole name exactly; a name that is not in the table comes back unchanged. N is
// deduced, so a table can grow without a change here.
template <size_t N>
std::string Shortened(const std::string& name, const Short (&table)[N]) {
  for (const Short& s : table)
    if (s.full == name) return std::string(s.shown);
  return name;
}

void SetLabel(Engine::Button* button, const std::string& text) {
  if (!button) return;
  if (auto* label = button->gameObject().GetComponentInChildren<Engine::Text>(true))
    label->text = text;
}

}  // namespace

void ControlBindingRow::DeclareFields(Engine::Fields<ControlBindingRow>& f) {
  ENGINE_FIELD(f, ControlBindingRow::ActionText);
  ENGINE_FIELD(f, ControlBindingRow::KeyButton);
  ENGINE_FIELD(f, ControlBindingRow::PadButton);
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
  SetLabel(KeyButton.Get(), keyWaiting ? "..." : Joined(bindings.Keys(Action), ShownKey));
  SetLabel(PadButton.Get(), padWaiting ? "..." : Joined(bindings.Buttons(Action), ShownButton));
}

// Static, so the screen's messages can name a key just as the row's button does.
std::string ControlBindingRow::ShownKey(int scancode) {
  return Shortened(Engine::KeyName(scancode), kShortKeys);
}

std::string ControlBindingRow::ShownButton(int padCode) {
  return Shortened(std::string(Engine::PadButtonName(padCode)), kShortButtons);
}

}  // namespace Korvex
