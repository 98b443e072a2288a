#pragma once
// What the front ends share: the content folder, the session's problems, --stats.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "engine/core/frame_stats.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex::App {

/// --content DIR, else the repository's content folder.
std::string ContentDir(const Options& o);
/// Content problems as they are, the session's own sentences after "korvex: ".
void PrintProblems(const std::vector<SessionProblem>& problems, std::ostream& err);
/// One line: frames, then the median and p99 of logic, draw and present time per frame.
void PrintStats(const Engine::FrameStats& stats, std::ostream& out);
/// Reads the build list and starts --level N, --scene PATH or else the main menu.
bool StartRun(const Options& o, GameSession& session, std::ostream& err);

}  // namespace Korvex::App
