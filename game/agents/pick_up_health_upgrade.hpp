#pragma once
// Raises the ship's maximum health (up to a limit), keeping its fraction or refilling it when
// asked.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpHealthUpgrade : public PickUp {
 public:
  // Designer-set; percentages are of the ship's value at the moment of pickup.
  float HealthUpgradeAmount = 0;
  float HealthUpgradePercentage = 0;
  bool RefillHealth = false;
  bool RescaleHealth = false;
  float MaxHealthLimit = 0;

  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpHealthUpgrade>& f);
};

}  // namespace Korvex
