#pragma once
// This frame's input state: touches (the mouse counts as one finger on desktop), named axes
// with raw values, keys, and the pointer events that the UI routes to its widgets.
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

/// Left/Right/Up/Down: arrows, WASD and the d-pad. Submit: Enter, Space, pad A (presses the
/// selected widget). Cancel: Escape and pad B (a screen's back button).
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

 private:
  std::unordered_map<std::string, float> _axes;
  std::vector<Touch> _touches;
  std::vector<PointerEvent> _pointerEvents;
  Vector2 _scrollDelta;
  Vector2 _mousePosition;
  bool _mousePresent = false;
  bool _keys[int(Key::Count)] = {};
  bool _previousKeys[int(Key::Count)] = {};
};

}  // namespace Engine
