#pragma once
// Speeds the ship up for a while. Only one speed buff runs at a time: one picked up while
// another runs is used up without effect.
#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpSpeed : public PickUp {
 public:
  // Designer-set; the percentage is of the ship mover's Speed at the moment of pickup.
  float SpeedAmount = 0;
  float SpeedPercentage = 0;
  /// No speed is added when it would take the mover above this (0: no limit).
  float MaxSpeed = 0;
  /// Seconds.
  float Duration = 0;

  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpSpeed>& f);
};

}  // namespace Korvex
