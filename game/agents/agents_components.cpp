#include "game/agents/agents_components.hpp"

#include "engine/content/registry.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/enemy_chain_mine.hpp"
#include "game/agents/enemy_mine.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/agents/missile.hpp"
#include "game/agents/player.hpp"
#include "game/agents/visual_upgrade.hpp"

namespace Korvex {

// Agent is only a base: the concrete kinds are listed.
void RegisterAgentsComponents(Engine::ComponentRegistry& registry) {
  registry.Register<Player>("Player");
  registry.Register<Enemy>("Enemy");
  registry.Register<EnemyMine>("EnemyMine");
  registry.Register<EnemyChainMine>("EnemyChainMine");
  registry.Register<Missile>("Missile");
  registry.Register<HandleWeapon>("HandleWeapon");
  registry.Register<VisualUpgrade>("VisualUpgrade");
}

}  // namespace Korvex
