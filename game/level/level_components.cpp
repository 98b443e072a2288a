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
  registry.Register<LevelInitializer>("LevelInitializer");
  registry.Register<LevelController>("LevelController");
  registry.Register<RunStats>("RunStats");
  registry.Register<FiniteLevelController>("FiniteLevelController");
  registry.Register<InfiniteLevelController>("InfiniteLevelController");
  registry.Register<RandomWave>("RandomWave");
  registry.Register<OrganizedWave>("OrganizedWave");
  registry.Register<CurveWave>("CurveWave");
  registry.Register<DestroyByRegion>("DestroyByRegion");
  registry.Register<SpawnPosition>("SpawnPosition");
  registry.Register<PointConstrain>("PointConstrain");
}

}  // namespace Korvex
