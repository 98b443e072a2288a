/*
 * Steps movers through a bare world at 60 frames a second and checks position, reported direction,
 * state and events. Tests create a mover, set its fields and then run frames; the first frame
 * turns those fields into a heading, so later changes of heading go through ChangeDirection, while
 * Speed can change at any time. Small listeners record the events raised. The later cases cover a
 * mover that drives a physics body and one that jumps back after a set distance.
 */
#include "game/motion/mover.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/world.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/repeater_mover.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// Compares each axis on its own with a strict bound, as positions summed over many frames carry
// rounding error.
MATCHER_P2(Near3, expected, tolerance, "") {
  return std::abs(arg.x - expected.x) < tolerance && std::abs(arg.y - expected.y) < tolerance &&
         std::abs(arg.z - expected.z) < tolerance;
}

struct StateLog {
  std::vector<MoverState> states;
  // The handler gets the base record and needs the derived one for its State, so it fits only
  // events raised with a MoveChangeArgs.
  void Changed(ZarnEventArgs* a) { states.push_back(dynamic_cast<MoveChangeArgs*>(a)->State); }
};

// Counts raises; a record would count 100.
struct Counter {
  int n = 0;
  void Hit(ZarnEventArgs* a) { n += a ? 100 : 1; }
};

class MoverTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  template <class M>
  M* Make(Engine::Vector3 at = {}) {
    // No frame has run when this returns, so fields the caller sets next are in place when the
    // mover starts.
    Engine::GameObject* o = world.CreateObject("Mover");
    o->transform().position(at);
    return o->AddComponent<M>();
  }
  Engine::World world;
};

struct DirectionalCase {
  const char* name;
  // Takes precedence over `direction`, which counts only when this is None.
  EightDirection moverDirection;
  Engine::Vector3 direction;
  float speed;
  Engine::Vector3 perSecond;  // displacement over one second of frames
  MoverState state;
  EightDirection advance;
};

class DirectionalMoverTable : public MoverTest,
                              public ::testing::WithParamInterface<DirectionalCase> {};

TEST_P(DirectionalMoverTable, MovesAlongItsHeading) {
  const DirectionalCase& c = GetParam();
  // Starting away from the origin at depth 7 shows that movement adds to the position and leaves
  // the depth alone.
  auto* m = Make<DirectionalMover>({1, 2, 7});
  m->MoverDirection = c.moverDirection;
  m->direction = c.direction;
  m->Speed = c.speed;
  Frames(60);
  EXPECT_THAT(m->transform().position(), Near3(Engine::Vector3{1, 2, 7} + c.perSecond, 1e-3f));
  EXPECT_EQ(m->MoveState(), c.state);
  EXPECT_EQ(m->AdvanceDirection(), c.advance);
  // The distance is that of one frame, a sixtieth of the second's travel: about 1.414 / 60 =
  // 0.0236 in the diagonal case.
  EXPECT_NEAR(m->DeltaDistance(), c.perSecond.Magnitude() / 60, 1e-5f);
}

