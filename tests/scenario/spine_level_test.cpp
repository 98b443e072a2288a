#include <vector>

#include <gtest/gtest.h>

#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/level_initializer.hpp"
#include "game/motion/player_mover.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

// The spine level: a 1.5 s first spawn, 1 s respawn delay, three ships, 2 s of immunity.
struct SpineLevel : ::testing::Test {
  Testing::Scenario run;
  LevelController* level = nullptr;
  std::vector<int> spawnReports;
  int outOfLives = 0;

  void SetUp() override {
    ASSERT_TRUE(run.Load("scenes/levels/spine"))
        << (run.problems.empty() ? "" : run.problems.front());
    ASSERT_TRUE(LevelController::IsInitialize());
    level = LevelController::Instance();
    level->OnPlayerSpawn += ZarnCallback::From([this](ZarnEventArgs* a) {
      spawnReports.push_back(static_cast<PlayerSpawnArgs*>(a)->PlayerLives);
    });
    level->OnPlayerOutOfLives += ZarnCallback::From([this](ZarnEventArgs*) { ++outOfLives; });
  }
  Player* Ship() const { return level->PlayerComponent.Get(); }
};

TEST_F(SpineLevel, StartUpBuildsTheFieldAndSpawnsTheShipAfterTheFirstSpawnTime) {
  run.Step();
  EXPECT_FALSE(LevelInitializer::IsInitialize());  // ran its stages and went
  // Camera of half-height 8 on a 720x1280 screen: 9 wide, 16 high, centred on the origin.
  Engine::Rect field = level->GameField();
  EXPECT_NEAR(field.x, -4.5f, 1e-4);
  EXPECT_NEAR(field.width, 9.0f, 1e-4);
  EXPECT_NEAR(field.height, 16.0f, 1e-4);
  ASSERT_NE(run.world.Find("Enemy"), nullptr);
  ASSERT_NE(run.world.Find("PickUp"), nullptr);

  run.RunSeconds(1.4);
  EXPECT_EQ(Ship(), nullptr);
  run.RunSeconds(0.2);
  ASSERT_NE(Ship(), nullptr);
  EXPECT_EQ(spawnReports, std::vector<int>{2});
  Engine::Vector3 at = Ship()->transform().position();
  EXPECT_NEAR(at.x, 0.0f, 1e-4);
  EXPECT_NEAR(at.y, -8.0f + 16.0f * 0.2f, 1e-4);
  EXPECT_NEAR(at.z, 10.0f, 1e-4);
  // The bound is the lower 60% of the field.
  Engine::Rect bound = level->PlayerBound();
  EXPECT_NEAR(bound.yMax(), -8.0f + 16.0f * 0.6f, 1e-4);
  EXPECT_NEAR(bound.width, 9.0f, 1e-4);
}

TEST_F(SpineLevel, ThreeShipsThenOutOfLives) {
  for (int ship = 0; ship < 3; ++ship) {
    run.RunSeconds(ship == 0 ? 1.6 : 1.1);  // first spawn, then the respawn delay
    ASSERT_NE(Ship(), nullptr) << "ship " << ship;
    Player* p = Ship();
    p->TakeDamage(1000, DamageSource::Bullet);  // immune right after spawning: nothing happens
    EXPECT_NE(Ship(), nullptr);
    run.RunSeconds(2.1);
    p->TakeDamage(1000, DamageSource::Bullet);
    run.Step();
    EXPECT_EQ(Ship(), nullptr);
  }
  EXPECT_EQ(spawnReports, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(outOfLives, 1);
  EXPECT_EQ(level->GetPlayerLive(), 0);
  run.RunSeconds(3);
  EXPECT_EQ(Ship(), nullptr);  // no fourth ship
}

TEST_F(SpineLevel, HeldKeysSteerTheShipInsideItsBound) {
  run.RunSeconds(1.6);
  ASSERT_NE(Ship(), nullptr);
  float startX = Ship()->transform().position().x;
  run.input.axes["Horizontal"] = 1;
  run.RunSeconds(0.5);
  EXPECT_NEAR(Ship()->transform().position().x, startX + 6 * 0.5f, 0.11f);  // Speed 6
  run.input.axes["Horizontal"] = 0;
  run.input.axes["Vertical"] = 1;
  run.RunSeconds(5);
  EXPECT_NEAR(Ship()->transform().position().y, level->PlayerBound().yMax(), 1e-4);
}

}  // namespace
}  // namespace Korvex
