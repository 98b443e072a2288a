#include "game/level/level_components.hpp"

#include "engine/content/registry.hpp"
#include "game/level/curve_wave.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/level_initializer.hpp"
#include "game/level/organized_wave.hpp"
#include "game/level/random_wave.hpp"

namespace Korvex {

void RegisterLevelComponents(Engine::ComponentRegistry& registry) {
  registry.Register<LevelInitializer>("LevelInitializer");
  registry.Register<LevelController>("LevelController");
  registry.Register<RandomWave>("RandomWave");
  registry.Register<OrganizedWave>("OrganizedWave");
  registry.Register<CurveWave>("CurveWave");
}

}  // namespace Korvex
