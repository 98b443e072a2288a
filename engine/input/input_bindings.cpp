/*
 * Keeps, for each input action, a short list of keyboard scancodes and one of pad codes, and turns
 * actions, keys and pad buttons into names and back through SDL and two fixed tables. Lists enter
 * through SetKeys and SetButtons, which filter them, and the defaults take the same way in. The
 * TakenBy queries then search the stored lists for an action that already holds a code and may not
 * share it; they only report, and leave the bindings as they are.
 */
#include "engine/input/input_bindings.hpp"

#include <algorithm>

#include <SDL.h>

namespace Engine {
namespace {

struct ActionNames {
  std::string_view name, label;
};
// Indexed by the action's value, so the rows must stay in the order of InputAction.
constexpr ActionNames kActions[kInputActionCount] = {
    {"SteerUp", "Steer up"},
    {"SteerDown", "Steer down"},
    {"SteerLeft", "Steer left"},
    {"SteerRight", "Steer right"},
    {"Fire", "Fire"},
    {"Pause", "Pause"},
    {"MenuUp", "Menu up"},
    {"MenuDown", "Menu down"},
    {"MenuLeft", "Menu left"},
    {"MenuRight", "Menu right"},
    {"Submit", "Menu press"},
    {"Back", "Menu back"},
};

// By SDL_GameControllerButton, then the triggers.
struct PadName {
  int code;
  std::string_view name;
};
// SDL reports the triggers as axes, not buttons, so they carry codes of their own here.
constexpr PadName kPadNames[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left shoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right shoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
    {SDL_CONTROLLER_BUTTON_MISC1, "Misc"},
    {SDL_CONTROLLER_BUTTON_PADDLE1, "Paddle 1"},
    {SDL_CONTROLLER_BUTTON_PADDLE2, "Paddle 2"},
    {SDL_CONTROLLER_BUTTON_PADDLE3, "Paddle 3"},
    {SDL_CONTROLLER_BUTTON_PADDLE4, "Paddle 4"},
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, "Touchpad"},
    {kPadLeftTrigger, "Left trigger"},
    {kPadRightTrigger, "Right trigger"},
};

// Relies on the enum listing the flying actions first, with Pause the last of them.
bool Flying(InputAction a) { return a <= InputAction::Pause; }

// The lowest-numbered clashing action wins; Count stands for nobody.
InputAction TakenBy(const std::array<std::vector<int>, kInputActionCount>& table, InputAction a,
                    int code) {
  for (int i = 0; i < kInputActionCount; ++i) {
    const InputAction other = InputAction(i);
    if (other == a || !InputBindings::Clash(a, other)) continue;
    const auto& codes = table[size_t(i)];
    if (std::find(codes.begin(), codes.end(), code) != codes.end()) return other;
  }
  return InputAction::Count;
}

// Filtered in place: each kept code moves forward over ones already read.
std::vector<int> Cleaned(std::vector<int> codes, int limit) {
  // Everything before `kept` is accepted and free of repeats, and `kept` never passes the code
  // being read. From {5, -1, 5, 7} the 5 stays, -1 and the second 5 are skipped, 7 moves to the
  // second place, and the erase leaves {5, 7}.
  auto kept = codes.begin();
  for (int c : codes) {
    if (c < 0 || c >= limit || std::find(codes.begin(), kept, c) != kept) continue;
    // Tested after the filter, so bad or repeated codes don't use up a place; codes beyond the
    // limit are dropped.
    if (size_t(kept - codes.begin()) == InputBindings::kMaxPerAction) break;
    *kept++ = c;
  }
  codes.erase(kept, codes.end());
  return codes;
}

}  // namespace

std::string_view ActionName(InputAction a) {
  return a < InputAction::Count ? kActions[size_t(a)].name : "";
}
std::string_view ActionLabel(InputAction a) {
  return a < InputAction::Count ? kActions[size_t(a)].label : "";
}

std::string KeyName(int scancode) {
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= kKeyCodeLimit) return "";
  return SDL_GetScancodeName(SDL_Scancode(scancode));
}

int KeyFromName(std::string_view name) {
  if (name.empty()) return -1;
  // The copy supplies the terminating zero that a string_view need not have.
  const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
  return code == SDL_SCANCODE_UNKNOWN ? -1 : int(code);
}

std::string_view PadButtonName(int code) {
  for (const PadName& p : kPadNames)
    if (p.code == code) return p.name;
  return "";
}

// The name must match exactly, including case.
int PadButtonFromName(std::string_view name) {
  for (const PadName& p : kPadNames)
    if (p.name == name) return p.code;
  return -1;
}

InputBindings InputBindings::Defaults() {
  using A = InputAction;
  InputBindings b;
  // Replaces both lists of the action rather than adding to them.
  auto both = [&b](A a, std::vector<int> keys, std::vector<int> buttons) {
    b.SetKeys(a, std::move(keys));
    b.SetButtons(a, std::move(buttons));
  };
  both(A::SteerUp, {SDL_SCANCODE_UP, SDL_SCANCODE_W}, {SDL_CONTROLLER_BUTTON_DPAD_UP});
  both(A::SteerDown, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN});
  both(A::SteerLeft, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
  both(A::SteerRight, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
  both(A::Fire, {SDL_SCANCODE_SPACE, SDL_SCANCODE_Z}, {SDL_CONTROLLER_BUTTON_A, kPadRightTrigger});
  both(A::Pause, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P}, {SDL_CONTROLLER_BUTTON_START});
  // Must follow the steering calls, whose lists it copies. The menu directions stand in the same
  // order as the steering ones: MenuLeft is 8 and MenuUp 6, and the difference of 2 is SteerLeft.
  for (A nav : {A::MenuUp, A::MenuDown, A::MenuLeft, A::MenuRight}) {
    const A steer = A(int(nav) - int(A::MenuUp));
    both(nav, b.Keys(steer), b.Buttons(steer));
  }
  // Space and the A button also fire, which Clash permits between a flying and a menu action.
  both(A::Submit, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE},
       {SDL_CONTROLLER_BUTTON_A});
  both(A::Back, {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_AC_BACK},
       {SDL_CONTROLLER_BUTTON_B});
  return b;
}

void InputBindings::SetKeys(InputAction a, std::vector<int> scancodes) {
  if (a < InputAction::Count) _keys[size_t(a)] = Cleaned(std::move(scancodes), kKeyCodeLimit);
}

void InputBindings::SetButtons(InputAction a, std::vector<int> padCodes) {
  if (a < InputAction::Count) _buttons[size_t(a)] = Cleaned(std::move(padCodes), kPadCodeLimit);
}

// Two different actions of the same group always clash; across the groups only Back does, with
// every flying action except Pause. The order of the arguments doesn't matter.
bool InputBindings::Clash(InputAction a, InputAction b) {
  if (a == b) return false;
  if (Flying(a) == Flying(b)) return true;
  // Back pauses a level: a steering or fire key on it would pause the flight.
  const InputAction back = a == InputAction::Back ? a : b;
  const InputAction other = a == InputAction::Back ? b : a;
  // When neither action is Back, `back` holds `b` and the first test fails, so Fire and Submit may
  // share a key.
  return back == InputAction::Back && Flying(other) && other != InputAction::Pause;
}

// A code that `a` itself holds is not reported, so binding it again counts as free.
InputAction InputBindings::KeyTakenBy(InputAction a, int scancode) const {
  return TakenBy(_keys, a, scancode);
}

InputAction InputBindings::ButtonTakenBy(InputAction a, int padCode) const {
  return TakenBy(_buttons, a, padCode);
}

}  // namespace Engine
