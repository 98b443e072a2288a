#pragma once
// The window plays one session after another when a challenge score's replay is watched: the
// game's session ends on the request, the replay plays in a session of its own (its saves in a
// temporary folder), then a fresh session opens the challenge screen of that seed again.
#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.hpp"
#include "engine/input/input.hpp"

namespace Engine {
class SdlInputBackend;
}

namespace Korvex::App {

/// How a session in the window starts.
struct PlayTurn {
  /// A replay watched from the challenge screen: Back, Escape or Cancel ends it.
  bool watching = false;
  /// The player's window settings file (a replay's data folder is a temporary one).
  std::string settingsPath;
  /// Back from a watched replay: the challenge screen of this seed, with the replay's problem.
  std::optional<uint64_t> challengeSeed;
  std::string problem;
};

/// How it ended.
struct PlayEnd {
  bool closed = false;  ///< the window was closed or the game quit
  std::string watch;    ///< the replay the player asked to watch
  uint64_t seed = 0;    ///< of the challenge screen it was asked from
  std::string settingsPath;
};

/// The replay's session, in the window of the player's settings.
PlayTurn WatchTurn(const PlayEnd& asked);
/// The session after it: the challenge screen it was asked from, with the replay's `problem`.
PlayTurn ReturnTurn(const PlayEnd& asked, std::string problem);
/// The options that play `replay` in the window; what only the first session does (the input
/// script, --record, a picture, the start level or scene) is left out.
Options WatchOptions(const Options& o, const std::string& replay);
/// The options of the session after a watched replay: the main menu, the player's devices.
Options ReturnOptions(const Options& o);
/// The last line of what a session wrote on the error stream, without its "korvex: ".
std::string LastProblem(const std::string& written);

/// Reads the player's devices while a replay drives the game: Back, Escape or the pad's back
/// button ends the watching.
class WatchCancel {
 public:
  bool Pressed(Engine::SdlInputBackend& devices);

 private:
  Engine::Input _input;
};

}  // namespace Korvex::App
