#pragma once
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "game/shell/input_method.hpp"

namespace Korvex {

enum class PlayerID : int32_t { Player1 = 0, Player2 = 1, Player3 = 2, Player4 = 3 };

/// One frame's input, copied when read.
struct PlayerInput {
  PlayerInput() = default;
  PlayerInput(Engine::Vector2 direction, bool fire, bool ultimateWeapon, bool pause)
      : Direction(direction), Fire(fire), UltimateWeapon(ultimateWeapon), Pause(pause) {}
  /// Steering this frame, not normalised.
  Engine::Vector2 Direction;
  bool Fire = false;
  /// Nothing sets it.
  bool UltimateWeapon = false;
  bool Pause = false;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::InputMethod> {
  static constexpr EnumValue values[] = {{"Controls", 0}, {"FollowTouch", 1}};
};
