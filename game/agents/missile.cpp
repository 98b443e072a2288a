/*
 * Carries a missile from launch to its end. Start takes the starting health as the maximum,
 * announces the immunity state and sees that the mover has a tracker. From then on a strike on
 * another side or, when so set, a lost target leads to StartDestroy.
 */
#include "game/agents/missile.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/motion/missile_mover.hpp"
#include "game/motion/tracker.hpp"

namespace Korvex {

void Missile::DeclareFields(Engine::Fields<Missile>& f) {
  ENGINE_FIELD(f, Missile::MyMover);
  ENGINE_FIELD(f, Missile::Health);
  ENGINE_FIELD(f, Missile::Damage);
  ENGINE_FIELD(f, Missile::ImmunityFromBullet);
  ENGINE_FIELD(f, Missile::DestroyOnTargetLost);
  ENGINE_FIELD(f, Missile::side);
}

void Missile::Awake() {
  if (!MyMover) MyMover = gameObject().GetComponent<MissileMover>();
}

void Missile::Start() {
  Agent::Start();
  MaxHealth(Health);
  // One of the two events is raised either way, so listeners already subscribed learn the initial
  // state.
  if (ImmunityFromBullet)
    OnImmunityActivate(nullptr);
  else
    OnImmunityDisabled(nullptr);
  MissileMover* mover = MyMover.Get();
  if (!mover) return;  // a missile without a mover flies nowhere and loses nothing
  // A tracker the mover already has is kept; otherwise one is added to the missile's own object.
  if (!mover->tracker()) mover->tracker(gameObject().AddComponent<Korvex::Tracker>());
  _tracker = mover->tracker();
  if (DestroyOnTargetLost) _tracker->OnStateChange += Zarn<&Missile::OnTrackerState>(this);
}

void Missile::OnTrackerState(ZarnEventArgs* args) {
  // Null or other event arguments give a null cast and are ignored.
  auto* state = dynamic_cast<TrackStateArgs*>(args);
  if (state && state->State == TrackState::TargetLost) StartDestroy();
}

void Missile::TakeDamage(float damage, DamageSource source) {
  if (ImmunityFromBullet) return;
  Agent::TakeDamage(damage, source);
}

void Missile::DoCollisionDamage(Agent& target) {
  if (DestroyStarted() || target.Side() == Side()) return;
  // Lives on the stack, so a listener must copy what it keeps; it runs before the target is hurt.
  MissileCollideArgs args(transform().eulerAngles().z, transform().position(),
                          &target.gameObject());
  OnCollide(&args);
  target.TakeDamage(Damage, DamageSource::Missile);
  StartDestroy();
}

bool Missile::Subscribe(ZarnCallback method, AllAgentEvents eventType) {
  switch (eventType) {
    case AllAgentEvents::DealCollision: OnCollide += std::move(method); return true;
    case AllAgentEvents::ImmunityActivate: OnImmunityActivate += std::move(method); return true;
    case AllAgentEvents::ImmunityDisabled: OnImmunityDisabled += std::move(method); return true;
    default: return Agent::Subscribe(std::move(method), eventType);
  }
}

}  // namespace Korvex
