/*
 * Enters the component types of the agents folder into the given registry, one ENGINE_REGISTER
 * line for each type. The macro is given the class itself, so a new component needs both its
 * header among the includes and its own line in the function.
 */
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
  // Agent has a protected constructor and cannot be created by itself, so a kind derived from it
  // is not covered by its base and has to be listed here.
  ENGINE_REGISTER(registry, Player);
  ENGINE_REGISTER(registry, Enemy);
  ENGINE_REGISTER(registry, EnemyMine);
  ENGINE_REGISTER(registry, EnemyChainMine);
  ENGINE_REGISTER(registry, Missile);
  ENGINE_REGISTER(registry, HandleWeapon);
  ENGINE_REGISTER(registry, Boss);
  ENGINE_REGISTER(registry, VisualUpgrade);
  // PickUp is registered in its own right, beside the more specific pick-ups that follow.
  ENGINE_REGISTER(registry, PickUp);
  ENGINE_REGISTER(registry, PickUpHeal);
  ENGINE_REGISTER(registry, PickUpShield);
  ENGINE_REGISTER(registry, PickUpHealthUpgrade);
  ENGINE_REGISTER(registry, PickUpShieldUpgrade);
  ENGINE_REGISTER(registry, PickUpSpeed);
  ENGINE_REGISTER(registry, PickUpPoint);
  ENGINE_REGISTER(registry, PickUpWeaponUpgrade);
  ENGINE_REGISTER(registry, PickUpAddLife);
}

}  // namespace Korvex
