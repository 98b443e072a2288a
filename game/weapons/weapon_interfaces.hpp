#pragma once
// How the ship (and later the weapon holder) drive weapons. Weapon classes derive from these
// virtually: a player weapon is both a normal weapon and an upgradeable one, and the two paths
// must meet in one INormalWeapon.

namespace Korvex {

class INormalWeapon {
 public:
  virtual ~INormalWeapon() = default;
  /// Writing a different value raises the weapon's start or stop event.
  virtual bool IsFiring() const = 0;
  virtual void IsFiring(bool value) = 0;
  /// One volley now, whatever the flag and the timing.
  virtual void Fire() = 0;
  /// Tells the weapon to shut down; it keeps existing (its owner destroys its object).
  virtual void StartDestroy() = 0;
};

class IUpgradeable {
 public:
  virtual ~IUpgradeable() = default;
  /// Stage 0 first; each weapon bounds the value to its own stages.
  virtual void StageIndex(int value) = 0;
  virtual void Upgrade() = 0;
  virtual void Downgrade() = 0;
};

/// The player forms: what the ship holds in its weapon list.
class IPlayerWeapon : public virtual IUpgradeable, public virtual INormalWeapon {};

}  // namespace Korvex
