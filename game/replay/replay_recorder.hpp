#pragma once
// Records a run as it is played: wraps the world's input backend, so every frame's input is
// kept as changes, and samples the game's state once a second (every 60th frame).
#include <map>
#include <string>

#include "engine/input/input_recording.hpp"
#include "engine/scene/world.hpp"
#include "game/replay/replay_file.hpp"
#include "game/replay/state_probe.hpp"

namespace Korvex {

class ReplayRecorder {
 public:
  /// Frames between two state checks: one second of play.
  static constexpr long kCheckEvery = 60;

  /// Puts a recording backend around the world's input backend. `header` says how the run
  /// started (seed, level or scene, ship, adverts, date, saves, version, content).
  ReplayRecorder(Engine::World& world, Replay header);

  /// After every logic step, with the frame just played (every frame from 1, in order).
  void AfterStep(long frame);
  /// A level-check script's extras applied after `frame`.
  void AddExtras(long frame, const std::map<std::string, float>& values);
  /// Everything recorded up to `frame` (or up to where it filled), ending with a check of that
  /// frame's state.
  Replay Snapshot(long frame) const;
  /// A replay's text is kept under Replay::kMaxFileBytes, so every replay written can be read:
  /// once the next frame could pass kFullBytes the recording stops (one log line) and the
  /// replay ends at the last frame kept. Nothing more is held from there on.
  static constexpr size_t kFullBytes = Replay::kMaxFileBytes - (size_t{1} << 20);
  /// The last frame kept when the recording filled; 0 while it is not full.
  long FullAt() const { return _fullAt; }

 private:
  Engine::RecordingInputBackend* _input = nullptr;
  Replay _replay;
  StateProbe _probe;
  long _lastFrame = 0;
  long _fullAt = 0;
  // The replay's text as it would be written, counted as the recording grows.
  size_t _bytes = 0;
  size_t _changesCounted = 0;
  std::vector<uint32_t> _frameHashes;  // frame 1 first
};

}  // namespace Korvex
