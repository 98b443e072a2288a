// The run's seed is the root of the bullets' own generators: the ship's guns scatter their
// bolts one way for one seed and another way for another, and the same seed plays the same
// bolts again. An emitter whose content gives it a seed keeps one pattern whatever the run's.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/particles/particle_system.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using Json = nlohmann::json;
using Pattern = std::vector<std::pair<float, float>>;

// The arena ship with a seed of its own on every gun, as a designer writes it.
std::string FixedSeedShip() {
  auto read = Engine::ReadWholeFile(
      std::string(KORVEX_CONTENT_DIR) + "/templates/ships/arena_ship.json", 1 << 20);
  Json ship = Json::parse(read.Text);
  std::vector<Json*> open{&ship};
  while (!open.empty()) {
    Json* j = open.back();
    open.pop_back();
    if (j->is_object() && j->value("type", "") == "ParticleSystem") (*j)["randomSeed"] = 7;
    if (j->is_structured())
      for (auto& child : *j) open.push_back(&child);
  }
  return ship.dump();
}

// Where the bolts of the ship's guns are after half a second of fire in the empty arena.
Pattern BoltsFired(uint64_t seed, bool fixedSeed) {
  Testing::Scenario run(seed);
  EXPECT_TRUE(run.LoadEmptyArena());
  LevelController* level = LevelController::Instance();
  if (fixedSeed) {
    run.content.AddFile("templates/test/fixed_seed_ship", FixedSeedShip());
    std::vector<std::string> errors;
    level->Player =
        Engine::TemplateRef(run.content.LoadTemplate("templates/test/fixed_seed_ship", errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
  if (const auto came = run.UntilShip(*level); !came) {
    ADD_FAILURE() << came.message();
    return {};
  }
  run.input.axes["Fire1"] = 1;
  run.RunSeconds(0.5);
  std::vector<Engine::ParticleSystem*> guns;
  level->PlayerComponent->gameObject().GetComponentsInChildren(guns);
  Pattern bolts;
  for (Engine::ParticleSystem* gun : guns)
    for (int i = 0; i < gun->particleCount(); ++i)
      bolts.emplace_back(gun->positionsX()[i], gun->positionsY()[i]);
  return bolts;
}

TEST(EmitterSeedTest, TwoSeedsScatterTheBoltsTwoWaysAndOneSeedOneWay) {
  const Pattern first = BoltsFired(3, false);
  ASSERT_GT(first.size(), 4u);
  EXPECT_EQ(BoltsFired(3, false), first) << "one seed plays the same bolts again";
  EXPECT_NE(BoltsFired(4, false), first) << "another seed scatters them another way";
}

TEST(EmitterSeedTest, AGunWithASeedOfItsOwnKeepsItsPatternWhateverTheRunsSeed) {
  const Pattern fixed = BoltsFired(3, true);
  ASSERT_GT(fixed.size(), 4u);
  EXPECT_EQ(BoltsFired(4, true), fixed);
  EXPECT_NE(BoltsFired(3, false), fixed) << "its own seed, not the run's";
}

}  // namespace
}  // namespace Korvex
