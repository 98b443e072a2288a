#pragma once
// Places a scene object at a fractional point of the game field and at the depth of a layer
// index when it first becomes active, then switches that object on.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace Korvex {

class SpawnPosition : public Engine::Component {
 public:
  /// The object to place; this one when not set.
  Engine::Ref<Engine::GameObject> Target;
  /// Fractions of the game field (clamped to [0, 1]).
  float PositionX = 0;
  float PositionY = 0;
  int32_t LayerIndex = 0;

  static void DeclareFields(Engine::Fields<SpawnPosition>& f);

 protected:
  void Start() override;
};

}  // namespace Korvex
