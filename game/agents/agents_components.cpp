#include "game/agents/agents_components.hpp"

#include "engine/library/registry.hpp"
#include "game/agents/boss.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/enemy_chain_mine.hpp"
#include "game/agents/enemy_mine.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/agents/missile.hpp"
#include "game/agents/pick_up.hpp"
#include "game/agents/pick_up_add_life.hpp"
#include "game/agents/pick_up_heal.hpp"
#include "game/agents/pick_up_health_upgrade.hpp"
#include "game/agents/pick_up_point.hpp"
#include "game/agents/pick_up_shield.hpp"
#include "game/agents/pick_up_shield_upgrade.hpp"
#include "game/agents/pick_up_speed.hpp"
#include "game/agents/pick_up_weapon_upgrade.hpp"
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
  registry.Register<Boss>("Boss");
  registry.Register<VisualUpgrade>("VisualUpgrade");
  registry.Register<PickUp>("PickUp");
  registry.Register<PickUpHeal>("PickUpHeal");
  registry.Register<PickUpShield>("PickUpShield");
  registry.Register<PickUpHealthUpgrade>("PickUpHealthUpgrade");
  registry.Register<PickUpShieldUpgrade>("PickUpShieldUpgrade");
  registry.Register<PickUpSpeed>("PickUpSpeed");
  registry.Register<PickUpPoint>("PickUpPoint");
  registry.Register<PickUpWeaponUpgrade>("PickUpWeaponUpgrade");
  registry.Register<PickUpAddLife>("PickUpAddLife");
}

}  // namespace Korvex
