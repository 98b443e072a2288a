/*
 * Enters the audio managers, the shared AudioManager base among them, and the agent sound
 * component in the component registry; another audio component type needs its own line in this
 * function to be registered with them.
 */
#include "game/audio/audio_components.hpp"

#include "engine/library/registry.hpp"
#include "game/audio/audio_manager.hpp"
#include "game/audio/level_audio_manager.hpp"
#include "game/audio/main_menu_audio_manager.hpp"
#include "game/audio/player_select_audio_manager.hpp"
#include "game/audio/sound_fx.hpp"

namespace Korvex {

void RegisterAudioComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, AudioManager);
  ENGINE_REGISTER(registry, LevelAudioManager);
  ENGINE_REGISTER(registry, MainMenuAudioManager);
  ENGINE_REGISTER(registry, PlayerSelectAudioManager);
  ENGINE_REGISTER(registry, SoundFX);
}

}  // namespace Korvex
