#pragma once
// The names players see for the levels, looked up by the level scene's content path so that the
// build order can change without renaming anything. A scene not listed is "Level N".
#include <string>
#include <string_view>

namespace Korvex {

/// The player-facing name of the level scene at `scenePath` (level number `number`, from 1).
std::string LevelName(std::string_view scenePath, int number);

/// The level scene that plays without an end: its banner counts stages, not levels.
inline constexpr std::string_view EndlessScenePath = "scenes/levels/endless";

}  // namespace Korvex
