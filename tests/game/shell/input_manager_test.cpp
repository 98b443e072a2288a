// The input manager's frame record: steering, fire and pause by method, and what the method
// switches on the level's phone controls.
#include "game/shell/input_manager.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/game_setup.hpp"
#include "game/level/level_controller.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "support/phone_controls.hpp"
#include "support/test_input.hpp"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The log is searched for these texts, so they must stay spelled exactly as the manager writes
// them.
constexpr const char* kNoStick = "you forget to assign a joy stick in the level UI Manager.";
constexpr const char* kNoButton = "you forget to assign a Fire Button in the level UI Manager.";

// Gives each test a world with a test input backend. A test builds its scene first, then calls
// Manager() to bring the input manager to life, sets axes or touches on the backend and reads the
// result through Frame().
class InputManagerTest : public ::testing::Test {
 protected:
  // Installing the backend needs a finished world, so world has to stay declared before input:
  // members are built in order of declaration.
  InputManagerTest() : input(Testing::TestInputBackend::Install(world)) {}

  // A level UI with its phone controls, created before the input manager as in a level scene.
  void LevelScene() {
    ui = Testing::AddPhoneControls(world);
    canvas = ui->gameObject().AddComponent<Engine::Canvas>();
    ui->PhoneControlsCanvas = canvas;
    Engine::GameObject* lo = world.CreateObject("Level");
    // The object stays inactive while the controller is added, so the spawn time is already set
    // when the level comes to life.
    lo->SetActive(false);
    // A delay of a billion seconds keeps the first spawn out of reach of these tests.
    lo->AddComponent<LevelController>()->PlayerFirstSpawnTime = 1e9f;
    lo->SetActive(true);
  }
  // The first call creates the manager, which is why tests call it on its own line once their
  // scene stands.
  InputManager* Manager() { return InputManager::Instance(); }
  // Steps first and reads afterwards, so the record returned already reflects the input set just
  // before the call.
  PlayerInput Frame() {
    world.Step(kFrame);
    return Manager()->GetInput(PlayerID::Player1);
  }

  Engine::World world;
  Testing::TestInputBackend& input;
  LevelUIManager* ui = nullptr;
  Engine::Canvas* canvas = nullptr;
};

