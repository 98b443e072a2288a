#pragma once
// The base of every actor with health and a side (ship, enemies, mines, missiles): damage goes
// to the shield first and the rest to health, collision damage has a cool-down, and health at
// or below zero starts the destruction. Listeners that only know an event key attach through
// Subscribe.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

/// The side an actor fights for; nothing hurts an agent of its own side.
enum class AgentSide : int32_t { Allied = 0, Player = 1, Enemy = 2 };

/// What dealt a damage.
enum class DamageSource : int32_t { Bullet = 0, Missile = 1, Collision = 2, Mine = 3 };

/// Keys accepted by Agent::Subscribe. Values are stored in content.
enum class AllAgentEvents : int32_t {
  Awake = 0,
  Destroy = 1,
  TakeHealthDamage = 2,
  TakeShieldDamage = 3,
  TakeCollision = 4,
  DealCollision = 5,
  ImmunityActivate = 6,
  ImmunityDisabled = 7,
  WeaponsStartFire = 8,
  WeaponsStopFire = 9,
  WeaponUpgrade = 10,
  WeaponDowngrade = 11,
  Drop = 12,
  PickUp = 13,
  DetonationStart = 14,
};

/// Carried by the health and shield damage events.
struct TakeDamageArgs : ZarnEventArgs {
  TakeDamageArgs(float damage, float maxBar, float currentBar, DamageSource source)
      : Damage(damage), MaxBar(maxBar), CurrentBar(currentBar), Source(source) {}
  /// Shield event: the whole damage absorbed; health event: the part that reached health.
  float Damage;
  /// MaxShield or MaxHealth.
  float MaxBar;
  /// The bar after the damage (health may be negative).
  float CurrentBar;
  DamageSource Source;
};

struct TakeCollisionArgs : ZarnEventArgs {
  explicit TakeCollisionArgs(float timeBetweenCollision)
      : TimeBetweenCollision(timeBetweenCollision) {}
  /// Seconds.
  float TimeBetweenCollision;
};

struct ImmunityArgs : ZarnEventArgs {
  explicit ImmunityArgs(float t) : time(t) {}
  /// Length in seconds of the immunity that starts or ends.
  float time;
};

// Interfaces carry their events as members; the shared bases are virtual so that an agent has
// exactly one of each.

class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual float CurrentHealth() const = 0;
  virtual void CurrentHealth(float value) = 0;
  virtual float MaxHealth() const = 0;
  virtual void MaxHealth(float value) = 0;
};

class ITakeHealthDamage : public virtual IHealth {
 public:
  ZarnDelegate OnDestroyStart;
  /// TakeDamageArgs.
  ZarnDelegate OnTakeHealthDamage;
  virtual void TakeDamageOnHealth(float damage, DamageSource source) = 0;
  virtual void TakeDamage(float damage, DamageSource source) = 0;
  virtual void StartDestroy() = 0;
};

class IShield {
 public:
  virtual ~IShield() = default;
  virtual float CurrentShield() const = 0;
  virtual float MaxShield() const = 0;
};

class ITakeShieldDamage : public virtual IShield,
                          public virtual ITakeHealthDamage,
                          public virtual IHealth {
 public:
  /// TakeDamageArgs.
  ZarnDelegate OnTakeShieldDamage;
  /// Spends a positive damage on the shield; returns what is left for health.
  virtual float TakeDamageOnShield(float damage, DamageSource source) = 0;
};

class ITakeCollision {
 public:
  virtual ~ITakeCollision() = default;
  /// No record.
  ZarnDelegate OnTakeCollision;
  virtual bool AllowCollisionDamage() const = 0;
  virtual AgentSide Side() const = 0;
};

/// Agents that can be made immune (ship, enemy, missile); while immune every damage is ignored.
class IImmunity {
 public:
  virtual ~IImmunity() = default;
  ZarnDelegate OnImmunityActivate;
  ZarnDelegate OnImmunityDisabled;
  virtual bool Immunity() const = 0;
};

class Agent;

/// Objects that deal collision damage to an agent that touches them (enemies, mines, missiles).
class IDoCollision {
 public:
  virtual ~IDoCollision() = default;
  /// Decides whether and how much collision damage `target` takes.
  virtual void DoCollisionDamage(Agent& target) = 0;
};

