#pragma once
// A list of weapons driven together by their owner (the ship, a weapon holder). The owner
// announces a start before its weapons raise theirs, and a stop after them; empty or destroyed
// slots are skipped.
#include "game/foundation/zarn_event.hpp"

namespace Korvex::WeaponGroup {

template <class List>
void Start(List& weapons, ZarnDelegate& ownerOnStartFire) {
  ownerOnStartFire(nullptr);
  for (auto& w : weapons)
    if (w) w->IsFiring(true);
}

template <class List>
void Stop(List& weapons, ZarnDelegate& ownerOnStopFire) {
  for (auto& w : weapons)
    if (w) w->IsFiring(false);
  ownerOnStopFire(nullptr);
}

/// Writes the owner's firing flag: a change starts or stops the whole group.
template <class List>
void SetFiring(List& weapons, bool& isFiring, bool value, ZarnDelegate& ownerOnStartFire,
               ZarnDelegate& ownerOnStopFire) {
  if (value != isFiring) {
    if (value)
      Start(weapons, ownerOnStartFire);
    else
      Stop(weapons, ownerOnStopFire);
  }
  isFiring = value;
}

/// One shot from each weapon, in list order.
template <class List>
void Fire(List& weapons) {
  for (auto& w : weapons)
    if (w) w->Fire();
}

}  // namespace Korvex::WeaponGroup
