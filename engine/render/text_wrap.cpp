/*
 * Wraps each paragraph greedily on its own, measuring the whole candidate line each time.
 */
#include "engine/render/text_wrap.hpp"

namespace Engine {

std::string WrapText(std::string_view text, float maxWidth,
                     const std::function<float(std::string_view)>& width) {
  if (maxWidth <= 0) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  // The last paragraph leaves start at size + 1, which ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    // Greedy: each line takes words while they fit.
    std::string line;
    for (size_t w = 0; w < paragraph.size();) {
      size_t next = paragraph.find(' ', w);
      if (next == std::string_view::npos) next = paragraph.size();
      const std::string_view word = paragraph.substr(w, next - w);
      w = next + 1;
      // Leading, trailing and repeated spaces are dropped here, even in lines that already fit.
      if (word.empty()) continue;
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // An empty line takes its first word unmeasured, so no word is split. With maxWidth 5 and
      // one unit per character, "aa bb cc" becomes "aa bb" and "cc".
      if (!line.empty() && width(candidate) > maxWidth) {
        out += line;
        out += '\n';
        line = std::string(word);
      } else {
        line = std::move(candidate);
      }
    }
    out += line;
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace Engine
