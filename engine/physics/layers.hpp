#pragma once
// Named physics layers (0..31) and masks of them. The names are project-wide: one table shared
// by every world, set up before content loads.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A set of physics layers, bit n standing for layer n.
struct LayerMask {
  uint32_t value = 0;

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value >> layer) & 1u;
  }
  constexpr bool operator==(const LayerMask&) const = default;
};

class Layers {
 public:
  static constexpr int kCount = 32;

  /// Layer index of `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// Name of `layer`, or "" when it has none (or is out of range).
  static const std::string& LayerToName(int layer);
  /// Mask of the named layers; names that are not layers add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  static LayerMask GetMask(const std::vector<std::string>& names);

  /// Names a layer (0..31); an empty name unnames it. Returns false when out of range.
  static bool SetName(int layer, std::string name);
  /// Back to the built-in table: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
  /// 4 "Water", 5 "UI", 8 "Enemy", 9 "Player", 10 "PickUp".
  static void ResetNames();
};

}  // namespace Engine
