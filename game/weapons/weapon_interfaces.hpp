#pragma once
// How the ship, the weapon holder, the modifiers and the effects drive and hear a weapon. Weapon
// classes derive from these virtually: a player weapon is both a normal weapon and an upgradeable
// one, and the two paths meet in one INormalWeapon.
#include <cstdint>

#include "game/foundation/zarn_event.hpp"
#include "game/weapons/weapon_stage_data.hpp"

namespace Korvex {

class INormalWeapon {
 public:
  virtual ~INormalWeapon() = default;
  /// ShotFireArgs, once per bullet or missile.
  ZarnDelegate OnShotFire;
  /// No record.
  ZarnDelegate OnStopFire;
  ZarnDelegate OnStartFire;
  /// ShotLandArgs.
  ZarnDelegate OnShotLand;
  /// The owner shut the weapon down; no record.
  ZarnDelegate OnStartDestroy;

  /// The stage in force; none when the weapon has no stage.
  virtual const WeaponStageData* CurrentStage() const = 0;
  virtual bool IsFiring() const = 0;
  /// Raises OnStartFire / OnStopFire when the flag changes.
  virtual void IsFiring(bool value) = 0;
  /// Shots per second; 0 when the weapon does not fire on its own.
  virtual float Rate() const = 0;
  virtual void Rate(float value) = 0;
  virtual void Initialize() = 0;
  virtual void SetToStage(const WeaponStageData& data) = 0;
  virtual void StartDestroy() = 0;
  /// One volley now, whatever the flag and the timing.
  virtual void Fire() = 0;
};

class IUpgradeable {
 public:
  virtual ~IUpgradeable() = default;
  /// No record.
  ZarnDelegate OnStageChanged;
  virtual int32_t StageIndex() const = 0;
  virtual void StageIndex(int32_t value) = 0;
  virtual void Upgrade() = 0;
  virtual void Downgrade() = 0;
};

/// The player forms: every weapon in the ship's list is one.
class IPlayerWeapon : public virtual IUpgradeable, public virtual INormalWeapon {};
/// The enemy forms.
class IEnemyWeapon {
 public:
  virtual ~IEnemyWeapon() = default;
};

}  // namespace Korvex
