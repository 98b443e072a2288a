/*
 * Detects activity by testing held controls, touches and pointer events, plus mouse travel that
 * IdleWatch measures between calls.
 */
#include "game/pilot/idle_watch.hpp"

namespace Korvex {

bool AnyPlayerInput(const Engine::Input& in) {
  for (int k = 0; k < int(Engine::Key::Count); ++k)
    if (in.GetKey(Engine::Key(k))) return true;
  for (const char* axis : {"Horizontal", "Vertical", "Fire1", "Cancel"})
    if (in.GetAxisRaw(axis) != 0) return true;
  const Engine::Vector2 wheel = in.mouseScrollDelta();
  return in.touchCount() > 0 || !in.PointerEvents().empty() || wheel.x != 0 || wheel.y != 0 ||
         in.FocusLost();
}

bool IdleWatch::Look(const Engine::Input& input) {
  bool moved = false;
  if (input.mousePresent()) {
    const Engine::Vector2 at = input.mousePosition();
    moved = _mouse && Engine::Vector2::Distance(*_mouse, at) > kMouseSlack;
    // The anchor moves only on a counted move, so slow drift adds up: 3 pixels passes, 2 more the
    // same way makes 5 and counts. The first sighting only sets the anchor.
    if (!_mouse || moved) _mouse = at;
  } else {
    _mouse.reset();
  }
  return AnyPlayerInput(input) || moved;
}

}  // namespace Korvex
