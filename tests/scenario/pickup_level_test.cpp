/*
 * Plays pickups in the running arena, from the drop through the glide, the drift and the magnet to
 * collection or cleanup, and then checks the shipped content for drops and sprites. Each fixture
 * test calls Prepare first, since it loads the scene, arms the scout and waits for the ship;
 * KillScout then produces the pickup whose mover state, effect and announcement are checked.
 * Nothing moves until the scenario is stepped, so a ship placed by hand is noticed only in later
 * steps. The content check runs no level: it follows the JSON files from level to wave to enemy
 * and compares the drops found with the pickup templates.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/pick_up.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/pick_up_mover.hpp"
#include "support/build_levels.hpp"
#include "support/recording_audio.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;

// The arena with its turret gone and its scout parked at (0, 2) carrying one sure drop of a
// content pickup; the ship waits at the bottom of the field, far out of the magnet's reach.
class PickUpLevel : public ::testing::Test {
 protected:
  void Prepare(const std::string& pickupTemplate) {
    ASSERT_TRUE(run.Load("scenes/levels/arena"));
    run.world.Destroy(run.world.Find("Turret"));
    level = LevelController::Instance();
    scout = run.world.Find("Scout")->GetComponent<Enemy>();
    // With its speed at zero the scout stays at (0, 2) while the ship spawns, and the first test
    // expects the pickup to appear exactly there.
    scout->gameObject().GetComponent<DirectionalMover>()->Speed = 0;
    scout->transform().position({0, 2, 10});
    std::vector<std::string> errors;
    Engine::TemplateRef pickup(run.content.LoadTemplate(pickupTemplate, errors));
    ASSERT_TRUE(pickup) << (errors.empty() ? "" : errors.front());
    scout->drops = {{100, pickup}};
    scout->dropRadius = 1.5f;
    ASSERT_TRUE(run.UntilShip(*level));
    ship = level->PlayerComponent.Get();
    // Subscribed only once the ship has spawned, because PlayerComponent is what it is read from.
    // The cast relies on OnPick passing PickArgs.
    ship->OnPick += ZarnCallback::From(
        [this](ZarnEventArgs* a) { announced.push_back(static_cast<PickArgs*>(a)->PickUpType); });
  }
  /// Kills the scout and returns the pickup it dropped.
  PickUp* KillScout() {
    // No step runs between the damage and the search, so the drop has to be created inside
    // TakeDamage.
    scout->TakeDamage(1000, DamageSource::Bullet);
    std::vector<PickUp*> found;
    level->PickUpParent()->GetComponentsInChildren(found);
    // Null stands for no pickup and also for more than one, so the callers' null checks catch a
    // double drop too.
    return found.size() == 1 ? found.front() : nullptr;
  }
  /// Runs until the pickup is gone or `seconds` passed; true when it is gone.
  bool RunUntilGone(Engine::Ref<PickUp> pickup, double seconds) {
    // The limit is in world time, not real time. The Ref turns false once the pickup is destroyed,
    // which a raw pointer could not show.
    for (double until = run.world.time().time + seconds; pickup && run.world.time().time < until;)
      run.Step();
    return !pickup;
  }

  // Owns the world that the raw pointers below point into.
  Testing::Scenario run;
  LevelController* level = nullptr;
  Enemy* scout = nullptr;
  Player* ship = nullptr;
  // The kinds announced through OnPick, in order, so a pickup collected twice would show as two
  // entries.
  std::vector<PickUpType> announced;
};

TEST_F(PickUpLevel, ADroppedHealGlidesOutDriftsAndIsPulledInByTheShip) {
  Prepare("templates/pickups/heal");
  // Leaves room below the maximum, so the heal of 25 shows in full as 75.
  ship->CurrentHealth(50);
  PickUp* pickup = KillScout();
  ASSERT_NE(pickup, nullptr);
  Engine::Ref<PickUp> alive(pickup);
  PickUpMover* mover = pickup->mover.Get();
  ASSERT_NE(mover, nullptr);
  // SpawnPosition is where the glide ends, not where the pickup appears; the drop radius of 1.5
  // bounds its distance from the scout.
  const Engine::Vector3 rest = mover->SpawnPosition;
  EXPECT_LE(Engine::Vector2::Distance(rest.XY(), {0, 2}), 1.5f);

  // It appears on the enemy and glides to its resting point.
  EXPECT_EQ(pickup->transform().position().XY(), Engine::Vector2(0, 2));
  // Starts huge so that the first comparison passes; after that no step may take the pickup
  // further from its resting point, beyond a little float rounding.
  float last = 1e9f;
  // The cap of 120 steps ends the loop if the mover never leaves Spawn, and the state check after
  // it then fails instead of the test hanging.
  int frames = 0;
  while (mover->State() == PickUpMoverState::Spawn && frames++ < 120) {
    run.Step();
    const float d = Engine::Vector2::Distance(pickup->transform().position().XY(), rest.XY());
    EXPECT_LE(d, last + 1e-4f);
    last = d;
  }
  ASSERT_EQ(mover->State(), PickUpMoverState::Normal);
  EXPECT_LE(Engine::Vector2::Distance(pickup->transform().position().XY(), rest.XY()), 0.2f);

  // Then it drifts down with the scroll, the ship too far away to pull it.
  const Engine::Vector3 start = pickup->transform().position();
  run.RunSeconds(1);
  const Engine::Vector3 drifted = pickup->transform().position();
  EXPECT_NEAR(drifted.x, start.x, 1e-3);
  EXPECT_NEAR(start.y - drifted.y, mover->NormalSpeed, 0.1);
  EXPECT_EQ(mover->State(), PickUpMoverState::Normal);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 50);

  // The ship comes within the magnet radius: the pickup flies to it and heals it once.
  ship->transform().position({drifted.x, drifted.y - 2, ship->transform().position().z});
  run.Step(2);
  EXPECT_EQ(mover->State(), PickUpMoverState::DetectTarget);
  EXPECT_FLOAT_EQ(mover->speed(), mover->MagnetSpeed);
  ASSERT_TRUE(RunUntilGone(alive, 2));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 75);
  EXPECT_THAT(announced, ElementsAre(PickUpType::Heal));
  // One more second would reveal a second heal from the same pickup, which would lift 75 to 100.
  run.RunSeconds(1);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 75);
}

// Pulled in, then let go: once the ship leaves the magnet radius the pickup drifts again at its
// normal speed, not at the magnet's.
TEST_F(PickUpLevel, APickupTheShipLeavesBehindDriftsAgainAtItsNormalSpeed) {
  Prepare("templates/pickups/heal");
  PickUp* pickup = KillScout();
  ASSERT_NE(pickup, nullptr);
  PickUpMover* mover = pickup->mover.Get();
  ASSERT_NE(mover, nullptr);
  for (int i = 0; i < 120 && mover->State() == PickUpMoverState::Spawn; ++i) run.Step();
  const Engine::Vector3 at = pickup->transform().position();
  ship->transform().position({at.x, at.y - 2, ship->transform().position().z});
  run.Step(2);
  ASSERT_EQ(mover->State(), PickUpMoverState::DetectTarget);
  // The ship goes sideways as well as down, so a pickup still chasing it would change its x, which
  // the last check forbids.
  ship->transform().position({at.x + 4, -7.5f, ship->transform().position().z});
  run.Step(2);
  EXPECT_EQ(mover->State(), PickUpMoverState::Normal);
  EXPECT_FLOAT_EQ(mover->speed(), mover->NormalSpeed);
  const Engine::Vector3 start = pickup->transform().position();
  run.RunSeconds(0.5);
  EXPECT_NEAR(start.y - pickup->transform().position().y, mover->NormalSpeed * 0.5, 0.05);
  EXPECT_NEAR(pickup->transform().position().x, start.x, 1e-3) << "down with the scroll";
}

TEST_F(PickUpLevel, HealthNeverGoesAboveTheMaximum) {
  Prepare("templates/pickups/heal");
  // The 25 points of this heal would make 115 without a limit.
  ship->CurrentHealth(90);
  Engine::Ref<PickUp> pickup(KillScout());
  // The pickup rests within 1.5 of (0, 2), so never below y = 0.5: the ship waits underneath for
  // it to drift down.
  ship->transform().position({0, -0.5f, ship->transform().position().z});
  ASSERT_TRUE(RunUntilGone(pickup, 5));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), ship->MaxHealth());
}

TEST_F(PickUpLevel, AnExtraLifeSoundsAndShowsInTheLivesCount) {
  // Installed before the scene loads, so the recording covers the whole run.
  auto& audio = Testing::RecordingAudioBackend::Install(run.world);
  Prepare("templates/pickups/extra_life");
  int extraLives = 0;
  level->OnPlayerGetExtraLife += ZarnCallback::From([&](ZarnEventArgs*) { ++extraLives; });
  const int lives = level->GetPlayerLive();
  Engine::Ref<PickUp> pickup(KillScout());
  ship->transform().position({0, -0.5f, ship->transform().position().z});
  ASSERT_TRUE(RunUntilGone(pickup, 5));
  EXPECT_EQ(level->GetPlayerLive(), lives + 1);
  EXPECT_EQ(extraLives, 1);
  EXPECT_THAT(announced, ElementsAre(PickUpType::ExtraLife));
  const auto clips = audio.Clips();
  // Other sounds may be recorded as well, so only this clip is counted.
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "audio/sfx/extra_life"), 1);
}

TEST_F(PickUpLevel, AnUncollectedPickupDriftsOffTheFieldAndIsCleanedUp) {
  Prepare("templates/pickups/points");
  // Resting points lie between x = -1.5 and 1.5, which keeps the ship at least 2.5 units to the
  // side.
  ship->transform().position({-4, -6, ship->transform().position().z});
  // Read before the kill, which adds the scout's points and may remove the scout.
  const int score = level->PlayerScore(), kill = scout->PointGiven;
  // The resting point can be as high as y = 3.5; from there 13.5 units at 1.2 a second take 11.25
  // seconds, which leaves more than three of the 15 for the glide.
  Engine::Ref<PickUp> pickup(KillScout());
  ASSERT_TRUE(pickup);
  // 1.2 units a second from about y = 2 to the destroy region 2 units below the field (y = -10).
  EXPECT_TRUE(RunUntilGone(pickup, 15));
  EXPECT_EQ(level->PlayerScore(), score + kill);  // the kill only, not the pickup
  EXPECT_TRUE(announced.empty());
}

TEST_F(PickUpLevel, AShipDestroyedMeanwhileLeavesThePickupDrifting) {
  Prepare("templates/pickups/shield");
  Engine::Ref<PickUp> pickup(KillScout());
  PickUpMover* mover = pickup->mover.Get();
  // Long enough for the glide to end, since the pickup must be past Spawn before the magnet can
  // take it.
  run.RunSeconds(1.5);
  ship->transform().position(
      {pickup->transform().position().x, -0.5f, ship->transform().position().z});
  run.Step(2);
  ASSERT_EQ(mover->State(), PickUpMoverState::DetectTarget);
  ship->StartDestroy();
  run.Step(2);
  EXPECT_EQ(mover->State(), PickUpMoverState::Normal);
  const float y = pickup->transform().position().y;
  run.RunSeconds(0.5);
  EXPECT_LT(pickup->transform().position().y, y);
}

TEST_F(PickUpLevel, AMisSetPickupIsReportedAndTheLevelPlaysOn) {
  Prepare("templates/pickups/heal");
  // A pickup template with a heal component but no mover, added to the content under a path that
  // LoadTemplate can then find.
  run.content.AddFile(
      "templates/test/stuck_heal",
      R"({"name": "Stuck", "components": [{"type": "PickUpHeal", "HealAmount": 5}]})");
  std::vector<std::string> errors;
  // Replaces the drop set by Prepare; this works because the scout is still alive.
  scout->drops = {
      {100, Engine::TemplateRef(run.content.LoadTemplate("templates/test/stuck_heal", errors))}};
  // Has to exist before the kill to catch what is logged while the drop is created.
  Engine::CapturingLogSink log;
  ASSERT_NE(KillScout(), nullptr);
  run.RunSeconds(2);
  EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr("needs a PickUpMover")));
  EXPECT_TRUE(level->PlayerComponent);
  EXPECT_THAT(announced, ::testing::IsEmpty());
}

using Json = nlohmann::json;

// Takes a content path without its extension. A file that cannot be read gives empty text, on
// which the parser throws, so the test fails rather than seeing an empty document.
Json ContentFile(const std::string& contentPath) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/" + contentPath + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// The wave templates a level scene plays, finite or endless.
std::vector<std::string> WavesOf(const std::string& scene) {
  std::vector<std::string> waves;
  // Kept in a variable because the loop below walks a reference into it.
  const Json file = ContentFile(scene);
  for (const Json& o : file["objects"])
    for (const Json& c : o.value("components", Json::array())) {
      // The empty default lets components without waves pass; endless levels nest theirs one level
      // deeper, under Streams.
      for (const Json& w : c.value("Waves", Json::array())) waves.push_back(w["Wave"]);
      for (const Json& stream : c.value("Streams", Json::array()))
        for (const Json& w : stream["Waves"]) waves.push_back(w["Wave"]);
    }
  return waves;
}

TEST(PickUpContent, EveryKindDropsFromSomeEnemyOfTheLevelsAndHasItsOwnToken) {
  std::set<std::string> dropped;
  const Testing::BuildLevels levels = Testing::ReadBuildLevels();
  // Without any levels the loop below would check nothing.
  ASSERT_GT(levels.Count(), 0);
  for (int level = 1; level <= levels.Count(); ++level)
    for (const std::string& wave : WavesOf(levels.Scene(level))) {
      const Json waveFile = ContentFile(wave);
      const Json enemies = waveFile["components"][0]["enemy"];
      // A wave names either one enemy or a list, so a single one is wrapped to share the loop.
      for (const Json& enemy : enemies.is_array() ? enemies : Json::array({enemies})) {
        const Json enemyFile = ContentFile(enemy);
        for (const Json& c : enemyFile["components"])
          for (const Json& d : c.value("drops", Json::array())) dropped.insert(d["DropObject"]);
      }
    }
  std::set<std::string> kinds, sprites;
  namespace fs = std::filesystem;
  for (const auto& entry :
       fs::directory_iterator(fs::path(KORVEX_CONTENT_DIR) / "templates/pickups")) {
    const std::string path = "templates/pickups/" + entry.path().stem().string();
    kinds.insert(path);
    const Json pickup = ContentFile(path);
    for (const Json& c : pickup["components"])
      if (c["type"] == "SpriteRenderer") {
        const std::string sprite = c["sprite"];
        // The insert reports false for a sprite already seen, which means two pickups look alike.
        EXPECT_TRUE(sprites.insert(sprite).second) << path << " shares " << sprite;
        EXPECT_TRUE(fs::is_regular_file(fs::path(KORVEX_CONTENT_DIR) / (sprite + ".svg")))
            << sprite;
      }
  }
  // A new pickup template needs this count raised.
  EXPECT_EQ(kinds.size(), 8u);
  EXPECT_EQ(sprites.size(), kinds.size());
  // Equality works both ways: it fails for a kind that no enemy drops and for a drop that names no
  // template in the folder.
  EXPECT_EQ(dropped, kinds);
}

}  // namespace
}  // namespace Korvex
