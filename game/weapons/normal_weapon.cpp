/*
 * Calls Fire at timed intervals while the firing flag is set, and applies the current stage when
 * the weapon wakes.
 */
#include "game/weapons/normal_weapon.hpp"

#include "engine/scene/world.hpp"

namespace Korvex {

void NormalWeapon::IsFiring(bool value) {
  if (value != _isFiring) {
    // The events go out before the flag changes, so a handler asking IsFiring() still sees the old
    // value.
    if (value)
      OnStartFire(nullptr);
    else
      OnStopFire(nullptr);
  }
  _isFiring = value;
}

float NormalWeapon::Rate() const { return timeBetweenShoots == 0 ? 0 : 1 / timeBetweenShoots; }

void NormalWeapon::Rate(float value) { timeBetweenShoots = TimeBetween(value); }

void NormalWeapon::StartDestroy() { OnStartDestroy(nullptr); }

bool NormalWeapon::FriendlyFire(const Agent* target) const {
  return !target || target->Side() == FiringSide();
}

void NormalWeapon::Awake() {
  const WeaponStageData* stage = CurrentStage();
  timeBetweenShoots = TimeBetween(stage ? stage->Rate : 0);
  nextShot = world().time().time;
  if (!Initialized) Initialize();
  if (stage) SetToStage(*stage);
}

void NormalWeapon::Update() {
  if (world().time().time >= nextShot && _isFiring && timeBetweenShoots > 0) {
    Fire();
    // Counted from now, so missed shots are not made up: at 0.1 s between shots, a 0.35 s frame
    // fires once.
    nextShot = world().time().time + timeBetweenShoots;
  }
}

}  // namespace Korvex
