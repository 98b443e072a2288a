#pragma once
// A homing missile: an agent launched by a missile weapon. Its missile mover chases the target;
// it strikes the first agent of another side that touches it (damage, then it is gone) and,
// when so set, destroys itself once its tracker loses the target. Immune to everything while
// ImmunityFromBullet is set; never takes collision damage.
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/agents/agent.hpp"

namespace Engine {
class GameObject;
}

namespace Korvex {

class MissileMover;
class Tracker;

struct MissileCollideArgs : ZarnEventArgs {
  MissileCollideArgs(float angle, Engine::Vector3 position, Engine::GameObject* hitObject)
      : Angle(angle), Position(position), HitObject(hitObject) {}
  /// The missile's rotation about the view axis at impact, degrees.
  float Angle;
  Engine::Vector3 Position;
  /// The object of the agent that was hit.
  Engine::GameObject* HitObject;
};

class Missile : public Agent, public virtual IImmunity, public virtual IDoCollision {
 public:
  // Designer-set (the launching weapon writes them from its stage).
  /// The mover that steers the missile; the one on the same object when not set.
  Engine::Ref<MissileMover> MyMover;
  /// Backs CurrentHealth; its value at start becomes MaxHealth.
  float Health = 0;
  /// Damage on impact.
  float Damage = 0;
  /// While set the missile ignores every damage, whatever the source.
  bool ImmunityFromBullet = false;
  /// Destroy the missile when its tracker loses the target.
  bool DestroyOnTargetLost = false;
  /// Backs Side; the launching weapon sets it.
  AgentSide side = AgentSide::Allied;

  /// MissileCollideArgs; raised on each strike.
  ZarnDelegate OnCollide;

  float CurrentHealth() const override { return Health; }
  void CurrentHealth(float value) override { Health = value; }
  AgentSide Side() const override { return side; }
  void Side(AgentSide value) override { side = value; }
  bool Immunity() const override { return ImmunityFromBullet; }
  float CollisionDamage() const { return Damage; }
  /// The mover's tracker, kept at start.
  Korvex::Tracker* tracker() const { return _tracker.Get(); }

  /// Ignored entirely while ImmunityFromBullet is set.
  void TakeDamage(float damage, DamageSource source) override;
  /// Strikes `target` when it fights for another side: OnCollide, the damage, then the missile
  /// is destroyed. A missile strikes once: later touches in the same frame do nothing.
  void DoCollisionDamage(Agent& target) override;
  bool Subscribe(ZarnCallback method, AllAgentEvents eventType) override;

  static void DeclareFields(Engine::Fields<Missile>& f);

 protected:
  void Awake() override;
  /// The agent's start, health, the immunity event and the tracker.
  void Start() override;

 private:
  void OnTrackerState(ZarnEventArgs* args);

  Engine::Ref<Korvex::Tracker> _tracker;
};

}  // namespace Korvex
