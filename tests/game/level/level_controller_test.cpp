#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

TEST(LevelControllerTest, OffsetRectTakesEdgeFractionsClamped) {
  Engine::Rect view{-5, -8, 10, 16};
  struct Case {
    float top, bottom, right, left;
    Engine::Rect expected;
  } cases[] = {
      {1, 0, 1, 0, view},
      {1, 0, 0.9f, 0.1f, {-4, -8, 8, 16}},
      {0.5f, 0, 1, 0, {-5, -8, 10, 8}},
      {2, -1, 1.5f, -0.5f, view},  // fractions past the edges act as the edges
  };
  for (const Case& c : cases) {
    Engine::Rect r = LevelController::OffsetRect(view, c.top, c.bottom, c.right, c.left);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5);
    EXPECT_NEAR(r.width, c.expected.width, 1e-5);
    EXPECT_NEAR(r.height, c.expected.height, 1e-5);
  }
}

// A level with a given ship count and no wait before spawns, built from inline content.
struct SmallLevel : ::testing::Test {
  Testing::Scenario run;
  std::vector<int> spawns;
  std::vector<int> scores;
  int outOfLives = 0, extraLives = 0;

  LevelController* Load(int lives) {
    run.content.AddFile("scenes/test/small", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -30], "components": [{"type": "Camera"}]},
      {"name": "Level", "components": [{"type": "LevelController", "PlayerLives": )" +
                                                 std::to_string(lives) + R"(,
        "Player": "templates/ships/spine_ship", "PlayerInput": "Controls", "PlayerFire": "ManualFire"}]}]})");
    EXPECT_TRUE(run.Load("scenes/test/small"));
    LevelController* level = LevelController::Instance();
    level->OnPlayerSpawn += ZarnCallback::From(
        [this](ZarnEventArgs* a) { spawns.push_back(static_cast<PlayerSpawnArgs*>(a)->PlayerLives); });
    level->OnScoreChange += ZarnCallback::From(
        [this](ZarnEventArgs* a) { scores.push_back(static_cast<PlayerScoreArgs*>(a)->CurrentScore); });
    level->OnPlayerOutOfLives += ZarnCallback::From([this](ZarnEventArgs*) { ++outOfLives; });
    level->OnPlayerGetExtraLife += ZarnCallback::From([this](ZarnEventArgs*) { ++extraLives; });
    return level;
  }
  void Kill(LevelController* level) {
    ASSERT_TRUE(level->PlayerComponent);
    run.RunSeconds(2.1);  // past the ship's immunity
    level->PlayerComponent->TakeDamage(1e6f, DamageSource::Bullet);
    run.Step(2);
  }
};

TEST_F(SmallLevel, DefaultsPutTheShipInTheMiddleAtDepthTenBoundToTheField) {
  LevelController* level = Load(3);
  run.Step(2);
  ASSERT_TRUE(level->PlayerComponent);
  Engine::Vector3 at = level->PlayerComponent->transform().position();
  EXPECT_NEAR(at.x, level->GameField().center().x, 1e-5);
  EXPECT_NEAR(at.y, level->GameField().center().y, 1e-5);
  EXPECT_NEAR(at.z, 10, 1e-5);
  EXPECT_EQ(level->PlayerBound(), level->GameField());
}

TEST_F(SmallLevel, NoLivesMeansOutOfLivesAtOnceAndNoShip) {
  LevelController* level = Load(0);
  run.Step(3);
  EXPECT_EQ(outOfLives, 1);
  EXPECT_TRUE(spawns.empty());
  EXPECT_FALSE(level->PlayerComponent);
}

TEST_F(SmallLevel, ScoreIgnoresNegativesAndAnnouncesZero) {
  LevelController* level = Load(1);
  level->AddScore(-5);
  level->AddScore(0);
  level->AddScore(40);
  EXPECT_EQ(scores, (std::vector<int>{0, 40}));
  EXPECT_EQ(level->PlayerScore(), 40);
}

TEST_F(SmallLevel, AnExtraLifeDuringTheLastShipBringsOneMore) {
  LevelController* level = Load(1);
  run.Step(2);
  ASSERT_EQ(spawns, std::vector<int>{0});
  level->AddPlayerLife();
  EXPECT_EQ(extraLives, 1);
  Kill(level);
  EXPECT_EQ(spawns, (std::vector<int>{0, 0}));
  EXPECT_EQ(outOfLives, 0);
  Kill(level);
  EXPECT_EQ(outOfLives, 1);
}

}  // namespace
}  // namespace Korvex
