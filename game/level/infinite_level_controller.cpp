/*
 * Plays the endless level as a loop of routines and events. LevelRoutine plays the due streams
 * through StreamRoutine, then leaves it to two event handlers to detect the end of the waves and
 * of the enemies. CheckForLevelEnd closes the loop: it sorts and strengthens the streams and
 * starts the next LevelRoutine. UpgradeWave applies a stream's current upgrade to enemies as they
 * spawn.
 */
#include "game/level/infinite_level_controller.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/wave.hpp"
#include "game/motion/mover.hpp"
#include "game/weapons/normal_weapon.hpp"
#include "game/weapons/weapon_stage_data.hpp"

namespace Korvex {

std::vector<WaveCreationData> InfiniteLevelController::waves() const {
  std::vector<WaveCreationData> all;
  // Reads the designed Streams, not the working copies, so sorting between levels does not change
  // the result.
  for (const Stream& stream : Streams)
    all.insert(all.end(), stream.Waves.begin(), stream.Waves.end());
  return all;
}

void InfiniteLevelController::Awake() {
  LevelController::Awake();
  if (IsDuplicate()) return;
  LevelInitializer::Subscribe(
      4, VoidCallback::Bind<&InfiniteLevelController::InitializeInfiniteLevel>(this));
}

void InfiniteLevelController::OnDestroy() {
  // Both events are static and outlive this object; a handler left behind would point at a
  // destroyed controller.
  Unsubscribe();
  LevelController::OnDestroy();
}

void InfiniteLevelController::Unsubscribe() {
  Wave::AllWaveDestroyed -= Zarn<&InfiniteLevelController::CheckForWaveClear>(this);
  Enemy::OnAllEnemyDestroyed -= Zarn<&InfiniteLevelController::CheckForLevelEnd>(this);
}

void InfiniteLevelController::InitializeInfiniteLevel() {
  _streams.clear();
  for (Stream& stream : Streams) {
    stream.Initialize();
    _streams.push_back(std::make_unique<Stream>(stream));
  }
  StartRoutine(LevelRoutine(WaveStartTime));
}

Engine::Routine InfiniteLevelController::LevelRoutine(float delay) {
  ++_levelIndex;
  // The rest runs in a later frame, after CheckForLevelEnd has strengthened the streams and
  // cleared _waveClear.
  co_await Engine::NextFrame();
  LevelArgs start(_levelIndex);
  OnLevelStart(&start);
  co_await Engine::WaitSeconds{delay};
  Unsubscribe();  // the previous level's

  Stream* last = nullptr;
  // This first pass finds the last due stream, which needs no pause after its final wave. With
  // streams A, B and C due, A and B wait out their last TimeForNextWave and C does not.
  for (auto& stream : _streams)
    if (stream->UpdateStreamState(_levelIndex) == SteamState::GoAhead) last = stream.get();
  for (auto& stream : _streams) {
    if (stream->UpdateStreamState(_levelIndex) != SteamState::GoAhead) continue;
    OnStreamStart(nullptr);
    co_await StreamRoutine(*stream, stream.get() != last);
    OnStreamEnd(nullptr);
    stream->DecreaseStreamUse();
  }

  auto* liveWaves = PoolManager::GetList<Wave>();
  // The waves may all have gone while the streams were still playing. AllWaveDestroyed would then
  // not be raised again for this level, so the check is made directly.
  if (liveWaves == nullptr || liveWaves->empty()) {
    CheckForWaveClear(nullptr);
  } else {
    Wave::AllWaveDestroyed += Zarn<&InfiniteLevelController::CheckForWaveClear>(this);
  }
  // If the direct check has already ended the level, this handler does nothing, since _waveClear
  // is false again, until the next LevelRoutine removes it.
  Enemy::OnAllEnemyDestroyed += Zarn<&InfiniteLevelController::CheckForLevelEnd>(this);
}

Engine::Routine InfiniteLevelController::StreamRoutine(Stream& stream, bool finalWait) {
  StreamUpgrade& upgrade = stream.WavesUpgrade;
  for (size_t j = 0; j < stream.Waves.size(); ++j) {
    const WaveCreationData& record = stream.Waves[j];
    IWave* wave = record.Wave ? CreateWave(record.Wave, record.LayerIndex) : nullptr;
    // A record without a template, or whose template carries no wave, is skipped at once.
    if (wave == nullptr) continue;
    // Each play adds enemies; a long run stops at what one wave may hold.
    wave->EnemyNumber(std::clamp(upgrade.GetPropertyValue(upgrade.EnemyNumber, wave->EnemyNumber()),
                                 0, IWave::MaxEnemyNumber));
    wave->streamUpgrade(&upgrade);
    wave->WaveSpawn += Zarn<&InfiniteLevelController::UpgradeWave>(this);
    // With three playable waves there are two pauses, or three when finalWait is true.
    if (j + 1 < stream.Waves.size() || finalWait)
      co_await Engine::WaitSeconds{record.TimeForNextWave};
  }
}

void InfiniteLevelController::CheckForWaveClear(ZarnEventArgs*) {
  _waveClear = true;
  auto* liveEnemies = PoolManager::GetList<Enemy>();
  if (liveEnemies != nullptr && liveEnemies->empty()) CheckForLevelEnd(nullptr);
}

void InfiniteLevelController::CheckForLevelEnd(ZarnEventArgs*) {
  // Enemies can run out while a wave still has some to spawn, so their absence alone does not end
  // the level.
  if (!_waveClear) return;
  LevelArgs end(_levelIndex);
  OnLevelEnd(&end);
  std::stable_sort(_streams.begin(), _streams.end(),
                   [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
  StartRoutine(LevelRoutine(TimeBetweenLevels));
  // State still describes the level just finished: the new routine refreshes it only after its
  // one-frame wait.
  for (auto& stream : _streams)
    if (stream->State == SteamState::GoAhead) stream->WavesUpgrade.UpdateSpawnNumber();
  _waveClear = false;
}

void InfiniteLevelController::UpgradeWave(ZarnEventArgs* args) {
  auto* spawn = dynamic_cast<WaveSpawnArgs*>(args);
  if (spawn == nullptr || spawn->streamUpgrade == nullptr || spawn->EnemyObject == nullptr) return;
  const StreamUpgrade& upgrade = *spawn->streamUpgrade;
  Engine::GameObject& object = *spawn->EnemyObject;
  if (upgrade.EnableMoverUpgrade) {
    if (auto* mover = object.GetComponent<IMove>())
      mover->speed(upgrade.GetPropertyValue(upgrade.Speed, mover->speed()));
  }
  if (upgrade.EnableEnemyUpgrade) {
    if (auto* enemy = object.GetComponent<Enemy>()) {
      enemy->MaxHealth(upgrade.GetPropertyValue(upgrade.Health, enemy->MaxHealth()));
      // Read back after the new maximum is set, so the enemy starts with full health; the shield
      // below follows the same order.
      enemy->CurrentHealth(enemy->MaxHealth());
      enemy->MaxShield(upgrade.GetPropertyValue(upgrade.Shield, enemy->MaxShield()));
      enemy->CurrentShield(enemy->MaxShield());
      enemy->PointGiven = upgrade.GetPropertyValue(upgrade.PointGiven, int(enemy->PointGiven));
      enemy->collisionDamage =
          upgrade.GetPropertyValue(upgrade.CollisionDamage, enemy->collisionDamage);
    }
  }
  if (upgrade.EnableWeaponUpgrade) {
    if (auto* holder = object.GetComponent<HandleWeapon>()) {
      for (auto& ref : holder->Weapons) {
        NormalWeapon* weapon = ref.Get();
        // An empty slot or a weapon without a current stage is passed over, and the enemy's other
        // weapons are still upgraded.
        if (weapon == nullptr || weapon->CurrentStage() == nullptr) continue;
        // The record belongs to this enemy's own copy of the weapon, never to the template.
        auto* stage = const_cast<WeaponStageData*>(weapon->CurrentStage());
        stage->Damage = upgrade.GetPropertyValue(upgrade.Damage, stage->Damage);
        stage->Speed = upgrade.GetPropertyValue(upgrade.ShotSpeed, stage->Speed);
        stage->Rate = upgrade.GetPropertyValue(upgrade.Rate, stage->Rate);
        weapon->SetToStage(*stage);
      }
    }
  }
}

}  // namespace Korvex
