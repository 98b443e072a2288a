#pragma once
// Takes every weapon of the ship up one stage.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpWeaponUpgrade : public PickUp {
 public:
  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpWeaponUpgrade>& f);
};

}  // namespace Korvex
