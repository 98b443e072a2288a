#include "game/motion/motion_components.hpp"

#include "engine/content/registry.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/player_mover.hpp"
#include "game/motion/repeater_mover.hpp"

namespace Korvex {

// Mover itself is abstract and not listed.
void RegisterMotionComponents(Engine::ComponentRegistry& registry) {
  registry.Register<DirectionalMover>("DirectionalMover");
  registry.Register<PlayerMover>("PlayerMover");
  registry.Register<RepeaterMover>("RepeaterMover");
}

}  // namespace Korvex
