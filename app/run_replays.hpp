#pragma once
// Replays in the front ends. While a run is played it is recorded (RunRecording): --record FILE
// gets the replay at the end; the window keeps the replays of the last few runs in the data
// folder's "Replays"; a challenge run whose score makes its seed's table keeps its replay there
// beside the entry. --replay FILE plays a recorded run back (ReplayRun), checking its state.
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/replay/replay_playback.hpp"
#include "game/replay/replay_recorder.hpp"
#include "game/replay/run_start.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex {
class LevelController;
}

namespace Korvex::App {

class RunRecording {
 public:
  /// Replays of runs the window keeps; older ones are removed.
  static constexpr int kKeptRuns = 5;

  /// Starts recording a run about to start in `session` from `start` (after its input backend
  /// is set, before it starts): reads the saves the run will find. `start.date` is the day the
  /// run offers; `keepRuns` keeps the last runs' replays (the window). Null, with the reason on
  /// `err`, when `recordFile` was asked for and the run cannot be recorded (a scene outside the
  /// content folder, a FILE that is no regular file); null without a word when nothing asked
  /// for it.
  static std::unique_ptr<RunRecording> Start(const RunStart& start, const std::string& contentDir,
                                             const std::string& recordFile, GameSession& session,
                                             bool keepRuns, std::ostream& err);

  /// After every logic step.
  void AfterStep();
  /// A level-check script's extras, applied after the frame just played.
  void AddExtras(const std::map<std::string, float>& values);
  /// The content was read again from disk (the designer's reload): what is recorded from here
  /// would not play back on the content hashed at the start, so nothing more is kept.
  void ContentChanged() { _contentChanged = true; }
  /// At the end of the process: a run under way ends here, and --record FILE is written.
  /// False, with the reason on `err`, when that file could not be written.
  bool Finish(std::ostream& err);

  /// "Replays" in the save folder.
  static std::string ReplayFolder();

 private:
  RunRecording(GameSession& session, Replay header, std::string recordFile, bool keepRuns);
  void RunEnded();
  void KeepRun(const Replay& replay);
  void EnterChallenge(uint64_t seed, int score, const Replay& replay);

  GameSession& _session;
  ReplayRecorder _recorder;
  std::string _recordFile;
  bool _keepRuns;
  bool _contentChanged = false;
  // The level being played, followed from step to step. Weak: a retry may build the new level
  // where the old one was, so an address alone would not see the run change.
  Engine::Ref<LevelController> _level;
  bool _inLevel = false;
  bool _runEnded = false;
  bool _gameOver = false;
  bool _assisted = false;
  int _score = 0;
  std::optional<uint64_t> _challenge;
};

class ReplayRun {
 public:
  /// Reads the replay `file` and refuses a replay of another version or other content; its
  /// saves are set out in a fresh temporary data folder, so the player's own are never touched.
  /// Null, with the reason on `err`, when it cannot be played. `verify`: a difference stops it.
  static std::unique_ptr<ReplayRun> Open(const std::string& file, bool verify,
                                         const std::string& contentDir, std::ostream& err);
  /// How the recorded run started: the run played back starts so.
  const RunStart& Start() const { return _start; }
  /// The temporary data folder holding the saves the run found.
  const std::string& DataDir() const { return _tempFolder; }
  /// Frames recorded.
  long Frames() const { return _frames; }
  ~ReplayRun();
  ReplayRun(const ReplayRun&) = delete;
  ReplayRun& operator=(const ReplayRun&) = delete;

  /// Feeds the replay's input to the session's world (before StartRun).
  void Install(GameSession& session);
  /// After every logic step: checks the state.
  void AfterStep(GameSession& session);
  /// The script extras recorded after the frame just played, for the level watch to apply.
  std::vector<const std::map<std::string, float>*> Extras(const GameSession& session) const;
  bool Finished(const GameSession& session) const;
  /// --verify and the state has differed: the run stops.
  bool Stop() const { return _verify && _playback && _playback->Diverged(); }
  /// Reports the outcome on `err`; the exit code (0, or 3 when it differed and --verify).
  int Report(std::ostream& err) const;
  bool Verified() const { return _playback && !_playback->Diverged(); }

 private:
  ReplayRun() = default;

  std::string _file;
  std::string _tempFolder;
  RunStart _start;
  long _frames = 0;
  bool _verify = false;
  std::optional<Replay> _replay;
  std::unique_ptr<ReplayPlayback> _playback;
};

}  // namespace Korvex::App
