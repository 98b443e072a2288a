/*
 * Holds the steps around a run that do not depend on how it is shown: finding the content, opening
 * the log, fitting the world with scripted input and adverts, starting the scene, and printing
 * figures afterwards. Input and adverts are handed to the world, which owns them from then on.
 * StartRun leaves the wave and bullet settings in the world before it starts a scene. Failures
 * come back as false or null, and output goes to the streams passed in.
 */
#include "app/run_report.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/level_watch.hpp"
#include "engine/ads/local_ads_provider.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/storage.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_start.hpp"
#include "game/shell/save_load_manager.hpp"
#include "game/version.hpp"
#include "game/weapons/bullet_stress.hpp"

namespace Korvex::App {

// The first match wins. Neither the folder given in the options nor the built-in fallback is
// checked for existence here; only the installed one is.
std::string ContentDir(const Options& o) {
  if (!o.contentDir.empty()) return o.contentDir;
  // Installed (cmake --install): beside bin/ in share/korvex/content, wherever the prefix is and
  // whichever folder the game starts from. A build run from its tree uses the source's content.
  if (const std::string exe = Engine::ExecutableFolder(); !exe.empty()) {
    // The ".." is folded away as text, without following links: /usr/bin gives
    // /usr/share/korvex/content.
    const std::filesystem::path installed =
        (std::filesystem::path(exe) / ".." / "share" / "korvex" / "content").lexically_normal();
    if (Engine::FolderExists(installed.string())) return installed.string();
  }
  return KORVEX_CONTENT_DIR;
}

std::unique_ptr<Engine::LogFile> OpenRunLog(const Options& o,
                                            const std::vector<std::string>& args) {
  // A headless run with no data folder of its own stops here, before the player's folder is even
  // looked up.
  const bool logged = o.mode == Mode::Window || (o.mode == Mode::Headless && !o.dataDir.empty());
  if (!logged) return nullptr;
  const std::string data = !o.dataDir.empty() ? o.dataDir
                                              : Engine::PrefPath(SaveLoadManager::DataOrganisation,
                                                                 SaveLoadManager::DataApplication);
  if (data.empty()) return nullptr;
  std::string header = std::string("korvex ") + Version();
  // Arguments are joined by single spaces without quoting, so one that contains a space reads like
  // two in the log.
  for (const std::string& a : args) header += " " + a;
  return Engine::LogFile::Open(Engine::JoinPath(data, "logs"), "korvex.log", 3, header);
}

void PrintProblems(const std::vector<SessionProblem>& problems, std::ostream& err) {
  for (const auto& p : problems) err << (p.content ? "" : "korvex: ") << p.text << "\n";
}

void PrintStats(const Engine::FrameStats& stats, std::ostream& out) {
  using Engine::FramePart;
  // snprintf cuts a longer line to fit and still ends it with a null, so extreme figures lose the
  // tail rather than overrun.
  char line[256];
  std::snprintf(line, sizeof line,
                "stats: %zu frames; logic median %.3f ms, p99 %.3f ms; draw median %.3f ms, p99 "
                "%.3f ms; present median %.3f ms, p99 %.3f ms; frame median %.3f ms, p99 %.3f "
                "ms; %.1f fps",
                stats.Frames(), stats.Median(FramePart::Logic), stats.P99(FramePart::Logic),
                stats.Median(FramePart::Draw), stats.P99(FramePart::Draw),
                stats.Median(FramePart::Present), stats.P99(FramePart::Present),
                stats.Median(FramePart::Frame), stats.P99(FramePart::Frame), stats.Fps());
  out << line << "\n";
}

// A true result with `script` null means no script was asked for; callers must test the pointer
// before using it.
bool InstallInputScript(const Options& o, Engine::World& world,
                        Engine::ScriptedInputBackend*& script, std::ostream& err) {
  script = nullptr;
  if (o.inputFile.empty()) return true;
  std::vector<std::string> errors;
  auto parsed = Engine::InputScript::Load(o.inputFile, LevelWatch::ScriptExtras(), errors);
  if (!parsed) {
    for (auto& e : errors) err << e << "\n";
    return false;
  }
  auto backend = std::make_unique<Engine::ScriptedInputBackend>(std::move(*parsed));
  // The pointer is taken before the move, which empties `backend`. It does not own the object, so
  // it is good only while the world keeps this backend.
  script = backend.get();
  world.SetInputBackend(std::move(backend));
  return true;
}

const char* AdsName(AdsFlag ads) {
  // These are the same words InstallAds compares against, so the two must change together.
  return ads == AdsFlag::Ok ? "ok" : ads == AdsFlag::Fail ? "fail" : "off";
}

void InstallAds(const std::string& ads, Engine::World& world) {
  // Any other word, not just "off", leaves the world's adverts backend as it was.
  if (ads != "ok" && ads != "fail") return;
  world.SetAdsBackend(
      Engine::MakeAdsBackend(ads == "fail" ? Engine::AdsMode::Fail : Engine::AdsMode::Ok));
}

void PrintSummary(const RunStart& start, const GameSession& session, const LevelWatch& watch,
                  std::ostream& out, std::optional<bool> verified) {
  // The ordered type prints keys in the order they are assigned below; the plain json type would
  // sort them by name.
  nlohmann::ordered_json summary;
  summary["scene"] = session.SceneName();
  summary["frames"] = session.Frames();
  summary["game_time"] = session.Time();
  summary["score"] = watch.Score();
  summary["lives"] = watch.Lives();
  summary["outcome"] = watch.Outcome();
  summary["seed"] = start.seed;
  summary["level"] = session.Level();
  summary["waves_created"] = watch.WavesCreated();
  // Optional figures are left out rather than written as null, so a reader of the line must allow
  // for missing keys.
  if (watch.EndlessLevel() >= 0) summary["endless_level"] = watch.EndlessLevel();
  summary["autopilot"] = start.autopilot;
  summary["deaths"] = watch.Deaths();
  nlohmann::ordered_json damage;
  for (size_t i = 0; i < watch.DamageTaken().size(); ++i)
    damage[LevelWatch::kDamageNames[i]] = watch.DamageTaken()[i];
  summary["damage"] = damage;
  // Rounds to two decimals: 3.14159 becomes 314.159, then 314, then 3.14.
  summary["live_enemies"] = std::round(watch.LiveEnemiesMean() * 100) / 100;
  if (auto ship = watch.ShipPosition()) summary["ship"] = {ship->x, ship->y};
  if (verified) summary["verified"] = *verified;
  out << summary.dump() << "\n";
}

bool StartRun(const RunStart& start, GameSession& session, std::ostream& err, int stressBullets) {
  std::vector<SessionProblem> problems;
  // Set before any scene starts, so that the level can find it while it is being set up.
  session.world().Local<LevelStart>().FirstWave = start.startWave;
  if (stressBullets >= 0) session.world().Local<StressBullets>().LiveBullets = stressBullets;
  // A build list that fails to load stops the chain, so no scene is tried. Level 0 is a real
  // level, hence >= 0; a level given together with a scene wins over it.
  bool started = session.LoadBuildList(problems) &&
                 (start.level >= 0       ? session.StartLevel(start.level, start.ship, problems)
                  : !start.scene.empty() ? session.StartScene(start.scene, problems)
                                         : session.StartMainMenu(problems));
  // Only a finite level has waves to skip; the endless level would quietly play from its start.
  if (started && start.startWave > 1 &&
      !session.world().FindObjectOfType<FiniteLevelController>()) {
    problems.push_back({"--start-wave " + std::to_string(start.startWave) + ": " +
                        session.SceneName() + " is not a finite level (it has no waves to skip)"});
    // The scene has already started by now; false tells the caller to give the run up.
    started = false;
  }
  if (!started) PrintProblems(problems, err);
  // Needs the started scene to search in, and is skipped after an earlier failure, so that only
  // the first cause is reported.
  if (started && stressBullets >= 0 &&
      session.world().FindObjectsOfType<BulletStress>(true).empty()) {
    err << "korvex: --stress-bullets: the scene has no BulletStress to set\n";
    return false;
  }
  return started;
}

}  // namespace Korvex::App
