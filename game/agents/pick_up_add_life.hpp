#pragma once
// Gives the level one more ship.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpAddLife : public PickUp {
 public:
  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpAddLife>& f);
};

}  // namespace Korvex
