#pragma once
// The player's ship: keeps health, shield and collision settings in its own fields, fires every
// weapon while the fire input is held, counts weapon stages, is immune for a while after each
// spawn, announces pickups, and when it dies shuts its weapons down while the bullets already
// in flight live on for BulletRemainTime seconds.
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "game/agents/agent.hpp"
#include "game/agents/player_interfaces.hpp"
#include "game/weapons/weapon_interfaces.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

class PlayerBuff;

class Player final : public Agent, public virtual IPlayer {
 public:
  // Designer-set.
  float maxHealth = 0;
  float Health = 0;
  float maxShield = 0;
  float Shield = 0;
  bool allowCollisionDamage = false;
  /// Seconds; copied into the collision cool-down at creation.
  float TimeBetweenCollision = 0;
  /// Seconds of immunity after each spawn (from the ship's second frame on).
  float InvincibilityTime = 0;
  /// The child carrying the weapons and their bullets; outlives the ship by BulletRemainTime.
  Engine::Ref<Engine::GameObject> WeaponParent;
  /// Driven in list order; an empty slot is skipped.
  std::vector<Engine::Ref<IPlayerWeapon>> Weapons;
  /// Seconds the weapon parent (and so the bullets in flight) outlives the ship.
  float BulletRemainTime = 10;

  /// Set by the level controller; taken from the same object at creation when not set.
  Engine::Ref<PlayerMover> mover;
  /// The buff running on the ship (or the last one, ended); read and written by the buff
  /// pickups. Owned here and by the buff's routine, which ends with the ship.
  std::shared_ptr<PlayerBuff> ActiveBuff;

  // Health and shield live in the designer-set fields above; the side is always Player.
  float CurrentHealth() const override { return Health; }
  void CurrentHealth(float value) override { Health = value; }
  float MaxHealth() const override { return maxHealth; }
  void MaxHealth(float value) override { maxHealth = value; }
  float CurrentShield() const override { return Shield; }
  void CurrentShield(float value) override { Shield = value; }
  float MaxShield() const override { return maxShield; }
  void MaxShield(float value) override { maxShield = value; }
  AgentSide Side() const override { return AgentSide::Player; }
  /// Ignored: the ship always fights for Player.
  void Side(AgentSide) override {}
  bool AllowCollisionDamage() const override { return allowCollisionDamage; }
  void AllowCollisionDamage(bool value) override { allowCollisionDamage = value; }

  /// Ignored entirely while immune.
  void TakeDamage(float damage, DamageSource source) override;
  /// Shuts the weapons down, then dies like any agent (once).
  void StartDestroy() override;
  bool Subscribe(ZarnCallback method, AllAgentEvents eventType) override;

  /// True while immune; written only by the immunity routine.
  bool Immunity() const override { return _immunity; }
  Engine::Routine ActiveImmunity(float time) override;

  bool IsFiring() const override { return _isFiring; }
  /// A change starts or stops every weapon, with the ship's own events around them.
  void IsFiring(bool value) override;
  void Fire() override;
  void DestroyWeapon() override;

  int CurrentStage() const override { return _currentStage; }
  void WeaponsUpgrade() override;
  void WeaponsDowngrade() override;
  void SetWeaponsStage(int value) override;

  /// Raises OnPick when anybody listens.
  void RiseOnPickUp(PickUpType pickup) override;
  PlayerMover* GetMover() const override { return mover.Get(); }

  static void DeclareFields(Engine::Fields<Player>& f);

 protected:
  void Awake() override;
  /// Follows the fire flag of this frame's input.
  void Update() override;

 private:
  void StartFire();
  void StopFire();

  bool _shuttingDown = false;
  bool _immunity = false;
  bool _isFiring = false;
  int _currentStage = 0;
};

}  // namespace Korvex
