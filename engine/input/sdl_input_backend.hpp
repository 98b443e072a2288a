#pragma once
// Input from SDL for the window: keyboard, mouse, touch and game controllers, turned into the
// engine's input state (engine/input/input.hpp) once per logic step.
//
// The front end pumps SDL's queue once per display frame and hands every event to HandleEvent;
// Poll then writes what happened since the last step. A press and release between two steps
// still counts as one frame of the key held, so no tap is lost at low display rates.
//
// - Touches keep their own ids (0, 1, 2... the lowest free one, for as long as the finger is
//   down); the mouse's left button is one more finger. Positions go through the window's
//   black bars into game-image pixels (SetOutput). A contact that starts on a bar is ignored;
//   one that slides onto a bar stays at the image's edge.
// - Keys and pad buttons count through the input's binding table (Input::Bindings, read at
//   every step, so a rebinding takes effect at once). Axes: "Horizontal" and "Vertical" (the
//   steering actions, or the left stick with a dead zone; up is +1), "Fire1" (Fire),
//   "Cancel" (Pause or Back).
// - Keys: Up/Down/Left/Right are the menu actions or the left stick past half way; Fire,
//   Pause, Submit and Cancel (Back) their actions. Alt+Enter is the window's, not a Submit.
//   The first key and pad button pressed since the last step are passed on, bound or not
//   (Input::PressedKey). The mouse's position (for hovering) and its wheel are passed on too.
// - Digits typed on the keyboard or keypad come as Input::TypedText.
// - Game controllers are opened when plugged in and closed when pulled out, while playing.
// - Losing the window's focus releases every key and contact and, unless the bindings'
//   FocusLossPauses is off, for one step sets Input::FocusLost and holds "Cancel": a running
//   level pauses exactly as on the pause key (the level UI pauses on the input manager's pause
//   input, which reads "Cancel").
// - Closing the window makes Running() false.
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/draw/draw_list.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/backends.hpp"
#include "engine/platform/sdl_event_sink.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

class SdlInputBackend final : public IInputBackend, public SdlEventSink {
 public:
  /// Stick travel (0..1) ignored around the centre.
  static constexpr float kDeadZone = 0.25f;

  SdlInputBackend();
  ~SdlInputBackend() override;
  SdlInputBackend(const SdlInputBackend&) = delete;
  SdlInputBackend& operator=(const SdlInputBackend&) = delete;

  /// Takes one event from SDL's queue; anything that is not input is ignored.
  void HandleEvent(const SDL_Event& event) override;
  /// Where game pixels land in the window's drawable area (the video backend's target) and that
  /// area's size in pixels. Until called, the drawable is taken to be the game image itself.
  void SetOutput(const DrawTarget& target, int drawableWidth, int drawableHeight);

  void Poll(Input& input, const Clock& clock) override;
  bool Running() const override { return !_quit; }

  /// Nobody can see or play the game now (its page was hidden, or the phone is held the wrong
  /// way round): as a focus loss, and it pauses a level even where losing the focus does not.
  void Covered();

  /// Game controllers plugged in now.
  int ControllerCount() const { return int(_pads.size()); }

 private:
  struct Contact {
    int id = 0;
    Vector2 position;
  };
  struct Pad {
    _SDL_GameController* controller = nullptr;
    float leftX = 0, leftY = 0;
    uint64_t buttons = 0;  // bit per pad code (InputBindings), the triggers past half way
  };

  void HandleKey(const SDL_Event& event, bool down);
  void ContactDown(int64_t key, Vector2 output);
  void ContactMove(int64_t key, Vector2 output);
  void ContactUp(int64_t key, Vector2 output);
  void ReleaseAll();
  /// Drawable pixels (origin top-left) to game pixels; false on a bar.
  bool ToGame(Vector2 output, Vector2& game) const;
  Vector2 MouseToOutput(uint32_t windowId, int x, int y) const;
  uint64_t PadButtonsHeld() const;
  void PadChanged(uint64_t before);

  DrawTarget _target;
  bool _targetSet = false;
  int _drawableW = 0, _drawableH = 0;
  std::bitset<kKeyCodeLimit> _scancodes;     // keyboard keys held now
  std::bitset<kKeyCodeLimit> _keysPressed;   // and those that went down since the last Poll
  uint64_t _padPressed = 0;                  // pad codes that went down since the last Poll
  int _firstKey = -1, _firstPadButton = -1;  // the first of them
  std::map<int64_t, Contact> _contacts;      // by SDL finger id; the mouse has its own key
  std::vector<PointerEvent> _pending;
  std::map<int32_t, Pad> _pads;   // by joystick instance id
  Vector2 _wheel;                 // notches since the last Poll
  std::optional<Vector2> _mouse;  // the hovering mouse, in game pixels
  bool _focusLost = false, _covered = false;
  bool _quit = false;
  std::string _typed;  // digits typed since the last Poll
};

}  // namespace Engine
