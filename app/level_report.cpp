/*
 * Plays each chosen level with each seed in a child process of this same program, then turns the
 * JSON summaries the children print into a table and one JSON line per level. RunReport first gets
 * the levels from a session in a temporary folder, builds one argument list per level and seed,
 * and runs them all. Results carry no level or seed of their own: they are matched by position, so
 * the loop that builds the lists and the loop that reads the results must nest and step alike. The
 * table is read back from the summary documents, so the keys written in SummariseLevel must match
 * those in PrintReportTable.
 */
#include "app/level_report.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>

#include <stdlib.h>

#include "app/level_report_runs.hpp"
#include "app/level_watch.hpp"
#include "app/run_report.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex::App {
namespace {

using Json = nlohmann::ordered_json;

// Levels count from 1. The endless mark gives a run its default time limit and adds the
// endless_level figures to the summary.
struct LevelInfo {
  int level = 0;
  bool endless = false;
};

// Looks in the base object first, then at the object's own components, then down through the
// children, so a driver that comes from a base or sits deep in the tree is found too. The match is
// by the type's name: renaming that component would make endless levels count as finite.
bool HasEndlessDriver(const Engine::ObjectDesc& d) {
  if (d.base && HasEndlessDriver(d.base->root)) return true;
  for (const Engine::ComponentDesc& c : d.components)
    if (c.type && c.type->name == "InfiniteLevelController") return true;
  return std::any_of(d.children.begin(), d.children.end(), HasEndlessDriver);
}

// The game's levels, read through a session of our own (its saves in a throwaway folder: the
// player's are never read or made).
std::vector<LevelInfo> ReportLevels(const Options& o, std::ostream& err) {
  std::error_code ec;
  std::string folder = (std::filesystem::temp_directory_path(ec) / "korvex-report-XXXXXX").string();
  // mkdtemp writes the real name over the X's in the string's own buffer, so `folder` names the
  // new folder afterwards. If the temporary path could not be found, ec stops the test before
  // mkdtemp runs.
  if (ec || ::mkdtemp(folder.data()) == nullptr) {
    err << "korvex: no temporary folder for the report\n";
    // An empty list is the sign of failure: RunReport then returns 2.
    return {};
  }
  std::vector<LevelInfo> levels;
  {
    // The inner block ends the session before its folder is removed below; `levels` is declared
    // outside so that it outlives it.
    GameSession session({1, ContentDir(o), folder});
    std::vector<SessionProblem> problems;
    // The order counts: the build list is loaded before the main menu starts, and the game manager
    // is looked for only once that scene is up.
    if (!session.LoadBuildList(problems) || !session.StartMainMenu(problems) ||
        !GameManager::IsInitialize()) {
      PrintProblems(problems, err);
      if (problems.empty()) err << "korvex: the main menu scene has no game manager\n";
    } else {
      GameManager* game = GameManager::Instance();
      const auto& build = session.world().scenes().BuildList();
      for (int n = 1; n <= game->LevelsNumber; ++n) {
        if (o.run.level > 0 && n != o.run.level) continue;
        // Level 1 sits at MinLevelSceneIndex in the build list: were that 2, level 3 would be at
        // index 4.
        const size_t index = size_t(game->MinLevelSceneIndex + n - 1);
        std::vector<std::string> errors;
        // A level whose index is past the build list, or whose scene does not load, stays in the
        // list and counts as finite.
        auto scene =
            index < build.size() ? session.content().LoadScene(build[index], errors) : nullptr;
        bool endless = false;
        if (scene)
          for (const auto& root : scene->roots) endless = endless || HasEndlessDriver(root);
        levels.push_back({n, endless});
      }
      if (o.run.level > 0 && levels.empty())
        err << "korvex: --level " << o.run.level << ": the game has levels 1 to "
            << game->LevelsNumber << "\n";
    }
  }
  // Reached after a failed load as well, so the folder does not pile up. With ec passed in, a
  // failed removal throws nothing and the levels are still returned.
  std::filesystem::remove_all(folder, ec);
  return levels;
}

// The child reads these words with ParseCommandLine, so each must be a flag it takes with
// --headless. Optional flags are added only when set, which leaves the child its own defaults.
std::vector<std::string> ChildArguments(const Options& o, const LevelInfo& level, uint64_t seed) {
  std::vector<std::string> a{"--headless", "--level", std::to_string(level.level), "--seed",
                             std::to_string(seed)};
  if (o.run.autopilot) a.push_back("--autopilot");
  // The children start where we did, but the script is named once for all of them.
  if (!o.inputFile.empty())
    a.insert(a.end(), {"--input", std::filesystem::absolute(o.inputFile).string()});
  if (!o.run.ship.empty()) a.insert(a.end(), {"--ship", o.run.ship});
  if (!o.contentDir.empty()) a.insert(a.end(), {"--content", o.contentDir});
  if (o.run.startWave > 1) a.insert(a.end(), {"--start-wave", std::to_string(o.run.startWave)});
  // The user's limit wins, then the report's limit for endless levels. With -1 no --seconds is
  // passed, and the child stops at the level's outcome or at RunHeadless's default.
  const double seconds = o.seconds >= 0 ? o.seconds : level.endless ? kEndlessReportSeconds : -1;
  if (seconds >= 0) {
    char text[64];
    // Seventeen significant digits bring a double back unchanged when the child parses it;
    // std::to_string would cut it to six decimals.
    std::snprintf(text, sizeof text, "%.17g", seconds);
    a.insert(a.end(), {"--seconds", text});
  }
  return a;
}

// The last line of a child's output, when it is a JSON object.
nlohmann::json SummaryLine(const std::string& out) {
  // Skips the line ends at the tail, then looks back for the one before. In "a\n{}\n" end is 3 and
  // the newline is at 1, so two characters from 2 are parsed: "{}".
  size_t end = out.find_last_not_of("\r\n");
  if (end == std::string::npos) return nlohmann::json::value_t::discarded;
  size_t start = out.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  // With exceptions off, bad text gives a discarded value. The next line turns arrays and bare
  // numbers into the same, so the caller has one thing to test.
  nlohmann::json j = nlohmann::json::parse(out.substr(start, end - start + 1), nullptr, false);
  return j.is_object() ? j : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n");
  if (end == std::string::npos) return "(no message)";
  size_t start = text.rfind('\n', end);
  // With no earlier newline, start is npos and start + 1 wraps to 0, so the length is end + 1, the
  // whole text. For "a\nbad\n" start is 1 and end 4: three characters from 2, "bad".
  return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start + 1));
}

