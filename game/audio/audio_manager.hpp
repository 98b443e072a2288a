#pragma once
// The scene's one audio manager: loads the master mixer, routes a music source and an effects
// source to its groups, applies the player's volumes and plays effects as overlapping one-shots.
// Each scene holds one of the three kinds built on it (level, main menu, ship selection).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/audio/agent_clip.hpp"
#include "game/audio/zarn_audio_cip.hpp"
#include "game/foundation/singleton.hpp"

namespace Korvex {

class AudioManager : public Singleton<AudioManager> {
 public:
  static constexpr std::string_view MasterGroupName = "Master";
  static constexpr std::string_view MusicGroupName = "Music";
  static constexpr std::string_view SFXGroupName = "SFX";
  static constexpr std::string_view MasterVolumeParmaterName = "MasterVol";
  static constexpr std::string_view MusicVolumeParmaterName = "MusicVol";
  static constexpr std::string_view SFXVolumeParmaterName = "SFXVol";
  /// Resource path of the mixer (content/audio/mixers/master_mixer.json).
  static constexpr std::string_view MasterMixerPath = "Audio/Mixers/MasterMixer";

  std::shared_ptr<Engine::AudioMixer> MasterMixer;
  Engine::Ref<Engine::AudioSource> MusicSource;
  Engine::Ref<Engine::AudioSource> SFXSource;
  std::shared_ptr<Engine::AudioMixerGroup> MasterGroup;
  std::shared_ptr<Engine::AudioMixerGroup> MusicGroup;
  std::shared_ptr<Engine::AudioMixerGroup> SFXGroup;

  /// Decibels. -20 or less applies -80 (silence); nothing happens while the group is missing.
  float MasterVolume() const { return _masterVolume; }
  void MasterVolume(float value);
  float MusicVolume() const { return _musicVolume; }
  void MusicVolume(float value);
  float SFXVolume() const { return _SFXVolume; }
  void SFXVolume(float value);

  /// Start-up stage 4: the stored volumes, when a game manager exists.
  virtual void InitializeAudioManager();
  /// Holds the music and the effects playing (the level's pause), and lets them go again.
  void PauseMusic();
  void UnPauseMusic();
  /// Plays the clip once over whatever plays; nothing without a clip or effects source.
  void PlayZarnClip(const ZarnAudioCip& clip);
  /// The default clip of an agent kind's event; none here (the level kind has them).
  virtual void PlayDefaultAgentClip(AgentKind kind, AllAgentEvents agentEvent);

  /// The first group named `name`; logs and answers null when none is.
  static std::shared_ptr<Engine::AudioMixerGroup> GetGroupByName(
      const std::vector<std::shared_ptr<Engine::AudioMixerGroup>>& groups, std::string_view name);

  template <class C>
  static void DeclareFields(Engine::Fields<C>&) {}

 protected:
  void Awake() override;
  /// Warms the backend's cache so the first play does not wait for synthesis.
  static void Preload(const ZarnAudioCip& clip);

 private:
  void RunInitializeStep() { InitializeAudioManager(); }
  void ApplyVolume(const std::shared_ptr<Engine::AudioMixerGroup>& group,
                   std::string_view parameter, float value, float& stored);

  float _SFXVolume = 1;
  float _musicVolume = 1;
  float _masterVolume = 1;
};

/// Logs "you have two audio clip that use the same event :" + the event's name.
void LogDuplicateClipEvent(const std::string& eventName);

}  // namespace Korvex
