#pragma once
// Plays a timed sequence of fire rates on the weapon of its object, once or in a loop.
#include <vector>

#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/foundation/zarn_event.hpp"
#include "game/weapons/weapon_modifier.hpp"

namespace Korvex {

/// One step of a rate sequence.
struct FireSteps {
  /// Seconds the step lasts.
  float Time = 0;
  /// Shots per second during the step.
  float Rate = 0;

  static void DeclareFields(Engine::Fields<FireSteps>& f) {
    ENGINE_FIELD(f, FireSteps::Time).Min(0);
    ENGINE_FIELD(f, FireSteps::Rate);
  }
};

class WeaponMod_RateControl : public Engine::Component, public IWeaponModifier {
 public:
  // Designer-set.
  std::vector<FireSteps> Steps;
  /// Start again at the first step after the last; without it the last rate stays.
  bool Loop = false;

  NormalWeapon* MyWeapon() const override { return _myWeapon.Get(); }
  Engine::Transform* MyWeaponParent() const override;
  /// The step in force; Steps.size() once a sequence without Loop has ended.
  size_t StepIndex() const { return _stepIndex; }

  static void DeclareFields(Engine::Fields<WeaponMod_RateControl>& f);

 protected:
  /// Takes the weapon and starts the sequence.
  void Start() override;

 private:
  Engine::Routine RateRoutine();
  /// The weapon was shut down: it stops for good.
  void StopWeapon(ZarnEventArgs* args);

  Engine::Ref<NormalWeapon> _myWeapon;
  Engine::RoutineHandle _routine = 0;
  size_t _stepIndex = 0;
};

}  // namespace Korvex
