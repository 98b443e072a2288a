#pragma once
// A mine: an enemy that watches the distance to the ship. When the ship comes within
// DetonationRadius it arms, waits DetonationTime and explodes, hurting the ship only if the ship
// is then within ExplosionRadius. An exploding mine drops nothing and scores nothing; one shot
// down before it explodes dies like any enemy.
#include <string>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/routine.hpp"
#include "game/agents/enemy.hpp"
#include "game/motion/tracker_detector.hpp"

namespace Engine {
struct ComponentDesc;
}

namespace Korvex {

class IMine {
 public:
  virtual ~IMine() = default;
  /// The mine armed; no record.
  ZarnDelegate OnDetonationStart;
  /// The explosion reached the ship (also when the ship ignored the damage); no record.
  ZarnDelegate OnExplosionHitTarget;
  /// The detector measuring the distance to the ship.
  virtual TrackerDetector* Tracker() const = 0;
};

class EnemyMine : public Enemy, public virtual IMine {
 public:
  // Designer-set.
  /// World units: the ship within this distance arms the mine.
  float DetonationRadius = 0;
  /// Seconds between arming and the explosion.
  float DetonationTime = 0;
  /// World units: the ship is hit only within this distance when the mine explodes.
  float ExplosionRadius = 0;
  float Damage = 0;
  /// The damage falls off linearly from the centre to nothing at ExplosionRadius.
  bool DamagePercentage = false;

  TrackerDetector* Tracker() const override { return tracker.Get(); }
  bool DetonationMode() const { return _detonationMode; }
  /// Arming (a change to true) raises OnDetonationStart and starts the explosion; once only.
  void DetonationMode(bool value);

  /// DetonationStart attaches to OnDetonationStart; other keys go to the enemy.
  bool Subscribe(ZarnCallback method, AllAgentEvents eventType) override;
  /// Waits `time`, then explodes.
  virtual Engine::Routine MineExplode(float time);

  /// A TrackMover beside the mine shares its tracker, whose radius is the mover's DetectRadius:
  /// the content check asks for the same radius in both, so the arming radius is never changed
  /// behind the designer's back.
  static void CheckBeside(const Engine::Json& fields,
                          const std::vector<Engine::ComponentDesc>& siblings,
                          Engine::LoadContext& ctx, const std::string& pointer);

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    Enemy::DeclareFields(f);
    ENGINE_FIELD(f, EnemyMine::DetonationRadius).Min(0);
    ENGINE_FIELD(f, EnemyMine::DetonationTime).Min(0);
    ENGINE_FIELD(f, EnemyMine::ExplosionRadius).Min(0);
    ENGINE_FIELD(f, EnemyMine::Damage);
    ENGINE_FIELD(f, EnemyMine::DamagePercentage);
  }

 protected:
  /// The enemy's creation, then the detector: shared with a track mover on the same object.
  void Awake() override;

  Engine::Ref<TrackerDetector> tracker;

 private:
  void OnTrackerState(ZarnEventArgs* args);
  void DamageShip(class Player& ship, float distance);

  bool _detonationMode = false;
};

}  // namespace Korvex
