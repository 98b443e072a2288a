#pragma once
// What the front ends share: the content folder, the session's problems, --stats, the input
// script and the adverts.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "engine/core/frame_stats.hpp"
#include "engine/core/log_file.hpp"
#include "game/shell/game_session.hpp"

namespace Engine {
class ScriptedInputBackend;
}

namespace Korvex::App {

class LevelWatch;

/// --content DIR, else the installed content beside the binary (../share/korvex/content), else
/// the repository's content folder.
std::string ContentDir(const Options& o);
/// The run's log file, logs/korvex.log in the data folder (--data-dir or the player's), the three
/// last runs kept: for the window, and for --headless only with --data-dir (a test or a
/// benchmark must not push the player's own logs out). Null for the other modes.
/// Its first line names the version and the arguments the run was started with.
std::unique_ptr<Engine::LogFile> OpenRunLog(const Options& o, const std::vector<std::string>& args);
/// Content problems as they are, the session's own sentences after "korvex: ".
void PrintProblems(const std::vector<SessionProblem>& problems, std::ostream& err);
/// One line: frames, then the median and p99 of logic, draw and present time per frame.
void PrintStats(const Engine::FrameStats& stats, std::ostream& out);
/// --input FILE as the world's input backend. Null when there is no script; false (with the
/// problems written to `err`) when the file cannot be used.
bool InstallInputScript(const Options& o, Engine::World& world,
                        Engine::ScriptedInputBackend*& script, std::ostream& err);
/// "ok", "fail" or "off".
const char* AdsName(AdsFlag ads);
/// House adverts for `ads` "ok" (they load) or "fail" (their loads fail); nothing for "off".
void InstallAds(const std::string& ads, Engine::World& world);
/// The run's one JSON line: scene, frames, game time, the watched level's figures, seed, level
/// number, waves and, while a ship flies, where it is.
/// `verified`: a replay's playback, whether its state stayed the recorded one.
void PrintSummary(const RunStart& start, const GameSession& session, const LevelWatch& watch,
                  std::ostream& out, std::optional<bool> verified = std::nullopt);
/// Reads the build list and starts the level, else the scene, else the main menu.
/// `stressBullets` >= 0 sets the stress scene's live bullets (--stress-bullets; never recorded).
bool StartRun(const RunStart& start, GameSession& session, std::ostream& err, int stressBullets);

}  // namespace Korvex::App
