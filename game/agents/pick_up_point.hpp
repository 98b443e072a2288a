#pragma once
// Adds points to the level's score.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "game/agents/pick_up.hpp"

namespace Korvex {

class PickUpPoint : public PickUp {
 public:
  // Designer-set.
  int32_t PointAmount = 0;

  void PickUpEffect() override;

  static void DeclareFields(Engine::Fields<PickUpPoint>& f);
};

}  // namespace Korvex
