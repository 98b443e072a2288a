#pragma once
// Heals the ship by an amount plus a percentage of its maximum health, never above it.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpHeal : public PickUp {
 public:
  // Designer-set; percentages are of the ship's value at the moment of pickup.
  float HealAmount = 0;
  float HealPercentage = 0;

  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpHeal>& f);
};

}  // namespace Korvex
