/*
 * Records runs as replays and plays replays back. RunRecording takes the starting saves and a
 * content hash into a header, feeds the recorder after each step and watches for levels beginning
 * and ending; an ended run may go onto the shelf of kept runs or, with a challenge seed, into the
 * challenge scores, and Finish writes the file asked for. ReplayRun checks a replay against this
 * version and content, sets its saves out in a temporary folder, then steps a playback beside the
 * session and reports where the two part.
 */
#include "app/run_replays.hpp"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/run_report.hpp"
#include "engine/content/content_path.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"
#include "game/level/level_controller.hpp"
#include "game/replay/challenge_scores.hpp"
#include "game/replay/content_hash.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/replay/replay_shelf.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/save_format.hpp"
#include "game/shell/save_load_manager.hpp"
#include "game/version.hpp"

namespace Korvex::App {
namespace {

namespace fs = std::filesystem;

// A replay goes only into a regular file or a new one: never through a link, onto a device or a
// pipe (the rename of an atomic write would replace them).
constexpr const char* kNotARegularFile =
    " is not a regular file: a replay is written only to a regular file or a new one\n";

// A scene as a content path: replays never name files outside the content folder.
std::optional<std::string> SceneContentPath(const std::string& scene, const std::string& content) {
  // A full path is turned into a content path: with content in /game/content,
  // /game/content/scenes/a.json becomes scenes/a. An empty scene passes unchanged, since a run
  // need not start from one. What comes out has to be a content path itself, or there is no
  // answer.
  if (scene.empty() || Engine::IsContentPath(scene)) return scene;
  std::error_code ec;
  fs::path file = fs::weakly_canonical(scene, ec);
  fs::path root = fs::weakly_canonical(content, ec);
  if (ec || file.extension() != ".json") return std::nullopt;
  fs::path relative = file.lexically_relative(root).replace_extension();
  std::string path = relative.generic_string();
  if (relative.empty() || !Engine::IsContentPath(path)) return std::nullopt;
  return path;
}

}  // namespace

// ---- recording ------------------------------------------------------------------------------

std::string RunRecording::ReplayFolder() { return ChallengeScores::ReplayFolder(); }

// Returns null when the run cannot be recorded. A scene outside the content is explained on `err`
// only if a file was asked for, as the caller treats null as a failure only then.
std::unique_ptr<RunRecording> RunRecording::Start(const RunStart& start,
                                                  const std::string& contentDir,
                                                  const std::string& recordFile,
                                                  GameSession& session, bool keepRuns,
                                                  std::ostream& err) {
  Replay header;
  // Assigns just the RunStart part of the replay; the version, hash, scene and saves are filled in
  // separately below.
  static_cast<RunStart&>(header) = start;
  header.gameVersion = Version();
  header.contentHash = ContentHash(contentDir);
  auto scene = SceneContentPath(start.scene, contentDir);
  if (!scene) {
    if (!recordFile.empty())
      err << "korvex: --record: the scene " << start.scene
          << " is outside the content folder; a replay starts from the game's content\n";
    return nullptr;
  }
  header.scene = *scene;
  if (!recordFile.empty() && !Engine::RegularFileOrNothing(recordFile)) {
    err << "korvex: --record: " << recordFile << kNotARegularFile;
    return nullptr;
  }
  // The saves are read now, before the run can change them, because a playback has to begin from
  // what this run found. One that is absent, unreadable or over the size limit is left out.
  const std::string folder = SaveLoadManager::SaveFolderPath();
  if (!folder.empty())
    for (const std::string& name : Replay::SaveNames()) {
      auto read = Engine::ReadWholeFile(
          Engine::JoinPath(folder, name + std::string(SaveLoadManager::FileExtension)),
          SaveLoadManager::MaxFileBytes);
      if (read.Ok()) header.saves[name] = std::move(read.Text);
    }
  return std::unique_ptr<RunRecording>(
      new RunRecording(session, std::move(header), recordFile, keepRuns));
}

RunRecording::RunRecording(GameSession& session, Replay header, std::string recordFile,
                           bool keepRuns)
    : _session(session),
      _recorder(session.world(), std::move(header)),
      _recordFile(std::move(recordFile)),
      _keepRuns(keepRuns) {}

// Must be called after each logic step: a level's beginning and end are noticed only by comparing
// the current controller with the one seen at the step before.
void RunRecording::AfterStep() {
  _recorder.AfterStep(_session.Frames());
  LevelController* level = LevelController::IsInitialize() ? LevelController::Instance() : nullptr;
  // Both tests are needed. When a level is destroyed, the old reference and the current pointer
  // are both null and compare equal, so only `_inLevel` shows that it is gone; the pointers show a
  // direct change from one level to another.
  if (_inLevel != (level != nullptr) || _level.Get() != level) {
    // Leaving a level without a game over ends its run too, with the score last seen.
    if (_inLevel && !_runEnded) RunEnded();
    _level = Engine::Ref<LevelController>(level);
    _inLevel = level != nullptr;
    _runEnded = _gameOver = _assisted = false;
    _score = 0;
    _challenge.reset();
    if (level) {
      if (GameManager::IsInitialize()) _challenge = GameManager::Instance()->ChallengeSeed();
      // The callback only sets a flag. The run is ended further down, after the score was read, so
      // points won in the final step still count.
      level->OnPlayerOutOfLives +=
          ZarnCallback::From(*level, [this](ZarnEventArgs*) { _gameOver = true; });
    }
  }
  if (!level || _runEnded) return;
  _score = level->PlayerScore();
  // A slowed game's scores are assisted: they never enter a table.
  if (Accessibility::Assisted()) _assisted = true;
  if (_gameOver) RunEnded();
}

void RunRecording::AddExtras(const std::map<std::string, float>& values) {
  _recorder.AddExtras(_session.Frames(), values);
}

// The flag is set first, so a level's run is entered once, however it ends: by game over, by
// leaving the level or through Finish. Nothing is kept after a content change, as such a replay
// would play another game.
void RunRecording::RunEnded() {
  _runEnded = true;
  if (_contentChanged || (!_keepRuns && !_challenge)) return;
  const Replay replay = _recorder.Snapshot(_session.Frames());
  if (_keepRuns) KeepRun(replay);
  // An assisted run can still go onto the shelf; it is only kept out of the score table.
  if (_challenge && !_assisted) EnterChallenge(*_challenge, _score, replay);
}

void RunRecording::KeepRun(const Replay& replay) {
  const ReplayShelf runs(ReplayFolder(), "Run ");
  // Older runs are pruned only after the new one was written, so a failed write costs none of
  // them.
  if (!runs.Add(replay).empty()) runs.KeepNewest(kKeptRuns);
}

void RunRecording::EnterChallenge(uint64_t seed, int score, const Replay& replay) {
  ChallengeScores scores = ChallengeScores::Load();
  // Asked before anything is written, so a score too low for the table leaves no replay file
  // behind.
  if (!scores.WouldEnter(seed, score)) return;
  const std::string folder = ReplayFolder();
  const std::string name =
      ReplayShelf(folder, "Challenge " + std::to_string(seed) + " ").Add(replay);
  // The score is the player's whatever stands in the replays' way; only its replay is lost.
  if (name.empty())
    Engine::Log::Info("the replay of this challenge score could not be kept; the score is kept");
  std::vector<std::string> dropped;
  scores.Add(seed, {score, ChallengeDate(), name}, dropped);
  std::error_code ec;
  // The order protects what the stored table names: new replay first, then the table, and the
  // replays of dropped entries last. If the table cannot be saved, the stored one still names the
  // old replays, so they stay and only the new file is removed.
  if (!scores.Save()) {
    if (!name.empty()) fs::remove(Engine::JoinPath(folder, name), ec);  // no entry names it
    return;
  }
  // The names come from the scores file, so only those in the form of a challenge replay are
  // deleted.
  for (const std::string& old : dropped)
    if (ChallengeScores::IsReplayName(old)) fs::remove(Engine::JoinPath(folder, old), ec);
}

// Ends a level still being played, so its run is kept or scored even when no file was asked for.
// Returns false only when a wanted file was not written.
bool RunRecording::Finish(std::ostream& err) {
  if (_inLevel && !_runEnded) RunEnded();
  if (_recordFile.empty()) return true;
  if (_contentChanged) {
    err << "korvex: --record: the content was read again during the run, so no replay of it was "
           "written\n";
    return false;
  }
  // Looked at again: the run may have lasted long enough for something to take the name.
  if (!Engine::RegularFileOrNothing(_recordFile)) {
    err << "korvex: --record: " << _recordFile << kNotARegularFile;
    return false;
  }
  // A full recorder is worth a message but not a failure: the shorter replay is still written. The
  // shift turns bytes into MiB, so 8388608 would print as 8.
  if (const long full = _recorder.FullAt(); full > 0)
    err << "korvex: --record: the replay holds the run's first " << full
        << " frames: a replay holds at most " << (Replay::kMaxFileBytes >> 20) << " MiB\n";
  if (SaveReplay(_recordFile, _recorder.Snapshot(_session.Frames()))) return true;
  err << "korvex: --record: the replay " << _recordFile << " could not be written\n";
  return false;
}

// ---- playing back ---------------------------------------------------------------------------

std::unique_ptr<ReplayRun> ReplayRun::Open(const std::string& file, bool verify,
                                           const std::string& contentDir, std::ostream& err) {
  std::vector<std::string> errors;
  auto replay = LoadReplay(file, errors);
  if (!replay) {
    for (const auto& e : errors) err << e << "\n";
    err << "korvex: the replay " << file << " cannot be played\n";
    return nullptr;
  }
  // The version and the content hash must match exactly, since a playback runs the game again from
  // its inputs and other rules or levels would lead elsewhere.
  if (replay->gameVersion != Version()) {
    err << "korvex: the replay " << file << " was recorded with version " << replay->gameVersion
        << " of the game; this is version " << Version() << "\n";
    return nullptr;
  }
  const std::string hash = ContentHash(contentDir);
  if (replay->contentHash != hash) {
    err << "korvex: the replay " << file << " was recorded with other content (content "
        << replay->contentHash << "; this game's content is " << hash << ")\n";
    return nullptr;
  }
  std::unique_ptr<ReplayRun> run(new ReplayRun());
  run->_file = file;
  run->_verify = verify;
  // The saves it found, in a folder of its own: a replay never touches the player's.
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp overwrites the six X's in place, so `pattern` is a writable string and holds the
  // folder's real path afterwards. An empty TMPDIR counts as unset.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvex-replay-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    err << "korvex: no temporary folder for the replay's saves\n";
    return nullptr;
  }
  // Noted as soon as the folder exists: from here on an early return destroys `run`, whose
  // destructor removes the folder with whatever was already written.
  run->_tempFolder = pattern;
  const std::string saves = Engine::JoinPath(pattern, SaveLoadManager::SaveFolderName);
  if (!Engine::CreateFolder(saves)) {
    err << "korvex: no temporary folder for the replay's saves\n";
    return nullptr;
  }
  for (const auto& [name, text] : replay->saves)
    if (!Engine::WriteWholeFileAtomic(
            Engine::JoinPath(saves, name + std::string(SaveLoadManager::FileExtension)), text)) {
      err << "korvex: the replay's saves could not be set out\n";
      return nullptr;
    }
  // The start and the frame count are copied out before the replay is moved, because Install later
  // gives the replay itself away.
  run->_start = *replay;
  run->_frames = replay->frames;
  run->_replay = std::move(replay);
  return run;
}

