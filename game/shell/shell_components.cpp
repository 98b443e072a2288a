#include "game/shell/shell_components.hpp"

#include "engine/content/registry.hpp"
#include "game/shell/game_manager.hpp"

namespace Korvex {

void RegisterShellComponents(Engine::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
}

}  // namespace Korvex
