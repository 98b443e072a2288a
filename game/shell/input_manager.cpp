/*
 * Gathers direction, fire and pause into _input on each update that finds a level UI. The input
 * method picks the steering source: the joystick with the axes as fallback, or the first touch
 * measured from the ship. The on-screen controls are fetched from the level UI when first needed
 * and then kept by reference. A scene-load handler refreshes _activeSceneIsLevel, which
 * SetInputMethod checks before it touches the phone controls.
 */
#include "game/shell/input_manager.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/ui/level_ui_manager.hpp"

namespace Korvex {

void InputManager::DeclareFields(Engine::Fields<InputManager>& f) {
  ENGINE_FIELD(f, InputManager::eventSystem);
  ENGINE_FIELD(f, InputManager::VerticalInputAxis);
  ENGINE_FIELD(f, InputManager::HorizontalInputAxis);
  ENGINE_FIELD(f, InputManager::FireInputAxis);
  ENGINE_FIELD(f, InputManager::PauseInputAxis);
  ENGINE_FIELD(f, InputManager::SubmitInputAxis);
  ENGINE_FIELD(f, InputManager::TouchOffset);
  ENGINE_FIELD(f, InputManager::TouchThreshold).Min(0);
}

void InputManager::Awake() {
  PersistentSingleton<InputManager>::Awake();
  // A duplicate leaves before subscribing, so _subscribed stays false and its OnDestroy removes no
  // handler.
  if (IsDuplicate()) return;
  // The handler hears only loads that come after it is added, so the present state is read here
  // first.
  _activeSceneIsLevel = LevelController::IsInitialize();
  world().scenes().OnSceneLoaded +=
      Engine::Callback<const Engine::Scene&>::Bind<&InputManager::OnSceneLoaded>(this);
  _subscribed = true;
}

void InputManager::OnDestroy() {
  if (_subscribed)
    world().scenes().OnSceneLoaded -=
        Engine::Callback<const Engine::Scene&>::Bind<&InputManager::OnSceneLoaded>(this);
}

void InputManager::OnSceneLoaded(const Engine::Scene&) {
  _activeSceneIsLevel = LevelController::IsInitialize();
}

void InputManager::Start() {
  // An assigned event system wins, then one found in the world; a new one is added only when both
  // are lacking.
  if (!eventSystem) eventSystem = world().FindObjectOfType<Engine::EventSystem>();
  if (!eventSystem) eventSystem = gameObject().AddComponent<Engine::EventSystem>();
}

void InputManager::Update() {
  if (!LevelUIManager::IsInitialize()) return;  // menus keep the last record
  _input.Direction = GetDirection();
  _input.Fire = GetFire();
  _input.Pause = GetPause();
}

bool InputManager::AutoFire() { return Instance()->_autoFire; }
void InputManager::AutoFire(bool on) { Instance()->_autoFire = on; }

void InputManager::SetInputMethod(InputMethod method) {
  InputManager* self = Instance();
  self->_iMethod = method;
  if (!self->_activeSceneIsLevel) return;
  if (!LevelUIManager::IsInitialize()) return;
  // The second flag uses _autoFire as it is now, so set auto-fire before the method.
  if (method == InputMethod::FollowTouch)
    LevelUIManager::Instance()->SetActivePhoneControls(false, false);
  else if (method == InputMethod::Controls)
    LevelUIManager::Instance()->SetActivePhoneControls(true, !self->_autoFire);
}

void InputManager::SetSelectedUI(Engine::GameObject* selected) {
  if (auto* es = Instance()->eventSystem.Get()) es->SetSelectedGameObject(selected);
}

Player* InputManager::Player() const {
  return LevelController::IsInitialize() ? LevelController::Instance()->PlayerComponent.Get()
                                         : nullptr;
}

JoyStick* InputManager::FindJoyStick() {
  // Asks the level UI again only while the reference is empty.
  if (!_joyStick && LevelUIManager::IsInitialize())
    _joyStick = LevelUIManager::Instance()->GetJoyStick();
  return _joyStick.Get();
}

HoldButton* InputManager::FindFireButton() {
  if (!_fireButton && LevelUIManager::IsInitialize())
    _fireButton = LevelUIManager::Instance()->GetFireButton();
  return _fireButton.Get();
}

Engine::Vector2 InputManager::KeyboardDirection() const {
  Engine::Input& in = world().input();
  Engine::Vector2 d{in.GetAxisRaw(HorizontalInputAxis), in.GetAxisRaw(VerticalInputAxis)};
  // Only lengths above 1 are scaled: (1, 1) becomes about (0.71, 0.71), so diagonals are no
  // faster, while a half push of (0.5, 0) stays as it is.
  return d.SqrMagnitude() > 1 ? d.Normalized() : d;
}

Engine::Vector2 InputManager::GetDirection() {
  if (_iMethod == InputMethod::Controls) {
    JoyStick* stick = FindJoyStick();
    if (!stick) {
      Engine::Log::Info("you forget to assign a joy stick in the level UI Manager.");
      return {};
    }
    Engine::Vector2 d = stick->Direction();
    // An exactly centred stick yields to the axes; any push overrides them.
    return d == Engine::Vector2{} ? KeyboardDirection() : d;
  }
  Engine::Input& in = world().input();
  if (_iMethod == InputMethod::FollowTouch && in.touchCount() > 0) {
    Engine::Camera* cam = Engine::Camera::main();
    class Player* ship = Player();
    if (!cam || !ship) return {};
    Engine::Vector2 touch = cam->ScreenToWorldPoint(Engine::Vector3(in.GetTouch(0).position)).XY();
    // The result is a world-space offset, not a unit vector. With no offset, a touch at (3.05, 2),
    // the ship at (3, 0) and a threshold of 0.1, x drops to 0 and the result is (0, 2).
    Engine::Vector2 d = touch + TouchOffset - ship->transform().position().XY();
    if (std::fabs(d.x) < TouchThreshold) d.x = 0;
    if (std::fabs(d.y) < TouchThreshold) d.y = 0;
    return d;
  }
  return {};
}

bool InputManager::GetFire() {
  // Tested first, so auto-fire needs neither a button nor a touch.
  if (_autoFire) return true;
  bool key = world().input().GetAxisRaw(FireInputAxis) > 0;
  if (_iMethod == InputMethod::Controls) {
    HoldButton* button = FindFireButton();
    if (!button) {
      Engine::Log::Info("you forget to assign a Fire Button in the level UI Manager.");
      return false;
    }
    return button->Holding() || key;
  }
  if (_iMethod == InputMethod::FollowTouch) return world().input().touchCount() > 0 || key;
  return false;
}

bool InputManager::GetPause() const { return world().input().GetAxisRaw(PauseInputAxis) > 0.2f; }

}  // namespace Korvex
