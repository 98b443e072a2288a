/*
 * Sets up the mixer, its groups and two sources in Awake, then waits for start-up stage 4 to apply
 * the stored volumes. Volume changes go through ApplyVolume to the mixer, and clips go to the
 * effects source. If Awake stops early, the groups and sources stay null and the later calls
 * return without doing anything.
 */
#include "game/audio/audio_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_initializer.hpp"
#include "game/shell/game_manager.hpp"

namespace Korvex {

void AudioManager::Awake() {
  Singleton<AudioManager>::Awake();
  // A second manager stops here, before it adds sources or subscribes to the start-up stage.
  if (IsDuplicate()) return;
  MasterMixer = Engine::AudioMixer::Load(std::string(MasterMixerPath));
  if (!MasterMixer) {
    Engine::Log::Info(
        "master mixer couldn't be found in Resources/Audio/Mixers/MasterMixer please make sure "
        "that you placed it "
        "there.");
    return;
  }
  auto groups = MasterMixer->FindMatchingGroups("");
  MasterGroup = GetGroupByName(groups, MasterGroupName);
  MusicGroup = GetGroupByName(groups, MusicGroupName);
  SFXGroup = GetGroupByName(groups, SFXGroupName);
  MusicSource = gameObject().AddComponent<Engine::AudioSource>();
  SFXSource = gameObject().AddComponent<Engine::AudioSource>();
  MusicSource->outputAudioMixerGroup = MusicGroup;
  SFXSource->outputAudioMixerGroup = SFXGroup;
  // Comes last, so the groups are looked up before the volumes are applied.
  LevelInitializer::Subscribe(4, VoidCallback::Bind<&AudioManager::RunInitializeStep>(this));
}

std::shared_ptr<Engine::AudioMixerGroup> AudioManager::GetGroupByName(
    const std::vector<std::shared_ptr<Engine::AudioMixerGroup>>& groups, std::string_view name) {
  for (const auto& g : groups)
    if (g->name() == name) return g;
  // A missing group is only logged: Awake stores null, and ApplyVolume then skips that group.
  Engine::Log::Info(
      " the audio mixer you have doesn't have groups that match the korvex naming convention");
  return nullptr;
}

void AudioManager::ApplyVolume(const std::shared_ptr<Engine::AudioMixerGroup>& group,
                               std::string_view parameter, float value, float& stored) {
  // Returns before storing, so the getter keeps its previous value, 1 at first.
  if (!group || !MasterMixer) return;
  // -20 becomes -80, while -19.5 passes unchanged. The mapped value is stored, so the getter then
  // answers -80 and not -20.
  const float applied = value <= -20 ? -80 : value;
  stored = applied;
  MasterMixer->SetFloat(std::string(parameter), applied);
}

void AudioManager::MasterVolume(float value) {
  ApplyVolume(MasterGroup, MasterVolumeParmaterName, value, _masterVolume);
}
void AudioManager::MusicVolume(float value) {
  ApplyVolume(MusicGroup, MusicVolumeParmaterName, value, _musicVolume);
}
void AudioManager::SFXVolume(float value) {
  ApplyVolume(SFXGroup, SFXVolumeParmaterName, value, _SFXVolume);
}

void AudioManager::InitializeAudioManager() {
  // Without a game manager no volume is applied and the stored values stay as they were.
  if (!GameManager::IsInitialize()) return;
  const ZarnGameSettings& settings = GameManager::Instance()->GameSettings();
  MasterVolume(settings.MasterVolume);
  MusicVolume(settings.MusicVolume);
  SFXVolume(settings.SFXVolume);
}

void AudioManager::PauseMusic() {
  if (auto* music = MusicSource.Get()) music->Pause();
  if (auto* sfx = SFXSource.Get()) sfx->Pause();
}

void AudioManager::UnPauseMusic() {
  if (auto* music = MusicSource.Get()) music->UnPause();
  if (auto* sfx = SFXSource.Get()) sfx->UnPause();
}

void AudioManager::PlayZarnClip(const ZarnAudioCip& clip) {
  auto* sfx = SFXSource.Get();
  // An empty path counts as no clip, so records left blank are silent.
  if (!sfx || clip.Clip.empty()) return;
  sfx->PlayOneShot(Engine::ClipPath(clip.Clip), clip.Volume);
}

// The menu managers inherit this, so agent sounds without their own clip are silent there.
void AudioManager::PlayDefaultAgentClip(AgentKind, AllAgentEvents) {}

void AudioManager::Preload(const ZarnAudioCip& clip) {
  if (!clip.Clip.empty()) Engine::World::Current().audio().Preload(Engine::ClipPath(clip.Clip));
}

void LogDuplicateClipEvent(const std::string& eventName) {
  Engine::Log::Info("you have two audio clip that use the same event :" + eventName);
}

}  // namespace Korvex
