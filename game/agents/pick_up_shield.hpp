#pragma once
// Refills the ship's shield by an amount plus a percentage of its maximum, never above it.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpShield : public PickUp {
 public:
  // Designer-set; percentages are of the ship's value at the moment of pickup.
  float ShieldAmount = 0;
  float ShieldPercentage = 0;

  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpShield>& f);
};

}  // namespace Korvex
