#pragma once
// Bounds a replay file's values must keep (the reader refuses anything outside them).
#include <cstddef>
#include <string_view>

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

namespace Korvex {

/// False when arrays and objects in `text` nest deeper than `maxDepth` (strings skipped).
inline bool JsonNestingAtMost(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace Korvex
