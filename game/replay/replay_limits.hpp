#pragma once
// Bounds a replay file's values must keep (the reader refuses anything outside them).
#include <cstddef>

namespace Korvex::ReplayLimits {

/// A day of play at 60 frames a second.
inline constexpr long long kFrames = 60LL * 3600 * 24;
inline constexpr long long kLevel = 1'000'000;
/// Screen pixels and world units alike stay far inside this.
inline constexpr double kCoordinate = 1e7;
inline constexpr size_t kTouches = 10;
inline constexpr size_t kPointerEvents = 64;
inline constexpr long long kPointerId = 1 << 20;
inline constexpr size_t kAxes = 32;
inline constexpr size_t kAxisName = 32;
inline constexpr size_t kTyped = 64;
inline constexpr size_t kSaveBytes = size_t{1} << 20;
/// A replay nests four deep; anything far deeper is refused before parsing.
inline constexpr int kNesting = 8;

}  // namespace Korvex::ReplayLimits
