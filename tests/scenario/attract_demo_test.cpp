// The attract demo as a player meets it: the main menu left alone plays a level by itself with
// the autopilot flying; a key brings the menu back, and the end of the demo's time does too;
// the next demo plays the next level; and the player's saves come out of it untouched.
#include "game/pilot/attract_demo.hpp"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/haptics.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/pilot/pilot_input.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/save_load_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "support/temp_folder.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

using Statue = ZarnSaveData::LevelStatue;

class AttractDemoTest : public ::testing::Test {
 protected:
  AttractDemoTest()
      : session({5, KORVEX_CONTENT_DIR, saves.Path()}),
        input(Testing::TestInputBackend::Install(session.world())) {}

  void SetUp() override {
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    ASSERT_TRUE(session.StartMainMenu(problems));
    Step(2);
    ASSERT_TRUE(MainMenuUIManager::IsInitialize());
    // Progress worth keeping: level 1 done with a high score, level 2 under way.
    GameManager* game = GameManager::Instance();
    game->SaveData().Levels[0] = {Statue::Completed, 1234};
    game->SaveData().Levels[1] = {Statue::OnGoing, 0};
    ASSERT_TRUE(game->SaveSavedData());
    ASSERT_TRUE(game->SaveGameSettings());
    savedProgress = File(GameManager::SaveFileName);
    savedSettings = File(GameManager::GameSettingsFileName);
    ASSERT_FALSE(savedProgress.empty());
  }

  std::string File(std::string_view name) {
    return TestSupport::ReadFile(SaveLoadManager::SaveFolderPath() + "/" + std::string(name) +
                                 ".json");
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  int Scene() { return session.world().scenes().ActiveScene().buildIndex; }
  // Plays until the scene at `buildIndex` is loaded (at most `seconds` of game time).
  void WaitForScene(int buildIndex, double seconds) {
    const double until = session.Time() + seconds;
    while (Scene() != buildIndex && session.Time() < until) Step();
    ASSERT_EQ(Scene(), buildIndex);
    Step(3);
  }
  void IdleIntoDemo(int level) {
    MainMenuUIManager::Instance()->DemoIdleTime = 2;
    WaitForScene(level + 1, 3);  // levels start at build index 2
    ASSERT_TRUE(AttractDemo::Instance()->Playing());
    EXPECT_EQ(AttractDemo::Instance()->Level(), level);
    ASSERT_NE(PilotInput::Find(session.world()), nullptr);
    EXPECT_EQ(PilotInput::Find(session.world())->GetMode(), PilotInput::Mode::Demo);
    EXPECT_TRUE(GameManager::Instance()->DemoPlaying);
  }
  void ExpectNothingLost() {
    GameManager* game = GameManager::Instance();
    EXPECT_FALSE(game->DemoPlaying);
    EXPECT_FALSE(AttractDemo::Instance()->Playing());
    EXPECT_EQ(PilotInput::Find(session.world())->GetMode(), PilotInput::Mode::Off);
    EXPECT_EQ(game->SaveData().Levels[0].HighScore, 1234);
    EXPECT_EQ(game->SaveData().Levels[1].Statue, Statue::OnGoing);
    EXPECT_EQ(File(GameManager::SaveFileName), savedProgress);
    EXPECT_EQ(File(GameManager::GameSettingsFileName), savedSettings);
    EXPECT_EQ(session.world().time().timeScale, 1.0f);
  }

  TestSupport::TempFolder saves;
  GameSession session;
  Testing::TestInputBackend& input;
  std::string savedProgress, savedSettings;
};

TEST_F(AttractDemoTest, IdleMenuPlaysALevelAndAKeyBringsTheMenuBack) {
  IdleIntoDemo(1);
  // The ship comes and the pilot flies it, shooting.
  Step(6 * 60);
  LevelController* level = LevelController::Instance();
  Player* ship = level->PlayerComponent.Get();
  ASSERT_NE(ship, nullptr);
  EXPECT_TRUE(ship->IsFiring());
  EXPECT_GT(level->PlayerScore(), 0);
  // Nothing the demo does reaches the saves, a level result least of all.
  EXPECT_FALSE(GameManager::Instance()->CheckAssignHighScore(99999));
  EXPECT_EQ(File(GameManager::SaveFileName), savedProgress);

  input.keys.insert(Engine::Key::Fire);
  Step();
  input.keys.clear();
  WaitForScene(0, 5);
  ExpectNothingLost();
}

// Nobody holds the pad while a demo plays: the demo's ship is shot down without a rumble.
TEST_F(AttractDemoTest, TheDemoShipsLossRumblesNoPad) {
  auto owned = std::make_unique<Engine::RecordingHapticsBackend>();
  const Engine::RecordingHapticsBackend& hands = *owned;
  session.world().SetHapticsBackend(std::move(owned));
  IdleIntoDemo(1);
  LevelController* level = LevelController::Instance();
  const double until = session.Time() + 10;
  while (!level->PlayerComponent.Get() && session.Time() < until) Step();
  ASSERT_NE(level->PlayerComponent.Get(), nullptr);
  Step(int(level->PlayerComponent->InvincibilityTime * 60) + 2);  // past the spawn's shelter
  level->PlayerComponent->TakeDamage(100000, DamageSource::Bullet);
  Step(2);
  ASSERT_EQ(level->PlayerComponent.Get(), nullptr) << "the ship was lost";
  EXPECT_TRUE(hands.pulses().empty());
}

TEST_F(AttractDemoTest, DemoEndsByItselfAndTheNextPlaysTheNextLevel) {
  AttractDemo::Instance()->DemoLength = 4;
  IdleIntoDemo(1);
  WaitForScene(0, 6);
  ExpectNothingLost();
  IdleIntoDemo(2);
  input.touches.push_back({0, {100, 100}});
  Step();
  input.touches.clear();
  WaitForScene(0, 5);
  ExpectNothingLost();
}

// Somebody at the menu keeps it; a mouse that only rests on it does not.
struct MenuInput {
  const char* name;
  void (*apply)(Testing::TestInputBackend& input, int frame);
  bool demoStarts;
};

void PrintTo(const MenuInput& m, std::ostream* os) { *os << m.name; }

const MenuInput kMenuInputs[] = {
    {"StickNudgedNowAndThen",
     [](Testing::TestInputBackend& in, int frame) {
       in.axes["Horizontal"] = frame % 90 == 0 ? 1.0f : 0.0f;
     },
     false},
    {"MouseMoving",
     [](Testing::TestInputBackend& in, int frame) {
       in.mouse = Engine::Vector2{100 + float(frame / 60) * 20, 100};
     },
     false},
    {"MouseResting",
     [](Testing::TestInputBackend& in, int) {
       in.mouse = Engine::Vector2{100, 100};
     },
     true},
    {"Nothing", [](Testing::TestInputBackend&, int) {}, true},
};

class AttractDemoMenuInput : public AttractDemoTest,
                             public ::testing::WithParamInterface<MenuInput> {};

TEST_P(AttractDemoMenuInput, StartsTheDemoOnlyWhenNobodyIsThere) {
  MainMenuUIManager::Instance()->DemoIdleTime = 2;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    GetParam().apply(input, frame);
    Step();
  }
  EXPECT_EQ(AttractDemo::IsInitialize() && AttractDemo::Instance()->Playing(),
            GetParam().demoStarts);
}

INSTANTIATE_TEST_SUITE_P(Menu, AttractDemoMenuInput, ::testing::ValuesIn(kMenuInputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvex
