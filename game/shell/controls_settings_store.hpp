#pragma once
// The player's key and button bindings, in a file of their own beside the settings
// ("Controls Settings.json"; "Game Settings.json" keeps its format):
//   {"Keys":{"SteerUp":["Up","W"],...},"Buttons":{"SteerUp":["D-pad up"],...},
//    "PauseOnFocusLoss":true}
// Keys and buttons by their names (Engine::KeyName, Engine::PadButtonName), so the file reads
// the same on every keyboard layout and survives new codes. Written atomically like the saves.
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/input_bindings.hpp"

namespace Korvex {

class ControlsSettingsStore {
 public:
  static constexpr std::string_view FileName = "Controls Settings";

  static std::string ToText(const Engine::InputBindings& bindings);
  /// None when `text` is not such a record: not a JSON object, "Keys" or "Buttons" not an
  /// object, an action's entry not a list of names. A missing action, an empty list and a name
  /// no key has give that action's defaults; unknown members are ignored.
  static std::optional<Engine::InputBindings> FromText(std::string_view text);

  /// The stored bindings; the defaults when there is no file. A file that does not read is kept
  /// aside as "Controls Settings.json.corrupt-N" (one log line) and the defaults are used.
  static Engine::InputBindings Load();
  /// Writes the file; false when the new content is not in place.
  static bool Save(const Engine::InputBindings& bindings);
};

}  // namespace Korvex
