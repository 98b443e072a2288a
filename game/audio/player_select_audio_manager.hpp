#pragma once
// The ship selection's audio manager: its music and the sounds of accepting, going back and
// switching ships.
#include "game/audio/menu_audio_manager.hpp"
#include "game/ui/player_select_ui_manager.hpp"

namespace Korvex {

class PlayerSelectAudioManager
    : public MenuAudioManager<PlayerSelectUIManager, PlayerSelectUIEvents, PlayerSelectEventArg> {
 public:
  PlayerSelectAudioManager()
      : MenuAudioManager({ClipRecord(PlayerSelectUIEvents::Accept),
                          ClipRecord(PlayerSelectUIEvents::Back),
                          ClipRecord(PlayerSelectUIEvents::OnSwitchPlayer)}) {}

  static void DeclareFields(Engine::Fields<PlayerSelectAudioManager>& f) {
    MenuAudioManager::DeclareFields(f);
  }
};

}  // namespace Korvex
