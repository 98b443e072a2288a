/*
 * Reads axes by name and starts a frame: held keys become the previous set that GetKeyDown
 * compares with, and one-frame values are cleared.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace Engine {

float Input::GetAxisRaw(std::string_view name) const {
  auto it = _axes.find(std::string(name));
  return it == _axes.end() ? 0.0f : it->second;
}

void Input::BeginFrame() {
  std::copy(std::begin(_keys), std::end(_keys), std::begin(_previousKeys));
  _pointerEvents.clear();
  _scrollDelta = {};
  _focusLost = false;
  _pressedKey = _pressedPadButton = -1;
  _typed.clear();
}

}  // namespace Engine
