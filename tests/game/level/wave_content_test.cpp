// The wave templates of the content folder, played in a bare level with a destroy region: every
// enemy enters where its wave puts it, moves as its mover says, and leaves play in the end.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/agents/enemy.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/wave.hpp"
#include "game/motion/curve_mover.hpp"
#include "game/motion/tilt_mover.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// A 9 x 16 field centred on the origin, a destroy region 2 units around it, and a ship that
// never comes.
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -30], "components": [
    {"type": "Camera", "orthographicSize": 8},
    {"type": "OrthographicCamera", "View": "Vertical", "CameraFieldOption": "Input",
     "CameraField": {"x": -4.5, "y": -8, "width": 9, "height": 16}}]},
  {"name": "Level", "components": [
    {"type": "LevelController", "Player": "templates/ships/arena_ship", "PlayerFirstSpawnTime": 1000}]},
  {"name": "Destroy Region", "components": [
    {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
    {"type": "BoxCollider2D", "isTrigger": true},
    {"type": "DestroyByRegion", "Offset": 2}]}
]})";

class WaveContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    run.content.AddFile("scenes/test/waves", kScene);
    ASSERT_TRUE(run.Load("scenes/test/waves"))
        << (run.problems.empty() ? "" : run.problems.front());
    run.Step();  // start-up
    level = LevelController::Instance();
    Wave::AllWaveDestroyed += wavesGone;
    Enemy::OnAllEnemyDestroyed += enemiesGone;
  }
  void TearDown() override {
    Wave::AllWaveDestroyed -= wavesGone;
    Enemy::OnAllEnemyDestroyed -= enemiesGone;
  }

  Testing::Scenario run;
  LevelController* level = nullptr;
  int wavesDone = 0, enemiesDone = 0;
  ZarnCallback wavesGone = ZarnCallback::From([this](ZarnEventArgs*) { ++wavesDone; });
  ZarnCallback enemiesGone = ZarnCallback::From([this](ZarnEventArgs*) { ++enemiesDone; });
};

TEST_P(WaveContentTest, EnemiesEnterAboveTheFieldMoveInAndAllLeavePlay) {
  std::vector<std::string> errors;
  Engine::TemplateRef wave(run.content.LoadTemplate(GetParam(), errors));
  ASSERT_TRUE(wave) << (errors.empty() ? "" : errors.front());
  IWave* w = LevelController::CreateWave(wave, 2);
  ASSERT_NE(w, nullptr);
  const int expected = w->EnemyNumber();
  ASSERT_GT(expected, 0);
  EXPECT_EQ(Wave::TemplateEnemyNumber(wave), expected);

  std::vector<Engine::Ref<GameObject>> enemies;
  std::vector<Vector3> entered;
  w->WaveSpawn += ZarnCallback::From(
      [&](ZarnEventArgs* a) { enemies.emplace_back(static_cast<WaveSpawnArgs*>(a)->EnemyObject); });
  bool movedIn = false;
  for (int frame = 0; frame < 60 * 40 && enemiesDone == 0; ++frame) {
    run.Step();
    while (entered.size() < enemies.size())
      entered.push_back(enemies[entered.size()] ? enemies[entered.size()]->transform().position()
                                                : Vector3{});
    for (auto& e : enemies)
      if (e && std::fabs(e->transform().position().y) < 4) movedIn = true;
  }
  ASSERT_EQ(int(enemies.size()), expected);
  EXPECT_EQ(wavesDone, 1);
  for (const Vector3& at : entered) {
    // Spawned at the wave's depth, above the field's top edge, within its width.
    EXPECT_NEAR(at.z, 20, 1e-4);
    EXPECT_GT(at.y, 8);
    EXPECT_LT(at.y, 10);  // inside the destroy region, so leaving it later removes the enemy
    EXPECT_GE(at.x, -4.5f - 1e-4);
    EXPECT_LE(at.x, 4.5f + 1e-4);
  }
  EXPECT_TRUE(movedIn);
  // Every enemy left play: by the region, or at the end of its curve.
  EXPECT_EQ(enemiesDone, 1);
  for (auto& e : enemies) EXPECT_FALSE(e);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveContentTest,
                         ::testing::Values("templates/waves/random_swoopers",
                                           "templates/waves/organized_swoopers",
                                           "templates/waves/curve_weavers"));

TEST(WaveContentTemplatesTest, EnemiesCarryTheMoverTheirWavesExpect) {
  Testing::Scenario run;
  std::vector<std::string> errors;
  auto swooper = run.content.LoadTemplate("templates/enemies/swooper", errors);
  auto weaver = run.content.LoadTemplate("templates/enemies/weaver", errors);
  ASSERT_TRUE(swooper && weaver) << (errors.empty() ? "" : errors.front());
  GameObject* s = Engine::Instantiate(Engine::TemplateRef(swooper));
  GameObject* g = Engine::Instantiate(Engine::TemplateRef(weaver));
  EXPECT_NE(s->GetComponent<TiltMover>(), nullptr);
  EXPECT_NE(g->GetComponent<CurveMover>(), nullptr);
  EXPECT_NE(s->GetComponent<Enemy>(), nullptr);
  EXPECT_NE(g->GetComponent<Enemy>(), nullptr);
}

}  // namespace
}  // namespace Korvex
