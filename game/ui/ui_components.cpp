#include "game/ui/ui_components.hpp"

#include "engine/content/registry.hpp"
#include "game/ui/bar_control.hpp"
#include "game/ui/level_select_button.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "game/ui/player_select_ui_manager.hpp"

namespace Korvex {

void RegisterUIComponents(Engine::ComponentRegistry& registry) {
  registry.Register<BarControl>("BarControl");
  registry.Register<LevelUIManager>("LevelUIManager");
  registry.Register<LevelSelectButton>("LevelSelectButton");
  registry.Register<MainMenuUIManager>("MainMenuUIManager");
  registry.Register<PlayerSelectUIManager>("PlayerSelectUIManager");
}

}  // namespace Korvex
