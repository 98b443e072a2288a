// The on-screen joystick and fire button in real level scenes: two fingers steer and fire at
// once, in a portrait and a landscape level, the controls sitting in the screen's lower corners.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/screen.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/input_manager.hpp"
#include "support/build_levels.hpp"
#include "support/scenario.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

struct LevelCase {
  std::string name;
  const char* scene;  // played through the main menu's flow, with a throw-away save folder
  int screenWidth;    // portrait levels keep 720x1280, landscape ones turn it to 1280x720
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class PhoneControlsLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(PhoneControlsLevelTest, OneFingerSteersWhileAnotherFires) {
  const LevelCase& c = GetParam();
  TestSupport::TempFolder saves;
  GameSession session({1, KORVEX_CONTENT_DIR, saves.Path()});
  Testing::TestInputBackend& keys = Testing::TestInputBackend::Install(session.world());
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems));
  ASSERT_TRUE(session.StartLevel(Testing::LevelNumber(c.scene), "", problems))
      << (problems.empty() ? "" : problems.front().text);
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) session.Step();
  };
  step(150);  // the ship spawns
  LevelController* level = LevelController::Instance();
  ASSERT_NE(level, nullptr);
  Player* ship = level->PlayerComponent.Get();
  ASSERT_NE(ship, nullptr);
  ASSERT_EQ(Engine::Screen::Current().width, c.screenWidth);
  InputManager* input = InputManager::Instance();
  ASSERT_NE(input, nullptr);

  // The stick's centre is 160 px in and 200 up; the fire button 140 px in from the right.
  const Engine::Vector2 stick{160, 200}, fire{float(c.screenWidth - 140), 200};
  const Engine::Vector3 start = ship->transform().position();
  keys.Press(stick, 1);
  keys.Press(fire, 2);
  keys.Drag(stick + Engine::Vector2{0, 100}, 1);  // full tilt away from the player
  step(1);  // the input manager reads the widgets in the step they hear the fingers
  EXPECT_TRUE(input->GetInput(PlayerID::Player1).Fire);
  step(30);
  EXPECT_TRUE(input->GetInput(PlayerID::Player1).Fire);
  const Engine::Vector2 steer = input->GetInput(PlayerID::Player1).Direction;
  EXPECT_EQ(steer, (Engine::Vector2{0, 1}));
  const Engine::Vector3 moved = ship->transform().position();
  EXPECT_GT(moved.y - start.y, 0.5f) << "the ship flew up the screen";

  keys.Release(fire, 2);  // lifting the fire finger keeps steering
  step(2);
  EXPECT_FALSE(input->GetInput(PlayerID::Player1).Fire);
  EXPECT_EQ(input->GetInput(PlayerID::Player1).Direction, (Engine::Vector2{0, 1}));
  keys.Release(stick, 1);
  step(2);
  EXPECT_EQ(input->GetInput(PlayerID::Player1).Direction, (Engine::Vector2{}));
}

// What the ship does in each of the first steps after the player starts steering up and firing.
struct Response {
  float climb;  // world units above where it was
  bool fire;
  bool operator==(const Response&) const = default;
};

void PrintTo(const Response& r, std::ostream* os) {
  *os << "climb " << r.climb << (r.fire ? " firing" : " not firing");
}

// By the arrow and fire keys, or by a finger on the on-screen stick and one on the fire button.
std::vector<Response> RespondToControls(const LevelCase& c, bool onScreen) {
  TestSupport::TempFolder saves;
  GameSession session({1, KORVEX_CONTENT_DIR, saves.Path()});
  Testing::TestInputBackend& keys = Testing::TestInputBackend::Install(session.world());
  std::vector<SessionProblem> problems;
  EXPECT_TRUE(session.LoadBuildList(problems));
  EXPECT_TRUE(session.StartLevel(Testing::LevelNumber(c.scene), "", problems));
  for (int i = 0; i < 150; ++i) session.Step();  // the ship spawns
  Player* ship = LevelController::Instance()->PlayerComponent.Get();
  EXPECT_NE(ship, nullptr);
  if (!ship) return {};
  const Engine::Vector2 stick{160, 200}, fire{float(c.screenWidth - 140), 200};
  if (onScreen) {
    keys.Press(stick, 1);
    keys.Press(fire, 2);
    keys.Drag(stick + Engine::Vector2{0, 100}, 1);
  } else {
    keys.axes["Vertical"] = 1;
    keys.axes["Fire1"] = 1;
  }
  const float from = ship->transform().position().y;
  std::vector<Response> out;
  for (int i = 0; i < 3; ++i) {
    session.Step();
    out.push_back({ship->transform().position().y - from,
                   InputManager::Instance()->GetInput(PlayerID::Player1).Fire});
  }
  return out;
}

// The widgets hear the fingers before the input manager reads them, in the same step.
TEST_P(PhoneControlsLevelTest, FingersOnTheControlsActInTheSameStepAsTheKeys) {
  const std::vector<Response> keys = RespondToControls(GetParam(), false);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_TRUE(keys[0].fire);
  EXPECT_GT(keys[1].climb, 0) << "the keys move the ship from the next physics step";
  EXPECT_EQ(RespondToControls(GetParam(), true), keys);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PhoneControlsLevelTest,
    ::testing::Values(LevelCase{"PortraitLevelOne", "scenes/levels/level_1", 720},
                      LevelCase{"LandscapeLevelThree", "scenes/levels/level_3", 1280}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Korvex
