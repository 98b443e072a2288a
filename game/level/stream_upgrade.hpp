#pragma once
// How much an endless-level stream strengthens its waves and enemies each time it has played.
#include <cstdint>

#include "engine/content/fields.hpp"

namespace Korvex {

struct StreamUpgrade {
  /// One step: a fixed amount plus a percentage (in percent) of the designed value.
  struct Upgrade {
    float Amount = 0;
    float Percentage = 0;

    static void DeclareFields(Engine::Fields<Upgrade>& f) {
      ENGINE_FIELD(f, Upgrade::Amount);
      ENGINE_FIELD(f, Upgrade::Percentage);
    }
  };

  /// Enemies per wave.
  Upgrade EnemyNumber;
  /// Apply Health, Shield, PointGiven and CollisionDamage to spawned enemies.
  bool EnableEnemyUpgrade = false;
  Upgrade Health;
  Upgrade Shield;
  Upgrade PointGiven;
  Upgrade CollisionDamage;
  /// Apply Speed to spawned enemies' movers.
  bool EnableMoverUpgrade = false;
  Upgrade Speed;
  /// Apply ShotSpeed, Damage and Rate to spawned enemies' weapons.
  bool EnableWeaponUpgrade = false;
  Upgrade ShotSpeed;
  Upgrade Damage;
  Upgrade Rate;
  /// Levels the stream has played in so far: the number of steps applied.
  int SpawnNumber = 0;

  void UpdateSpawnNumber() { ++SpawnNumber; }
  /// original + SpawnNumber x (Amount + Percentage x original x 0.01).
  float GetPropertyValue(const Upgrade& upgrade, float original) const;
  /// As above with each step's growth truncated towards zero; kept within the int range.
  int GetPropertyValue(const Upgrade& upgrade, int original) const;

  static void DeclareFields(Engine::Fields<StreamUpgrade>& f);
};

}  // namespace Korvex