ReplayRun::~ReplayRun() {
  std::error_code ec;
  if (!_tempFolder.empty()) fs::remove_all(_tempFolder, ec);
}

// Has to come before the methods below, which use `_playback` without checking it. The replay
// moves into the playback, leaving this object with only the start and the frame count.
void ReplayRun::Install(GameSession& session) {
  _playback = std::make_unique<ReplayPlayback>(session.world(), std::move(*_replay));
  _replay.reset();
}

void ReplayRun::AfterStep(GameSession& session) { _playback->AfterStep(session.Frames()); }

std::vector<const std::map<std::string, float>*> ReplayRun::Extras(
    const GameSession& session) const {
  return _playback->ExtrasAt(session.Frames());
}

bool ReplayRun::Finished(const GameSession& session) const {
  return _playback->Finished(session.Frames());
}

// Going another way is always told on `err`, but it changes the exit code, to 3, only under
// --verify.
int ReplayRun::Report(std::ostream& err) const {
  if (!_playback->Diverged()) return 0;
  err << "korvex: the replay " << _file << " went another way at frame " << _playback->DivergedAt();
  // Frame hashes find the frame; the next recorded check names the parts.
  if (_playback->DescribedAt() != _playback->DivergedAt())
    err << " (seen at frame " << _playback->DescribedAt() << ")";
  err << ": " << (_playback->Difference().empty() ? "the state differs" : _playback->Difference())
      << "\n";
  return _verify ? 3 : 0;
}

}  // namespace Korvex::App
