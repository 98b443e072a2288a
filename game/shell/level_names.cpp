/*
 * Scans a fixed table for an exact path match and copies out the display name; the number matters
 * only when nothing matches, so 12 gives "Level 12".
 */
#include "game/shell/level_names.hpp"

#include <array>
#include <utility>

namespace Korvex {

namespace {

// Keep the size equal to the entries: too small fails to compile, too large adds empty pairs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> Names{{
    {"scenes/levels/level_1", "Frontier Drift"},
    {"scenes/levels/level_2", "Glacier Belt"},
    {"scenes/levels/level_3", "Canyon Run"},
    {"scenes/levels/level_4", "Dust Lanes"},
    {"scenes/levels/level_5", "Ember Fields"},
    {"scenes/levels/level_6", "Foundry"},
    {"scenes/levels/level_7", "Storm Veil"},
    {"scenes/levels/level_8", "The Core"},
    {EndlessScenePath, "Endless"},
}};

}  // namespace

std::string LevelName(std::string_view scenePath, int number) {
  for (const auto& [path, name] : Names)
    if (path == scenePath) return std::string(name);
  return "Level " + std::to_string(number);
}

}  // namespace Korvex
