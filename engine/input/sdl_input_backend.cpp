/*
 * Gathers SDL events into device state and hands it to the game's input once per poll. The event
 * handler keeps what is held now (keys, pad buttons, sticks, contacts) apart from what happened
 * since the last poll (presses, pointer events, wheel, digits, lost focus). Polling merges the two
 * through the player's bindings, writes axes, keys and touches, then clears the second group.
 * Mouse and fingers share one contact path, which maps drawable pixels to game coordinates by the
 * target given to SetOutput.
 */
#include "engine/input/sdl_input_backend.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/platform/screen.hpp"

namespace Engine {
namespace {

// The mouse's contact key: SDL finger ids are never negative.
constexpr int64_t kMouseKey = -1;

// The clamp brings raw -32768 to exactly -1. Past the dead zone the travel is stretched so that it
// starts at 0 instead of jumping: with a dead zone of 0.2, a reading of 0.6 would give (0.6 - 0.2)
// / 0.8 = 0.5.
float StickValue(int16_t raw) {
  float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  float magnitude = std::fabs(v);
  if (magnitude < SdlInputBackend::kDeadZone) return 0;
  return std::copysign((magnitude - SdlInputBackend::kDeadZone) / (1 - SdlInputBackend::kDeadZone),
                       v);
}

}  // namespace

SdlInputBackend::SdlInputBackend() = default;

SdlInputBackend::~SdlInputBackend() {
  // Each entry in `_pads` holds one open controller, which must be closed exactly once, here or
  // when the device is removed.
  for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad.controller);
}

void SdlInputBackend::SetOutput(const DrawTarget& target, int drawableWidth, int drawableHeight) {
  _target = target;
  _targetSet = true;
  _drawableW = drawableWidth;
  _drawableH = drawableHeight;
}

// Returns whether the point lies on the game's image. `game` is filled in even for a point
// outside, which the contact methods use to clamp it to the edge; only a zero scale leaves it
// unset. Before SetOutput, the point is taken as screen pixels and only y is flipped.
bool SdlInputBackend::ToGame(Vector2 output, Vector2& game) const {
  if (!_targetSet) {
    game = {output.x, float(Screen::Current().height) - output.y};
  } else {
    if (_target.scaleX == 0 || _target.scaleY == 0) return false;
    game = {(output.x - _target.offsetX) / _target.scaleX,
            (output.y - _target.offsetY) / _target.scaleY};
  }
  return game.x >= 0 && game.y >= 0 && game.x <= float(Screen::Current().width) &&
         game.y <= float(Screen::Current().height);
}

Vector2 SdlInputBackend::MouseToOutput(uint32_t windowId, int x, int y) const {
  // Mouse positions are in window points; with high DPI the drawable has more pixels.
  int ww = 0, wh = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &ww, &wh);
  // A window 800 points wide with a 1600-pixel drawable gives a scale of 2, so x = 100 becomes
  // 200. An unknown size falls back to 1.
  float sx = ww > 0 && _drawableW > 0 ? float(_drawableW) / float(ww) : 1.0f;
  float sy = wh > 0 && _drawableH > 0 ? float(_drawableH) / float(wh) : 1.0f;
  return {float(x) * sx, float(y) * sy};
}

void SdlInputBackend::ContactDown(int64_t key, Vector2 output) {
  Vector2 game;
  // A second press for a contact already down is ignored, so each contact keeps one id from its
  // Down to its Up.
  if (_contacts.count(key)) return;
  // A finger that lands on a black bar (where thumbs rest on a tall phone) presses the image's
  // nearest edge, so the controls along it reach into the bars.
  if (_targetSet && (_target.scaleX == 0 || _target.scaleY == 0)) return;
  // The result is not needed, because a point outside the image is pulled to the edge next.
  ToGame(output, game);
  game = {std::clamp(game.x, 0.0f, float(Screen::Current().width)),
          std::clamp(game.y, 0.0f, float(Screen::Current().height))};
  int id = 0;  // the lowest id no finger holds
  // With ids 0 and 2 in use, 0 is found taken and 1 is free, so the loop breaks before the
  // increment and the new contact gets 1.
  for (bool taken = true; taken; ++id) {
    taken = std::any_of(_contacts.begin(), _contacts.end(),
                        [id](const auto& c) { return c.second.id == id; });
    if (!taken) break;
  }
  _contacts[key] = {id, game};
  _pending.push_back({PointerPhase::Down, id, game});
}

