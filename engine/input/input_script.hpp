#pragma once
// Scripted input for headless runs (and the window's --input): steps applied at a frame number or
// a game time, each setting some of direction, fire, pause, a touch or a pointer event. What a
// step holds (direction, fire, pause, touch) stays until a later step changes it; a click or a
// key is a press of one frame, for driving menus. "pause" is the pause key, which toggles: a step
// that sets it true presses it once (the game pauses), one that sets it back to false presses it
// again (it resumes). While the game is paused a "time" counts the paused frames' own length.
//
//   {"steps": [{"frame": 1, "direction": [0, 1], "fire": true},
//              {"time": 2.5, "direction": [0, 0]},
//              {"frame": 90, "pointer": "down", "at": [120, 200]},
//              {"frame": 30, "click": [360, 640]},
//              {"frame": 40, "key": "submit"}]}
//
// "click": [x, y] presses and releases the pointer there (screen pixels, origin bottom-left) in
// that frame. "key": one of "left", "right", "up", "down", "submit", "back", "fire", "pause" is
// down for that frame only (fire and pause also set their axes for it).
//
// Every number is checked where it stands: a frame is a whole number from 1 to a year of frames
// at 60 a second, a time from 0 to a year, a direction's parts from -1 to 1, a screen position
// within a million pixels, an extra within a float's range.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/backends.hpp"

namespace Engine {

struct InputScriptStep {
  long frame = -1;   // applies at the start of this frame (the first frame is 1)...
  double time = -1;  // ...or once game time (paused frames counted by their length) reaches this
  std::optional<Vector2> direction;
  std::optional<bool> fire;
  std::optional<bool> pause;
  std::optional<std::optional<Vector2>> touch;  // a position, or null to lift the finger
  std::optional<PointerEvent> pointer;
  std::optional<Vector2> click;
  std::optional<Key> key;
  /// Extra numeric keys the caller asked for (for example scripted damage in level checks).
  std::map<std::string, float> extras;
};

class InputScript {
 public:
  /// Largest script Load reads: 1 MiB, like the save files.
  static constexpr std::size_t MaxFileBytes = std::size_t{1} << 20;

  /// Reads the regular file at `path` (never a pipe or a device, never more than MaxFileBytes)
  /// and parses it; problems go to `errors` as "path: /pointer: message".
  static std::optional<InputScript> Load(const std::string& path,
                                         const std::vector<std::string>& extraKeys,
                                         std::vector<std::string>& errors);
  /// Parses a script; every problem goes to `errors` as "file: /pointer: message".
  static std::optional<InputScript> Parse(const std::string& text, const std::string& file,
                                          const std::vector<std::string>& extraKeys,
                                          std::vector<std::string>& errors);
  const std::vector<InputScriptStep>& Steps() const { return _steps; }

 private:
  std::vector<InputScriptStep> _steps;
};

/// Plays an InputScript into the input state: "Horizontal"/"Vertical" axes from the direction,
/// "Fire1" from fire, "Cancel" from pause, one touch, pointer events.
class ScriptedInputBackend final : public IInputBackend {
 public:
  explicit ScriptedInputBackend(InputScript script) : _script(std::move(script)) {}
  void Poll(Input& input, const Clock& clock) override;
  /// Extras of the steps applied during the last Poll.
  const std::vector<std::map<std::string, float>>& AppliedExtras() const { return _applied; }

 private:
  InputScript _script;
  std::vector<bool> _done;
  Vector2 _direction;
  bool _fire = false, _pause = false;
  double _pausedTime = 0;  // real seconds of the frames played at time scale 0
  std::optional<Vector2> _touch;
  std::vector<std::map<std::string, float>> _applied;
};

}  // namespace Engine
