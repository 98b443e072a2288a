/*
 * Turns problems into one-line texts: JsonPointer extends a location by one key or index, Error
 * joins it with file and message, and DedupeErrors compares the finished texts whole.
 */
#include "engine/content/load_context.hpp"

#include <set>

namespace Engine {

void DedupeErrors(std::vector<std::string>& errors, size_t from) {
  // Entries before `from` stay untouched but count as seen: with `from` 1, {a, a, b, b} becomes
  // {a, b}. `from` must not exceed the list's size.
  std::set<std::string> seen(errors.begin(), errors.begin() + long(from));
  std::vector<std::string> out(errors.begin(), errors.begin() + long(from));
  for (size_t i = from; i < errors.size(); ++i)
    if (seen.insert(errors[i]).second) out.push_back(errors[i]);
  errors = std::move(out);
}

std::string JsonPointer(const std::string& parent, const std::string& key) {
  std::string out = parent + "/";
  // A single pass never escapes its own output again: "a/b~" becomes "a~1b~0".
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

std::string JsonPointer(const std::string& parent, size_t index) {
  return parent + "/" + std::to_string(index);
}

std::string ProblemText(const std::string& file, const std::string& pointer,
                        const std::string& message) {
  return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
}

void LoadContext::Error(const std::string& pointer, const std::string& message) {
  _errors.push_back(ProblemText(file, pointer, message));
}

}  // namespace Engine
