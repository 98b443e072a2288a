/*
 * Checks the text of a path alone, without touching the disk.
 */
#include "engine/content/content_path.hpp"

namespace Engine {

bool IsContentPath(std::string_view path) {
  if (path.empty() || path.size() > kMaxContentPath) return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f || c == '\\') return false;
  std::size_t start = 0;
  // Running while start equals the size gives "a/" an empty last part, so a trailing slash is
  // refused.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace Engine
