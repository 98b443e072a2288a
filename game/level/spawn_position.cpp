/*
 * Start turns two field fractions and a layer index into a world position, moves the target there,
 * or its own object when none is set, and then activates it.
 */
#include "game/level/spawn_position.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void SpawnPosition::Start() {
  Engine::GameObject* target = Target ? Target.Get() : &gameObject();
  // Outside a level there is no field: the object goes to the origin at its layer's depth.
  Engine::Rect field;
  // Stands only without a level: layer index 2 then lies at depth 20.
  float spaceBetween = 10;
  if (auto* level = CurrentLevelController()) {
    field = level->GameField();
    spaceBetween = level->SpaceBetween;
  }
  target->transform().position({Engine::Mathf::Lerp(field.xMin(), field.xMax(), PositionX),
                                Engine::Mathf::Lerp(field.yMin(), field.yMax(), PositionY),
                                spaceBetween * float(LayerIndex)});
  // The move comes first, so a target that was inactive comes on already in place.
  target->SetActive(true);
}

void SpawnPosition::DeclareFields(Engine::Fields<SpawnPosition>& f) {
  ENGINE_FIELD(f, SpawnPosition::Target);
  ENGINE_FIELD(f, SpawnPosition::PositionX);
  ENGINE_FIELD(f, SpawnPosition::PositionY);
  ENGINE_FIELD(f, SpawnPosition::LayerIndex);
}

}  // namespace Korvex
