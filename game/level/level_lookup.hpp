#pragma once
// Reaching the scene's level controller from components that also live outside level scenes
// (movers on menu showcases, waves in tests). Unlike LevelController::Instance() this never
// creates one: a controller made on demand would run a level's start-up in a menu.
#include <optional>

#include "engine/scene/world.hpp"
#include "game/level/level_controller.hpp"

namespace Korvex {

/// The registered or an active level controller; none outside level scenes.
inline LevelController* CurrentLevelController() {
  if (LevelController::IsInitialize()) return LevelController::Instance();
  if (!Engine::World::HasCurrent()) return nullptr;
  return Engine::World::Current().FindObjectOfType<LevelController>();
}

/// The level's view; none outside level scenes (treated as "any other view"). Fixed for a
/// level, so per-frame users read it once when they start.
inline std::optional<LevelViewType> CurrentLevelView() {
  if (LevelController* level = CurrentLevelController()) return level->View();
  return std::nullopt;
}

}  // namespace Korvex
