// The campaign's difficulty curve as its content sets it: over the enemies each finite level's
// waves bring before its boss (a random wave's kinds weighed equally, as
// scripts/level_figures.py counts them), the mean health, the shots a second of an armed enemy
// and the speed of its bullets never fall from one level to the next. The density that play
// makes of them is the level report's (korvex --report).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/build_levels.hpp"

namespace {

using Json = nlohmann::json;

struct Mean {
  double sum = 0, weight = 0;
  void Add(double value, double n) { sum += value * n, weight += n; }
  double Value() const { return weight > 0 ? sum / weight : 0; }
};

struct Figures {
  std::string scene;
  Mean health, rate, speed;
};

// Every gun of an object and its children: its settings' Rate and Speed.
void Guns(const Json& o, std::vector<Json>& out) {
  for (const Json& c : o.value("components", Json::array())) {
    const Json& s = c.value("Settings", Json());
    if (c.value("type", "").starts_with("Enemy") && s.is_object() && s.contains("Rate"))
      out.push_back(s);
  }
  for (const Json& child : o.value("children", Json::array())) Guns(child, out);
}

void AddEnemy(const std::string& path, double n, Figures& f) {
  const Json e = Testing::ReadContentJson(path);
  ASSERT_TRUE(e.is_object()) << path;
  double health = 0;
  for (const Json& c : e["components"]) {
    const std::string type = c.value("type", "");
    if (type == "Enemy" || type == "EnemyMine" || type == "EnemyChainMine")
      health += c.value("Health", 0.0) + c.value("Shield", 0.0);
  }
  f.health.Add(health, n);
  std::vector<Json> guns;
  Guns(e, guns);
  double rate = 0;
  for (const Json& g : guns) {
    rate += g.value("Rate", 0.0);
    f.speed.Add(g.value("Speed", 0.0), n / double(guns.size()));
  }
  if (rate > 0) f.rate.Add(rate, n);
}

std::vector<Figures> CampaignFigures() {
  std::vector<Figures> levels;
  const Testing::BuildLevels build = Testing::ReadBuildLevels();
  for (int n = 1; n <= build.Count(); ++n) {
    const Json scene = Testing::ReadContentJson(build.Scene(n));
    for (const Json& o : scene.value("objects", Json::array()))
      for (const Json& c : o.value("components", Json::array())) {
        if (c.value("type", "") != "FiniteLevelController") continue;
        Figures f{build.Scene(n), {}, {}, {}};
        for (const Json& record : c["Waves"]) {
          const std::string wave = record["Wave"];
          if (wave.starts_with("templates/bosses/")) break;
          const Json waveObject = Testing::ReadContentJson(wave);
          for (const Json& w : waveObject["components"]) {
            const Json kinds = w["enemy"].is_array() ? w["enemy"] : Json::array({w["enemy"]});
            for (const Json& kind : kinds)
              AddEnemy(kind, w["Number"].get<double>() / double(kinds.size()), f);
          }
        }
        levels.push_back(f);
      }
  }
  return levels;
}

TEST(CampaignCurve, EnemyHealthFireRateAndBulletSpeedRiseLevelByLevel) {
  const std::vector<Figures> levels = CampaignFigures();
  ASSERT_GE(levels.size(), 8u);
  for (size_t i = 1; i < levels.size(); ++i) {
    const Figures &before = levels[i - 1], &now = levels[i];
    EXPECT_GE(now.health.Value(), before.health.Value()) << now.scene << " after " << before.scene;
    EXPECT_GE(now.rate.Value(), before.rate.Value()) << now.scene << " after " << before.scene;
    EXPECT_GE(now.speed.Value(), before.speed.Value()) << now.scene << " after " << before.scene;
  }
  // From fodder at the start to several times their health at the end.
  EXPECT_GE(levels.back().health.Value(), 2.5 * levels.front().health.Value());
}

}  // namespace
