#include "game/agents/agent.hpp"

#include <cmath>

#include "engine/physics/collider_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

void Agent::TakeDamage(float damage, DamageSource source) {
  if (damage <= 0) return;
  if (source == DamageSource::Collision) {
    if (!AllowCollisionDamage() || _collisionCoolDown) return;
    RiseOnTakeCollision(nullptr);
    (void)StartRoutine(TakeCollisionCoolDown(_timeBetweenCollision));
  }
  float rest = TakeDamageOnShield(damage, source);
  TakeDamageOnHealth(rest, source);
}

float Agent::TakeDamageOnShield(float damage, DamageSource source) {
  float rest = CurrentShield() - damage;
  if (rest < 0) {
    // The shield breaks silently; only the overflow is announced, by the health event.
    CurrentShield(0);
    return std::fabs(rest);
  }
  CurrentShield(rest);
  TakeDamageArgs args(damage, MaxShield(), CurrentShield(), source);
  RiseOnTakeShieldDamage(&args);
  return 0;
}

void Agent::TakeDamageOnHealth(float damage, DamageSource source) {
  if (damage <= 0) return;
  CurrentHealth(CurrentHealth() - damage);
  TakeDamageArgs args(damage, MaxHealth(), CurrentHealth(), source);
  RiseOnTakeHealthDamage(&args);
  if (CurrentHealth() <= 0) StartDestroy();
}

void Agent::StartDestroy() {
  // Two killing hits in one frame reach here twice before the object is removed; the death
  // (and what listeners do on it: respawns, score, drops) must happen once.
  if (_destroyStarted) return;
  _destroyStarted = true;
  StopAllRoutines();
  RiseOnDestroyStart();
  world().Destroy(&gameObject());
}

bool Agent::Subscribe(ZarnCallback method, AllAgentEvents eventType) {
  switch (eventType) {
    case AllAgentEvents::Awake: OnStart += std::move(method); return true;
    case AllAgentEvents::Destroy: OnDestroyStart += std::move(method); return true;
    case AllAgentEvents::TakeHealthDamage: OnTakeHealthDamage += std::move(method); return true;
    case AllAgentEvents::TakeShieldDamage: OnTakeShieldDamage += std::move(method); return true;
    case AllAgentEvents::TakeCollision: OnTakeCollision += std::move(method); return true;
    default: return false;
  }
}

void Agent::RiseOnStart() { OnStart(nullptr); }
void Agent::RiseOnDestroyStart() { OnDestroyStart(nullptr); }
void Agent::RiseOnTakeHealthDamage(ZarnEventArgs* args) { OnTakeHealthDamage(args); }
void Agent::RiseOnTakeShieldDamage(ZarnEventArgs* args) { OnTakeShieldDamage(args); }
void Agent::RiseOnTakeCollision(ZarnEventArgs* args) { OnTakeCollision(args); }

void Agent::Start() { RiseOnStart(); }

void Agent::OnCollisionEnter2D(const Engine::Collision2D& collision) {
  if (collision.gameObject) OnSolidContact(*collision.gameObject);
}

void Agent::OnSolidContact(Engine::GameObject& other) {
  // Each side of a contact asks the other for its damage; an agent never hurts the other itself.
  if (auto* dealer = other.GetComponent<IDoCollision>()) dealer->DoCollisionDamage(*this);
}

Engine::Routine Agent::TakeCollisionCoolDown(float time) {
  _collisionCoolDown = true;
  co_await Engine::WaitSeconds{time};
  _collisionCoolDown = false;
  co_await Engine::NextFrame{};
}

}  // namespace Korvex
