#pragma once
// The main menu's audio manager: its music and the clicks of its buttons and toggles.
#include "game/audio/menu_audio_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"

namespace Korvex {

class MainMenuAudioManager
    : public MenuAudioManager<MainMenuUIManager, MainUIEvents, MainUIEventArg> {
 public:
  MainMenuAudioManager()
      : MenuAudioManager(
            {ClipRecord(MainUIEvents::ButtonPressed), ClipRecord(MainUIEvents::ToggleChange)}) {}

  static void DeclareFields(Engine::Fields<MainMenuAudioManager>& f) {
    MenuAudioManager::DeclareFields(f);
  }
};

}  // namespace Korvex
