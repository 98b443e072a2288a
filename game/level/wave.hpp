#pragma once
// Waves: short-lived scene objects that spawn a group of enemies over time, then destroy
// themselves. The level drivers create them with LevelController::CreateWave and talk to them
// only through IWave:
//
//   IWave* w = LevelController::CreateWave(record.Wave, record.LayerIndex);  // none: no wave
//   w->EnemyNumber(n);                    // before the wave's first frame (it starts then)
//   w->streamUpgrade(&stream.WavesUpgrade);
//   w->WaveSpawn += Zarn<&InfiniteLevelController::UpgradeWave>(this);
//   Wave::AllWaveDestroyed += ...;        // static: the last live wave has gone
//
// Every wave registers in the PoolManager under the kind Wave while it is enabled, so
// PoolManager::GetList<Wave>() lists the live waves. AllWaveDestroyed means that every created
// wave has finished spawning and gone, not that its enemies are dead. Its subscribers outlive
// the scene: unsubscribe in OnDestroy.
#include <cstdint>
#include <optional>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/level/wave_creation_data.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Korvex {

/// The infinite driver's per-stream upgrade record (declared with the infinite driver).
struct StreamUpgrade;

/// Side of the game field where enemies enter.
enum class RectSides : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

/// Moves a point onto or beyond an edge or corner of an area (curve waves, patrol routes).
enum class PointSnapOptions : int32_t {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  UpperLeft = 5,
  UpperRight = 6,
  DownLeft = 7,
  DownRight = 8,
};

/// Raised by a wave for each enemy it spawns, before the enemy is placed.
struct WaveSpawnArgs : ZarnEventArgs {
  WaveSpawnArgs(Engine::GameObject* enemyObject, StreamUpgrade* upgrade)
      : EnemyObject(enemyObject), streamUpgrade(upgrade) {}
  Engine::GameObject* EnemyObject;
  /// The wave's upgrade; none outside the infinite level.
  StreamUpgrade* streamUpgrade;
};

/// What the level drivers see of a wave.
class IWave {
 public:
  virtual ~IWave() = default;
  /// Raised with no argument when the wave starts (its first frame).
  ZarnDelegate WaveCreationStart;
  /// Raised with no argument when the wave has spawned all of its enemies.
  ZarnDelegate WaveCreationEnd;
  /// Raised with a WaveSpawnArgs for each spawned enemy.
  ZarnDelegate WaveSpawn;
  /// Most enemies one wave spawns: the wave kinds' designer limit, and where an endless
  /// level's growth stops.
  static constexpr int MaxEnemyNumber = 1000;
  /// Enemies the wave spawns. Writes take effect when made before the wave starts.
  virtual int EnemyNumber() const = 0;
  virtual void EnemyNumber(int number) = 0;
  /// Upgrade handed to every WaveSpawnArgs; not owned (the driver keeps it alive while the wave
  /// lives).
  virtual void streamUpgrade(StreamUpgrade* upgrade) = 0;
};

/// Base of the wave kinds. The base spawns nothing: it waits one frame and ends.
class Wave : public Engine::Component, public IWave, public IPool {
 public:
  /// Raised with no argument when the last live wave leaves the Wave pool; not while a scene is
  /// torn down.
  static inline const WorldEvent<struct AllWaveDestroyedTag> AllWaveDestroyed;

  int EnemyNumber() const override { return 0; }
  void EnemyNumber(int) override {}
  void streamUpgrade(StreamUpgrade* upgrade) override { _streamUpgrade = upgrade; }

  /// `point` moved onto (offset 0) or beyond (offset > 0) the edge or corner of `area` named by
  /// `pointSnap`; unchanged for None and unknown values.
  static Engine::Vector2 SnapPoint(Engine::Vector2 point, Engine::Rect area, float offset,
                                   PointSnapOptions pointSnap);

  /// The EnemyNumber of the wave component a wave template carries, read from its data without
  /// building it; 0 when the template carries none.
  static int TemplateEnemyNumber(const Engine::TemplateRef& waveTemplate);

  /// Stops the wave's routines and destroys its scene object (at the end of the frame).
  void DestroyWave();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// Raises WaveCreationStart, then starts WaveCreation.
  void Start() override;
  /// The spawning routine.
  virtual Engine::Routine WaveCreation();

  StreamUpgrade* CurrentStreamUpgrade() const { return _streamUpgrade; }

  // Read through the scene's level controller; empty / none outside a level.
  Engine::Rect GameField() const;
  /// The level's view; none outside a level.
  std::optional<LevelViewType> ViewType() const;
  Engine::Transform* EnemyParent() const;

  /// Instantiates `enemy` under the "Enemy" parent, activates it and raises WaveSpawn. Returns
  /// none (and logs) when there is no template to build. The caller places the enemy.
  Engine::GameObject* SpawnEnemy(const Engine::TemplateRef& enemy);
  /// Puts a spawned enemy at (x, y) at the wave's own depth.
  void Place(Engine::GameObject& enemy, Engine::Vector2 at) const;
  /// Entry point at fraction p along `side`, `offset` outside the field. On the left and right
  /// sides p counts from the bottom, or from the top when `fromTop`. None for unknown sides.
  std::optional<Engine::Vector2> SidePoint(RectSides side, float p, float offset,
                                           bool fromTop) const;
  /// Raises WaveCreationEnd and destroys the wave.
  void EndWave();

 private:
  StreamUpgrade* _streamUpgrade = nullptr;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::RectSides> {
  static constexpr EnumValue values[] = {{"Top", 0}, {"Bottom", 1}, {"Left", 2}, {"Right", 3}};
};
template <>
struct Engine::EnumInfo<Korvex::PointSnapOptions> {
  static constexpr EnumValue values[] = {{"None", 0},       {"Left", 1},     {"Right", 2},
                                         {"Up", 3},         {"Down", 4},     {"UpperLeft", 5},
                                         {"UpperRight", 6}, {"DownLeft", 7}, {"DownRight", 8}};
};
