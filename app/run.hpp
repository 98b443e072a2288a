#pragma once
// One run in a front end, from its start to its end, the same in the headless runner, the window
// and the page. It starts from one RunStart (the command line's, or the replay's when one is
// played back): the session on the content and the data folder, the input (the replay, the
// input script or the player's devices), the recording, the adverts, the autopilot and what
// follows each logic step. It ends with the recording written, the replay's verdict, the
// figures and the summary line. The front ends only drive their loops between the two.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.hpp"
#include "app/level_watch.hpp"
#include "app/run_replays.hpp"
#include "game/replay/run_start.hpp"
#include "game/shell/game_session.hpp"

namespace Engine {
class IInputBackend;
class ScriptedInputBackend;
}  // namespace Engine

namespace Korvex::App {

/// What a front end brings to a run.
struct RunFrontEnd {
  /// The adverts when --ads does not say: "off" headless and for pictures, "ok" for players.
  const char* ads = "off";
  /// The data folder when --data-dir does not say ("": the player's).
  std::string dataDir;
  /// Keeps the replays of the last runs (the window).
  bool keepRuns = false;
  /// Makes the player's devices when no input script drives the run: the world's input, or,
  /// under a replay, kept aside for the front end's own keys (closing, leaving the replay).
  /// Empty: no devices.
  std::function<std::unique_ptr<Engine::IInputBackend>()> devices;
};

class Run {
 public:
  /// Sets the run up as `o` and the front end say; null, with the reason on `err`, when it
  /// cannot be (a replay or an input script that does not read, a recording refused).
  static std::unique_ptr<Run> Open(const Options& o, RunFrontEnd frontEnd, std::ostream& err);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  /// Plays what the run starts with (its level, its scene or the main menu); false with the
  /// problems on `err`.
  bool Begin(std::ostream& err);

  GameSession& session() { return _session; }
  Engine::World& world() { return _session.world(); }
  const RunStart& start() const { return _start; }
  LevelWatch& watch() { return _watch; }
  /// Frames to play: --frames, or all a replay recorded; -1 for no set number.
  long frames() const { return _frames; }
  /// A replay is played back.
  bool replaying() const { return _replay != nullptr; }
  /// The replay played back went another way under --verify, or every frame of it is played.
  bool ReplayStops() const { return _replay && _replay->Stop(); }
  bool ReplayFinished() const { return _replay && _replay->Finished(_session); }
  /// The content was read again during the run: a replay of it would play another game.
  void ContentChanged() {
    if (_recording) _recording->ContentChanged();
  }

  /// The run's end: --record written, a replay's verdict on `err`, with --stats the figures on
  /// `stats`, then, with `summary`, the summary line, the last on `out`. Returns the exit code.
  int End(std::ostream& out, std::ostream& err, std::ostream& stats, bool summary);

 private:
  Run(const Options& o, RunStart start, std::string dataDir, std::unique_ptr<ReplayRun> replay);
  bool WireInput(const Options& o, RunFrontEnd& frontEnd, std::ostream& err);
  void AfterStep();

  const Options _options;
  std::unique_ptr<ReplayRun> _replay;  // before the session: its data folder outlives it
  RunStart _start;
  long _frames;
  GameSession _session;
  LevelWatch _watch;
  Engine::ScriptedInputBackend* _script = nullptr;
  std::unique_ptr<Engine::IInputBackend> _asideDevices;
  std::unique_ptr<RunRecording> _recording;
};

}  // namespace Korvex::App