void SdlInputBackend::ContactMove(int64_t key, Vector2 output) {
  auto it = _contacts.find(key);
  // An unknown key means nothing is pressed, so plain mouse movement with the button up makes no
  // drag.
  if (it == _contacts.end()) return;
  Vector2 game;
  ToGame(output, game);
  game = {std::clamp(game.x, 0.0f, float(Screen::Current().width)),
          std::clamp(game.y, 0.0f, float(Screen::Current().height))};
  it->second.position = game;
  _pending.push_back({PointerPhase::Drag, it->second.id, game});
}

void SdlInputBackend::ContactUp(int64_t key, Vector2 output) {
  auto it = _contacts.find(key);
  if (it == _contacts.end()) return;
  // Moves the contact first, so the release is preceded by a drag to the same place and the Up
  // carries the clamped position. The move neither adds nor removes contacts, so `it` stays valid.
  ContactMove(key, output);
  _pending.push_back({PointerPhase::Up, it->second.id, it->second.position});
  _contacts.erase(it);
}

// Ends everything held, for when the matching releases may not arrive. Contacts get a proper Up at
// their last position. The pads stay open, and presses already noted for the next poll are kept.
void SdlInputBackend::ReleaseAll() {
  for (auto& [key, c] : _contacts) _pending.push_back({PointerPhase::Up, c.id, c.position});
  _contacts.clear();
  _scancodes.reset();
  _mouse.reset();
  for (auto& [id, pad] : _pads) pad.leftX = pad.leftY = 0, pad.buttons = 0;
}

void SdlInputBackend::HandleKey(const SDL_Event& e, bool down) {
  const SDL_Scancode code = e.key.keysym.scancode;
  if (code < 0 || size_t(code) >= _scancodes.size()) return;
  const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  // Alt+Enter toggles full screen (the window's); it is no Submit.
  if (down && alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) return;
  // Key repeat is dropped before the digits are read, so holding a digit types it once.
  if (down && e.key.repeat) return;
  if (down) {
    // Digits for entering numbers (a seed); by key symbol, so any layout types what it shows.
    const SDL_Keycode sym = e.key.keysym.sym;
    if (sym >= SDLK_0 && sym <= SDLK_9) _typed.push_back(char('0' + (sym - SDLK_0)));
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) _typed.push_back(char('1' + (sym - SDLK_KP_1)));
    // SDL numbers keypad 0 after keypad 9, so it lies outside the 1 to 9 range above and needs its
    // own test.
    if (sym == SDLK_KP_0) _typed.push_back('0');
  }
  _scancodes[size_t(code)] = down;
  if (!down) return;
  // Kept until the next poll, so a key pressed and released between two polls still counts as held
  // for one.
  _keysPressed[size_t(code)] = true;
  if (_firstKey < 0) _firstKey = int(code);
}

uint64_t SdlInputBackend::PadButtonsHeld() const {
  uint64_t held = 0;
  for (const auto& entry : _pads) held |= entry.second.buttons;
  return held;
}

// Finds the buttons that went down by comparing with the union of all pads before the event: from
// 01 to 11 gives 10. A button already held on another pad is therefore no new press. Callers must
// take `before` ahead of changing any pad.
void SdlInputBackend::PadChanged(uint64_t before) {
  const uint64_t went = PadButtonsHeld() & ~before;
  _padPressed |= went;
  // Only the first new button since the last poll is reported; if several appear at once, the
  // lowest code wins.
  if (_firstPadButton >= 0 || went == 0) return;
  for (int c = 0; c < kPadCodeLimit; ++c)
    if ((went >> c) & 1u) {
      _firstPadButton = c;
      return;
    }
}

