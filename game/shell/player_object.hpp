#pragma once
// A ship the player can fly: one template per level view.
#include "engine/content/template.hpp"

namespace Korvex {

struct PlayerObject {
  /// Flown in vertical levels.
  Engine::TemplateRef Vertical;
  /// Flown in horizontal levels.
  Engine::TemplateRef Horizontal;

  bool operator==(const PlayerObject&) const = default;
};

}  // namespace Korvex
