/*
 * Adds the level's component types to the registry it is given, from the start-up initializer and
 * the level drivers to the waves, the clean-up region and the placement helpers.
 */
#include "game/level/level_components.hpp"

#include "engine/library/registry.hpp"
#include "game/level/curve_wave.hpp"
#include "game/level/destroy_by_region.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/infinite_level_controller.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/organized_wave.hpp"
#include "game/level/point_constrain.hpp"
#include "game/level/random_wave.hpp"
#include "game/level/run_stats.hpp"
#include "game/level/spawn_position.hpp"

namespace Korvex {

void RegisterLevelComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, LevelInitializer);
  // Registered in its own right beside the two drivers derived from it: it has no pure virtual
  // left, and its waves() simply lists no records.
  ENGINE_REGISTER(registry, LevelController);
  ENGINE_REGISTER(registry, RunStats);
  ENGINE_REGISTER(registry, FiniteLevelController);
  ENGINE_REGISTER(registry, InfiniteLevelController);
  ENGINE_REGISTER(registry, RandomWave);
  ENGINE_REGISTER(registry, OrganizedWave);
  ENGINE_REGISTER(registry, CurveWave);
  ENGINE_REGISTER(registry, DestroyByRegion);
  ENGINE_REGISTER(registry, SpawnPosition);
  ENGINE_REGISTER(registry, PointConstrain);
}

}  // namespace Korvex
