/*
 * Keeps an enemy in the shared pool while it is enabled, refreshes its immunity from the camera
 * rectangle each frame, and turns its death into drops, score and events. Damage passes through
 * TakeDamage, where immunity can block it, before it reaches Agent. StartDestroy pays out first
 * and then hands over to Agent::StartDestroy. Removal from the pool in OnDisable is what can
 * announce that no enemies remain.
 */
#include "game/agents/enemy.hpp"

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/pick_up_drop.hpp"
#include "game/foundation/math2d.hpp"
#include "game/level/level_lookup.hpp"
#include "game/scenery/orthographic_camera.hpp"

namespace Korvex {

void Drop::DeclareFields(Engine::Fields<Drop>& f) {
  ENGINE_FIELD(f, Drop::DropChance);
  ENGINE_FIELD(f, Drop::DropObject);
}

void Enemy::Awake() {
  // Health and Shield also back the current values and fall with damage, so the maxima must be
  // taken here, before any hit.
  MaxHealth(Health);
  MaxShield(Shield);
  WeaponsHandle = gameObject().GetComponent<IHandleWeapons>();
}

void Enemy::OnEnable() { PoolManager::AddToPool<Enemy>(this); }

void Enemy::OnDisable() {
  // A scene being torn down empties the pool without anyone having won: announcing it would
  // complete a level that was lost or left.
  if (PoolManager::RemoveFromPool<Enemy>(this) && !world().TearingDownScene())
    OnAllEnemyDestroyed(nullptr);
}

// The flipped test makes the enemy immune while it is outside the camera's view.
void Enemy::Update() { ImmunityByRegion(CameraField(), true); }

Engine::Rect Enemy::GameField() const {
  LevelController* level = CurrentLevelController();
  return level ? level->GameField() : Engine::Rect{};
}

Engine::Rect Enemy::CameraField() const {
  // Asked by every enemy every frame: the registered level camera, not a search.
  if (OrthographicCamera::IsInitialize()) return OrthographicCamera::Instance()->CameraRect();
  // A scene without a level camera: what the main camera sees.
  if (Engine::Camera* camera = Engine::Camera::main()) return camera->ViewRect();
  return {};
}

void Enemy::ImmunityByRegion(Engine::Rect region, bool flipRegion) {
  constexpr float kMargin = 0.2f;
  const Engine::Vector3 p = transform().position();
  // Only x and y count, and the bounds are strict. With a top edge of 5, y = 5.1 is still inside
  // and y = 5.3 is outside.
  const bool inside = p.y < region.yMax() + kMargin && p.y > region.yMin() - kMargin &&
                      p.x < region.xMax() + kMargin && p.x > region.xMin() - kMargin;
  Immunity(flipRegion ? !inside : inside);
}

void Enemy::Immunity(bool value) {
  // Update calls this every frame, so the events are raised on a change only. They go out before
  // the field is written: a listener that asks Immunity() still gets the old value.
  if (value != _immunity) {
    if (value)
      OnImmunityActivate(nullptr);
    else
      OnImmunityDisabled(nullptr);
  }
  _immunity = value;
}

void Enemy::TakeDamage(float damage, DamageSource source) {
  if (_immunity) return;
  Agent::TakeDamage(damage, source);
}

void Enemy::StartDestroy() {
  // Two killing hits in one frame must not drop and score twice.
  if (DestroyStarted()) return;
  // Drops and score are settled here, not in Agent::StartDestroy, so a caller that goes straight
  // to the agent's version, as an exploding mine does, skips both.
  Drop();
  if (LevelController* level = CurrentLevelController()) level->AddScore(PointGiven);
  if (!world().TearingDownScene()) {
    EnemyKilledArgs killed(transform().position(), PointGiven, MaxHealth());
    OnEnemyKilled(&killed);
  }
  Agent::StartDestroy();
}

// False means the method was not attached. The two weapon events need WeaponsHandle, which Awake
// fills, so they also fail when asked for earlier.
bool Enemy::Subscribe(ZarnCallback method, AllAgentEvents eventType) {
  switch (eventType) {
    case AllAgentEvents::DealCollision: OnCollide += std::move(method); return true;
    case AllAgentEvents::ImmunityActivate: OnImmunityActivate += std::move(method); return true;
    case AllAgentEvents::ImmunityDisabled: OnImmunityDisabled += std::move(method); return true;
    case AllAgentEvents::WeaponsStartFire:
      if (!WeaponsHandle) return false;
      WeaponsHandle->OnStartFire += std::move(method);
      return true;
    case AllAgentEvents::WeaponsStopFire:
      if (!WeaponsHandle) return false;
      WeaponsHandle->OnStopFire += std::move(method);
      return true;
    case AllAgentEvents::Drop: OnDrop += std::move(method); return true;
    default: return Agent::Subscribe(std::move(method), eventType);
  }
}

void Enemy::DoCollisionDamage(Agent& target) {
  if (target.Side() == Side()) return;
  // Raised before the damage, so it reports the contact even if the target then ignores the hit.
  OnCollide(nullptr);
  target.TakeDamage(collisionDamage, DamageSource::Collision);
}

void Enemy::DestroyWeapon() {
  if (IHandleWeapons* handle = WeaponsHandle.Get()) handle->DestroyWeapon();
}

void Enemy::Drop() {
  // The type is written with its namespace because inside Enemy the plain name finds this method.
  for (const Korvex::Drop& entry : drops) DropOne(entry);
}

void Enemy::DropOne(const Korvex::Drop& entry) {
  Engine::Random& random = world().random();
  // Rolls run from 0 to 99 and equality passes: a DropChance of 25 drops on 0 to 25, which is 26
  // rolls in 100, and 99 or more drops every time.
  if (random.Range(0, 100) > entry.DropChance) return;
  const Engine::Vector3 at = transform().position();
  LevelController* level = CurrentLevelController();
  Engine::GameObject* parent = level ? level->PickUpParent() : nullptr;
  Engine::GameObject* item =
      Engine::Instantiate(entry.DropObject, at, Engine::Quaternion::Identity(),
                          parent ? &parent->transform() : nullptr);
  // A failed Instantiate and an item without a pickup component both end in the log message below.
  auto* pickup = item ? item->GetComponent<IPickUpDrop>() : nullptr;
  if (!pickup) {
    Engine::Log::Info(
        "You have added an item to enemy drop which does not have a PickUp Script attached.");
    return;
  }
  const Engine::Vector3 offset = Math2D::Vector2ToVector3(Math2D::RandomInDisc(random, dropRadius));
  // The item appears at the enemy's position and is given its resting point before SetActive, so
  // it is known once the pickup is switched on. DropArgs carries the offset, not this absolute
  // point.
  pickup->SetSpawnPosition(at + offset);
  item->SetActive(true);
  DropArgs args(at, offset);
  OnDrop(&args);
}

}  // namespace Korvex
