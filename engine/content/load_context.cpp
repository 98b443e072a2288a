#include "engine/content/load_context.hpp"

namespace Engine {

std::string JsonPointer(const std::string& parent, const std::string& key) {
  std::string out = parent + "/";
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

void LoadContext::Error(const std::string& pointer, const std::string& message) {
  _errors.push_back(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

}  // namespace Engine
