#include "app/headless_runner.hpp"

#include <filesystem>
#include <memory>
#include <ostream>

#include "app/level_watch.hpp"
#include "app/run_replays.hpp"
#include "app/run_report.hpp"
#include "engine/ads/local_ads_provider.hpp"
#include "engine/input/input_script.hpp"
#include "game/pilot/pilot_input.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex::App {
namespace {

// Without --frames or --seconds a run ends at the level's outcome or after this much game time.
constexpr double kDefaultSeconds = 600;

}  // namespace

int RunHeadless(const Options& given, std::ostream& out, std::ostream& err) {
  Options o = given;
  std::unique_ptr<ReplayRun> replay;
  if (!o.replayFile.empty() && !(replay = ReplayRun::Open(o, err))) return 2;

  GameSession session({o.seed, ContentDir(o), o.dataDir});
  Engine::World& world = session.world();
  // Headless runs show adverts only when asked to: --ads ok or fail.
  if (o.adsGiven) InstallAds(o, world);

  Engine::ScriptedInputBackend* script = nullptr;
  std::unique_ptr<RunRecording> recording;
  if (replay) {
    replay->Install(session);
  } else {
    if (!InstallInputScript(o, world, script, err)) return 2;
    recording = RunRecording::Start(o, session, o.adsGiven ? AdsName(o.ads) : "off", false, err);
    if (!recording && !o.recordFile.empty()) return 2;
  }
  LevelWatch watch;
  session.SetAfterStep([&] {
    if (script)
      for (auto& extras : script->AppliedExtras()) {
        watch.ApplyScriptExtras(extras);
        if (recording) recording->AddExtras(extras);
      }
    if (replay)
      for (auto* extras : replay->Extras(session)) watch.ApplyScriptExtras(*extras);
    if (recording) recording->AfterStep();
    if (replay) replay->AfterStep(session);
  });

  if (o.autopilot) PilotInput::Install(world, o.seed).SetMode(PilotInput::Mode::Flying);

  if (!StartRun(o, session, err)) return 2;
  session.RecordStats(o.stats);

  watch.Observe();
  double limit = o.seconds >= 0 ? o.seconds : kDefaultSeconds;
  // Paused frames move no game time; they count by their own length, so a paused run ends too.
  double pausedSeconds = 0;
  while (true) {
    if (o.frames >= 0 ? session.Frames() >= o.frames
                      : session.Time() + pausedSeconds + 1e-9 >= limit)
      break;
    if (o.frames < 0 && watch.Finished()) break;
    if (replay && replay->Stop()) break;
    const double before = session.Time();
    session.Step();
    if (session.Time() == before) pausedSeconds += GameSession::kStep;
    watch.Observe();
    // A replay plays every recorded frame: the run it recorded may have gone on after an end.
    if (o.frames >= 0 && watch.Finished() && !replay) break;
  }
  if (recording && !recording->Finish(err)) return 2;

  // The summary stays the last line on stdout: the figures go to stderr.
  if (o.stats) PrintStats(session.Stats(), err);
  const int code = replay ? replay->Report(err) : 0;
  PrintSummary(o, session, watch, out,
               replay ? std::optional<bool>(replay->Verified()) : std::nullopt);
  return code;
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
