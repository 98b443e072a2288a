#pragma once
// This frame's input state: touches (the mouse counts as one finger on desktop), named axes
// with raw values, keys, and the pointer events that the UI routes to its widgets. A backend
// fills it once per logic step (engine/platform/backends.hpp; engine/input/sdl_input_backend.hpp
// for the window, input_script.hpp for headless runs). Positions are game-image pixels: origin
// bottom-left, y up, Screen::Current().width x Screen::Current().height, whatever the window's size
// and bars.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_bindings.hpp"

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

/// Keys the menus read, whatever device gives them (SDL input backend, through the binding
/// table: InputBindings::Defaults says which keys by default):
/// Left/Right/Up/Down: the menu directions and the left stick pushed past half way. Fire and
/// Pause: flying's. Submit presses the selected widget; Cancel is a screen's back button.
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
  /// fingers were released. Never set while Bindings().FocusLossPauses is off.
  bool FocusLost() const { return _focusLost; }
  /// The keyboard key (SDL scancode) and the pad button (InputBindings' codes) that went down
  /// first since the last step, bound or not; -1 when none. A controls screen learns new
  /// bindings from them.
  int PressedKey() const { return _pressedKey; }
  int PressedPadButton() const { return _pressedPadButton; }

  /// Which keys and buttons give each action; the game fills it, the SDL backend reads it.
  InputBindings& Bindings() { return _bindings; }
  const InputBindings& Bindings() const { return _bindings; }
  /// Characters typed this frame (the digits of the keyboard and keypad), oldest first.
  const std::string& TypedText() const { return _typed; }
  /// Every axis set so far, for recording a frame (names in no particular order).
  const std::unordered_map<std::string, float>& Axes() const { return _axes; }
  const std::vector<Touch>& Touches() const { return _touches; }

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
  void SetPressed(int key, int padButton) {
    _pressedKey = key;
    _pressedPadButton = padButton;
  }
  void AddTypedText(std::string_view text) { _typed.append(text); }

 private:
  std::unordered_map<std::string, float> _axes;
  std::vector<Touch> _touches;
  std::vector<PointerEvent> _pointerEvents;
  Vector2 _scrollDelta;
  Vector2 _mousePosition;
  bool _mousePresent = false;
  bool _focusLost = false;
  int _pressedKey = -1, _pressedPadButton = -1;
  InputBindings _bindings = InputBindings::Defaults();
  std::string _typed;
  bool _keys[int(Key::Count)] = {};
  bool _previousKeys[int(Key::Count)] = {};
};

}  // namespace Engine
