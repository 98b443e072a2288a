#pragma once
// Drives a level scene: the game field, the ship's spawns and lives, the score, and the level
// events that the HUD, the audio and the saved progress follow.
#include <cstdint>
#include <vector>

#include "engine/content/template.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/routine.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/level/wave_creation_data.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

class Player;
class IWave;

struct PlayerSpawnArgs : ZarnEventArgs {
  PlayerSpawnArgs(class Player* player, int lives) : PlayerComponent(player), PlayerLives(lives) {}
  class Player* PlayerComponent;
  /// Ships left after this one.
  int PlayerLives;
};
struct PlayerScoreArgs : ZarnEventArgs {
  explicit PlayerScoreArgs(int score) : CurrentScore(score) {}
  int CurrentScore;
};
struct LevelArgs : ZarnEventArgs {
  explicit LevelArgs(int index) : LevelIndex(index) {}
  int LevelIndex;
};

/// What movers, waves, trackers and the UI read of the level.
class ILevelControl {
 public:
  virtual ~ILevelControl() = default;
  virtual Engine::GameObject* EnemyParent() const = 0;
  virtual Engine::GameObject* PickUpParent() const = 0;
  virtual class Player* PlayerComponentNow() const = 0;
  virtual Engine::Rect GameField() const = 0;
  virtual Engine::Rect PlayerBound() const = 0;
  virtual LevelViewType View() const = 0;
};

class LevelController : public Singleton<LevelController>, public ILevelControl {
 public:
  enum class GameFieldOptions : int32_t { OffsetCameraView = 0, Background = 1, Input = 2 };
  enum class PlayerBoundOptions : int32_t { OffsetGameField = 0, ByPlayerMover = 1 };
  enum class LevelInputOptions : int32_t { ByGameManager = 0, Controls = 1, FollowTouch = 2 };
  enum class LevelFireOptions : int32_t { ByGameManager = 0, AutoFire = 1, ManualFire = 2 };
  enum class PlayerTemplateOptions : int32_t { Input = 0, ByGameManager = 1 };

  // Designer-set, in declaration order.
  float WaveStartTime = 0;
  float PlayerFirstSpawnTime = 0;
  float SpaceBetween = 10;
  GameFieldOptions GameFieldOption = GameFieldOptions::OffsetCameraView;
  Engine::Rect InputGameField;
  float OffsetCameraBottom = 0;
  float OffsetCameraTop = 1;
  float OffsetCameraLeft = 0;
  float OffsetCameraRight = 1;
  float SpawnPosX = 0.5f;
  float SpawnPosY = 0.5f;
  PlayerTemplateOptions PlayerReference = PlayerTemplateOptions::Input;
  LevelInputOptions PlayerInput = LevelInputOptions::ByGameManager;
  LevelFireOptions PlayerFire = LevelFireOptions::ByGameManager;
  Engine::TemplateRef Player;
  int PlayerLives = 3;
  float PlayerSpawnDelay = 0;
  int PlayerIndex = 1;
  PlayerBoundOptions PlayerBoundOption = PlayerBoundOptions::OffsetGameField;
  float PlayerFieldBottom = 0;
  float PlayerFieldTop = 1;
  float PlayerFieldLeft = 0;
  float PlayerFieldRight = 1;

  ZarnDelegate OnPlayerSpawn;
  ZarnDelegate OnPlayerOutOfLives;
  ZarnDelegate OnLevelStart;
  ZarnDelegate OnScoreChange;
  ZarnDelegate OnWavesSpawnStart;
  ZarnDelegate OnWaveSpawn;
  ZarnDelegate OnPlayerGetExtraLife;

  /// The current ship; none once it is destroyed, until the next one.
  Engine::Ref<class Player> PlayerComponent;

  Engine::GameObject* EnemyParent() const override { return _enemyParent.Get(); }
  Engine::GameObject* PickUpParent() const override { return _pickUpParent.Get(); }
  class Player* PlayerComponentNow() const override {
    return PlayerComponent.Get();
  }
  Engine::Rect GameField() const override { return _gameField; }
  Engine::Rect PlayerBound() const override;
  LevelViewType View() const override;
  int PlayerScore() const { return _playerScore; }

  /// Adds a non-negative amount and raises OnScoreChange (0 included); negative is ignored.
  void AddScore(int point);
  /// One more ship; raises OnPlayerGetExtraLife.
  void AddPlayerLife();
  int GetPlayerLive() const { return _playerLives; }
  /// Ships left besides the one flying or about to fly: what the HUD shows, so the count drops
  /// when a ship is lost, not when the next one appears.
  int ShipsInReserve() const;
  /// OnPlayerOutOfLives has been raised: the level is lost, whatever happens after.
  bool OutOfLives() const { return _outOfLives; }
  /// Start-up step: the first ship after PlayerFirstSpawnTime.
  void RequestPlayer();
  /// The ship's destruction: the next ship after PlayerSpawnDelay.
  void RequestPlayer(ZarnEventArgs* args);
  /// A ship after `timeBeforeSpawn` seconds while lives remain, else OnPlayerOutOfLives.
  void RequestPlayer(float timeBeforeSpawn);

