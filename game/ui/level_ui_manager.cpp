#include "game/ui/level_ui_manager.hpp"

#include "engine/content/fields.hpp"

namespace Korvex {

void LevelUIManager::DeclareFields(Engine::Fields<LevelUIManager>& f) {
  f.Add("PhoneControlsCanvas", &LevelUIManager::PhoneControlsCanvas);
  f.Add("PhoneJoyStick", &LevelUIManager::PhoneJoyStick);
  f.Add("PhoneFireButton", &LevelUIManager::PhoneFireButton);
}

void LevelUIManager::SetActivePhoneControls(bool activePhoneCanvas, bool activeFireButton) {
  if (auto* canvas = PhoneControlsCanvas.Get()) canvas->enabled(activePhoneCanvas);
  _phoneControlsNeeded = activePhoneCanvas;
  if (auto* button = PhoneFireButton.Get()) button->gameObject().SetActive(activePhoneCanvas && activeFireButton);
}

void LevelUIManager::HidePhoneControls() {
  if (auto* canvas = PhoneControlsCanvas.Get()) canvas->enabled(false);
}

void LevelUIManager::ShowPhoneControls() {
  if (auto* canvas = PhoneControlsCanvas.Get(); canvas && _phoneControlsNeeded) canvas->enabled(true);
}

}  // namespace Korvex
