#pragma once
// Every enemy ship (and mine): immune while outside the camera area, hurts the player by
// contact, adds its points when it dies, rolls its drops, and registers with the enemy pool so
// the level drivers learn when the last enemy is gone. Its weapons sit on a weapon holder.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/core/math.hpp"
#include "game/agents/agent.hpp"
#include "game/agents/player_interfaces.hpp"
#include "game/foundation/pool_manager.hpp"

namespace Korvex {

/// One pickup an enemy may drop, rolled on its own.
struct Drop {
  /// Percent; a roll of 0 to 99 above it drops nothing (so 0 still drops once in 100).
  int32_t DropChance = 0;
  /// Must carry a pickup component.
  Engine::TemplateRef DropObject;

  static void DeclareFields(Engine::Fields<Drop>& f);
};

struct DropArgs : ZarnEventArgs {
  DropArgs(Engine::Vector3 spawnPosition, Engine::Vector3 dropPosition)
      : SpawnPosition(spawnPosition), DropPosition(dropPosition) {}
  /// The enemy's position when the pickup appeared.
  Engine::Vector3 SpawnPosition;
  /// Offset from the enemy where the pickup comes to rest (z is 0).
  Engine::Vector3 DropPosition;
};

class IDrop {
 public:
  virtual ~IDrop() = default;
  /// DropArgs.
  ZarnDelegate OnDrop;
  virtual float DropRadius() const = 0;
  virtual void DropRadius(float value) = 0;
  virtual const std::vector<Korvex::Drop>& Drops() const = 0;
  /// Rolls and spawns every entry in order.
  virtual void Drop() = 0;
};

class IImmunityByRegion : public virtual IImmunity {
 public:
  /// Immune exactly when inside `region` grown by 0.2 (outside, with flipRegion).
  virtual void ImmunityByRegion(Engine::Rect region, bool flipRegion) = 0;
};

class IEnemy : public virtual IDrop,
               public virtual IDoCollision,
               public virtual IPool,
               public virtual IImmunityByRegion,
               public virtual IImmunity {};

/// An enemy destroyed in play: where, what it was worth, and how tough it was.
struct EnemyKilledArgs : ZarnEventArgs {
  EnemyKilledArgs(Engine::Vector3 position, int points, float maxHealth)
      : Position(position), Points(points), MaxHealth(maxHealth) {}
  Engine::Vector3 Position;
  int Points;
  float MaxHealth;
};

class Enemy : public Agent, public virtual IEnemy {
 public:
  // Designer-set.
  /// Backs CurrentHealth; its value at creation becomes MaxHealth.
  float Health = 5;
  /// Backs CurrentShield; its value at creation becomes MaxShield.
  float Shield = 5;
  /// Dealt to an agent of another side on contact.
  float collisionDamage = 0;
  /// Added to the score when the enemy is destroyed.
  int32_t PointGiven = 0;
  /// Radius of the circle in which dropped pickups come to rest.
  float dropRadius = 0;
  std::vector<Korvex::Drop> drops;

  /// The last registered enemy left play; no record. Not raised while a scene is torn down.
  static inline const WorldEvent<struct AllEnemyDestroyedTag> OnAllEnemyDestroyed;
  /// Any enemy destroyed in play (EnemyKilledArgs), raised once per enemy as it starts to go.
  /// Not raised while a scene is torn down.
  static inline const WorldEvent<struct EnemyKilledTag> OnEnemyKilled;
  /// The enemy dealt collision damage; no record.
  ZarnDelegate OnCollide;

  /// The weapon holder of the same object, found at creation; may be none.
  Engine::Ref<IHandleWeapons> WeaponsHandle;

  float CurrentHealth() const override { return Health; }
  void CurrentHealth(float value) override { Health = value; }
  float CurrentShield() const override { return Shield; }
  void CurrentShield(float value) override { Shield = value; }
  AgentSide Side() const override { return AgentSide::Enemy; }
  void Side(AgentSide) override {}

  float CollisionDamage() const { return collisionDamage; }
  float DropRadius() const override { return dropRadius; }
  void DropRadius(float value) override { dropRadius = value; }
  const std::vector<Korvex::Drop>& Drops() const override { return drops; }
  bool Immunity() const override { return _immunity; }

  /// Ignored entirely while immune.
  void TakeDamage(float damage, DamageSource source) override;
  /// Drops, points, then the agent's destruction; once.
  void StartDestroy() override;
  bool Subscribe(ZarnCallback method, AllAgentEvents eventType) override;
  void DoCollisionDamage(Agent& target) override;
  void ImmunityByRegion(Engine::Rect region, bool flipRegion) override;
  void Drop() override;
  /// Shuts the weapons down through the weapon holder, when there is one.
  void DestroyWeapon();

  /// The level's game field, and the rectangle the camera sees.
  Engine::Rect GameField() const;
  Engine::Rect CameraField() const;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, Enemy::Health);
    ENGINE_FIELD(f, Enemy::Shield);
    ENGINE_FIELD(f, Enemy::collisionDamage);
    ENGINE_FIELD(f, Enemy::PointGiven);
    ENGINE_FIELD(f, Enemy::dropRadius).Min(0);
    ENGINE_FIELD(f, Enemy::drops);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Immunity(bool value);

 private:
  void DropOne(const Korvex::Drop& entry);

  bool _immunity = false;
};

}  // namespace Korvex