/// Not registered by itself: a concrete kind derives from it. Numbers start at 0 and flags at
/// false; the derived kind fills them at creation. Every step goes through the virtual
/// accessors, so a kind that keeps health elsewhere overrides them (a kind that overrides one
/// overload of a get/set pair needs `using Agent::Name;` to keep the other visible).
class Agent : public Engine::Component,
              public virtual ITakeShieldDamage,
              public virtual ITakeCollision {
 public:
  ~Agent() override = default;

  /// Raised once before the agent's first frame; no record.
  ZarnDelegate OnStart;

  float CurrentHealth() const override { return _currentHealth; }
  void CurrentHealth(float value) override { _currentHealth = value; }
  float MaxHealth() const override { return _maxHealth; }
  void MaxHealth(float value) override { _maxHealth = value; }
  float CurrentShield() const override { return _currentShield; }
  virtual void CurrentShield(float value) { _currentShield = value; }
  float MaxShield() const override { return _maxShield; }
  virtual void MaxShield(float value) { _maxShield = value; }
  AgentSide Side() const override { return _side; }
  virtual void Side(AgentSide value) { _side = value; }
  bool AllowCollisionDamage() const override { return _allowCollisionDamage; }
  virtual void AllowCollisionDamage(bool value) { _allowCollisionDamage = value; }

  /// The one entry point of damage. 0 or less is ignored; collision damage is ignored while
  /// not allowed or during the cool-down, and otherwise starts the cool-down.
  void TakeDamage(float damage, DamageSource source) override;
  float TakeDamageOnShield(float damage, DamageSource source) override;
  /// Health may go negative; at or below 0 the destruction starts.
  void TakeDamageOnHealth(float damage, DamageSource source) override;
  /// Stops the agent's routines, raises OnDestroyStart and destroys the object at the end of the
  /// frame. Runs once: a second call (two killing hits in one frame) does nothing.
  void StartDestroy() override;
  /// Attaches `method` to the event named by `eventType`; false (nothing attached) for a key
  /// this kind does not answer. Derived kinds test their keys first and pass the rest down.
  virtual bool Subscribe(ZarnCallback method, AllAgentEvents eventType);

  void RiseOnStart();
  void RiseOnDestroyStart();
  void RiseOnTakeHealthDamage(ZarnEventArgs* args);
  void RiseOnTakeShieldDamage(ZarnEventArgs* args);
  void RiseOnTakeCollision(ZarnEventArgs* args);

  /// True once StartDestroy has run.
  bool DestroyStarted() const { return _destroyStarted; }
  /// True while collision damage is being ignored after an accepted one.
  bool CollisionCoolDown() const { return _collisionCoolDown; }

 protected:
  Agent() = default;

  void Start() override;
  /// Hands the contact to OnSolidContact.
  void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
  /// Solid contact with `other`: asks its collision dealer, if any, to damage this agent.
  virtual void OnSolidContact(Engine::GameObject& other);
  /// Sets the cool-down flag for `time` seconds of game time.
  Engine::Routine TakeCollisionCoolDown(float time);

  /// Seconds of the collision cool-down; copied from the kind's own field at creation.
  float _timeBetweenCollision = 0;
  bool _collisionCoolDown = false;

 private:
  float _currentHealth = 0;
  float _maxHealth = 0;
  float _currentShield = 0;
  float _maxShield = 0;
  AgentSide _side = AgentSide::Allied;
  bool _allowCollisionDamage = false;
  bool _destroyStarted = false;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::AgentSide> {
  static constexpr EnumValue values[] = {{"Allied", 0}, {"Player", 1}, {"Enemy", 2}};
};
template <>
struct Engine::EnumInfo<Korvex::DamageSource> {
  static constexpr EnumValue values[] = {
      {"Bullet", 0}, {"Missile", 1}, {"Collision", 2}, {"Mine", 3}};
};
template <>
struct Engine::EnumInfo<Korvex::AllAgentEvents> {
  static constexpr EnumValue values[] = {
      {"Awake", 0},
      {"Destroy", 1},
      {"TakeHealthDamage", 2},
      {"TakeShieldDamage", 3},
      {"TakeCollision", 4},
      {"DealCollision", 5},
      {"ImmunityActivate", 6},
      {"ImmunityDisabled", 7},
      {"WeaponsStartFire", 8},
      {"WeaponsStopFire", 9},
      {"WeaponUpgrade", 10},
      {"WeaponDowngrade", 11},
      {"Drop", 12},
      {"PickUp", 13},
      {"DetonationStart", 14},
  };
};
