#pragma once
// What the two menu scenes' audio managers share: music from their first frame, and the sounds
// of their interface manager's events. `UIManager` is the scene's interface manager (with its
// class-wide OnUIEvent), `Arg` the record it raises.
#include <map>
#include <vector>

#include "game/audio/audio_manager.hpp"
#include "game/audio/clip_map.hpp"
#include "game/audio/ui_audio_clips.hpp"

namespace Korvex {

template <class UIManager, class Events, class Arg>
class MenuAudioManager : public AudioManager {
 public:
  using ClipRecord = UIAudioClip<Events>;

  Engine::MusicClip BackgroundMusic;
  std::vector<ClipRecord> UIAudioClips;

  /// Builds the table and listens to the interface manager's events.
  void InitializeUIAudio() {
    _uiClipsDictionary = BuildClipMap(UIAudioClips, &ClipRecord::UIEvent);
    for (auto& [e, clip] : _uiClipsDictionary) Preload(clip);
    UIManager::OnUIEvent -= Zarn<&MenuAudioManager::PlayUISFX>(this);  // once, however often called
    UIManager::OnUIEvent += Zarn<&MenuAudioManager::PlayUISFX>(this);
  }
  /// OnUIEvent handler.
  void PlayUISFX(ZarnEventArgs* args) {
    auto* record = dynamic_cast<Arg*>(args);
    if (!record) return;
    if (auto it = _uiClipsDictionary.find(record->UIEvent); it != _uiClipsDictionary.end())
      PlayZarnClip(it->second);
  }

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    AudioManager::DeclareFields(f);
    ENGINE_FIELD(f, MenuAudioManager::BackgroundMusic);
    ENGINE_FIELD(f, MenuAudioManager::UIAudioClips);
  }

 protected:
  explicit MenuAudioManager(std::vector<ClipRecord> defaults) : UIAudioClips(std::move(defaults)) {}

  void Start() override {
    if (auto* music = MusicSource.Get()) {
      music->loop = true;
      music->clip = Engine::ClipPath(BackgroundMusic);
      music->Play();
    }
    InitializeUIAudio();
  }
  void OnDestroy() override {
    // The interface event outlives the scene.
    UIManager::OnUIEvent -= Zarn<&MenuAudioManager::PlayUISFX>(this);
    AudioManager::OnDestroy();
  }

 private:
  std::map<Events, ZarnAudioCip> _uiClipsDictionary;
};

}  // namespace Korvex
