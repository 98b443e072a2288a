/*
 * Sets a weapon's rate from a list of timed steps, using a routine started in Start. Each step
 * writes its rate and then waits out its time. When the weapon is shut down, StopWeapon sets the
 * rate to 0, stops the firing and ends the routine.
 */
#include "game/weapons/weapon_mod_rate_control.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/weapons/normal_weapon.hpp"

namespace Korvex {

void WeaponMod_RateControl::DeclareFields(Engine::Fields<WeaponMod_RateControl>& f) {
  ENGINE_FIELD(f, WeaponMod_RateControl::Steps);
  ENGINE_FIELD(f, WeaponMod_RateControl::Loop);
}

Engine::Transform* WeaponMod_RateControl::MyWeaponParent() const {
  NormalWeapon* weapon = _myWeapon.Get();
  return weapon ? weapon->transform().parent() : nullptr;
}

void WeaponMod_RateControl::Start() {
  _myWeapon = gameObject().GetComponent<NormalWeapon>();
  NormalWeapon* weapon = _myWeapon.Get();
  if (!weapon) {
    Engine::Log::Info("no weapon found to control its rate");
    return;
  }
  weapon->OnStartDestroy += Zarn<&WeaponMod_RateControl::StopWeapon>(this);
  _routine = StartRoutine(RateRoutine());
}

Engine::Routine WeaponMod_RateControl::RateRoutine() {
  _stepIndex = 0;
  while (true) {
    if (_stepIndex >= Steps.size()) {
      // An empty list would loop without ever waiting.
      if (!Loop || Steps.empty()) co_return;
      _stepIndex = 0;
    }
    // The weapon is looked up again at each step because it may be destroyed during a wait; the
    // sequence then runs on without setting a rate.
    if (NormalWeapon* weapon = _myWeapon.Get()) weapon->Rate(Steps[_stepIndex].Rate);
    co_await Engine::WaitSeconds{Steps[_stepIndex].Time};
    ++_stepIndex;
  }
}

void WeaponMod_RateControl::StopWeapon(ZarnEventArgs*) {
  if (NormalWeapon* weapon = _myWeapon.Get()) {
    weapon->Rate(0);
    weapon->IsFiring(false);
  }
  // A routine left running would write the next step's rate over the 0 set above.
  if (_routine) StopRoutine(_routine);
  _routine = 0;
}

}  // namespace Korvex
