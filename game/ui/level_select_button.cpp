/*
 * Turns a one-based level number into a scene index when its button is clicked: with
 * MinLevelSceneIndex 2, level 3 loads scene 4.
 */
#include "game/ui/level_select_button.hpp"

#include "engine/ui/button.hpp"
#include "game/shell/game_manager.hpp"

namespace Korvex {

void LevelSelectButton::Start() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick += Engine::Callback<>::Bind<&LevelSelectButton::GoToLevel>(this);
}

void LevelSelectButton::GoToLevel() {
  GameManager* game = GameManager::Instance();
  game->ToLevel(game->MinLevelSceneIndex + LevelIndex - 1);
}

}  // namespace Korvex
