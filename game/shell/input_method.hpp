#pragma once
#include <cstdint>

namespace Korvex {

/// How the ship is steered: the on-screen joystick and fire button, or following the finger.
/// Stored in the settings file as its number, so the values are fixed.
enum class InputMethod : std::int32_t { Controls = 0, FollowTouch = 1 };

}  // namespace Korvex
