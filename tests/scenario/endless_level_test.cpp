// The game's endless level, played in-process with no ship: its streams play at their scheduled
// levels, and each stream's waves and enemies have grown by one step per level it played before.
// Also: the random waves of a finite level follow the seed.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/agents/enemy.hpp"
#include "game/level/infinite_level_controller.hpp"
#include "game/motion/mover.hpp"
#include "support/new_objects.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using Json = nlohmann::json;

Json ContentFile(const std::string& contentPath) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/" + contentPath + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// Designed values of an enemy template.
struct Design {
  double health, shield, points, collision, speed;
};
Design DesignOf(const std::string& enemyTemplate) {
  Design d{5, 5, 0, 0, -1};
  const Json file = ContentFile(enemyTemplate);
  for (const Json& c : file["components"]) {
    if (c["type"] == "Enemy") {
      d = {c.value("Health", 5.0), c.value("Shield", 5.0), c.value("PointGiven", 0.0),
           c.value("collisionDamage", 0.0), d.speed};
    } else if (c.contains("Speed")) {
      d.speed = c["Speed"];
    }
  }
  return d;
}

// One step n times over, as the endless level grows a stream: v + n (amount + percentage of v).
double Grown(const StreamUpgrade::Upgrade& u, double v, int n) {
  return v + n * (u.Amount + u.Percentage * v * 0.01);
}
int GrownInt(const StreamUpgrade::Upgrade& u, int v, int n) {
  return v + n * int(std::trunc(u.Amount + u.Percentage * float(v) * 0.01f));
}

struct Seen {
  std::string name;
  float maxHealth, health, maxShield, collision, speed;
  int points;
};

TEST(EndlessLevelTest, StreamsPlayAtTheirLevelsAndGrowByTheirUpgrades) {
  Testing::Scenario run;
  ASSERT_TRUE(run.Load("scenes/levels/endless"))
      << (run.problems.empty() ? "" : run.problems.front());
  auto* level = dynamic_cast<InfiniteLevelController*>(LevelController::Instance());
  ASSERT_NE(level, nullptr);
  Json content;
  const Json scene = ContentFile("scenes/levels/endless");
  for (const Json& o : scene["objects"])
    for (const Json& c : o.value("components", Json::array()))
      if (c["type"] == "InfiniteLevelController") content = c;
  ASSERT_EQ(level->Streams.size(), content["Streams"].size());

  // Every enemy as it appears, by the level it appeared in.
  std::map<int, std::vector<Seen>> byLevel;
  Testing::NewObjects<Enemy> known;
  while (level->LevelIndex() <= 6 && run.world.time().time < 600) {
    run.Step();
    for (Enemy* e : run.world.FindObjectsOfType<Enemy>()) {
      if (!known.IsNew(e)) continue;
      auto* mover = e->gameObject().GetComponent<IMove>();
      byLevel[level->LevelIndex()].push_back(
          {e->gameObject().name, e->MaxHealth(), e->CurrentHealth(), e->MaxShield(),
           e->CollisionDamage(), mover ? mover->speed() : -1, e->PointGiven});
    }
  }
  ASSERT_GT(level->LevelIndex(), 6);

  // The content's schedule: a stream plays from its start level every nth level, up to its end
  // level (0: for good). Each enemy kind belongs to one stream.
  std::map<int, std::vector<size_t>> plays;
  for (int lvl = 1; lvl <= 6; ++lvl)
    for (size_t s = 0; s < level->Streams.size(); ++s) {
      const Stream& stream = level->Streams[s];
      if (stream.StartLevel <= lvl && (stream.EndLevel == 0 || lvl <= stream.EndLevel) &&
          (lvl - stream.StartLevel) % stream.EveryNthLevel == 0)
        plays[lvl].push_back(s);
    }
  std::map<std::string, size_t> streamOf;
  std::map<std::string, std::string> templateOf;
  for (size_t s = 0; s < level->Streams.size(); ++s)
    for (const WaveCreationData& w : level->Streams[s].Waves) {
      const Json wave = ContentFile(w.Wave.Path());
      const Json enemies = wave["components"][0]["enemy"];
      for (const Json& path : enemies.is_array() ? enemies : Json::array({enemies})) {
        const std::string name = ContentFile(path)["name"];
        ASSERT_TRUE(!streamOf.count(name) || streamOf[name] == s) << name;
        streamOf[name] = s;
        templateOf[name] = path;
      }
    }
  std::map<size_t, int> played;  // levels each stream played before
  for (const auto& [lvl, streams] : plays) {
    SCOPED_TRACE("level " + std::to_string(lvl));
    std::map<size_t, int> expectedCount, count;
    for (size_t s : streams) {
      const Stream& stream = level->Streams[s];
      for (const WaveCreationData& w : stream.Waves) {
        const Json file = ContentFile(w.Wave.Path());
        const Json wave = file["components"][0];
        expectedCount[s] += GrownInt(stream.WavesUpgrade.EnemyNumber, wave["Number"], played[s]);
      }
    }
    for (const Seen& e : byLevel[lvl]) {
      ASSERT_TRUE(streamOf.count(e.name)) << e.name;
      const size_t s = streamOf.at(e.name);
      ++count[s];
      const StreamUpgrade& u = level->Streams[s].WavesUpgrade;
      const int n = played[s];
      const Design d = DesignOf(templateOf.at(e.name));
      SCOPED_TRACE(e.name);
      const bool enemy = u.EnableEnemyUpgrade;
      EXPECT_NEAR(e.maxHealth, enemy ? Grown(u.Health, d.health, n) : d.health, 1e-4);
      EXPECT_FLOAT_EQ(e.health, e.maxHealth);
      EXPECT_NEAR(e.maxShield, enemy ? Grown(u.Shield, d.shield, n) : d.shield, 1e-4);
      EXPECT_EQ(e.points, enemy ? GrownInt(u.PointGiven, int(d.points), n) : int(d.points));
      EXPECT_NEAR(e.collision, enemy ? Grown(u.CollisionDamage, d.collision, n) : d.collision,
                  1e-4);
      if (d.speed >= 0) {
        EXPECT_NEAR(e.speed, u.EnableMoverUpgrade ? Grown(u.Speed, d.speed, n) : d.speed, 1e-4);
      }
    }
    EXPECT_EQ(count, expectedCount);
    for (size_t s : streams) ++played[s];
  }
  // Something actually grew.
  EXPECT_GT(byLevel[6].size(), byLevel[1].size());
}

// Where the first enemies of level 1's random wave come in.
std::vector<std::string> FirstEntries(uint64_t seed) {
  Testing::Scenario run(seed);
  EXPECT_TRUE(run.Load("scenes/levels/level_1"));
  std::vector<std::string> entries;
  Testing::NewObjects<Enemy> known;
  while (entries.size() < 6 && run.world.time().time < 30) {
    run.Step();
    for (Enemy* e : run.world.FindObjectsOfType<Enemy>())
      if (known.IsNew(e))
        entries.push_back(e->gameObject().name + " at " +
                          std::to_string(e->transform().position().x));
  }
  return entries;
}

TEST(EndlessLevelTest, RandomWavesFollowTheSeed) {
  std::vector<std::string> one = FirstEntries(1);
  ASSERT_EQ(one.size(), 6u);
  EXPECT_EQ(FirstEntries(1), one);
  EXPECT_NE(FirstEntries(2), one);
}

}  // namespace
}  // namespace Korvex
