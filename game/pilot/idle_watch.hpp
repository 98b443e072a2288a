#pragma once
// Whether somebody is at the controls: what the attract demo waits for (in the main menu) and
// ends on (in the demo's level).
#include <optional>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace Korvex {

/// Something a person did this frame: a key or button held, a stick or axis off centre, a
/// finger down, a pointer press, drag or release, the wheel turned, the window's focus lost.
bool AnyPlayerInput(const Engine::Input& input);

/// AnyPlayerInput, and the mouse moved since the last look (a hovering mouse that stays put is
/// nobody).
class IdleWatch {
 public:
  /// Pixels the mouse may drift without counting as a move.
  static constexpr float kMouseSlack = 4;

  /// Looks at one frame's input; true when somebody did something.
  bool Look(const Engine::Input& input);
  /// Forgets where the mouse was.
  void Reset() { _mouse.reset(); }

 private:
  std::optional<Engine::Vector2> _mouse;
};

}  // namespace Korvex
