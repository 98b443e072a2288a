// The level report as a designer reads it, through the real binary: the autopilot wins levels 1
// and 2 on most seeds with a normal ship, an idle ship loses, and the report's figures say so.
// Also the autopilot's and the report's flags through the front end.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/build_levels.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

using Testing::RunKorvex;

// The report's JSON documents, one per level, in order.
std::vector<nlohmann::json> Documents(const std::string& out) {
  std::vector<nlohmann::json> docs;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    if (!line.empty() && line.front() == '{')
      docs.push_back(nlohmann::json::parse(line, nullptr, false));
    start = end + 1;
  }
  return docs;
}

// Enough seeds to tell "most" from luck where the build is fast; the sanitised build plays two.
#ifdef NDEBUG
constexpr const char* kSeeds = "1..8";
constexpr int kRuns = 8, kMostWins = 6;
#else
constexpr const char* kSeeds = "1..2";
constexpr int kRuns = 2, kMostWins = 2;
#endif

class AutopilotLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(AutopilotLevel, WinsOnMostSeedsWithANormalShip) {
  const int number = Testing::LevelNumber(std::string("scenes/levels/") + GetParam());
  ASSERT_GT(number, 0) << GetParam() << " is in the build list";
  Testing::KorvexRun r =
      RunKorvex("--report --autopilot --level " + std::to_string(number) + " --seeds " + kSeeds);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto docs = Documents(r.out);
  ASSERT_EQ(docs.size(), 1u) << r.out;
  const nlohmann::json& level = docs.front();
  EXPECT_EQ(level["level"], number);
  EXPECT_EQ(level["autopilot"], true);
  EXPECT_EQ(level["runs"], kRuns);
  EXPECT_EQ(level["failed"], 0);
  EXPECT_GE(level["completed"].get<int>(), kMostWins) << r.out;
  EXPECT_GT(level["score"]["min"].get<double>(), 0) << r.out;
  EXPECT_TRUE(level["time_to_finish"].is_object()) << r.out;
  EXPECT_NE(r.out.find("level "), std::string::npos) << "the table heads the report";
}

INSTANTIATE_TEST_SUITE_P(FiniteLevels, AutopilotLevel, ::testing::Values("level_1", "level_2"),
                         [](const auto& info) { return std::string(info.param); });

TEST(LevelReportTest, IdleShipLosesLevelOneAndTheReportSaysHow) {
  Testing::KorvexRun r = RunKorvex("--report --level 1 --seeds 3..4");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto docs = Documents(r.out);
  ASSERT_EQ(docs.size(), 1u) << r.out;
  const nlohmann::json& level = docs.front();
  EXPECT_EQ(level["autopilot"], false);
  EXPECT_EQ(level["completed"], 0);
  EXPECT_EQ(level["completion_rate"], 0.0);
  EXPECT_EQ(level["outcomes"]["game_over"], 2);
  EXPECT_EQ(level["deaths"]["total"], 6) << "three ships lost in each run";
  EXPECT_TRUE(level["time_to_finish"].is_null());
  // Level 1 opens with a pack of drones: enemies were alive through the runs.
  EXPECT_GT(level["live_enemies"]["min"].get<double>(), 0.5) << r.out;
  double damage = 0;
  for (const char* source : {"bullet", "missile", "collision", "mine"})
    damage += level["damage"][source]["mean"].get<double>();
  // Three ships of 100 health and 40 shield went down: at least that much was taken.
  EXPECT_GE(damage, 3 * 140.0) << r.out;
}

// A scripted flight for every run: holding fire without moving scores, where the idle ship
// of the test above scores nothing to speak of.
TEST(LevelReportTest, AnInputScriptFliesEveryRun) {
  TestSupport::TempFolder dir;
  TestSupport::WriteFile(dir / "fire.json", R"({"steps": [{"frame": 1, "fire": true}]})");
  Testing::KorvexRun r =
      RunKorvex("--report --level 1 --seeds 3..4 --seconds 20 --input " + (dir / "fire.json"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const auto docs = Documents(r.out);
  ASSERT_EQ(docs.size(), 1u) << r.out;
  const nlohmann::json& level = docs.front();
  EXPECT_EQ(level["input"], dir / "fire.json");
  EXPECT_EQ(level["autopilot"], false);
  EXPECT_EQ(level["failed"], 0);
  EXPECT_GT(level["score"]["min"].get<double>(), 0) << r.out;
}

TEST(LevelReportTest, AutopilotFlightIsTheSameForTheSameSeed) {
  const std::string args = "--headless --level 1 --seed 4 --autopilot --seconds 15";
  Testing::KorvexRun a = RunKorvex(args), b = RunKorvex(args);
  ASSERT_EQ(a.exitCode, 0) << a.out;
  const nlohmann::json s = a.Summary();
  EXPECT_EQ(s["autopilot"], true);
  EXPECT_GT(s["score"].get<int>(), 0);
  EXPECT_EQ(b.Summary(), s);
}

TEST(LevelReportTest, BadReportFlagsFailWithAMessage) {
  struct Case {
    std::string args, message;
  } cases[] = {
      {"--report --level 1", "--report needs --seeds A..B"},
      {"--report --seeds 5..1", "--seeds takes A..B"},
      {"--report --seeds 1-3", "--seeds takes A..B"},
      {"--report --seeds 1..2 --scene scenes/levels/spine", "give --level N, not --scene"},
      {"--report --seeds 1..2 --frames 10", "--report takes --seconds, not --frames"},
      {"--report --seeds 1..2 --data-dir /tmp", "do not go with it"},
      {"--report --seeds 1..2 --headless --level 1", "do not go together"},
      {"--headless --level 1 --seeds 1..2", "--seeds and --jobs go with --report"},
      {"--report --seeds 1..2 --level 99", Testing::ReadBuildLevels().NoSuchLevel(99)},
      {"--report --seeds 1..2 --autopilot --input x.json", "--autopilot or --input FILE, not both"},
      {"--report --level 1 --seeds 1..1 --input /nonexistent/x.json", "cannot read the input"},
  };
  for (const Case& c : cases) {
    Testing::KorvexRun r = RunKorvex(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
