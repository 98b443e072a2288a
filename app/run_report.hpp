#pragma once
// What the front ends share: the content folder, the session's problems, --stats, the input
// script and the adverts.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "engine/core/frame_stats.hpp"
#include "game/shell/game_session.hpp"

namespace Engine {
class ScriptedInputBackend;
}

namespace Korvex::App {

class LevelWatch;

/// --content DIR, else the repository's content folder.
std::string ContentDir(const Options& o);
/// Content problems as they are, the session's own sentences after "korvex: ".
void PrintProblems(const std::vector<SessionProblem>& problems, std::ostream& err);
/// One line: frames, then the median and p99 of logic, draw and present time per frame.
void PrintStats(const Engine::FrameStats& stats, std::ostream& out);
/// --input FILE as the world's input backend. Null when there is no script; false (with the
/// problems written to `err`) when the file cannot be used.
bool InstallInputScript(const Options& o, Engine::World& world,
                        Engine::ScriptedInputBackend*& script, std::ostream& err);
/// House adverts by --ads (ok or fail); nothing for off.
void InstallAds(const Options& o, Engine::World& world);
/// The run's one JSON line: scene, frames, game time, the watched level's figures, seed, level
/// number, waves and, while a ship flies, where it is.
void PrintSummary(const Options& o, const GameSession& session, const LevelWatch& watch,
                  std::ostream& out);
/// Reads the build list and starts --level N, --scene PATH or else the main menu.
bool StartRun(const Options& o, GameSession& session, std::ostream& err);

}  // namespace Korvex::App
