#pragma once
// The front end's flags (see README): a window by default, or a headless run, or validation.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/run_start.hpp"

namespace Korvex::App {

enum class Mode { Window, Headless, Validate, Report, Help, Version };

enum class AdsFlag { Ok, Fail, Off };

struct Options {
  Mode mode = Mode::Window;
  /// What to play and from what: --seed S, --level N or --scene PATH, --ship, --start-wave K,
  /// --autopilot, --date YYYY-MM-DD. Its adverts are the front end's to say (--ads below).
  RunStart run;
  long frames = -1;     // --frames N
  double seconds = -1;  // --seconds S of game time
  std::string inputFile;
  std::string dataDir;
  std::string contentDir;
  std::vector<std::string> validatePaths;
  // The window (see README).
  int windowWidth = 0, windowHeight = 0;  // --windowed WxH
  bool fullScreen = false;                // --fullscreen
  std::string screenshot;                 // --screenshot FILE (with --frames N)
  bool stats = false;                     // --stats
  int stressBullets = -1;                 // --stress-bullets N
  bool drawWhole = false;                 // --draw-whole: the draw list's overdraw cuts off
  // The designer's loop (see README).
  bool watch = false;    // --watch: reload the content when a file changes
  bool overlay = false;  // --overlay: the debug overlay from the first frame
  /// --ads ok|fail|off: house adverts that load, adverts whose loads fail, or none at all.
  AdsFlag ads = AdsFlag::Ok;
  /// True when --ads was given (the headless runner shows adverts only then).
  bool adsGiven = false;
  /// --report: seeds A..B (both included) and at most this many runs at once (0: one per core).
  uint64_t firstSeed = 0, lastSeed = 0;
  int jobs = 0;
  // Replays (see README "Replays and the daily challenge").
  std::string recordFile;  // --record FILE
  std::string replayFile;  // --replay FILE
  bool verify = false;     // --verify (with --replay)
};

/// One flag the parser takes, as --help lists it.
struct FlagInfo {
  const char* name;   ///< "--level"
  const char* value;  ///< what follows it ("N"), or "" for none
  const char* help;
};
/// Every flag, in the order --help lists them. A flag missing here is refused as unknown.
const std::vector<FlagInfo>& Flags();

/// Parses argv; on a bad flag returns nullopt and sets `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
/// The --help text: how to start it, then every flag of Flags() with what it does.
std::string UsageText();

}  // namespace Korvex::App