// Keys held together steer no faster than one: a diagonal has length 1; a part of a stick stays.
TEST_F(InputManagerTest, TwoSteeringKeysTogetherSteerAtTheSpeedOfOne) {
  LevelScene();
  Manager();
  // Only inputs longer than 1 are shortened: (1, 1) has length 1.41 and comes back as 1, while
  // (0.3, 0.4) has length 0.5 and keeps it.
  struct Case {
    float h, v, length;
  } cases[] = {{1, 0, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {0.5f, 0, 0.5f}, {0.3f, 0.4f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ", " + std::to_string(c.v));
    input.axes["Horizontal"] = c.h;
    input.axes["Vertical"] = c.v;
    const Engine::Vector2 d = Frame().Direction;
    EXPECT_NEAR(d.Magnitude(), c.length, 1e-5f);
    // The cross product is zero when the two vectors lie on one line, so shortening must not bend
    // the direction.
    EXPECT_NEAR(d.x * c.v - d.y * c.h, 0, 1e-5f) << "the way the keys point";
  }
}

TEST_F(InputManagerTest, PauseNeedsMoreThanTwoTenths) {
  LevelScene();
  Manager();
  // The limit itself does not count as a press; the axis has to be above it.
  input.axes["Cancel"] = 0.2f;
  EXPECT_FALSE(Frame().Pause);
  input.axes["Cancel"] = 0.21f;
  EXPECT_TRUE(Frame().Pause);
  EXPECT_TRUE(Manager()->GetPause());
}

TEST_F(InputManagerTest, AutoFireFiresWhateverTheMethodAndWithoutAFireButton) {
  LevelScene();
  ui->PhoneFireButton = nullptr;
  Manager();
  InputManager::AutoFire(true);
  // No key or touch is set here, so the shot can only come from auto-fire.
  for (InputMethod method : {InputMethod::Controls, InputMethod::FollowTouch}) {
    InputManager::SetInputMethod(method);
    EXPECT_TRUE(Frame().Fire);
  }
}

TEST_F(InputManagerTest, MissingControlsAreLoggedEveryFrameAndReadNeutral) {
  LevelScene();
  ui->PhoneJoyStick = nullptr;
  ui->PhoneFireButton = nullptr;
  Manager();
  // The log is captured only from here on, so the counts cover just the two frames below.
  Engine::CapturingLogSink log;
  PlayerInput read;
  // Two frames tell a message logged in each frame (2) from one logged only the first time (1).
  for (int i = 0; i < 2; ++i) read = Frame();
  EXPECT_EQ(read.Direction, Engine::Vector2{});
  EXPECT_FALSE(read.Fire);
  EXPECT_EQ(log.Count(kNoStick), 2);
  EXPECT_EQ(log.Count(kNoButton), 2);
}

TEST_F(InputManagerTest, TheMethodSwitchesThePhoneControlsInALevel) {
  LevelScene();
  Manager();
  Engine::GameObject& fire = ui->PhoneFireButton->gameObject();
  InputManager::SetInputMethod(InputMethod::FollowTouch);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(fire.activeSelf());
  InputManager::AutoFire(true);
  EXPECT_FALSE(canvas->enabled());  // auto-fire alone shows nothing
  InputManager::SetInputMethod(InputMethod::Controls);
  EXPECT_TRUE(canvas->enabled());
  // Auto-fire is still on, so the stick's canvas returns but the fire button stays hidden.
  EXPECT_FALSE(fire.activeSelf());
  InputManager::AutoFire(false);
  // The method is set again after auto-fire goes off, and the button is expected back after that
  // call.
  InputManager::SetInputMethod(InputMethod::Controls);
  EXPECT_TRUE(fire.activeSelf());
}

TEST_F(InputManagerTest, OutsideALevelTheRecordKeepsItsValuesAndTheMethodIsOnlyStored) {
  // No level is built here. Auto-fire is on and the pause axis is fully pressed, yet the record
  // read below stays neutral.
  Manager();
  InputManager::AutoFire(true);
  InputManager::SetInputMethod(InputMethod::FollowTouch);
  EXPECT_EQ(Manager()->Method(), InputMethod::FollowTouch);
  input.axes["Cancel"] = 1;
  PlayerInput read = Frame();
  EXPECT_FALSE(read.Fire);
  EXPECT_FALSE(read.Pause);
}

TEST_F(InputManagerTest, FollowTouchSteersFromTheShipWithADeadZonePerComponent) {
  // The library's root does not exist; the ship's template comes from the text added below. The
  // component types must be registered before that template is loaded.
  Engine::ContentLibrary content("/nonexistent-content-root");
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  content.AddFile("templates/test/ship", R"({"name": "Ship", "components": [
      {"type": "Player", "maxHealth": 10, "Health": 10}, {"type": "PlayerMover"}]})");
  auto* camera = world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
  camera->orthographicSize = 8;
  ui = Testing::AddPhoneControls(world);
  Engine::GameObject* lo = world.CreateObject("Level");
  lo->SetActive(false);
  auto* level = lo->AddComponent<LevelController>();
  std::vector<std::string> errors;
  level->Player = Engine::TemplateRef(content.LoadTemplate("templates/test/ship", errors));
  // The level's own options pick the method: the test never sets it and checks below that it
  // became FollowTouch.
  level->PlayerInput = LevelController::LevelInputOptions::FollowTouch;
  level->PlayerFire = LevelController::LevelFireOptions::ManualFire;
  lo->SetActive(true);
  Manager();
  // The ship spawns during these steps, so its pointer is read only afterwards.
  world.Step(kFrame);
  world.Step(kFrame);
  Player* ship = level->PlayerComponent.Get();
  ASSERT_NE(ship, nullptr);
  ASSERT_EQ(Manager()->Method(), InputMethod::FollowTouch);

  EXPECT_EQ(Frame().Direction, Engine::Vector2{});  // no finger
  EXPECT_FALSE(Manager()->GetFire());
  const Engine::Vector2 finger{300, 700};
  input.touches = {Engine::Touch{0, finger}};
  world.Step(kFrame);
  Engine::Vector2 touched = camera->ScreenToWorldPoint(Engine::Vector3(finger)).XY();
  Engine::Vector3 at = ship->transform().position();
  // Puts the ship 0.05 left of the finger and 2 below it. The small x part falls in the dead zone
  // and reads 0, while y stays 2: steering by touch is not cut to length 1. No step is needed in
  // between, since GetDirection works from the ship's present position.
  ship->transform().position({touched.x - 0.05f, touched.y - 2, at.z});
  Engine::Vector2 d = Manager()->GetDirection();
  EXPECT_EQ(d.x, 0);
  EXPECT_NEAR(d.y, 2, 1e-4);
  EXPECT_TRUE(Manager()->GetFire());  // a finger on the screen fires

  // Only a component below the threshold is dropped: one exactly at it still steers.
  struct Case {
    const char* name;
    Engine::Vector2 fromShip;  // the finger's offset from the ship
    bool yNear;                // which component sits at the threshold
    bool thresholdAbove;       // the threshold is the next float above it
  } cases[] = {
      {"x at the threshold", {0.25f, 2}, false, false},
      {"x just below the threshold", {0.25f, 2}, false, true},
      {"y at the threshold", {-2, -0.25f}, true, false},
      {"y just below the threshold", {-2, -0.25f}, true, true},
  };
  for (const Case& c : cases) {
    // Moving the ship while the finger stays put gives the offset each case asks for.
    ship->transform().position({touched.x - c.fromShip.x, touched.y - c.fromShip.y, at.z});
    // The same sum the manager makes, so "exactly at" is exact.
    Engine::Vector2 want = touched + Manager()->TouchOffset - ship->transform().position().XY();
    // A reference into the expected vector, so clearing it below changes what the test expects.
    float& near = c.yNear ? want.y : want.x;
    const float threshold = std::fabs(near);
    // The next float up is the smallest threshold the component falls short of; with the threshold
    // equal to its size, the component still steers.
    Manager()->TouchThreshold = c.thresholdAbove ? std::nextafter(threshold, 1.0f) : threshold;
    if (c.thresholdAbove) near = 0;
    EXPECT_EQ(Manager()->GetDirection(), want) << c.name;
  }
}

}  // namespace
}  // namespace Korvex
