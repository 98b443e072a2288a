#pragma once
// Base of every weapon: fire timing (a rate turned into a time between shots), the firing flag
// with its events, the shot events, the weapon's side and the friendly-fire test. The concrete
// weapons decide what a volley is.
#include <string>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "game/agents/agent.hpp"
#include "game/weapons/weapon_interfaces.hpp"

namespace Korvex {

class NormalWeapon : public Engine::Component, public virtual INormalWeapon {
 public:
  /// True once the one-time emitter set-up ran; creation runs it only while false.
  bool Initialized = false;

  const WeaponStageData* CurrentStage() const override { return nullptr; }
  /// The side whose agents the weapon never hurts.
  virtual AgentSide FiringSide() const { return _firingSide; }
  virtual void FiringSide(AgentSide side) { _firingSide = side; }

  bool IsFiring() const override { return _isFiring; }
  void IsFiring(bool value) override;
  float Rate() const override;
  /// Does not move the next shot.
  void Rate(float value) override;

  void Fire() override {}
  void SetToStage(const WeaponStageData&) override {}
  void Initialize() override {}
  /// Raises OnStartDestroy; the weapon itself stays (its owner removes the object).
  void StartDestroy() override;

  /// Name of the one physics layer the weapon's bullets collide with; none in the base.
  virtual std::string TargetLayer() const { return {}; }

  /// True when the weapon must not hurt `target`: no agent, or one of its own side.
  bool FriendlyFire(const Agent* target) const;

  /// Earliest game time of the next automatic shot, and the time between shots (seconds).
  double NextShot() const { return nextShot; }
  float TimeBetweenShoots() const { return timeBetweenShoots; }

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, NormalWeapon::Initialized);
  }

 protected:
  NormalWeapon() = default;

  /// Timing from the current stage, then the one-time set-up and the stage itself.
  void Awake() override;
  /// Automatic fire: at most one volley per frame.
  void Update() override;

  /// After a hit of this weapon damaged an agent of the other side.
  virtual void OnDamageDealt() {}

  static float TimeBetween(float rate) { return rate > 0 ? 1 / rate : 0; }

  double nextShot = 0;
  float timeBetweenShoots = 0;
  bool _isFiring = false;

 private:
  AgentSide _firingSide = AgentSide::Allied;
};

}  // namespace Korvex
