#pragma once
// The controls screen of the main menu's settings: one row per action (ControlBindingRow, made
// from a template row), each with its keys and its pad buttons. Pressing one of them waits for
// the new key or button (Esc cancels); the new one replaces the action's old ones and is stored
// at once ("Controls Settings.json"). A key or button another action already uses (one that
// would clash: InputBindings::Clash) is refused, and the message line names that action in the
// interface's warning colour.
// Reset puts every default back.
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/input/input_bindings.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"

namespace Korvex {

class ControlBindingRow;

class ControlsSettingsUI : public Singleton<ControlsSettingsUI> {
 public:
  enum class Device { Keyboard, Pad };

  /// The row copied for each action; it carries a ControlBindingRow. Required. Pinned to the
  /// top of its parent (a scroll list's content), the parent grows to hold every row.
  Engine::Ref<Engine::RectTransform> RowTemplate;
  /// Vertical distance between two rows' tops, in UI units.
  float RowSpacing = 64;
  /// What happened last (learnt, refused, cancelled), or what the screen waits for.
  Engine::Ref<Engine::Text> MessageText;
  Engine::Ref<Engine::Button> ResetButton;

  /// Waits for the next key (or pad button) for `action`.
  void BeginCapture(Engine::InputAction action, Device device);
  void CancelCapture();
  bool Capturing() const { return _capturing; }
  /// The defaults again, stored.
  void ResetToDefaults();
  /// Binds `code` (a scancode or pad code) to `action` unless a clashing action has it; false,
  /// with the message naming that action, when refused.
  bool Bind(Engine::InputAction action, Device device, int code);

  const std::string& Message() const { return _message; }
  const std::vector<Engine::Ref<ControlBindingRow>>& Rows() const { return _rows; }

  static void DeclareFields(Engine::Fields<ControlsSettingsUI>& f);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void BuildRows();
  void Refresh();
  /// A refusal reads in the warning colour, anything else in white.
  void Say(std::string message, bool warning = false);
  void SetNavigation(bool on);
  Engine::InputBindings& Bindings();

  std::vector<Engine::Ref<ControlBindingRow>> _rows;
  std::string _message;
  bool _capturing = false;
  Engine::InputAction _action = Engine::InputAction::SteerUp;
  Device _device = Device::Keyboard;
  long _captureFrame = -1;
  bool _restoreNavigation = false;
};

}  // namespace Korvex
