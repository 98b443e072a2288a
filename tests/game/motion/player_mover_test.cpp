/*
 * Steps a bare World in fixed frames of a sixtieth of a second and checks how PlayerMover turns
 * input into motion, state and velocity. Tests that need input install a script before the first
 * frame; Make then builds the ship, and Frames advances everything. The clamp cases add a Pusher
 * behind the mover to displace the ship within a frame, and the last test hands the motion to a
 * Rigidbody2D.
 */
#include "game/motion/player_mover.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/input_manager.hpp"
#include "game/ui/level_ui_manager.hpp"
#include "support/phone_controls.hpp"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Puts its object somewhere in its Update, after the mover has moved (it is added later).
class Pusher : public Engine::Component {
 public:
  // Off at first, so the opening frame runs without a push.
  bool armed = false;
  Engine::Vector3 to;

 protected:
  void Update() override {
    if (armed) transform().position(to);
  }
};

class PlayerMoverTest : public ::testing::Test {
 protected:
  PlayerMoverTest() {
    Testing::AddPhoneControls(world);
    InputManager::Instance();
  }
  // Takes only the JSON array of steps and wraps it in the enclosing object. A failed ASSERT here
  // returns from this helper alone: the test is marked failed but runs on with the previous input
  // backend.
  void Script(const std::string& steps) {
    std::vector<std::string> errors;
    auto script = Engine::InputScript::Parse(R"({"steps": )" + steps + "}", "test", {}, errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    world.SetInputBackend(std::make_unique<Engine::ScriptedInputBackend>(std::move(*script)));
  }
  // The default boundary reaches 100 units each way from the origin, so clamping plays no part
  // unless a test passes its own.
  PlayerMover* Make(Engine::Vector3 at, Engine::Rect boundary = {-100, -100, 200, 200}) {
    Engine::GameObject* o = world.CreateObject("Ship");
    o->transform().position(at);
    auto* m = o->AddComponent<PlayerMover>();
    m->Boundary = boundary;
    return m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  Engine::World world;
};

TEST_F(PlayerMoverTest, FollowsTheInputDirection) {
  // Keys give at most unit length, like the joystick; the mover uses what it gets as it is.
  Script(R"([{"frame": 1, "direction": [0.5, 0]}])");
  auto* m = Make({0, 0, 4});
  Frames(60);
  EXPECT_NEAR(m->transform().position().x, 2.5f, 1e-3f);  // (0.5, 0) x Speed 5 for one second
  EXPECT_EQ(m->transform().position().z, 4);
  EXPECT_EQ(m->MoveState(), MoverState::Moving);
  EXPECT_EQ(m->BasicDirection(), FourDirection::Right);
}

TEST_F(PlayerMoverTest, NoInputStops) {
  auto* m = Make({3, 3, 0});
  Frames(5);
  EXPECT_EQ(m->transform().position(), (Engine::Vector3{3, 3, 0}));
  EXPECT_EQ(m->MoveState(), MoverState::Stopping);
}

struct ClampCase {
  const char* name;
  Engine::Rect boundary;
  Engine::Vector3 pushedTo;
  Engine::Vector3 expected;
};

class PlayerMoverClamp : public PlayerMoverTest, public ::testing::WithParamInterface<ClampCase> {};

// The push lands after the mover's own Update, so the expected position can only come from a clamp
// later in the same frame. A clamp inside Update would leave the ship at pushedTo until the next
// frame.
TEST_P(PlayerMoverClamp, ClampsAfterEveryUpdateOfTheFrame) {
  const ClampCase& c = GetParam();
  auto* m = Make({0, 0, 7}, c.boundary);
  auto* pusher = m->gameObject().AddComponent<Pusher>();
  Frames(1);
  pusher->armed = true;
  pusher->to = c.pushedTo;
  Frames(1);
  EXPECT_EQ(m->transform().position(), c.expected);
}

constexpr Engine::Rect kBox{-2, -3, 4, 6};  // x in [-2, 2], y in [-3, 3]

// Each case's name becomes part of its test's name, so names must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMoverClamp,
    ::testing::Values(
        ClampCase{"Inside", kBox, {1, -1, 7}, {1, -1, 7}},
        ClampCase{"OnTheEdge", kBox, {2, 3, 7}, {2, 3, 7}},
        ClampCase{"Left", kBox, {-5, 0, 7}, {-2, 0, 7}},
        ClampCase{"Right", kBox, {5, 1, 7}, {2, 1, 7}},
        ClampCase{"Below", kBox, {0, -9, 7}, {0, -3, 7}},
        ClampCase{"Above", kBox, {0, 9, 7}, {0, 3, 7}},
        ClampCase{"CornerKeepsDepth", kBox, {9, -9, 3}, {2, -3, 3}},
        // xMin 2 above xMax -2: the lower bound is tested first and wins.
        ClampCase{"InvertedPinsToMinimum", Engine::Rect{2, 0, -4, 1}, {0, 0.5f, 7}, {2, 0.5f, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMoverTest, PausedKeepsReportingMovingWithoutMoving) {
  Script(R"([{"frame": 1, "direction": [0, 1]}])");
  auto* m = Make({0, 0, 0});
  // With time scaled to zero the step length is zero, yet the velocity still reads direction times
  // speed, (0, 1) x 5.
  world.time().timeScale = 0;
  Frames(5);
  EXPECT_EQ(m->transform().position(), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(m->MoveState(), MoverState::Moving);
  EXPECT_EQ(m->Velocity(), (Engine::Vector2{0, 5}));
}

TEST_F(PlayerMoverTest, PhysicsBodyOnTheObjectCarriesTheVelocity) {
  Script(R"([{"frame": 1, "direction": [-1, 0]}, {"frame": 3, "direction": [0, 0]}])");
  auto* m = Make({0, 0, 0});
  auto* body = m->gameObject().AddComponent<Engine::Rigidbody2D>();
  // A kinematic body moves by its velocity alone, without gravity or forces.
  body->bodyType = Engine::RigidbodyType2D::Kinematic;
  Frames(2);
  EXPECT_EQ(body->velocity, (Engine::Vector2{-5, 0}));
  // Only the physics moved it: one step at the velocity set in the first frame.
  EXPECT_NEAR(m->transform().position().x, -5 * kFrame, 1e-4f);
  Frames(1);
  EXPECT_EQ(body->velocity, (Engine::Vector2{0, 0}));
  // Taken once the velocity is zero, so any later change would be leftover motion.
  Engine::Vector3 stopped = m->transform().position();
  Frames(3);
  EXPECT_EQ(m->transform().position(), stopped);
}

}  // namespace
}  // namespace Korvex
