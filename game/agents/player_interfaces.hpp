#pragma once
// What pickups, the HUD, effects and the level read or call on the player ship. Interfaces
// carry their events as members; shared bases are virtual so the ship has one of each.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/routine.hpp"
#include "game/agents/agent.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

class PlayerMover;

/// The kind of a pickup. Values are stored in content.
enum class PickUpType : int32_t {
  Heal = 0,
  Shield = 1,
  HealthUpgrade = 2,
  ShieldUpgrade = 3,
  Speed = 4,
  SpeedUpgrade = 5,
  Point = 6,
  WeaponUpgrade = 7,
  ExtraLife = 8,
};

struct PickArgs : ZarnEventArgs {
  explicit PickArgs(Korvex::PickUpType pickup) : PickUpType(pickup) {}
  Korvex::PickUpType PickUpType;
};

/// Also implemented by the weapon holder.
class IHandleWeapons {
 public:
  virtual ~IHandleWeapons() = default;
  /// No record.
  ZarnDelegate OnStartFire;
  /// No record.
  ZarnDelegate OnStopFire;
  virtual bool IsFiring() const = 0;
  virtual void IsFiring(bool value) = 0;
  /// One volley from every weapon.
  virtual void Fire() = 0;
  /// Stops firing and shuts the weapons down.
  virtual void DestroyWeapon() = 0;
};

class IUpgradeWeapon : public virtual IHandleWeapons {
 public:
  /// No record.
  ZarnDelegate OnWeaponUpgrade;
  /// No record.
  ZarnDelegate OnWeaponDowngrade;
  virtual int CurrentStage() const = 0;
  virtual void WeaponsUpgrade() = 0;
  virtual void WeaponsDowngrade() = 0;
  /// A negative value is ignored.
  virtual void SetWeaponsStage(int value) = 0;
};

class IImmunityByTime : public virtual IImmunity {
 public:
  /// The routine that makes the agent immune for `time` seconds, from its next frame on.
  virtual Engine::Routine ActiveImmunity(float time) = 0;
};

class IPick {
 public:
  virtual ~IPick() = default;
  /// PickArgs; a pickup took effect.
  ZarnDelegate OnPick;
  virtual void RiseOnPickUp(PickUpType pickup) = 0;
};

class IPlayer : public virtual IUpgradeWeapon,
                public virtual IHandleWeapons,
                public virtual IImmunityByTime,
                public virtual IImmunity,
                public virtual IPick {
 public:
  /// The ship's mover, or nullptr.
  virtual PlayerMover* GetMover() const = 0;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::PickUpType> {
  static constexpr EnumValue values[] = {
      {"Heal", 0},         {"Shield", 1}, {"HealthUpgrade", 2}, {"ShieldUpgrade", 3}, {"Speed", 4},
      {"SpeedUpgrade", 5}, {"Point", 6},  {"WeaponUpgrade", 7}, {"ExtraLife", 8},
  };
};
