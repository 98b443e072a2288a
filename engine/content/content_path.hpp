#pragma once
// The one rule for a content path, whether it comes from a content file, a save, a replay or the
// command line: it names something inside the content folder and nothing else.
#include <cstddef>
#include <string_view>

namespace Engine {

/// The longest content path accepted (paths in the game are far shorter).
inline constexpr std::size_t kMaxContentPath = 512;

/// A relative path of non-empty parts separated by '/', none of them "." or "..", with no
/// backslash or control character, at most kMaxContentPath bytes: it cannot leave its folder.
bool IsContentPath(std::string_view path);

}  // namespace Engine
