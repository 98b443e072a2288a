#pragma once
// Raises the ship's maximum shield (up to a limit), keeping its fraction or refilling it when
// asked.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpShieldUpgrade : public PickUp {
 public:
  // Designer-set; percentages are of the ship's value at the moment of pickup.
  float ShieldUpgradeAmount = 0;
  float ShieldUpgradePercentage = 0;
  bool RefillShield = false;
  bool RescaleShield = false;
  float MaxShieldLimit = 0;

  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpShieldUpgrade>& f);
};

}  // namespace Korvex
