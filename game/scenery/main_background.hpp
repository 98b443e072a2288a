#pragma once
// What the level camera and the level controller read of the main background: the area one
// main background tile covers, measured at start-up stage 1.
#include "engine/core/math.hpp"

namespace Korvex {

class IMainBackground {
 public:
  virtual ~IMainBackground() = default;
  /// World rectangle of one main background tile; empty before stage 1.
  virtual Engine::Rect BackgroundRect() const = 0;
};

}  // namespace Korvex
