#pragma once
// A replay: how a run started (seed, level or scene, ship, adverts, the challenge date, the
// saves it found), the build and content it was played with, every frame's input as changes,
// and the game's state once a second, so a playback can say where and how it went another way.
//
// The file is one JSON object (format "korvex replay", version 2):
//   {"format": "korvex replay", "version": 2, "game": "0.1.0", "content": "<16 hex digits>",
//    "seed": 7, "start": {"level": 3, "scene": "", "ship": "", "wave": 1,
//              "autopilot": false}, "ads": "off",
//    "date": "2026-12-24", "saves": {"Save Data": "<file text>"}, "frames": 1200,
//    "input": [{"f": 1, "a": {"Horizontal": 0}, "k": 0}, {"f": 90, "p": [[0, 0, 360, 640]]}],
//    "extras": [{"f": 30, "v": {"damage": 5}}],
//    "checks": [[60, 1, <ship x>, <ship y>, score, lives, enemies, bullets, waves, "<hash>"]],
//    "frame_hashes": "<8 hexadecimal digits for each frame from 1>"}
// Input keys: "a" axes, "k" held keys (bits), "t" fingers [[id, x, y]], "m" the mouse [x, y] or
// null, "p" pointer events [[phase, id, x, y]], "s" wheel [x, y], "y" typed text, "l" lost focus.
// Reading never throws: every field is checked, and a damaged file is a list of problems.
// Version 1 is read too: it was recorded while every emitter without a seed of its own started
// from seed 1, and plays back so; from version 2 they follow the run's seed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_recording.hpp"
#include "game/replay/run_start.hpp"

namespace Korvex {

/// The state a replay compares, sampled after a frame through the game's public interface.
struct StateCheck {
  long frame = 0;
  bool ship = false;  ///< a ship is flying; its position is then meaningful
  float shipX = 0, shipY = 0;
  int score = 0, lives = 0, enemies = 0, bullets = 0, waves = 0;

  /// FNV-1a over the fields, floats by their bits.
  uint64_t Hash() const;
  bool operator==(const StateCheck& o) const { return Hash() == o.Hash() && frame == o.frame; }
};

/// What a level-check script added to a frame besides input (scripted damage).
struct ScriptedExtras {
  long frame = 0;
  std::map<std::string, float> values;
};

/// How the run started (RunStart: its date is the day it was played), then what it played.
struct Replay : RunStart {
  static constexpr int kFormatVersion = 2;
  /// The oldest format read.
  static constexpr int kOldestFormatVersion = 1;
  /// Larger files are not read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
  /// Save files a replay may carry, by name without extension.
  static const std::vector<std::string>& SaveNames();

  /// Emitters without a seed of their own took theirs from the run's seed (format 2 on); a
  /// format 1 replay was played with each from seed 1.
  bool emittersFollowSeed = true;
  std::string gameVersion;
  std::string contentHash;
  std::map<std::string, std::string> saves;
  long frames = 0;
  std::vector<Engine::InputChange> input;
  std::vector<ScriptedExtras> extras;
  std::vector<StateCheck> checks;
  /// The low 32 bits of every frame's state hash, frame 1 first: a playback finds the very
  /// frame where it went another way, and the next check says how.
  std::vector<uint32_t> frameHashes;
};

std::string ReplayToText(const Replay& replay);
/// The bytes one input change adds to ReplayToText's text.
size_t InputChangeTextBytes(const Engine::InputChange& change);
/// The replay in `text`; none with every problem as "file: /pointer: message" in `errors`.
std::optional<Replay> ReadReplay(std::string_view text, const std::string& file,
                                 std::vector<std::string>& errors);
/// Reads the regular file at `path` (at most kMaxFileBytes) and then as ReadReplay.
std::optional<Replay> LoadReplay(const std::string& path, std::vector<std::string>& errors);
/// Writes the file atomically; false when it is not in place.
bool SaveReplay(const std::string& path, const Replay& replay);

}  // namespace Korvex
