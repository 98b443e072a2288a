#include "game/ui/main_menu_ui_manager.hpp"

namespace Korvex {

void MainMenuUIManager::DeclareFields(Engine::Fields<MainMenuUIManager>&) {}

void MainMenuUIManager::RiseOnUIEvent(MainUIEvents uIEvent) {
  if (OnUIEvent.Empty()) return;
  MainUIEventArg args(uIEvent);
  OnUIEvent(&args);
}

}  // namespace Korvex