// Takes its own copy because it sorts. No values give null, which Cell shows as "-".
Json Spread(std::vector<double> values) {
  if (values.empty()) return nullptr;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // An even count has two middle values: 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5.
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return Json{{"min", values.front()}, {"median", median}, {"max", values.back()}};
}

// A missing or non-numeric figure counts as 0, so the run still has its place in the spread.
double Number(const nlohmann::json& run, const char* key) {
  auto it = run.find(key);
  return it != run.end() && it->is_number() ? it->get<double>() : 0;
}

// When the spread is an object the key must exist: reading a const object does not add a missing
// one.
std::string Cell(const Json& spread, const char* key, const char* format) {
  if (!spread.is_object()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, spread[key].get<double>());
  return text;
}

}  // namespace

// Works on the runs that gave a summary; failed ones appear just as a count, so the rates and
// means leave them out.
Json SummariseLevel(const LevelReport& report, const Options& o) {
  std::vector<double> scores, deaths, finish, times, endless, enemies;
  int complete = 0, over = 0, running = 0;
  const size_t sources = LevelWatch::kDamageNames.size();
  std::vector<double> damageSum(sources, 0), damageMax(sources, 0);
  for (const nlohmann::json& run : report.runs) {
    const std::string outcome = run.value("outcome", "");
    complete += outcome == "level_complete";
    over += outcome == "game_over";
    running += outcome == "running";
    scores.push_back(Number(run, "score"));
    deaths.push_back(Number(run, "deaths"));
    times.push_back(Number(run, "game_time"));
    // Unfinished runs are left out here, so time_to_finish is null when no run completed the
    // level, while game_time covers them all.
    if (outcome == "level_complete") finish.push_back(Number(run, "game_time"));
    enemies.push_back(Number(run, "live_enemies"));
    // Tested for presence first, since Number would turn a missing figure into a 0 and pull the
    // spread down.
    if (run.contains("endless_level")) endless.push_back(Number(run, "endless_level"));
    const nlohmann::json damage = run.value("damage", nlohmann::json::object());
    for (size_t i = 0; i < sources; ++i) {
      const double d = Number(damage, LevelWatch::kDamageNames[i]);
      damageSum[i] += d;
      damageMax[i] = std::max(damageMax[i], d);
    }
  }
  const double runs = double(report.runs.size());
  double deathTotal = 0;
  for (double d : deaths) deathTotal += d;
  // An ordered document prints its keys in the order they are set below.
  Json doc;
  doc["level"] = report.level;
  doc["endless"] = report.endless;
  doc["autopilot"] = o.run.autopilot;
  if (!o.inputFile.empty()) doc["input"] = o.inputFile;
  doc["seeds"] = {o.firstSeed, o.lastSeed};
  doc["runs"] = report.runs.size();
  doc["failed"] = report.failed;
  doc["completed"] = complete;
  // Dividing by a double keeps the fraction, 3 of 4 being 0.75, and a level with no good run gets
  // 0 instead of a division by zero.
  doc["completion_rate"] = runs > 0 ? complete / runs : 0.0;
  doc["outcomes"] = {{"level_complete", complete}, {"game_over", over}, {"running", running}};
  doc["score"] = Spread(scores);
  Json deathDoc = Spread(deaths);
  // Setting a key on null would turn it into an object, and Cell would then look for a median that
  // is not there instead of printing "-".
  if (deathDoc.is_object()) deathDoc["total"] = deathTotal;
  doc["deaths"] = deathDoc;
  doc["time_to_finish"] = Spread(finish);
  doc["game_time"] = Spread(times);
  doc["live_enemies"] = Spread(enemies);
  if (report.endless) doc["endless_level"] = Spread(endless);
  Json damage;
  for (size_t i = 0; i < sources; ++i)
    damage[LevelWatch::kDamageNames[i]] = {{"mean", runs > 0 ? damageSum[i] / runs : 0.0},
                                           {"max", damageMax[i]}};
  doc["damage"] = damage;
  return doc;
}

