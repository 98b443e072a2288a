#pragma once
// Turns touches, the on-screen controls, keys and pads into one PlayerInput per frame.
// Lives across scenes.
#include <string>

#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui.hpp"
#include "game/foundation/singleton.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/joy_stick.hpp"
#include "game/shell/player_input.hpp"

namespace Korvex {

class Player;

class InputManager : public PersistentSingleton<InputManager> {
 public:
  Engine::Ref<Engine::EventSystem> eventSystem;
  /// Keyboard and pad steering on desktop (the on-screen joystick wins while it is pushed).
  std::string VerticalInputAxis = "Vertical";
  std::string HorizontalInputAxis = "Horizontal";
  /// Keyboard and pad fire on desktop, besides the fire button.
  std::string FireInputAxis = "Fire1";
  /// Axis whose raw value above 0.2 asks for pause.
  std::string PauseInputAxis = "Cancel";
  std::string SubmitInputAxis = "Submit";
  /// Added to the touch point in follow-touch mode (world units).
  Engine::Vector2 TouchOffset;
  /// Dead zone per component in follow-touch mode (world units).
  float TouchThreshold = 0.1f;

  /// This frame's record, whatever the ID.
  PlayerInput GetInput(PlayerID) const { return _input; }
  static bool AutoFire();
  static void AutoFire(bool on);
  /// Sets the method and, in a level, shows or hides the phone controls.
  static void SetInputMethod(InputMethod method);
  static void SetSelectedUI(Engine::GameObject* selected);
  InputMethod Method() const { return _iMethod; }
  bool RequiredPhoneControl() const { return _iMethod == InputMethod::Controls; }
  /// The level controller's current ship, or nullptr.
  class Player* Player() const;

  Engine::Vector2 GetDirection();
  bool GetFire();
  bool GetPause() const;

  static void DeclareFields(Engine::Fields<InputManager>& f);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(const Engine::Scene&);
  JoyStick* FindJoyStick();
  HoldButton* FindFireButton();
  Engine::Vector2 KeyboardDirection() const;

  PlayerInput _input;
  Engine::Ref<JoyStick> _joyStick;
  Engine::Ref<HoldButton> _fireButton;
  bool _activeSceneIsLevel = false;
  bool _autoFire = false;
  InputMethod _iMethod = InputMethod::Controls;
  bool _subscribed = false;
};

}  // namespace Korvex
