#include "game/agents/agents_components.hpp"

#include "engine/content/registry.hpp"

namespace Korvex {

// Agent is only a base: the concrete kinds are registered.
void RegisterAgentsComponents(Engine::ComponentRegistry& registry) { (void)registry; }

}  // namespace Korvex
