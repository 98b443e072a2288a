/*
 * Turns level events into sound. Initialization fills three event-to-clip tables from the designer
 * lists, subscribes to the interface, extra-life and boss events and starts the music. From then
 * on the handlers look up or receive a clip and hand it to the base class to play, while agent
 * sounds without a clip of their own arrive through PlayDefaultAgentClip. The tables are empty
 * until initialization has run, and OnDestroy takes the subscriptions back.
 */
#include "game/audio/level_audio_manager.hpp"

#include "engine/core/log.hpp"
#include "game/agents/boss.hpp"
#include "game/audio/clip_map.hpp"
#include "game/level/level_controller.hpp"

namespace Korvex {

// Seeds each list with one record per event, all with empty clips, so content only has to name the
// sounds. The collision entries differ by side: the player has TakeCollision, enemies have
// DealCollision.
LevelAudioManager::LevelAudioManager()
    : UIAudioClips{LevelUIAudioClip(LevelUIEvents::GameOverCanvasAppear),
                   LevelUIAudioClip(LevelUIEvents::LevelCompleteAppear),
                   LevelUIAudioClip(LevelUIEvents::PauseButtonPressed),
                   LevelUIAudioClip(LevelUIEvents::ResumeButtonPressed),
                   LevelUIAudioClip(LevelUIEvents::RetryButtonPressed),
                   LevelUIAudioClip(LevelUIEvents::MainMenuButtonPressed),
                   LevelUIAudioClip(LevelUIEvents::NextLevelButtonPressed)},
      PlayerClips{
          AgentClip(AllAgentEvents::Destroy),          AgentClip(AllAgentEvents::TakeHealthDamage),
          AgentClip(AllAgentEvents::TakeShieldDamage), AgentClip(AllAgentEvents::ImmunityActivate),
          AgentClip(AllAgentEvents::TakeCollision),    AgentClip(AllAgentEvents::PickUp)},
      EnemyClips{AgentClip(AllAgentEvents::Destroy),
                 AgentClip(AllAgentEvents::TakeHealthDamage),
                 AgentClip(AllAgentEvents::TakeShieldDamage),
                 AgentClip(AllAgentEvents::DealCollision),
                 AgentClip(AllAgentEvents::Drop),
                 AgentClip(AllAgentEvents::DetonationStart)} {}

void LevelAudioManager::DeclareFields(Engine::Fields<LevelAudioManager>& f) {
  AudioManager::DeclareFields(f);
  ENGINE_FIELD(f, LevelAudioManager::BackgroundMusic);
  ENGINE_FIELD(f, LevelAudioManager::UIAudioClips);
  ENGINE_FIELD(f, LevelAudioManager::PlayerClips);
  ENGINE_FIELD(f, LevelAudioManager::EnemyClips);
  ENGINE_FIELD(f, LevelAudioManager::ExtraLifeClip);
}

void LevelAudioManager::InitializeAudioManager() {
  AudioManager::InitializeAudioManager();
  InitializeUIAudio();
  InitializePlayerAudio();
  InitializeEnemyAudio();
  // Stage 4: the level controller is set up by now.
  if (LevelController::IsInitialize()) {
    Preload(ExtraLifeClip);
    LevelController* level = LevelController::Instance();
    // Removing before adding keeps a repeated initialization from playing the sound twice for one
    // extra life.
    level->OnPlayerGetExtraLife -= Zarn<&LevelAudioManager::PlayExtraLifeSFX>(this);
    level->OnPlayerGetExtraLife += Zarn<&LevelAudioManager::PlayExtraLifeSFX>(this);
  }
  // The boss event belongs to the class, not to a level object, so it is subscribed whether or not
  // a level controller exists.
  Boss::OnBossEnter -= Zarn<&LevelAudioManager::PlayBossMusic>(this);
  Boss::OnBossEnter += Zarn<&LevelAudioManager::PlayBossMusic>(this);
  // Last, so that the base class has already had its chance to apply the stored volumes when the
  // music begins.
  PlayMusic(Engine::ClipPath(BackgroundMusic));
}

void LevelAudioManager::PlayMusic(const std::string& track) {
  if (auto* music = MusicSource.Get()) {
    music->loop = true;
    music->clip = track;
    music->Play();
  }
}

void LevelAudioManager::PlayBossMusic(ZarnEventArgs* args) {
  auto* entered = dynamic_cast<BossArgs*>(args);
  // A record of another type, a null one, or a boss that names no track leaves the current music
  // playing.
  if (!entered || entered->boss.BossMusic.empty()) return;
  // PlayMusic stores converted paths in the source, so the boss's track has to be converted too
  // before the two can be compared.
  const std::string track = Engine::ClipPath(entered->boss.BossMusic);
  // A second boss with the same track carries on with it rather than restarting it.
  if (auto* music = MusicSource.Get(); music && music->isPlaying() && music->clip == track) return;
  PlayMusic(track);
}

void LevelAudioManager::InitializeUIAudio() {
  // The table is replaced, not added to, so calling this again picks up changes to the list. If
  // two records share an event, the first one's clip stays.
  _uiClipsDictionary = BuildClipMap(UIAudioClips, &LevelUIAudioClip::UIEvent);
  for (auto& [e, clip] : _uiClipsDictionary) Preload(clip);
  LevelUIManager::OnUIEvent -=
      Zarn<&LevelAudioManager::PlayUISFX>(this);  // once, however often called
  LevelUIManager::OnUIEvent += Zarn<&LevelAudioManager::PlayUISFX>(this);
}

void LevelAudioManager::InitializePlayerAudio() {
  // Players and enemies need separate tables because they share events: Destroy, for one, is
  // seeded in both lists and can have a different clip in each.
  _playerClipsDictionary = BuildClipMap(PlayerClips, &AgentClip::Event);
  for (auto& [e, clip] : _playerClipsDictionary) Preload(clip);
}

void LevelAudioManager::InitializeEnemyAudio() {
  _enemyClipsDictionary = BuildClipMap(EnemyClips, &AgentClip::Event);
  for (auto& [e, clip] : _enemyClipsDictionary) Preload(clip);
}

void LevelAudioManager::PlayUISFX(ZarnEventArgs* args) {
  auto* record = dynamic_cast<LevelUIEventArg*>(args);
  if (!record) return;
  if (auto it = _uiClipsDictionary.find(record->UIEvent); it != _uiClipsDictionary.end())
    PlayZarnClip(it->second);
}

void LevelAudioManager::PlayExtraLifeSFX(ZarnEventArgs*) { PlayZarnClip(ExtraLifeClip); }

void LevelAudioManager::PlayDefaultAgentClip(AgentKind kind, AllAgentEvents agentEvent) {
  const std::map<AllAgentEvents, ZarnAudioCip>* map = nullptr;
  if (kind == AgentKind::Player)
    map = &_playerClipsDictionary;
  else if (kind == AgentKind::Enemy)
    map = &_enemyClipsDictionary;
  else
    return;
  // Only an event missing from the table is logged. A seeded event whose clip was left empty is
  // found and stays silent, while an enemy PickUp, which is not seeded, reaches the log unless
  // content adds a record.
  if (auto it = map->find(agentEvent); it != map->end())
    PlayZarnClip(it->second);
  else
    Engine::Log::Info("no clip reference where found");
}

void LevelAudioManager::OnDestroy() {
  // The interface event outlives the scene.
  LevelUIManager::OnUIEvent -= Zarn<&LevelAudioManager::PlayUISFX>(this);
  Boss::OnBossEnter -= Zarn<&LevelAudioManager::PlayBossMusic>(this);
  // The controller may already be gone when the scene is torn down, so it is asked for only while
  // it exists.
  if (LevelController::IsInitialize())
    LevelController::Instance()->OnPlayerGetExtraLife -=
        Zarn<&LevelAudioManager::PlayExtraLifeSFX>(this);
  AudioManager::OnDestroy();
}

}  // namespace Korvex
