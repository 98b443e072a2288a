#include "game/level/finite_level_controller.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/level_start.hpp"
#include "game/level/wave.hpp"
#include "game/shell/game_manager.hpp"
#include "game/ui/level_ui_manager.hpp"

namespace Korvex {
namespace {

template <class Kind>
bool NoneAlive() {
  auto* list = PoolManager::GetList<Kind>();
  return list == nullptr || list->empty();
}

}  // namespace

void FiniteLevelController::Awake() {
  LevelController::Awake();
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(
      4, VoidCallback::Bind<&FiniteLevelController::InitializeLimitedLevel>(this));
}

void FiniteLevelController::OnDestroy() {
  // The two events are static: they outlive this scene.
  Wave::AllWaveDestroyed -= Zarn<&FiniteLevelController::CheckForAllWaveEnd>(this);
  Enemy::OnAllEnemyDestroyed -= Zarn<&FiniteLevelController::CheckForLastEnemy>(this);
  LevelController::OnDestroy();
}

void FiniteLevelController::InitializeLimitedLevel() {
  _timeToNextWave = world().time().time + WaveStartTime;
  _scheduling = true;
  const int first = world().Local<LevelStart>().FirstWave;
  if (first <= 1 || Waves.empty()) return;
  // Asked past the end: the last wave still plays, so the level can end.
  _waveIndex = std::min(first, int(Waves.size())) - 1;
  _startedLate = true;
  Engine::Log::Info("the level starts at wave " + std::to_string(_waveIndex + 1) + " of " +
                    std::to_string(Waves.size()) + " and records no progress");
}

void FiniteLevelController::SetTimeToNextWave(float time) {
  _timeToNextWave = world().time().time + time;
}

int FiniteLevelController::GetEnemyInWave(int waveIndex) const {
  if (waveIndex < 0 || waveIndex >= int(Waves.size())) return 0;
  return Wave::TemplateEnemyNumber(Waves[size_t(waveIndex)].Wave);
}

void FiniteLevelController::Update() {
  LevelController::Update();
  if (!_scheduling || Waves.empty() || _waveCreationEnd) return;
  if (world().time().time < _timeToNextWave) return;
  OnWaveSpawn(nullptr);
  const WaveCreationData& record = Waves[size_t(_waveIndex)];
  if (record.Wave) CreateWave(record.Wave, record.LayerIndex);
  // Due times follow from the previous due time, so a late frame does not shift the schedule.
  _timeToNextWave += record.TimeForNextWave;
  // The end is marked at the last record even when it has no template; otherwise such a level
  // could never complete.
  if (++_waveIndex == int(Waves.size())) EndOfList();
}

void FiniteLevelController::EndOfList() {
  _waveCreationEnd = true;
  OnWavesSpawnEnd(nullptr);
  Wave::AllWaveDestroyed += Zarn<&FiniteLevelController::CheckForAllWaveEnd>(this);
  Enemy::OnAllEnemyDestroyed += Zarn<&FiniteLevelController::CheckForLastEnemy>(this);
  // No wave alive (the last record made none, or its wave is already gone): nothing would ever
  // announce the end of the waves.
  if (NoneAlive<Wave>()) CheckForAllWaveEnd(nullptr);
}

void FiniteLevelController::CheckForAllWaveEnd(ZarnEventArgs*) {
  if (!_waveCreationEnd) return;
  _allWaveDestroyed = true;
  // The last enemy may have gone before the last wave ended; waiting for another enemy to leave
  // would leave the level unfinished for good.
  if (NoneAlive<Enemy>()) CheckForLastEnemy(nullptr);
}

void FiniteLevelController::CheckForLastEnemy(ZarnEventArgs*) {
  // A lost level stays lost: the enemies flying off behind the game-over screen complete nothing.
  if (!_allWaveDestroyed || _completed || OutOfLives() || !GameManager::IsInitialize()) return;
  Complete();
}

void FiniteLevelController::Complete() {
  _completed = true;
  GameManager* game = GameManager::Instance();
  // A first completion is always recorded, whatever the score; a replay only when it beats the
  // stored high score.
  const bool record = PlayerScore() > game->CurrentHighScore() ||
                      game->GetCurrentLevelStatue() != GameManager::LevelStatue::Completed;
  if (record && !_startedLate) game->CheckAssignHighScore(PlayerScore());
  Enemy::OnAllEnemyDestroyed -= Zarn<&FiniteLevelController::CheckForLastEnemy>(this);
  if (LevelUIManager::IsInitialize()) OnLevelComplete(nullptr);
}

}  // namespace Korvex
