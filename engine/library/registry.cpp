/*
 * Keeps component types by name in one shared registry; Find points into its map, null for an
 * unknown name, and Names comes back sorted.
 */
#include "engine/library/registry.hpp"

namespace Engine {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = _types.find(name);
  return it == _types.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& [name, t] : _types) out.push_back(name);
  return out;
}

}  // namespace Engine
