#pragma once
// A level UI manager with an on-screen joystick and fire button, as level scenes have, so the
// input manager reads its frame input (keys and pads come in through the same controls).
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/joy_stick.hpp"
#include "game/ui/level_ui_manager.hpp"

namespace Testing {

inline Korvex::LevelUIManager* AddPhoneControls(Engine::World& world) {
  Engine::GameObject* ui = world.CreateObject("LevelUI");
  ui->SetActive(false);  // wire the references before the manager's creation step
  auto* manager = ui->AddComponent<Korvex::LevelUIManager>();
  Engine::GameObject* stick = world.CreateObject("Joystick");
  stick->transform().SetParent(&ui->transform(), false);
  auto* background = stick->AddComponent<Engine::RectTransform>();
  background->sizeDelta = {200, 200};
  auto* joystick = stick->AddComponent<Korvex::JoyStick>();
  joystick->Background = background;
  Engine::GameObject* fire = world.CreateObject("Fire");
  fire->transform().SetParent(&ui->transform(), false);
  fire->AddComponent<Engine::RectTransform>();
  manager->PhoneJoyStick = joystick;
  manager->PhoneFireButton = fire->AddComponent<Korvex::HoldButton>();
  ui->SetActive(true);
  return manager;
}

}  // namespace Testing
