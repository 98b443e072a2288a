#pragma once
// This frame's input state: touches (the mouse counts as one finger on desktop), named axes
// with raw values, keys, and the pointer events that the UI routes to its widgets. A backend
// fills it once per logic step (engine/platform/backends.hpp; engine/input/sdl_input_backend.hpp
// for the window, input_script.hpp for headless runs). Positions are game-image pixels: origin
// bottom-left, y up, Screen::width x Screen::height, whatever the window's size and bars.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"

namespace Engine {

struct Touch {
  int fingerId = 0;
  /// Screen pixels, origin bottom-left, y up.
  Vector2 position;
};

enum class PointerPhase { Down, Drag, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = 0;
  /// Screen pixels, origin bottom-left, y up.
  Vector2 position;
};

/// Keys the game and the menus read, whatever device gives them (SDL input backend):
/// Left/Right/Up/Down: arrows, WASD, the d-pad and the left stick pushed past half way.
/// Fire: Space, Z, pad A, right trigger. Pause: Esc, P, pad Start. Submit: Enter, Space, pad A
/// (presses the selected widget). Cancel: Escape, Backspace, the system back key and pad B (a
/// screen's back button).
enum class Key { Left, Right, Up, Down, Fire, Pause, Submit, Cancel, Count };

class Input {
 public:
  int touchCount() const { return int(_touches.size()); }
  /// The i-th finger; a default touch when there is no such finger.
  const Touch& GetTouch(int i) const {
    static const Touch none;
    return i >= 0 && size_t(i) < _touches.size() ? _touches[size_t(i)] : none;
  }
  /// Raw value of a named axis ("Horizontal", "Vertical", "Fire1", "Cancel"...); 0 when unknown.
  float GetAxisRaw(std::string_view name) const;
  bool GetKey(Key k) const { return _keys[int(k)]; }
  /// True in the frame the key went down.
  bool GetKeyDown(Key k) const { return _keys[int(k)] && !_previousKeys[int(k)]; }
  const std::vector<PointerEvent>& PointerEvents() const { return _pointerEvents; }
  /// Mouse wheel this frame in notches (+y: away from the user, scrolls a list up).
  Vector2 mouseScrollDelta() const { return _scrollDelta; }
  /// Where the mouse is, for hovering; false when there is no mouse (phones, scripts).
  bool mousePresent() const { return _mousePresent; }
  Vector2 mousePosition() const { return _mousePosition; }
  /// True in the one frame after the window lost the focus (another window came to the front,
  /// the phone's home key). A running level pauses on it as on the pause key; held keys and
  /// fingers were released.
  bool FocusLost() const { return _focusLost; }

  // Written by the input backends during the input step.
  void BeginFrame();
  void SetAxis(std::string_view name, float value) { _axes[std::string(name)] = value; }
  void SetTouches(std::vector<Touch> touches) { _touches = std::move(touches); }
  void SetKey(Key k, bool down) { _keys[int(k)] = down; }
  void AddPointerEvent(PointerEvent e) { _pointerEvents.push_back(e); }
  void AddScrollDelta(Vector2 notches) { _scrollDelta = _scrollDelta + notches; }
  void SetMousePosition(Vector2 at) {
    _mousePosition = at;
    _mousePresent = true;
  }
  void ClearMousePosition() { _mousePresent = false; }
  void SetFocusLost(bool lost) { _focusLost = lost; }

 private:
  std::unordered_map<std::string, float> _axes;
  std::vector<Touch> _touches;
  std::vector<PointerEvent> _pointerEvents;
  Vector2 _scrollDelta;
  Vector2 _mousePosition;
  bool _mousePresent = false;
  bool _focusLost = false;
  bool _keys[int(Key::Count)] = {};
  bool _previousKeys[int(Key::Count)] = {};
};

}  // namespace Engine
