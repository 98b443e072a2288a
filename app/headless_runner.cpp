#include "app/headless_runner.hpp"

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/run.hpp"
#include "app/run_report.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex::App {
namespace {

// Without --frames or --seconds a run ends at the level's outcome or after this much game time.
constexpr double kDefaultSeconds = 600;

}  // namespace

int RunHeadless(const Options& o, std::ostream& out, std::ostream& err) {
  // Headless runs show adverts only when asked to (--ads ok or fail) and read no devices.
  auto run = Run::Open(o, RunFrontEnd{}, err);
  if (!run || !run->Begin(err)) return 2;
  GameSession& session = run->session();
  LevelWatch& watch = run->watch();
  const long frames = run->frames();
  const double limit = o.seconds >= 0 ? o.seconds : kDefaultSeconds;
  // Paused frames move no game time; they count by their own length, so a paused run ends too.
  double pausedSeconds = 0;
  while (true) {
    if (frames >= 0 ? session.Frames() >= frames : session.Time() + pausedSeconds + 1e-9 >= limit)
      break;
    if (frames < 0 && watch.Finished()) break;
    if (run->ReplayStops()) break;
    const double before = session.Time();
    session.Step();
    if (session.Time() == before) pausedSeconds += GameSession::kStep;
    watch.Observe();
    // A replay plays every recorded frame: the run it recorded may have gone on after an end.
    if (frames >= 0 && watch.Finished() && !run->replaying()) break;
  }
  // The summary stays the last line on stdout: the figures go to stderr.
  return run->End(out, err, err, true);
}

int RunValidate(const Options& o, std::ostream& out, std::ostream& err) {
  // A folder is a content folder of its own, checked whole as --content DIR would play it.
  std::vector<std::filesystem::path> files, folders;
  for (auto& p : o.validatePaths) {
    std::error_code ec;
    (std::filesystem::is_directory(p, ec) ? folders : files).emplace_back(p);
  }
  if (o.validatePaths.empty()) folders.emplace_back(ContentDir(o));
  std::vector<std::string> errors;
  size_t checked = 0;
  auto validate = [&](const std::filesystem::path& dir,
                      const std::vector<std::filesystem::path>* only) {
    // The layer names come from the game's physics set-up, which lives with a session's world;
    // one world at a time.
    GameSession session({1, dir, ""});
    Engine::ContentLibrary& content = session.content();
    for (auto& f : only ? *only : content.ContentFiles()) content.Validate(f, errors), ++checked;
  };
  if (!files.empty()) validate(ContentDir(o), &files);
  for (auto& dir : folders) validate(dir, nullptr);
  for (auto& e : errors) err << e << "\n";
  out << "checked " << checked << " file(s): "
      << (errors.empty() ? "no problems" : std::to_string(errors.size()) + " problem(s)") << "\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace Korvex::App