void PrintReportTable(const std::vector<Json>& levels, std::ostream& out) {
  char line[256];
  // The widths here and in the row format below belong together. The row's rate takes five columns
  // plus the percent sign, which fills the six of this heading.
  std::snprintf(line, sizeof line, "%-6s %5s %5s %6s  %-20s %-14s %-9s %-8s %s", "level", "runs",
                "done", "rate", "score min/med/max", "deaths med/tot", "finish s", "enemies",
                "damage per run: bullet/missile/collision/mine");
  out << line << "\n";
  for (const Json& l : levels) {
    const std::string level = std::to_string(l["level"].get<int>()) + (l["endless"] ? "e" : "");
    const std::string score = Cell(l["score"], "min", "%.0f") + "/" +
                              Cell(l["score"], "median", "%.0f") + "/" +
                              Cell(l["score"], "max", "%.0f");
    const std::string deaths =
        Cell(l["deaths"], "median", "%.1f") + "/" + Cell(l["deaths"], "total", "%.0f");
    std::string damage;
    for (const char* source : LevelWatch::kDamageNames) {
      char d[32];
      std::snprintf(d, sizeof d, "%s%.1f", damage.empty() ? "" : "/",
                    l["damage"][source]["mean"].get<double>());
      damage += d;
    }
    std::snprintf(line, sizeof line, "%-6s %5d %5d %5.0f%%  %-20s %-14s %-9s %-8s %s",
                  level.c_str(), l["runs"].get<int>(), l["completed"].get<int>(),
                  100 * l["completion_rate"].get<double>(), score.c_str(), deaths.c_str(),
                  Cell(l["time_to_finish"], "median", "%.1f").c_str(),
                  Cell(l["live_enemies"], "median", "%.2f").c_str(), damage.c_str());
    out << line;
    if (l["failed"].get<int>() > 0) out << "  (" << l["failed"].get<int>() << " failed)";
    out << "\n";
  }
}

// Returns 2 when no run could be started, 1 when at least one run failed, and 0 when all gave a
// summary.
int RunReport(const Options& o, std::ostream& out, std::ostream& err) {
  const std::vector<LevelInfo> levels = ReportLevels(o, err);
  if (levels.empty()) return 2;
  const std::string self = SelfBinary();
  if (self.empty()) {
    err << "korvex: the report cannot tell where its own binary is\n";
    return 2;
  }
  std::vector<std::vector<std::string>> lists;
  for (const LevelInfo& level : levels)
    for (uint64_t seed = o.firstSeed;; ++seed) {
      lists.push_back(ChildArguments(o, level, seed));
      // Leaves after the last seed instead of testing seed <= lastSeed: with the largest 64-bit
      // value as the last seed that test would hold forever, as ++seed wraps to 0.
      if (seed == o.lastSeed) break;
    }
  // --jobs can lower the number of runs at once but not lift it above the cores: 16 asked for on 8
  // usable cores gives 8.
  const int cores = UsableCores();
  const std::vector<ChildResult> results =
      RunChildren(self, lists, o.jobs > 0 ? std::min(o.jobs, cores) : cores);

  std::vector<Json> docs;
  // Runs on across the levels: with seeds 5..7 the first level reads results 0 to 2 and the second
  // 3 to 5.
  size_t r = 0;
  bool allRan = true;
  for (const LevelInfo& level : levels) {
    LevelReport report{level.level, level.endless, {}, 0};
    for (uint64_t seed = o.firstSeed;; ++seed, ++r) {
      const ChildResult& result = results[r];
      nlohmann::json summary = SummaryLine(result.out);
      // Both are needed: a child that exits with 0 but prints no JSON object last counts as
      // failed.
      if (result.exitCode == 0 && !summary.is_discarded()) {
        report.runs.push_back(std::move(summary));
      } else {
        ++report.failed;
        allRan = false;
        err << "korvex: level " << level.level << " seed " << seed << " failed (exit "
            << result.exitCode << "): " << LastLine(result.err) << "\n";
      }
      if (seed == o.lastSeed) {
        // The break skips the loop's own ++r, so the step to the next level's first result is made
        // here.
        ++r;
        break;
      }
    }
    // A level whose runs all failed still gets its row, with "-" where a spread is empty.
    docs.push_back(SummariseLevel(report, o));
  }
  PrintReportTable(docs, out);
  for (const Json& doc : docs) out << doc.dump() << "\n";
  return allRan ? 0 : 1;
}

}  // namespace Korvex::App
