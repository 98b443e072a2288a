#pragma once
// The driver of the endless level: numbered levels 1, 2, 3 ... each playing, one after another,
// the streams due in it. When a level's waves have all finished and its last enemy is gone,
// every stream that played is strengthened by one step and the next level begins after a pause.
#include <memory>
#include <vector>

#include "game/level/level_controller.hpp"
#include "game/level/stream.hpp"

namespace Korvex {

/// What the level UI and the audio read of the endless level.
class ISpawnInfiniteWave {
 public:
  virtual ~ISpawnInfiniteWave() = default;
  /// Raised with a LevelArgs when a level's waves are done and its last enemy is gone.
  ZarnDelegate OnLevelEnd;
  /// Raised with no argument before each due stream plays, and after it has played.
  ZarnDelegate OnStreamStart;
  ZarnDelegate OnStreamEnd;
};

class InfiniteLevelController : public LevelController, public ISpawnInfiniteWave {
 public:
  /// Pause between a level's start and its first stream, from level 2 on (level 1 waits
  /// WaveStartTime).
  float TimeBetweenLevels = 0;
  /// The streams as designed; play works on copies.
  std::vector<Stream> Streams;

  /// Every stream's wave records, stream after stream.
  std::vector<WaveCreationData> waves() const override;

  /// Stage-4 step: prepares the streams and starts level 1.
  void InitializeInfiniteLevel();
  /// Strengthens one spawned enemy by its stream's upgrade (a WaveSpawnArgs with an upgrade).
  void UpgradeWave(ZarnEventArgs* args);
  /// Every wave of the level has finished.
  void CheckForWaveClear(ZarnEventArgs* args);
  /// The last enemy has gone: ends the level when its waves have finished.
  void CheckForLevelEnd(ZarnEventArgs* args);

  /// Current level number; 0 before the first level.
  int LevelIndex() const { return _levelIndex; }
  /// The working streams, in their current order.
  const std::vector<std::unique_ptr<Stream>>& WorkingStreams() const { return _streams; }

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    LevelController::DeclareFields(f);
    ENGINE_FIELD(f, InfiniteLevelController::TimeBetweenLevels).Min(0);
    ENGINE_FIELD(f, InfiniteLevelController::Streams);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Routine LevelRoutine(float delay);
  Engine::Routine StreamRoutine(Stream& stream, bool finalWait);
  void Unsubscribe();

  // Owned one by one: waves keep a pointer to their stream's upgrade while the list is re-sorted.
  std::vector<std::unique_ptr<Stream>> _streams;
  int _levelIndex = 0;
  bool _waveClear = false;
};

}  // namespace Korvex
