/*
 * Builds one row per input action and runs the learning of a new key or pad button. A row's press
 * enters BeginCapture, Update polls the input until something is pressed, and Bind checks, stores
 * and reports it. The state of a capture lives in _capturing, _action, _device and _captureFrame;
 * Refresh derives the "..." captions from it, so it must be up to date before Refresh runs. Menu
 * navigation is off during a capture and normally comes back one Update after it ends.
 */
#include "game/ui/controls_settings_ui.hpp"

#include <utility>

#include "engine/library/library.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_system.hpp"
#include "game/shell/controls_settings_store.hpp"
#include "game/ui/control_binding_row.hpp"

namespace Korvex {
namespace {

using Engine::InputAction;

constexpr const char* kHint = "Press a control to change it";
// The interface's warning pink (content/sprites/README.md).
constexpr Engine::Color kWarning{1.0f, 0.239f, 0.545f, 1.0f};

std::string CodeName(ControlsSettingsUI::Device device, int code) {
  return device == ControlsSettingsUI::Device::Keyboard ? ControlBindingRow::ShownKey(code)
                                                        : ControlBindingRow::ShownButton(code);
}

}  // namespace

void ControlsSettingsUI::DeclareFields(Engine::Fields<ControlsSettingsUI>& f) {
  ENGINE_FIELD(f, ControlsSettingsUI::RowTemplate);
  ENGINE_FIELD(f, ControlsSettingsUI::RowSpacing).Min(0);
  ENGINE_FIELD(f, ControlsSettingsUI::MessageText);
  ENGINE_FIELD(f, ControlsSettingsUI::ResetButton);
}

Engine::InputBindings& ControlsSettingsUI::Bindings() { return world().input().Bindings(); }

void ControlsSettingsUI::Start() {
  if (auto* b = ResetButton.Get())
    b->onClick += Engine::Callback<>::Bind<&ControlsSettingsUI::ResetToDefaults>(this);
  BuildRows();
  Say(kHint);
  Refresh();
}

// Fills _rows, which Refresh walks, so it has to run before the first Refresh. Without a template
// there are no rows, but the message and the reset button still work.
void ControlsSettingsUI::BuildRows() {
  Engine::RectTransform* original = RowTemplate.Get();
  if (!original) return;
  for (int i = 0; i < Engine::kInputActionCount; ++i) {
    Engine::GameObject* copy =
        Engine::InstantiateCopy(original->gameObject(), original->transform().parent());
    if (!copy) continue;
    copy->name = std::string(Engine::ActionName(InputAction(i)));
    if (auto* rect = copy->GetComponent<Engine::RectTransform>()) {
      // Both offsets move by the same amount, so a copy keeps its height. With a spacing of 64 the
      // third row (i = 2) sits 128 units below the template.
      const float down = RowSpacing * float(i);
      Engine::Vector2 lo = rect->offsetMin(), hi = rect->offsetMax();
      rect->offsetMin({lo.x, lo.y - down});
      rect->offsetMax({hi.x, hi.y - down});
    }
    auto* row = copy->GetComponent<ControlBindingRow>();
    if (!row) continue;
    row->Action = InputAction(i);
    row->Owner = this;
    _rows.emplace_back(row);
  }
  // The template is only a pattern and is not in _rows, so it is hidden once the copies exist.
  original->gameObject().SetActive(false);
  // A template pinned to the top of its parent (a scroll list's content) makes the parent
  // tall enough for every row, with the rows' own gap below the last.
  Engine::RectTransform* list = original->parentRect();
  if (!list || original->anchorMin.y != 1 || original->anchorMax.y != 1) return;
  const float last = RowSpacing * float(Engine::kInputActionCount - 1);
  // The lowest row's bottom edge, measured down from the parent's top, plus one gap. With a
  // template bottom at -60, height 56, spacing 64 and ten actions: last is 576, so 636 + 8 = 644.
  const float height = -(original->offsetMin().y - last) + (RowSpacing - original->rect().height);
  if (height > list->rect().height) list->SetSizeWithCurrentAnchors(1, height);
}

void ControlsSettingsUI::Refresh() {
  for (auto& ref : _rows) {
    ControlBindingRow* row = ref.Get();
    if (!row) continue;
    const bool waiting = _capturing && row->Action == _action;
    row->Show(Bindings(), waiting && _device == Device::Keyboard,
              waiting && _device == Device::Pad);
  }
  if (auto* t = MessageText.Get()) t->text = _message;
}

// The text is kept in _message so that Refresh can write it again. Refresh leaves the colour
// alone, so a refusal stays in the warning colour until the next Say.
void ControlsSettingsUI::Say(std::string message, bool warning) {
  _message = std::move(message);
  if (auto* t = MessageText.Get()) {
    t->text = _message;
    t->color = warning ? kWarning : Engine::Color{1, 1, 1, 1};
  }
}

void ControlsSettingsUI::SetNavigation(bool on) {
  if (auto* events = Engine::EventSystem::In(world())) events->sendNavigationEvents = on;
}

void ControlsSettingsUI::BeginCapture(InputAction action, Device device) {
  // Count is no real action; the "taken by" lookups in Bind use it to say that nobody has the
  // code.
  if (action >= InputAction::Count) return;
  _capturing = true;
  _action = action;
  _device = device;
  // Update ignores input in this frame; otherwise the key that pressed the row's button could be
  // learnt as the new binding straight away.
  _captureFrame = world().time().frameCount;
  // Drops a restore still pending from an earlier capture, which would turn navigation back on in
  // the middle of this one.
  _restoreNavigation = false;
  // The keys the player presses now are the new binding, not menu moves.
  SetNavigation(false);
  Say(std::string(device == Device::Keyboard ? "Press a key for " : "Press a pad button for ") +
      std::string(Engine::ActionLabel(action)) + " (Esc cancels)");
  Refresh();
}

void ControlsSettingsUI::CancelCapture() {
  if (!_capturing) return;
  _capturing = false;
  // Back on at the next frame: the Esc that cancelled must not also leave the screen.
  _restoreNavigation = true;
  Say("Nothing changed");
  Refresh();
}

bool ControlsSettingsUI::Bind(InputAction action, Device device, int code) {
  Engine::InputBindings& b = Bindings();
  const bool keyboard = device == Device::Keyboard;
  const InputAction other = keyboard ? b.KeyTakenBy(action, code) : b.ButtonTakenBy(action, code);
  // A refusal returns before anything is set or saved, so the action keeps its old binding.
  if (other != InputAction::Count) {
    Say(CodeName(device, code) + " is already used by " + std::string(Engine::ActionLabel(other)),
        true);
    Refresh();
    return false;
  }
  if (keyboard)
    b.SetKeys(action, {code});
  else
    b.SetButtons(action, {code});
  ControlsSettingsStore::Save(b);
  Say(std::string(Engine::ActionLabel(action)) + ": " + CodeName(device, code));
  Refresh();
  return true;
}

void ControlsSettingsUI::ResetToDefaults() {
  // Ends a waiting capture first, so the next key pressed does not change the fresh defaults. Its
  // "Nothing changed" message is replaced by the Say below.
  CancelCapture();
  Engine::InputBindings& b = Bindings();
  // The assignment below replaces the whole object, this flag included, so it is carried across.
  const bool focus = b.FocusLossPauses;  // a display option, not a control
  b = Engine::InputBindings::Defaults();
  b.FocusLossPauses = focus;
  ControlsSettingsStore::Save(b);
  Say("Every control is back to its default");
  Refresh();
}

void ControlsSettingsUI::Update() {
  // Stands before the capture code, so a flag set further down in this method is acted on in the
  // next Update, not in this one.
  if (_restoreNavigation) {
    _restoreNavigation = false;
    SetNavigation(true);
  }
  if (!_capturing || world().time().frameCount == _captureFrame) return;
  const Engine::Input& input = world().input();
  static const int escape = Engine::KeyFromName("Escape");
  // Checked before the device is looked at: Escape on the keyboard cancels a pad capture too, and
  // a capture can never learn Escape as a key.
  if (input.PressedKey() == escape) {
    CancelCapture();
    return;
  }
  const int code = _device == Device::Keyboard ? input.PressedKey() : input.PressedPadButton();
  if (code < 0) return;
  // Cleared before Bind, whose Refresh would otherwise still show "..." on the row. A refused code
  // ends the capture as well; the player has to press the row again.
  _capturing = false;
  _restoreNavigation = true;
  Bind(_action, _device, code);
}

void ControlsSettingsUI::OnDisable() {
  if (_capturing) {
    _capturing = false;
    // Switched on directly, because _restoreNavigation needs another Update before it takes
    // effect.
    SetNavigation(true);
    Say(kHint);
    Refresh();
  }
}

}  // namespace Korvex
