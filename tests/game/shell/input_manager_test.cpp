#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

// The spine level has the phone controls; its ship comes at 1.5 s.
struct InputInLevel : ::testing::Test {
  Testing::Scenario run;
  void SetUp() override {
    ASSERT_TRUE(run.Load("scenes/levels/spine"));
    run.RunSeconds(1.6);
    ASSERT_NE(LevelController::Instance()->PlayerComponent.Get(), nullptr);
  }
  PlayerInput Input() const { return InputManager::Instance()->GetInput(PlayerID::Player1); }
  LevelUIManager* UI() const { return LevelUIManager::Instance(); }
};

TEST_F(InputInLevel, FollowTouchSteersTowardsTheFingerWithADeadZone) {
  InputManager::SetInputMethod(InputMethod::FollowTouch);
  Engine::Vector3 ship = LevelController::Instance()->PlayerComponent->transform().position();
  Engine::Vector3 screen = Engine::Camera::main()->WorldToScreenPoint(ship + Engine::Vector3{0.05f, 2, 0});
  run.input.touches = {{0, screen.XY()}};
  run.Step();
  EXPECT_NEAR(Input().Direction.x, 0, 1e-6);
  EXPECT_NEAR(Input().Direction.y, 2, 1e-3);
  EXPECT_TRUE(Input().Fire);  // a finger on the screen fires
  run.input.touches.clear();
  run.Step();
  EXPECT_EQ(Input().Direction, (Engine::Vector2{}));
  EXPECT_FALSE(Input().Fire);
}

TEST_F(InputInLevel, MethodsShowAndHideThePhoneControls) {
  ASSERT_NE(UI()->GetFireButton(), nullptr);
  Engine::GameObject* fire = &UI()->GetFireButton()->gameObject();
  InputManager::SetInputMethod(InputMethod::FollowTouch);
  EXPECT_FALSE(UI()->PhoneControlsCanvas->enabled());
  InputManager::AutoFire(true);
  EXPECT_FALSE(UI()->PhoneControlsCanvas->enabled());  // auto-fire alone changes nothing shown
  InputManager::SetInputMethod(InputMethod::Controls);
  EXPECT_TRUE(UI()->PhoneControlsCanvas->enabled());
  EXPECT_FALSE(fire->activeSelf());  // joystick without the fire button
  run.Step();
  EXPECT_TRUE(Input().Fire);  // auto-fire: every level frame
  InputManager::AutoFire(false);
  InputManager::SetInputMethod(InputMethod::Controls);
  EXPECT_TRUE(fire->activeSelf());
}

TEST_F(InputInLevel, PauseNeedsMoreThanTwoTenths) {
  struct Case {
    float axis;
    bool pause;
  } cases[] = {{0, false}, {0.2f, false}, {0.21f, true}, {1, true}};
  for (const Case& c : cases) {
    run.input.axes["Cancel"] = c.axis;
    run.Step();
    EXPECT_EQ(Input().Pause, c.pause) << c.axis;
  }
}

TEST(InputManagerTest, OutsideLevelsTheRecordKeepsItsLastValuesAndMethodsOnlyStore) {
  Engine::World world;
  auto& input = Testing::TestInputBackend::Install(world);
  InputManager* manager = world.CreateObject("Input")->AddComponent<InputManager>();
  input.axes["Fire1"] = 1;
  input.axes["Cancel"] = 1;
  world.Step(1 / 60.f);
  EXPECT_FALSE(manager->GetInput(PlayerID::Player1).Fire);
  EXPECT_FALSE(manager->GetInput(PlayerID::Player4).Pause);
  InputManager::SetInputMethod(InputMethod::FollowTouch);
  EXPECT_EQ(manager->Method(), InputMethod::FollowTouch);
  EXPECT_NE(world.FindObjectOfType<Engine::EventSystem>(), nullptr);  // made at start
}

TEST(InputManagerTest, MissingWidgetsAreLoggedAndReadNeutral) {
  Engine::World world;
  Engine::CapturingLogSink log;
  world.CreateObject("UI")->AddComponent<LevelUIManager>();
  InputManager* manager = world.CreateObject("Input")->AddComponent<InputManager>();
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  EXPECT_EQ(log.Count("you forget to assign a joy stick in the level UI Manager."), 2);
  EXPECT_EQ(log.Count("you forget to assign a Fire Button in the level UI Manager."), 2);
  EXPECT_EQ(manager->GetInput(PlayerID::Player1).Direction, (Engine::Vector2{}));
  EXPECT_FALSE(manager->GetInput(PlayerID::Player1).Fire);
}

}  // namespace
}  // namespace Korvex
