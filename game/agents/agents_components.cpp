#include "game/agents/agents_components.hpp"

#include "engine/content/registry.hpp"
#include "game/agents/player.hpp"

namespace Korvex {

// Agent is only a base: the concrete kinds are listed.
void RegisterAgentsComponents(Engine::ComponentRegistry& registry) {
  registry.Register<Player>("Player");
}

}  // namespace Korvex
