#include "game/agents/player.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/player_mover.hpp"
#include "game/shell/input_manager.hpp"
#include "game/weapons/weapon_group.hpp"

namespace Korvex {

void Player::DeclareFields(Engine::Fields<Player>& f) {
  ENGINE_FIELD(f, Player::maxHealth);
  ENGINE_FIELD(f, Player::Health);
  ENGINE_FIELD(f, Player::maxShield);
  ENGINE_FIELD(f, Player::Shield);
  ENGINE_FIELD(f, Player::allowCollisionDamage);
  ENGINE_FIELD(f, Player::TimeBetweenCollision).Min(0);
  ENGINE_FIELD(f, Player::InvincibilityTime).Min(0);
  ENGINE_FIELD(f, Player::WeaponParent);
  ENGINE_FIELD(f, Player::Weapons);
  ENGINE_FIELD(f, Player::BulletRemainTime).Min(0);
}

void Player::Awake() {
  MaxHealth(maxHealth);
  CurrentHealth(Health);
  MaxShield(maxShield);
  CurrentShield(Shield);
  _timeBetweenCollision = TimeBetweenCollision;
  if (!mover) mover = gameObject().GetComponent<PlayerMover>();
  (void)StartRoutine(ActiveImmunity(InvincibilityTime));
}

void Player::Update() {
  // A ship that died earlier in this frame (a hit during physics) stays shut down until it is
  // removed; following the input would restart the weapons it has just handed over.
  if (DestroyStarted()) return;
  IsFiring(InputManager::Instance()->GetInput(PlayerID::Player1).Fire);
}

void Player::TakeDamage(float damage, DamageSource source) {
  if (_immunity) return;
  Agent::TakeDamage(damage, source);
}

void Player::StartDestroy() {
  // The flag also covers a stop-fire listener that hurts the ship again during the shutdown.
  if (DestroyStarted() || _shuttingDown) return;
  _shuttingDown = true;
  DestroyWeapon();
  Agent::StartDestroy();
}

bool Player::Subscribe(ZarnCallback method, AllAgentEvents eventType) {
  switch (eventType) {
    case AllAgentEvents::ImmunityActivate: OnImmunityActivate += std::move(method); return true;
    case AllAgentEvents::ImmunityDisabled: OnImmunityDisabled += std::move(method); return true;
    case AllAgentEvents::WeaponsStartFire: OnStartFire += std::move(method); return true;
    case AllAgentEvents::WeaponsStopFire: OnStopFire += std::move(method); return true;
    case AllAgentEvents::WeaponUpgrade: OnWeaponUpgrade += std::move(method); return true;
    case AllAgentEvents::WeaponDowngrade: OnWeaponDowngrade += std::move(method); return true;
    case AllAgentEvents::PickUp: OnPick += std::move(method); return true;
    default: return Agent::Subscribe(std::move(method), eventType);
  }
}

Engine::Routine Player::ActiveImmunity(float time) {
  // Not immune in the first frame: a hit that lands while the ship appears still counts.
  co_await Engine::NextFrame{};
  _immunity = true;
  {
    ImmunityArgs args(time);
    OnImmunityActivate(&args);
  }
  co_await Engine::WaitSeconds{time};
  ImmunityArgs args(time);
  OnImmunityDisabled(&args);
  _immunity = false;
}

void Player::IsFiring(bool value) {
  WeaponGroup::SetFiring(Weapons, _isFiring, value, OnStartFire, OnStopFire);
}

void Player::StartFire() { WeaponGroup::Start(Weapons, OnStartFire); }

void Player::StopFire() { WeaponGroup::Stop(Weapons, OnStopFire); }

void Player::Fire() { WeaponGroup::Fire(Weapons); }

void Player::WeaponsUpgrade() {
  OnWeaponUpgrade(nullptr);
  for (auto& w : Weapons)
    if (w) w->Upgrade();
  ++_currentStage;  // unbounded: each weapon bounds its own stage
}

void Player::WeaponsDowngrade() {
  OnWeaponDowngrade(nullptr);
  for (auto& w : Weapons)
    if (w) w->Downgrade();
  if (_currentStage > 0) --_currentStage;
}

void Player::SetWeaponsStage(int value) {
  if (value < 0) return;
  for (auto& w : Weapons)
    if (w) w->StageIndex(value);
  _currentStage = value;
}

void Player::DestroyWeapon() {
  if (_isFiring) StopFire();
  _isFiring = false;
  for (auto& w : Weapons)
    if (w) w->StartDestroy();
  if (Engine::GameObject* parent = WeaponParent.Get()) {
    // Left where it is in the world, so the bullets in flight keep flying and hitting.
    parent->transform().SetParent(nullptr, true);
    world().Destroy(parent, BulletRemainTime);
  }
}

void Player::RiseOnPickUp(PickUpType pickup) {
  if (OnPick.Empty()) return;
  PickArgs args(pickup);
  OnPick(&args);
}

}  // namespace Korvex
