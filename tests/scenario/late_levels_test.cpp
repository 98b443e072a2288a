// No late level's wave script is another level's turned or re-timed (how each level plays
// through to its boss is the finite-level flow test's).
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/build_levels.hpp"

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
