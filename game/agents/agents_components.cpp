#include "game/agents/agents_components.hpp"

#include "engine/content/registry.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/agents/player.hpp"
#include "game/agents/visual_upgrade.hpp"

namespace Korvex {

// Agent is only a base: the concrete kinds are listed.
void RegisterAgentsComponents(Engine::ComponentRegistry& registry) {
  registry.Register<Player>("Player");
  registry.Register<Enemy>("Enemy");
  registry.Register<HandleWeapon>("HandleWeapon");
  registry.Register<VisualUpgrade>("VisualUpgrade");
}

}  // namespace Korvex
