/*
 * Keeps one table of layer names for the whole process, indexed by layer number, and answers
 * lookups by linear search. It is filled with the built-in names on first use, and renaming
 * affects all later lookups.
 */
#include "engine/physics/layers.hpp"

#include <array>

namespace Engine {
namespace {
std::array<std::string, Layers::kCount> BuiltIn() {
  std::array<std::string, Layers::kCount> t;
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
  t[8] = "Enemy";
  t[9] = "Player";
  t[10] = "PickUp";  // dropped pickups: no bullet hits them, the destroy region still sees them
  return t;
}

std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> names = BuiltIn();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match layer 3 of
  // the built-in table.
  if (name.empty()) return -1;
  auto& t = Table();
  for (int i = 0; i < kCount; ++i)
    if (t[size_t(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= kCount) return empty;
  return Table()[size_t(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  // An unknown name gives -1, which adds no bit; built-in "Enemy" and "Player" together give
  // 0x300.
  for (std::string_view n : names) m.value |= LayerMask::Of(NameToLayer(n)).value;
  return m;
}

LayerMask Layers::GetMask(const std::vector<std::string>& names) {
  LayerMask m;
  for (const std::string& n : names) m.value |= LayerMask::Of(NameToLayer(n)).value;
  return m;
}

bool Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  Table()[size_t(layer)] = std::move(name);
  return true;
}

void Layers::ResetNames() { Table() = BuiltIn(); }

}  // namespace Engine
