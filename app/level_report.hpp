#pragma once
// The designer's level report (korvex --report): every level (or the one given) played with
// every seed of a range, each run a headless child process of this same binary, at most one per
// core at once. Prints a table, then one JSON document per level: how often the level was
// completed, the score, the deaths, the time to finish and the damage the ships took by source.
//
// Each child gets its argument vector directly (no shell) and a fresh temporary data folder of
// its own, removed afterwards, so runs share no saves and the player's saves are never touched.
// The endless level never ends by itself: it is played for a fixed game time.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.hpp"

namespace Korvex::App {

/// Game seconds the endless level is played for when --seconds does not say.
constexpr double kEndlessReportSeconds = 120;

/// One level's runs, summed up.
struct LevelReport {
  int level = 0;
  bool endless = false;
  /// The children's summary lines, in seed order; a run that failed is left out and counted.
  std::vector<nlohmann::json> runs;
  int failed = 0;
};

/// The report document of one level (see README "Level report").
nlohmann::ordered_json SummariseLevel(const LevelReport& report, const Options& o);
/// The table's lines for the given levels.
void PrintReportTable(const std::vector<nlohmann::ordered_json>& levels, std::ostream& out);

/// Returns the exit code: 0 when every run ran, 1 when some failed, 2 when nothing could start.
int RunReport(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace Korvex::App
