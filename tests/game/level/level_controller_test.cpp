// The level controller on its own: the game field by each option, where the ship comes and what
// bounds it, lives and score.
#include "game/level/level_controller.hpp"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/game_setup.hpp"
#include "game/motion/player_mover.hpp"
#include "game/scenery/main_background.hpp"
#include "game/shell/game_session.hpp"
#include "support/rect_checks.hpp"

namespace Korvex {
namespace {

using Testing::Background;
using Testing::ExpectRect;

// A camera seeing (-5, -5) 10 x 10 and a level whose fields the test sets before its creation
// step; Start() runs the start-up stages.
struct Rig {
  // The ship template is registered as text because the content root does not exist. The listeners
  // are attached while the level is inactive, so the first spawn report is not missed. They
  // capture this, so a Rig must stay where it was built.
  Rig()
      : session({1, "/nonexistent-content-root", ""}),
        world(session.world()),
        content(session.content()) {
    auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    // Half the height is 5 and the aspect is 1, so the view runs from -5 to 5 on both axes.
    camera->orthographicSize = 5;
    camera->aspectOverride = 1;
    content.AddFile("templates/test/ship", R"({"name": "Ship", "components": [
        {"type": "Player", "maxHealth": 10, "Health": 10}, {"type": "PlayerMover"}]})");
    std::vector<std::string> errors;
    o = world.CreateObject("Level");
    o->SetActive(false);
    level = o->AddComponent<LevelController>();
    level->Player = Engine::TemplateRef(content.LoadTemplate("templates/test/ship", errors));
    level->OnPlayerSpawn += ZarnCallback::From([this](ZarnEventArgs* a) {
      // The number kept is the lives left after the spawn has taken one.
      spawnReports.push_back(static_cast<PlayerSpawnArgs*>(a)->PlayerLives);
    });
    level->OnPlayerOutOfLives += ZarnCallback::From([this](ZarnEventArgs*) { ++outOfLives; });
  }
  void Start() {
    o->SetActive(true);
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  Player* Ship() const { return level->PlayerComponent.Get(); }

  // Declared before world and content, which are references into it: members are initialised in
  // declaration order.
  GameSession session;
  Engine::World& world;
  Engine::ContentLibrary& content;
  Engine::GameObject* o = nullptr;
  LevelController* level = nullptr;
  std::vector<int> spawnReports;
  int outOfLives = 0;
};

class LevelControllerTest : public ::testing::Test, public Rig {};

TEST(LevelControllerFieldTest, GameFieldByOption) {
  using Options = LevelController::GameFieldOptions;
  // The four edges are fractions of the camera's view and matter only to OffsetCameraView; want is
  // the field as x, y, width, height.
  struct Case {
    const char* name;
    Options option;
    float left, right, bottom, top;
    bool background;
    Engine::Rect want;
  };
  // In the second row, left 0.1 of a width of 10 gives x -5 + 1 = -4, and the width is (0.9 - 0.1)
  // * 10 = 8; bottom 0.5 gives y 0 and a height of 5. The input row adds a background to show that
  // it is not used.
  const Case cases[] = {
      {"camera view", Options::OffsetCameraView, 0, 1, 0, 1, false, {-5, -5, 10, 10}},
      {"camera edges", Options::OffsetCameraView, 0.1f, 0.9f, 0.5f, 1, false, {-4, 0, 8, 5}},
      {"fractions clamped", Options::OffsetCameraView, -1, 2, -0.5f, 1.5f, false, {-5, -5, 10, 10}},
      {"main background", Options::Background, 0, 1, 0, 1, true, {1, 2, 3, 4}},
      {"no main background", Options::Background, 0, 1, 0, 1, false, {}},
      {"input", Options::Input, 0, 1, 0, 1, true, {-4, -8, 8, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fields have to be set before Start, so a rig that has started cannot serve the next
    // case.
    Rig fresh;
    fresh.level->GameFieldOption = c.option;
    fresh.level->OffsetCameraLeft = c.left;
    fresh.level->OffsetCameraRight = c.right;
    fresh.level->OffsetCameraBottom = c.bottom;
    fresh.level->OffsetCameraTop = c.top;
    fresh.level->InputGameField = {-4, -8, 8, 16};
    // Puts the first spawn far beyond the frames run here, leaving only the field under test.
    fresh.level->PlayerFirstSpawnTime = 1e9f;
    if (c.background)
      fresh.world.CreateObject("Background")->AddComponent<Background>()->rect = {1, 2, 3, 4};
    fresh.Start();
    ExpectRect(fresh.level->GameField(), c.want);
  }
}

TEST_F(LevelControllerTest, TheShipComesAtTheFieldsCentreInsideItsBound) {
  // Cuts the bound at 0.5 * 10 = 5 above the bottom. The ship still comes at the centre of the
  // whole field, (0, 0), which lies on the bound's top edge.
  level->PlayerFieldTop = 0.5f;
  Start();
  Step();
  ASSERT_NE(Ship(), nullptr);
  Engine::Vector3 at = Ship()->transform().position();
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 0, 1e-4);
  EXPECT_NEAR(at.z, 10, 1e-4);
  ExpectRect(level->PlayerBound(), {-5, -5, 10, 5});  // the lower half of the field
  EXPECT_EQ(spawnReports, std::vector<int>{2});
}

TEST_F(LevelControllerTest, NoLivesMeansOutOfLivesAtOnceAndNoShip) {
  level->PlayerLives = 0;
  Start();
  // Three more frames show that the event is not raised again.
  Step(3);
  EXPECT_EQ(outOfLives, 1);
  EXPECT_EQ(Ship(), nullptr);
  EXPECT_TRUE(spawnReports.empty());
}

TEST_F(LevelControllerTest, AnExtraLifeDuringTheLastShipBringsOneMore) {
  level->PlayerLives = 1;
  Start();
  Step();
  ASSERT_NE(Ship(), nullptr);
  level->AddPlayerLife();
  EXPECT_EQ(level->GetPlayerLive(), 1);
  Ship()->OnDestroyStart(nullptr);  // what the ship's destruction raises
  Ship()->OnDestroyStart(nullptr);  // overlapping requests give one ship
  // Both requests came before a new ship did, so the one spare life is spent once: 1 goes to 0,
  // and the second report is 0 like the first.
  Step(2);
  EXPECT_EQ(spawnReports, (std::vector<int>{0, 0}));
  EXPECT_EQ(outOfLives, 0);
  // No life is left now, so the event comes at once, without a step.
  Ship()->OnDestroyStart(nullptr);
  EXPECT_EQ(outOfLives, 1);
}

TEST_F(LevelControllerTest, ScoreIgnoresNegativeAmountsAndAnnouncesZero) {
  std::vector<int> scores;
  level->OnScoreChange += ZarnCallback::From(
      [&](ZarnEventArgs* a) { scores.push_back(static_cast<PlayerScoreArgs*>(a)->CurrentScore); });
  Start();
  level->AddScore(30);
  level->AddScore(-5);
  level->AddScore(0);
  // Adding 0 announces 30 again, while -5 announces nothing.
  EXPECT_EQ(scores, (std::vector<int>{30, 30}));
  EXPECT_EQ(level->PlayerScore(), 30);
}

// Points worth more than is left in the int range saturate instead of wrapping negative (a
// negative high score would be saved).
TEST_F(LevelControllerTest, ScoreStopsAtTheTopOfItsRange) {
  constexpr int kTop = std::numeric_limits<int>::max();
  std::vector<int> scores;
  level->OnScoreChange += ZarnCallback::From(
      [&](ZarnEventArgs* a) { scores.push_back(static_cast<PlayerScoreArgs*>(a)->CurrentScore); });
  Start();
  level->AddScore(1'000'000'000);
  level->AddScore(1'000'000'000);
  // 2147483647 - 2000000001 = 147483646, which brings the score to 2147483646.
  level->AddScore(kTop - 2'000'000'001);  // one short of the top
  level->AddScore(1'000'000'000);
  // The score is already at the top and stays there, yet it is still announced.
  level->AddScore(kTop);
  EXPECT_EQ(scores, (std::vector<int>{1'000'000'000, 2'000'000'000, kTop - 1, kTop, kTop}));
}

}  // namespace
}  // namespace Korvex
