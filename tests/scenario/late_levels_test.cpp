// Levels 5 to 8 played through the front end's --level flow with the level-check ships: each
// completes when its boss falls, not before, and records its progress; and no late level's wave
// script is another level's turned or re-timed.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/build_levels.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;

const char* const kLateLevels[] = {"scenes/levels/level_5", "scenes/levels/level_6",
                                   "scenes/levels/level_7", "scenes/levels/level_8"};

Json Driver(const std::string& scene) {
  const Json level = Testing::ReadContentJson(scene);
  for (const Json& o : level["objects"])
    for (const Json& c : o.value("components", Json::array()))
      if (c.value("type", "") == "FiniteLevelController") return c;
  return nullptr;
}

// A wave's template without its view and tier: "templates/waves/late/weaver_s_storm_h" and
// "templates/waves/late/weaver_s" are the same wave.
std::string WaveKind(std::string path) {
  for (const std::string suffix : {"_h", "_foundry", "_storm", "_core"})
    if (path.size() > suffix.size() && path.ends_with(suffix))
      path.resize(path.size() - suffix.size());
  return path;
}

class LateLevel : public testing::TestWithParam<const char*> {};

TEST_P(LateLevel, CompletesOnlyWhenItsBossFallsAndOpensTheNext) {
  const std::string scene = GetParam();
  const Testing::BuildLevels levels = Testing::ReadBuildLevels();
  const int number = levels.Number(scene);
  ASSERT_GT(number, 0) << scene << " is not in the build list";
  const Json driver = Driver(scene);
  ASSERT_TRUE(driver.is_object()) << scene;
  double lastWave = driver["WaveStartTime"];
  for (const Json& w : driver["Waves"]) lastWave += w["TimeForNextWave"].get<double>();
  ASSERT_TRUE(driver["Waves"].back()["Wave"].get<std::string>().starts_with("templates/bosses/"))
      << scene << " ends with its boss";

  TestSupport::TempFolder data;
  const std::string level =
      "--headless --level " + std::to_string(number) + " --data-dir " + data.Path() +
      " --ship templates/test/invulnerable_ship,templates/test/invulnerable_ship_h";
  // Fought by the autopilot in the level-check ship: every wave comes (and the boss's own), the
  // boss falls and the level completes.
  auto fought = Testing::RunKorvex(level + " --autopilot --seed 5");
  ASSERT_EQ(fought.exitCode, 0) << fought.out;
  Json s = fought.Summary();
  EXPECT_EQ(s["outcome"], "level_complete");
  EXPECT_EQ(s["scene"], scene);
  EXPECT_GE(s["waves_created"], driver["Waves"].size());
  // One ship came and never fell; an extra life it picked up counts on top.
  EXPECT_EQ(s["deaths"], 0);
  EXPECT_GE(s["lives"], driver["PlayerLives"].get<int>() - 1);
  EXPECT_GE(s["game_time"].get<double>(), lastWave);
  const int best = s["score"];
  const Json saved =
      Json::parse(TestSupport::ReadFile(data / "Korvax Save/Save Data.json"))["Levels"];
  EXPECT_EQ(saved[number - 1], (Json{{"Statue", 1}, {"HighScore", best}}));
  EXPECT_EQ(saved[number]["Statue"], 2);  // the next one open

  // Never firing: the boss does not go by itself, so the level does not end, and the record
  // stays.
  auto idle = Testing::RunKorvex(level + " --seconds " + std::to_string(int(lastWave) + 45));
  ASSERT_EQ(idle.exitCode, 0) << idle.out;
  s = idle.Summary();
  EXPECT_EQ(s["outcome"], "running");
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(
      Json::parse(TestSupport::ReadFile(data / "Korvax Save/Save Data.json"))["Levels"][number - 1],
      (Json{{"Statue", 1}, {"HighScore", best}}));
}

INSTANTIATE_TEST_SUITE_P(Levels, LateLevel, testing::ValuesIn(kLateLevels),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(name.rfind('/') + 1);
                         });

TEST(LevelScripts, NoLateLevelPlaysAnotherLevelsWavesTurnedOrRetimed) {
  const Testing::BuildLevels levels = Testing::ReadBuildLevels();
  std::map<std::string, std::vector<std::string>> scripts;  // finite levels' wave kinds
  for (int n = 1; n <= levels.Count(); ++n) {
    const Json driver = Driver(levels.Scene(n));
    if (!driver.is_object()) continue;  // the endless level
    for (const Json& w : driver["Waves"]) scripts[levels.Scene(n)].push_back(WaveKind(w["Wave"]));
  }
  EXPECT_GE(scripts.size(), 8u);
  for (const std::string late : kLateLevels) {
    ASSERT_TRUE(scripts.contains(late)) << late;
    for (const auto& [scene, kinds] : scripts)
      EXPECT_TRUE(scene == late || kinds != scripts[late]) << late << " repeats " << scene;
  }
}

}  // namespace