void SdlInputBackend::Covered() {
  // Remembered until the next poll, which then asks for pause even when the bindings turn pausing
  // on focus loss off.
  _covered = true;
  ReleaseAll();
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        _focusLost = true;
        ReleaseAll();
      } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // Only the hover ends here; a button still held keeps its contact, so a drag can go on
        // outside the window.
        _mouse.reset();
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        _quit = true;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(e, e.type == SDL_KEYDOWN); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches reach us as fingers; SDL's mouse copies of them would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      {
        const Vector2 output = MouseToOutput(e.button.windowID, e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          ContactDown(kMouseKey, output);
        else
          ContactUp(kMouseKey, output);
        Vector2 game;
        // A click over a bar leaves the last hover position as it was; motion is what clears it.
        if (ToGame(output, game)) _mouse = game;
      }
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vector2 output = MouseToOutput(e.motion.windowID, e.motion.x, e.motion.y);
      ContactMove(kMouseKey, output);
      Vector2 game;
      if (ToGame(output, game))
        _mouse = game;
      else
        _mouse.reset();  // over a bar: hovering nothing
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      {
        // A flipped wheel reports reversed signs, so they are turned back before notches are
        // summed up to the next poll.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        _wheel = _wheel + Vector2{flip * float(e.wheel.x), flip * float(e.wheel.y)};
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions from 0 to 1, so they are scaled to drawable
      // pixels, or to the screen size until the drawable's is known.
      const Vector2 output{
          e.tfinger.x * float(_drawableW > 0 ? _drawableW : Screen::Current().width),
          e.tfinger.y * float(_drawableH > 0 ? _drawableH : Screen::Current().height)};
      // Clearing the sign bit keeps the key from being negative, so no finger can take the mouse's
      // key of -1.
      const int64_t key = int64_t(e.tfinger.fingerId) & INT64_MAX;
      if (e.type == SDL_FINGERDOWN)
        ContactDown(key, output);
      else if (e.type == SDL_FINGERMOTION)
        ContactMove(key, output);
      else
        ContactUp(key, output);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while the later controller events carry the
      // instance id. The table is keyed by the instance id so that those events find their pad.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        if (_pads.count(id))
          SDL_GameControllerClose(c);  // already open: SDL counts opens
        else
          _pads[id].controller = c;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = _pads.find(e.cdevice.which);
      if (it != _pads.end()) {
        SDL_GameControllerClose(it->second.controller);
        // The pad's held buttons and stick go with its entry, so nothing stays pressed after it is
        // unplugged.
        _pads.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = _pads.find(e.cbutton.which);
      // Codes from kPadLeftTrigger up are kept for the triggers, so a real button must not reach
      // those bits.
      if (it == _pads.end() || e.cbutton.button >= kPadLeftTrigger) break;
      const uint64_t before = PadButtonsHeld();
      const uint64_t bit = uint64_t{1} << e.cbutton.button;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        it->second.buttons |= bit;
      else
        it->second.buttons &= ~bit;
      PadChanged(before);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = _pads.find(e.caxis.which);
      if (it == _pads.end()) break;
      const uint64_t before = PadButtonsHeld();
      Pad& pad = it->second;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.leftX = StickValue(e.caxis.value);
      // SDL counts stick down as positive; the sign is turned so that up is positive, as the
      // Vertical axis expects.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.leftY = -StickValue(e.caxis.value);
      const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
      if (left || e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const uint64_t bit = uint64_t{1} << (left ? kPadLeftTrigger : kPadRightTrigger);
        // The smallest raw value that counts as held is 16384, since 16383 / 32767 is just under
        // one half.
        if (float(e.caxis.value) / 32767.0f > 0.5f)
          pad.buttons |= bit;
        else
          pad.buttons &= ~bit;
      }
      PadChanged(before);
      break;
    }
    default: break;
  }
}

