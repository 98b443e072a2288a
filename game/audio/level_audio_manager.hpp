#pragma once
// A level's audio manager: its music, the sounds of the level interface's events, and the
// default clips that player and enemy sounds fall back to.
#include <map>
#include <string>
#include <vector>

#include "game/audio/audio_manager.hpp"
#include "game/audio/ui_audio_clips.hpp"

namespace Korvex {

class LevelAudioManager : public AudioManager {
 public:
  LevelAudioManager();

  Engine::MusicClip BackgroundMusic;
  std::vector<LevelUIAudioClip> UIAudioClips;
  std::vector<AgentClip> PlayerClips;
  std::vector<AgentClip> EnemyClips;
  /// Played whenever the level gives the player one more ship, however it was earned.
  ZarnAudioCip ExtraLifeClip;

  /// Stage 4: the volumes, the three tables, then the music, looping.
  void InitializeAudioManager() override;
  void InitializeUIAudio();
  void InitializePlayerAudio();
  void InitializeEnemyAudio();
  /// LevelUIManager::OnUIEvent handler.
  void PlayUISFX(ZarnEventArgs* args);
  /// Boss::OnBossEnter handler: the boss's track, when it names one, replaces the level's.
  void PlayBossMusic(ZarnEventArgs* args);
  /// LevelController::OnPlayerGetExtraLife handler.
  void PlayExtraLifeSFX(ZarnEventArgs* args);
  /// Plays the kind's clip for the event, or logs "no clip reference where found".
  void PlayDefaultAgentClip(AgentKind kind, AllAgentEvents agentEvent) override;

  static void DeclareFields(Engine::Fields<LevelAudioManager>& f);

 protected:
  void OnDestroy() override;

 private:
  void PlayMusic(const std::string& track);

  std::map<LevelUIEvents, ZarnAudioCip> _uiClipsDictionary;
  std::map<AllAgentEvents, ZarnAudioCip> _playerClipsDictionary;
  std::map<AllAgentEvents, ZarnAudioCip> _enemyClipsDictionary;
};

}  // namespace Korvex
