#pragma once
// Holds the weapons of an agent that is not the player ship (every enemy, mines included):
// starts them firing a set time after it becomes active, fires them all on request, and shuts
// them down when the agent starts being destroyed, letting the bullets in flight live on.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/agents/agent.hpp"
#include "game/agents/player_interfaces.hpp"
#include "game/weapons/normal_weapon.hpp"

namespace Korvex {

class HandleWeapon : public Engine::Component, public virtual IHandleWeapons {
 public:
  // Designer-set.
  /// The agent owning the weapons; the one on this object when not set.
  Engine::Ref<Agent> agent;
  /// The child carrying the weapons and their bullets.
  Engine::Ref<Engine::GameObject> WeaponParent;
  std::vector<Engine::Ref<NormalWeapon>> Weapons;
  /// Seconds the weapon parent outlives the shutdown.
  float BulletRemainTime = 10;
  /// Seconds between becoming active and the weapons starting to fire.
  float WeaponStartDelay = 0;

  bool IsFiring() const override { return _isFiring; }
  void IsFiring(bool value) override;
  void Fire() override;
  /// Detaches the weapon parent, stops firing, shuts each weapon down and has the parent removed
  /// BulletRemainTime seconds later. Runs once.
  void DestroyWeapon() override;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, HandleWeapon::agent);
    ENGINE_FIELD(f, HandleWeapon::WeaponParent);
    ENGINE_FIELD(f, HandleWeapon::Weapons);
    ENGINE_FIELD(f, HandleWeapon::BulletRemainTime).Min(0);
    ENGINE_FIELD(f, HandleWeapon::WeaponStartDelay).Min(0);
  }

 protected:
  void Start() override;
  /// Announces the start, then sets the weapons firing; a holder that fires only some of its
  /// weapons at a time (a boss's phases) narrows it.
  virtual void StartFire();
  void StopFire();
  /// True once the weapons were shut down for good.
  bool ShutDown() const { return _shutDown; }

  bool _isFiring = false;

 private:
  Engine::Routine DelayedFire();
  void OnAgentDestroyStart(ZarnEventArgs*);

  bool _shutDown = false;
};

}  // namespace Korvex