// At speed 5 the vector (3, 4) is first cut to (0.6, 0.8), giving (3, 4) a second; its angle of
// about 53 degrees counts as UpRight. Either a zero speed or a heading without x and y is enough
// to stop, and then the advance direction is None.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionalMoverTable,
    ::testing::Values(
        // Diagonals are (0.5, 0.5): about 1.414 units per second at speed 2, not 2.
        DirectionalCase{"DiagonalIsNotUnit",
                        EightDirection::UpRight,
                        {},
                        2,
                        {1, 1, 0},
                        MoverState::Moving,
                        EightDirection::UpRight},
        DirectionalCase{"FreeVectorIsNormalised",
                        EightDirection::None,
                        {3, 4, 0},
                        5,
                        {3, 4, 0},
                        MoverState::Moving,
                        EightDirection::UpRight},
        DirectionalCase{"EnumWinsOverVector",
                        EightDirection::Down,
                        {1, 0, 0},
                        1,
                        {0, -1, 0},
                        MoverState::Moving,
                        EightDirection::Down},
        DirectionalCase{"DepthOnlyVectorStops",
                        EightDirection::None,
                        {0, 0, 5},
                        3,
                        {},
                        MoverState::Stopping,
                        EightDirection::None},
        DirectionalCase{"ZeroSpeedStops",
                        EightDirection::Left,
                        {},
                        0,
                        {},
                        MoverState::Stopping,
                        EightDirection::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, ChangeDirectionKeepsTheVectorLength) {
  auto* m = Make<DirectionalMover>();
  m->Speed = 1;
  m->MoverDirection = EightDirection::Up;
  Frames(1);  // Start has chosen the heading; a later change wins
  Engine::Vector3 before = m->transform().position();
  // Unlike the `direction` field, this vector is not normalised: its length of 5 multiplies the
  // speed of 1, giving 5 units a second. The depth of 9 is dropped.
  m->ChangeDirection({3, 4, 9});
  Frames(60);
  EXPECT_THAT(m->transform().position() - before, Near3(Engine::Vector3{3, 4, 0}, 1e-3f));
  EXPECT_EQ(m->Direction(), (Engine::Vector2{3, 4}));
}

TEST_F(MoverTest, ZeroSpeedClassifiesEveryDirectionAsNone) {
  auto* m = Make<DirectionalMover>();
  m->MoverDirection = EightDirection::UpLeft;
  Frames(1);
  // The heading is kept at speed 0; only the classified directions below fall to None.
  EXPECT_EQ(m->Direction(), (Engine::Vector2{-0.5f, 0.5f}));
  EXPECT_EQ(m->BasicDirection(), FourDirection::None);
  EXPECT_EQ(m->AdvanceDirection(), EightDirection::None);
  EXPECT_EQ(m->SideToSideDirection(), HorizontalDirection::None);
  EXPECT_EQ(m->UpAndDownDirection(), VerticalDirection::None);
  // No frame runs after this, so the classifications are worked out from the current speed when
  // they are read.
  m->Speed = 1;
  EXPECT_EQ(m->BasicDirection(), FourDirection::Left);  // 135 degrees belongs to Left
  EXPECT_EQ(m->AdvanceDirection(), EightDirection::UpLeft);
  EXPECT_EQ(m->SideToSideDirection(), HorizontalDirection::Left);
  EXPECT_EQ(m->UpAndDownDirection(), VerticalDirection::Up);
}

TEST_F(MoverTest, MovingChangeIsRaisedOnlyOnChanges) {
  auto* m = Make<DirectionalMover>();
  StateLog log;
  m->OnMovingChange += Zarn<&StateLog::Changed>(&log);
  m->Speed = 1;
  // The first stop is raised although nothing moved before it, so a new mover counts as Moving
  // until a frame shows otherwise.
  Frames(3);  // no heading: stops in its first frame, once
  EXPECT_THAT(log.states, ElementsAre(MoverState::Stopping));
  m->ChangeDirection({1, 0, 0});
  Frames(3);
  m->Speed = 0;
  Frames(2);
  EXPECT_THAT(log.states,
              ElementsAre(MoverState::Stopping, MoverState::Moving, MoverState::Stopping));
}

TEST_F(MoverTest, PausedMoverKeepsItsVelocityAndStateButDoesNotMove) {
  auto* m = Make<DirectionalMover>({5, 5, 0});
  m->MoverDirection = EightDirection::Right;
  m->Speed = 3;
  StateLog log;
  m->OnMovingChange += Zarn<&StateLog::Changed>(&log);
  // Set before the first frame, so the mover starts while paused: it still works out its velocity
  // of 3 to the right, but the frame time is 0 and nothing is travelled.
  world.time().timeScale = 0;
  Frames(10);
  EXPECT_EQ(m->transform().position(), (Engine::Vector3{5, 5, 0}));
  EXPECT_EQ(m->Velocity(), (Engine::Vector2{3, 0}));
  EXPECT_EQ(m->MoveState(), MoverState::Moving);
  EXPECT_THAT(log.states, IsEmpty());
  EXPECT_EQ(m->DeltaDistance(), 0);
}

// A mover with a physics body hands its velocity to the body instead of moving the object.
class BodyMover : public DirectionalMover {
 public:
  // Makes the inherited body member settable from the test; it is called before the first frame so
  // that the mover never moves the object itself.
  void Attach(Engine::Rigidbody2D* body) { rigidbody = body; }
};

TEST_F(MoverTest, PhysicsBodyGetsTheVelocityEveryFrame) {
  auto* m = Make<BodyMover>({1, 1, 0});
  auto* body = m->gameObject().AddComponent<Engine::Rigidbody2D>();
  body->bodyType = Engine::RigidbodyType2D::Kinematic;
  m->Attach(body);
  m->MoverDirection = EightDirection::Up;
  m->Speed = 4;
  // Two frames give one step of motion, because the physics of a frame runs before the mover
  // writes its velocity: the body first moves in the second frame, by 4 / 60.
  Frames(2);
  EXPECT_EQ(body->velocity, (Engine::Vector2{0, 4}));
  // Only the physics moved it: one step at the velocity set in the first frame.
  EXPECT_NEAR(m->transform().position().y, 1 + 4 * kFrame, 1e-4f);
  m->Speed = 0;
  Frames(1);
  EXPECT_EQ(body->velocity, (Engine::Vector2{}));  // zero is written too
  // Read after the frame that wrote zero, as the physics in that frame still used the old
  // velocity.
  Engine::Vector3 stopped = m->transform().position();
  Frames(3);
  EXPECT_EQ(m->transform().position(), stopped);
}

TEST_F(MoverTest, RepeaterJumpsBackOnTheThirdFrameAndRestartsItsDistanceAtZero) {
  auto* m = Make<RepeaterMover>({0, 1, 3});
  m->MoverDirection = EightDirection::Right;
  m->Speed = 240;  // 4 units per frame
  m->RepeatDistance = 10;
  Counter counter;
  m->OnRepeat += Zarn<&Counter::Hit>(&counter);

  Frames(2);
  EXPECT_THAT(m->transform().position(), Near3(Engine::Vector3{8, 1, 3}, 1e-4f));
  EXPECT_NEAR(m->Distance(), 8, 1e-4f);
  EXPECT_EQ(counter.n, 0);
  Frames(1);  // 12 >= 10
  EXPECT_THAT(m->transform().position(), Near3(Engine::Vector3{0, 1, 3}, 1e-4f));
  // The 2 units beyond the repeat distance are not carried over: the object returns to its start
  // at x = 0 rather than 2, and the next frame counts from there.
  EXPECT_EQ(m->Distance(), 0);
  EXPECT_EQ(counter.n, 1);  // once, with no record
  Frames(1);
  EXPECT_THAT(m->transform().position(), Near3(Engine::Vector3{4, 1, 3}, 1e-4f));
  EXPECT_NEAR(m->Distance(), 4, 1e-4f);
}

TEST_F(MoverTest, RepeaterUseRotationTurnsLocalUpOntoTheHeading) {
  auto* m = Make<RepeaterMover>();
  // The length of 2 is deliberate input for the last check, which expects the field itself to
  // become a unit vector. Turning local up from (0, 1) onto (-1, 0) is a quarter turn.
  m->direction = {-2, 0, 0};
  m->UseRotation = true;
  m->Speed = 1;
  // Far more than one frame's travel, so no jump back disturbs the check.
  m->RepeatDistance = 100;
  Frames(1);
  EXPECT_THAT(m->transform().up(), Near3(Engine::Vector3{-1, 0, 0}, 1e-4f));
  EXPECT_EQ(m->direction, (Engine::Vector3{-1, 0, 0}));  // normalised in place
}

}  // namespace
}  // namespace Korvex
