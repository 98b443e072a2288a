#pragma once
// Which keyboard keys and game-controller buttons give each action. The game fills the table
// (from the player's controls file) and the SDL input backend reads it every logic step
// (engine/input/sdl_input_backend.hpp); the left stick always steers and moves through menus,
// whatever the table says.
//
// Keys are SDL scancodes (the key's place on the keyboard, whatever its layout prints on it);
// buttons are SDL game-controller buttons plus the two triggers (kPadLeftTrigger,
// kPadRightTrigger), which count as held past half way. Both have stable names for files and
// screens (KeyName, PadButtonName).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Steering, fire and pause count while flying; the menu actions move through and press
/// widgets. Back also pauses a level, as the system's back key does.
enum class InputAction : uint8_t {
  SteerUp,
  SteerDown,
  SteerLeft,
  SteerRight,
  Fire,
  Pause,
  MenuUp,
  MenuDown,
  MenuLeft,
  MenuRight,
  Submit,
  Back,
  Count
};

inline constexpr int kInputActionCount = int(InputAction::Count);
/// Pad "buttons" for the analogue triggers.
inline constexpr int kPadLeftTrigger = 40, kPadRightTrigger = 41;
/// Highest pad code plus one (a bit per code fits 64 bits).
inline constexpr int kPadCodeLimit = 42;
/// Scancodes are below this.
inline constexpr int kKeyCodeLimit = 512;

/// The action's name in files ("SteerUp") and on screens ("Steer up").
std::string_view ActionName(InputAction action);
std::string_view ActionLabel(InputAction action);

/// The key's name ("Left", "W", "Space", "Escape"); "" for a code with no name.
std::string KeyName(int scancode);
/// The scancode of a key name; -1 when no key has it.
int KeyFromName(std::string_view name);
/// The pad code's name ("A", "Start", "D-pad up", "Right trigger"); "" when unknown.
std::string_view PadButtonName(int code);
/// -1 when no pad code has that name.
int PadButtonFromName(std::string_view name);

class InputBindings {
 public:
  /// At most this many keys, and as many buttons, per action.
  static constexpr size_t kMaxPerAction = 4;

  /// Arrows and WASD steer and move through menus; Space or Z fires; Esc or P pauses; Enter or
  /// Space presses; Esc or Backspace goes back. On a pad: the d-pad, A or the right trigger to
  /// fire, Start to pause, A to press, B to go back.
  static InputBindings Defaults();

  const std::vector<int>& Keys(InputAction a) const { return _keys[size_t(a)]; }
  const std::vector<int>& Buttons(InputAction a) const { return _buttons[size_t(a)]; }
  /// Replaces the action's keys (codes out of range and repeats dropped, at most kMaxPerAction).
  void SetKeys(InputAction a, std::vector<int> scancodes);
  void SetButtons(InputAction a, std::vector<int> padCodes);

  /// Whether `a` and `b` may not share a key or button: two actions of flying, or two of the
  /// menus; and Back with steering or fire, because Back pauses a level too.
  static bool Clash(InputAction a, InputAction b);
  /// The action other than `a` that already has the key (or button) and clashes with `a`;
  /// Count when none.
  InputAction KeyTakenBy(InputAction a, int scancode) const;
  InputAction ButtonTakenBy(InputAction a, int padCode) const;

  /// Whether losing the window's focus pauses a level (it holds "Cancel" for one step).
  bool FocusLossPauses = true;

  bool operator==(const InputBindings&) const = default;

 private:
  std::array<std::vector<int>, kInputActionCount> _keys;
  std::array<std::vector<int>, kInputActionCount> _buttons;
};

}  // namespace Engine
