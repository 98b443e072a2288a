#pragma once
// The driver of a level made of a fixed list of waves: each wave is created at its scheduled game
// time; once the last one has been created and has finished, and the last enemy is gone, the
// level is complete, its score is recorded in the saved progress and OnLevelComplete is raised.
#include <vector>

#include "game/level/level_controller.hpp"
#include "game/level/wave_creation_data.hpp"

namespace Korvex {

/// What the level UI reads of a finite level.
class ISpawnLimitWave {
 public:
  virtual ~ISpawnLimitWave() = default;
  /// Raised with no argument when the last wave has been created.
  ZarnDelegate OnWavesSpawnEnd;
  /// Raised with no argument when the level is complete (only with a level UI in the scene).
  ZarnDelegate OnLevelComplete;
  virtual int WavesNumber() const = 0;
  /// Game time (seconds) at which the next wave is due.
  virtual double TimeToNextWave() const = 0;
  /// Enemies the wave of record `waveIndex` spawns; 0 outside the list or without a wave.
  virtual int GetEnemyInWave(int waveIndex) const = 0;
  /// The next wave becomes due `time` seconds from now.
  virtual void SetTimeToNextWave(float time) = 0;
};

class FiniteLevelController : public LevelController, public ISpawnLimitWave {
 public:
  /// The level's waves, in order.
  std::vector<WaveCreationData> Waves;

  int WavesNumber() const override { return int(Waves.size()); }
  double TimeToNextWave() const override { return _timeToNextWave; }
  int GetEnemyInWave(int waveIndex) const override;
  void SetTimeToNextWave(float time) override;
  std::vector<WaveCreationData> waves() const override { return Waves; }

  /// Stage-4 step: the first wave is due WaveStartTime from now.
  void InitializeLimitedLevel();
  /// The last live wave has gone.
  void CheckForAllWaveEnd(ZarnEventArgs* args);
  /// The last live enemy has gone: completes the level once every wave has finished.
  void CheckForLastEnemy(ZarnEventArgs* args);

  bool WaveCreationEnded() const { return _waveCreationEnd; }
  bool AllWaveDestroyed() const { return _allWaveDestroyed; }
  bool Completed() const { return _completed; }

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    LevelController::DeclareFields(f);
    ENGINE_FIELD(f, FiniteLevelController::Waves);
  }

 protected:
  void Awake() override;
  /// The wave schedule: at most one wave per frame.
  void Update() override;
  void OnDestroy() override;

 private:
  void EndOfList();
  void Complete();

  double _timeToNextWave = 0;
  bool _scheduling = false;
  bool _waveCreationEnd = false;
  bool _allWaveDestroyed = false;
  bool _completed = false;
  bool _startedLate = false;  // begun past the first wave (LevelStart): no progress recorded
  int _waveIndex = 0;
};

}  // namespace Korvex
