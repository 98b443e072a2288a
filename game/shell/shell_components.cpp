/*
 * Enters GameManager, InputManager, JoyStick and HoldButton in the registry it is given, so that
 * the registry knows these four component types after one call.
 */
#include "game/shell/shell_components.hpp"

#include "engine/library/registry.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/hold_button.hpp"
#include "game/shell/input_manager.hpp"
#include "game/shell/joy_stick.hpp"

namespace Korvex {

void RegisterShellComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, GameManager);
  ENGINE_REGISTER(registry, InputManager);
  ENGINE_REGISTER(registry, JoyStick);
  ENGINE_REGISTER(registry, HoldButton);
}

}  // namespace Korvex