void SdlInputBackend::Poll(Input& input, const Clock&) {
  const InputBindings& bindings = input.Bindings();
  const std::bitset<kKeyCodeLimit> keys = _scancodes | _keysPressed;
  const uint64_t buttons = PadButtonsHeld() | _padPressed;
  // Cleared only after the copies above were made, so each short press reaches exactly one poll.
  _keysPressed.reset();
  _padPressed = 0;
  // An action is held if any one of its keys or buttons is. Codes index the bits directly, so the
  // bindings must hold only codes within their limits.
  auto held = [&](InputAction a) {
    for (int k : bindings.Keys(a))
      if (keys[size_t(k)]) return true;
    for (int b : bindings.Buttons(a))
      if ((buttons >> b) & 1u) return true;
    return false;
  };
  using A = InputAction;

  // Direction: the keys' and d-pad's whole steps, else the stick's analogue travel.
  float x = float(held(A::SteerRight)) - float(held(A::SteerLeft));
  float y = float(held(A::SteerUp)) - float(held(A::SteerDown));
  bool stickLeft = false, stickRight = false, stickUp = false, stickDown = false;
  for (const auto& [id, pad] : _pads) {
    // The larger deflection wins, so a half-tilted stick does not weaken a held key's full 1. Left
    // and right held together cancel to 0, which lets the stick take over.
    if (std::fabs(pad.leftX) > std::fabs(x)) x = pad.leftX;
    if (std::fabs(pad.leftY) > std::fabs(y)) y = pad.leftY;
    // Menus need the stick past half of its rescaled travel, so a slight tilt steers without
    // moving the selection.
    stickLeft |= pad.leftX<-0.5f, stickRight |= pad.leftX> 0.5f;
    stickUp |= pad.leftY > 0.5f, stickDown |= pad.leftY < -0.5f;
  }
  input.SetAxis("Horizontal", std::clamp(x, -1.0f, 1.0f));
  input.SetAxis("Vertical", std::clamp(y, -1.0f, 1.0f));
  input.SetAxis("Fire1", held(A::Fire) ? 1.0f : 0.0f);
  // Losing the focus asks for pause as the pause key does: the level UI pauses on the input
  // manager's pause input, which reads this axis.
  const bool focusPause = (_focusLost && bindings.FocusLossPauses) || _covered;
  // Back shares this axis with Pause, so it pauses a level too, while the separate keys below
  // still tell the two apart.
  input.SetAxis("Cancel", held(A::Pause) || held(A::Back) || focusPause ? 1.0f : 0.0f);
  input.SetKey(Key::Left, held(A::MenuLeft) || stickLeft);
  input.SetKey(Key::Right, held(A::MenuRight) || stickRight);
  input.SetKey(Key::Up, held(A::MenuUp) || stickUp);
  input.SetKey(Key::Down, held(A::MenuDown) || stickDown);
  input.SetKey(Key::Fire, held(A::Fire));
  input.SetKey(Key::Pause, held(A::Pause));
  input.SetKey(Key::Submit, held(A::Submit));
  input.SetKey(Key::Cancel, held(A::Back));
  // Hands over the first key and pad button that went down since the last poll, -1 for none,
  // whatever the bindings say.
  input.SetPressed(_firstKey, _firstPadButton);
  _firstKey = _firstPadButton = -1;

  std::vector<Touch> touches;
  for (const auto& [key, c] : _contacts) touches.push_back({c.id, c.position});
  // Sorted by finger id, so the list has the same order each frame however the contacts are
  // stored.
  std::sort(touches.begin(), touches.end(),
            [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
  input.SetTouches(std::move(touches));
  for (const PointerEvent& e : _pending) input.AddPointerEvent(e);
  _pending.clear();
  // Passes on the combined pause request, not the raw event: with FocusLossPauses off, a plain
  // focus loss is reported as false.
  input.SetFocusLost(focusPause);
  _focusLost = _covered = false;
  input.AddScrollDelta(_wheel);
  _wheel = {};
  input.AddTypedText(_typed);
  _typed.clear();
  if (_mouse)
    input.SetMousePosition(*_mouse);
  else
    input.ClearMousePosition();
}

}  // namespace Engine
