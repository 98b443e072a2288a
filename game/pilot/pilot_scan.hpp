#pragma once
// Reads what the autopilot sees from the running level: the current ship, its bound and speed,
// the bullets that can hit it, the enemies, mines and missiles with the velocities they showed
// since the last read, and the pickups. Only reads: nothing in the world is changed.
//
// Looking through every object of the world costs, so the lists of enemies, missiles, pickups
// and guns are made again only every kRefreshFrames reads (or when the level changes); each
// read then takes their positions afresh. An enemy is at most that many frames late to be seen.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/pilot/pilot_view.hpp"

namespace Engine {
class World;
class ParticleSystem;
class GameObject;
}  // namespace Engine

namespace Korvex {

class Enemy;
class Missile;
class PickUp;

class PilotScan {
 public:
  static constexpr int kRefreshFrames = 6;

  /// Fills `view` from `world` as it stands now (the end of the last frame).
  void Read(Engine::World& world, PilotView& view);

 private:
  template <class T>
  struct Tracked {
    Engine::Ref<T> item;
    Engine::Vector2 last;
    Engine::Vector2 velocity;
    bool seen = false;
    double armedAt = -1;  // a mine: when it was first seen armed
  };

  void Refresh(Engine::World& world, int shipLayer);
  template <class T>
  static void Remake(std::vector<Tracked<T>>& list, const std::vector<T*>& found);
  template <class T>
  void Follow(Tracked<T>& t, Engine::Vector2 position, float dt);

  const void* _level = nullptr;
  int _sinceRefresh = kRefreshFrames;
  double _lastTime = -1;
  std::vector<Tracked<Enemy>> _enemies;
  std::vector<Tracked<Missile>> _missiles;
  std::vector<Engine::Ref<PickUp>> _pickups;
  std::vector<Engine::Ref<Engine::ParticleSystem>> _guns;
};

}  // namespace Korvex
