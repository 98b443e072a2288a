#include "game/audio/audio_components.hpp"

#include "engine/library/registry.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/audio/level_audio_manager.hpp"
#include "game/audio/main_menu_audio_manager.hpp"
#include "game/audio/player_select_audio_manager.hpp"
#include "game/audio/sound_fx.hpp"

namespace Korvex {

void RegisterAudioComponents(Engine::ComponentRegistry& registry) {
  registry.Register<AudioManager>("AudioManager");
  registry.Register<LevelAudioManager>("LevelAudioManager");
  registry.Register<MainMenuAudioManager>("MainMenuAudioManager");
  registry.Register<PlayerSelectAudioManager>("PlayerSelectAudioManager");
  registry.Register<SoundFX>("SoundFX");
}

}  // namespace Korvex