  /// Sub-rectangle of `rect` by edge fractions (each clamped to [0, 1]).
  static Engine::Rect OffsetRect(Engine::Rect rect, float topOffset, float bottomOffset,
                                 float rightOffset, float leftOffset);

  // ---- waves ----
  /// Instantiates a wave template at (0, 0, SpaceBetween x index) and activates it; the wave
  /// starts on its first frame. Returns its wave component, or none when the template is none
  /// or carries no wave (the copy then stays as built).
  static IWave* CreateWave(const Engine::TemplateRef& waveObject, int index);
  /// The level's wave records, whose layer indexes SubmitLayers hands to the background; none
  /// here, the finite and infinite drivers list theirs.
  virtual std::vector<WaveCreationData> waves() const { return {}; }

  /// Stage-3 steps.
  void InitializeLevel();
  void SubmitLayers();

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f);

 protected:
  void Awake() override;
  /// Where a new ship's template comes from; none when there is nothing to spawn.
  virtual Engine::TemplateRef PlayerTemplate() const;

 private:
  Engine::Routine SpawnPlayer(float timeBeforeSpawn);
  void CreatePlayer();
  void OnPlayerDestroyStart(ZarnEventArgs* args) { RequestPlayer(args); }

  Engine::Rect _gameField;
  Engine::Ref<Engine::GameObject> _enemyParent;
  Engine::Ref<Engine::GameObject> _pickUpParent;
  int _playerScore = 0;
  int _playerLives = 0;
  bool _spawnPlayer = false;
  bool _outOfLives = false;
};

template <class C>
void LevelController::DeclareFields(Engine::Fields<C>& f) {
  ENGINE_FIELD(f, LevelController::WaveStartTime).Min(0);
  ENGINE_FIELD(f, LevelController::PlayerFirstSpawnTime).Min(0);
  ENGINE_FIELD(f, LevelController::SpaceBetween);
  ENGINE_FIELD(f, LevelController::GameFieldOption);
  ENGINE_FIELD(f, LevelController::InputGameField);
  ENGINE_FIELD(f, LevelController::OffsetCameraBottom);
  ENGINE_FIELD(f, LevelController::OffsetCameraTop);
  ENGINE_FIELD(f, LevelController::OffsetCameraLeft);
  ENGINE_FIELD(f, LevelController::OffsetCameraRight);
  ENGINE_FIELD(f, LevelController::SpawnPosX);
  ENGINE_FIELD(f, LevelController::SpawnPosY);
  ENGINE_FIELD(f, LevelController::PlayerReference);
  ENGINE_FIELD(f, LevelController::PlayerInput);
  ENGINE_FIELD(f, LevelController::PlayerFire);
  ENGINE_FIELD(f, LevelController::Player);
  ENGINE_FIELD(f, LevelController::PlayerLives).Min(0);
  ENGINE_FIELD(f, LevelController::PlayerSpawnDelay).Min(0);
  ENGINE_FIELD(f, LevelController::PlayerIndex);
  ENGINE_FIELD(f, LevelController::PlayerBoundOption);
  ENGINE_FIELD(f, LevelController::PlayerFieldBottom);
  ENGINE_FIELD(f, LevelController::PlayerFieldTop);
  ENGINE_FIELD(f, LevelController::PlayerFieldLeft);
  ENGINE_FIELD(f, LevelController::PlayerFieldRight);
}

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::LevelController::GameFieldOptions> {
  static constexpr EnumValue values[] = {{"OffsetCameraView", 0}, {"Background", 1}, {"Input", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::LevelController::PlayerBoundOptions> {
  static constexpr EnumValue values[] = {{"OffsetGameField", 0}, {"ByPlayerMover", 1}};
};
template <>
struct Engine::EnumInfo<Korvex::LevelController::LevelInputOptions> {
  static constexpr EnumValue values[] = {{"ByGameManager", 0}, {"Controls", 1}, {"FollowTouch", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::LevelController::LevelFireOptions> {
  static constexpr EnumValue values[] = {{"ByGameManager", 0}, {"AutoFire", 1}, {"ManualFire", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::LevelController::PlayerTemplateOptions> {
  static constexpr EnumValue values[] = {{"Input", 0}, {"ByGameManager", 1}};
};
