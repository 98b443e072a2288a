#pragma once
#include <cstdint>

#include "engine/content/fields.hpp"

namespace Korvex {

/// How a level scrolls: downwards (portrait) or leftwards (landscape).
enum class LevelViewType : int32_t { Vertical = 0, Horizontal = 1 };

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::LevelViewType> {
  static constexpr EnumValue values[] = {{"Vertical", 0}, {"Horizontal", 1}};
};
