// The components that steer by a tracker: the chaser's track mover, the missile mover, the
// focus rotator, and the facing the rotation manager takes from a tracker.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/motion/focus_rotator.hpp"
#include "game/motion/missile_mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/motion/track_mover.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

/// Signed difference a - b folded into (-180, 180].
float AngleDiff(float a, float b) {
  // fmod keeps the sign of a - b, so d lies in (-360, 360) and a single correction either way is
  // enough. For 10 and 350 it gives -340, which becomes 20; a difference of -180 becomes 180, so
  // opposite angles have one answer.
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Wraps the level fixture with the object builders the tests below share. Each test makes its own,
// so no object or clock carries over from one case to the next.
class Homing {
 public:
  // The field runs from -10 to 10 on both axes, so the objects start well inside it.
  explicit Homing(LevelViewType view = LevelViewType::Vertical) : f({-10, -10, 20, 20}, view) {}

  /// An object at `at` whose components `setup` adds while it is inactive.
  template <class Setup>
  GameObject* Make(Vector3 at, Setup setup) {
    GameObject* o = f.world.CreateObject("Homing");
    // The object stays inactive until position and fields are set, so nothing its components do on
    // activation can see half-filled settings.
    o->SetActive(false);
    o->transform().position(at);
    setup(*o);
    o->SetActive(true);
    return o;
  }
  Enemy* MakeEnemy(Vector3 at) { return f.MakeEnemy(at); }
  Player* SpawnShip(Vector3 at) { return f.PlaceShip(at); }
  /// The heading the object's sprite nose (drawn facing `facing`) points at now.
  static float Heading(const GameObject& o, float facing) {
    // Turning the drawn direction by the object's rotation gives the current one. An unturned
    // object drawn facing 270 has its nose at (0, -1), which atan2 reports as -90, not 270, so
    // compare results near the fold through AngleDiff.
    Vector3 nose = o.transform().rotation() * Vector3{std::cos(facing * Engine::kDeg2Rad),
                                                      std::sin(facing * Engine::kDeg2Rad), 0};
    return std::atan2(nose.y, nose.x) * Engine::kRad2Deg;
  }

  // Public because the tests step the frames and reach the world through it.
  Testing::LevelFixture f;
};

// ---- the facing taken from a tracker ------------------------------------------------------------

struct FacingCase {
  std::string name;
  TargetOption option;
  // Which object is handed to InputTarget; None hands over a null agent.
  enum { None, Ship, Enemy } agent;
  LevelViewType view;
  // The angle expected in degrees, replacing the 45 the test puts in first.
  float facing;
};

class FacingFromTracker : public ::testing::TestWithParam<FacingCase> {};

// With InputAgent the kind of agent decides: the ship gives 90, while an enemy or no agent gives
// 270. The other options decide without an agent: aiming at the player or a point gives 270, at a
// random enemy 90. A horizontal level gives 180 and 0 for the player and the random enemy.
TEST_P(FacingFromTracker, PicksThePlayerOrTheEnemyFacing) {
  const FacingCase& c = GetParam();
  Homing h(c.view);
  // The casts give the branches one common type; Player* and Enemy* would not convert to each
  // other in a conditional expression.
  Agent* agent = c.agent == FacingCase::Ship    ? static_cast<Agent*>(h.SpawnShip({}))
                 : c.agent == FacingCase::Enemy ? static_cast<Agent*>(h.MakeEnemy({}))
                                                : nullptr;
  Tracker* tracker = nullptr;
  RotationManager* manager = nullptr;
  h.Make({}, [&](GameObject& o) {
    tracker = o.AddComponent<Tracker>();
    manager = o.AddComponent<RotationManager>();
  });
  tracker->Target(c.option);
  tracker->InputTarget(agent);
  // 45 matches no expected facing, so a call that left the angle untouched would fail in every
  // case.
  manager->FacingAngle(45);
  manager->SetFaceAngleToTarget(*tracker);
  EXPECT_FLOAT_EQ(manager->FacingAngle(), c.facing);
}

INSTANTIATE_TEST_SUITE_P(
    ByOptionAndView, FacingFromTracker,
    ::testing::Values(FacingCase{"AgentThatIsTheShip", TargetOption::InputAgent, FacingCase::Ship,
                                 LevelViewType::Vertical, 90},
                      FacingCase{"AgentThatIsAnEnemy", TargetOption::InputAgent, FacingCase::Enemy,
                                 LevelViewType::Vertical, 270},
                      FacingCase{"NoAgent", TargetOption::InputAgent, FacingCase::None,
                                 LevelViewType::Vertical, 270},
                      FacingCase{"Point", TargetOption::InputPosition, FacingCase::None,
                                 LevelViewType::Vertical, 270},
                      FacingCase{"Player", TargetOption::Player, FacingCase::None,
                                 LevelViewType::Vertical, 270},
                      FacingCase{"RandomEnemy", TargetOption::RandomEnemy, FacingCase::None,
                                 LevelViewType::Vertical, 90},
                      FacingCase{"PlayerHorizontal", TargetOption::Player, FacingCase::None,
                                 LevelViewType::Horizontal, 180},
                      FacingCase{"RandomEnemyHorizontal", TargetOption::RandomEnemy,
                                 FacingCase::None, LevelViewType::Horizontal, 0}),
    [](const auto& info) { return info.param.name; });

// ---- track mover
// ----------------------------------------------------------------------------------

TrackMover* AddChaser(GameObject& o, float radius, float normal, float start, float end) {
  // Adds a mover that chases the player: `normal` is the speed while no ship is in range, `start`
  // the homing speed at the edge of `radius`, and `end` the speed approached as the distance
  // shrinks to zero.
  auto* m = o.AddComponent<TrackMover>();
  m->targetOption = TargetOption::Player;
  m->DetectRadius = radius;
  m->NormalSpeed = normal;
  m->StartSpeed = start;
  m->EndSpeed = end;
  return m;
}

struct SpeedCase {
  std::string name;
  // How far below the chaser the ship stands; the detection radius is 10.
  float distance;
  float speed;
};

class TrackMoverSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(TrackMoverSpeed, EasesFromStartToEndSpeedAsTheTargetCloses) {
  Homing h;
  h.SpawnShip({0, -GetParam().distance, 0});
  TrackMover* m = nullptr;
  // Radius 10, speeds 2 to 6; a normal speed of 0 keeps it in place until it homes.
  h.Make({}, [&](GameObject& o) { m = AddChaser(o, 10, 0, 2, 6); });
  // The ship is found at the start and detected in the first frame; the second frame homes,
  // still at speed 0, and sets the speed from the distance after the frame's moves.
  h.f.Step(2);
  EXPECT_EQ(m->MoverStatue(), TrackMoverStatue::Tracking);
  EXPECT_NEAR(m->speed(), GetParam().speed, 1e-4f);
}

// The expected speeds follow 2 + 4 * (1 - distance / 10)^2. At 10 that is 2, at 5 it is 2 + 4 *
// 0.25 = 3, and at 1 it is 2 + 4 * 0.81 = 5.24. A linear ease would give 4 half way, so that row
// tells the two apart.
INSTANTIATE_TEST_SUITE_P(RadiusTenFromTwoToSix, TrackMoverSpeed,
                         ::testing::Values(SpeedCase{"AtTheEdge", 10, 2},
                                           SpeedCase{"HalfWay", 5, 3},
                                           SpeedCase{"Close", 1, 2 + 4 * 0.81f}),
                         [](const auto& info) { return info.param.name; });

TEST(TrackMover, FliesWithTheScrollUntilTheShipIsNearThenHomesInAndSpeedsUp) {
  Homing h;
  Player* ship = h.SpawnShip({4, -6, 0});
  TrackMover* m = nullptr;
  // The start is about 12.6 from the ship, over twice the radius of 6. Flying straight down brings
  // it into range near y = -1.5, since the ship stands 4 to the side.
  GameObject* chaser = h.Make({0, 6, 0}, [&](GameObject& o) { m = AddChaser(o, 6, 2, 1, 5); });
  h.f.Step(2);
  EXPECT_EQ(m->Tracker()->TrackingState(), TrackState::TargetOutOfRange);
  // Out of range it flies straight down at its normal speed.
  h.f.RunSeconds(1);
  EXPECT_EQ(m->MoverStatue(), TrackMoverStatue::Normal);
  EXPECT_FLOAT_EQ(m->speed(), 2);
  EXPECT_FLOAT_EQ(chaser->transform().position().x, 0);
  EXPECT_LT(chaser->transform().position().y, 4.5f);

  std::vector<float> speeds;
  // The limit of 600 frames ends the loop if the chaser never arrives; the distance check after it
  // then reports the failure.
  for (int i = 0; i < 600 && Vector3::Distance(chaser->transform().position(),
                                               ship->transform().position()) > 0.1f;
       ++i) {
    h.f.Step();
    // Only homing frames count: the normal speed of 2 before them would break the rising series,
    // which begins near 1.
    if (m->MoverStatue() == TrackMoverStatue::Tracking) speeds.push_back(m->speed());
  }
  EXPECT_LE(Vector3::Distance(chaser->transform().position(), ship->transform().position()), 0.1f);
  // This must stop the test on failure, because front and back on an empty vector are undefined.
  ASSERT_GT(speeds.size(), 10u);
  EXPECT_NEAR(speeds.front(), 1, 0.2f);
  // At a distance of 0.1 the ease gives 1 + 4 * (1 - 0.1 / 6)^2, about 4.87.
  EXPECT_GT(speeds.back(), 4.5f);
  for (size_t i = 1; i < speeds.size(); ++i) EXPECT_GE(speeds[i], speeds[i - 1] - 1e-4f);
}

TEST(TrackMover, LosingTheShipSendsItBackToTheScrollDirection) {
  Homing h(LevelViewType::Horizontal);
  Player* ship = h.SpawnShip({-3, 0, 0});
  TrackMover* m = nullptr;
  // The ship is about 3.2 away, inside the radius of 8. Start and end speed are both 1, so the
  // chase speed differs from the normal 2 measured after the loss.
  GameObject* chaser = h.Make({0, 1, 0}, [&](GameObject& o) { m = AddChaser(o, 8, 2, 1, 1); });
  h.f.Step(4);
  EXPECT_EQ(m->MoverStatue(), TrackMoverStatue::Tracking);
  h.f.world.Destroy(&ship->gameObject());
  // Leaves a few frames for the loss to be noticed and the mover to fall back before its direction
  // is read.
  h.f.Step(3);
  EXPECT_EQ(m->MoverStatue(), TrackMoverStatue::Normal);
  EXPECT_EQ(m->Direction(), (Vector2{-1, 0}));  // a horizontal level scrolls leftwards
  // Taken once the mover is back to normal, so the second measured holds scroll flight alone: 2
  // units left and no change in y.
  const Vector3 before = chaser->transform().position();
  h.f.RunSeconds(1);
  EXPECT_NEAR(chaser->transform().position().x, before.x - 2, 0.05f);
  EXPECT_FLOAT_EQ(chaser->transform().position().y, before.y);
}

TEST(TrackMover, StartsUnturnedAndFacesTheShipOnlyWhenLockedOn) {
  for (bool lock : {false, true}) {
    SCOPED_TRACE(lock ? "locked" : "unlocked");
    Homing h;
    h.SpawnShip({3, 0, 0});
    TrackMover* m = nullptr;
    GameObject* chaser = h.Make({}, [&](GameObject& o) {
      m = AddChaser(o, 5, 0, 0, 0);  // it turns but does not move
      m->TargetLock = lock;
    });
    h.f.Step();
    EXPECT_NEAR(AngleDiff(Homing::Heading(*chaser, 270), 270), 0, 0.01f);  // as drawn
    h.f.Step(3);
    // The ship lies at 0 degrees, so only the locked chaser has turned there from 270; the other
    // keeps its drawn heading although it tracks too.
    EXPECT_NEAR(AngleDiff(Homing::Heading(*chaser, 270), lock ? 0 : 270), 0, 0.01f);
  }
}

// ---- missile mover ------------------------------------------------------------------------------

MissileMover* AddMissile(GameObject& o, TargetOption option, Agent* target, float speed, float turn,
                         float launch) {
  // FollowAngle changes meaning: before the first frame it holds the launch angle relative to the
  // facing, afterwards the absolute heading in degrees. So `launch` has to be written before the
  // missile runs.
  auto* m = o.AddComponent<MissileMover>();
  m->targetOption = option;
  m->Target = target;
  m->Speed = speed;
  m->TurnSpeed = turn;
  m->FollowAngle = launch;
  return m;
}

TEST(MissileMover, TurnsItsHeadingAtItsTurnRateAndFacesIt) {
  Homing h;
  Enemy* target = h.MakeEnemy({5, 0, 0});  // at 0 degrees
  MissileMover* m = nullptr;
  // An enemy-side missile (facing 270) launched straight ahead, turning 90 a second, still.
  GameObject* missile = h.Make(
      {}, [&](GameObject& o) { m = AddMissile(o, TargetOption::InputAgent, target, 0, 90, 0); });
  h.f.Step();
  EXPECT_NEAR(m->FollowAngle, 270, 1.51f);  // the facing plus 0, less at most one frame's turn
  h.f.RunSeconds(1);
  // 270 to 0 by decreasing: the difference is not folded, so it goes the long way, by 90 a
  // second.
  EXPECT_NEAR(m->FollowAngle, 180, 1.6f);
  EXPECT_NEAR(AngleDiff(Homing::Heading(*missile, 270), m->FollowAngle), 0, 0.01f);
  // The remaining 180 degrees take 2 seconds at 90 a second; the extra half second lets it settle.
  h.f.RunSeconds(2.5);
  EXPECT_NEAR(m->FollowAngle, 0, 1.01f);  // holds within a degree
  const float held = m->FollowAngle;
  // Once within a degree the heading must stay exactly as it is, without swinging around the
  // target.
  h.f.Step(10);
  EXPECT_FLOAT_EQ(m->FollowAngle, held);
}

TEST(MissileMover, FromThreeFiftyTowardsTenItTurnsDownThroughOneEighty) {
  Homing h;
  // The target sits 5 units out at 10 degrees. The short way from 350 would be 20 degrees up
  // through 0, but the unfolded difference 10 - 350 = -340 turns the missile down, reaching about
  // 170 after a second at 180 a second.
  Enemy* target =
      h.MakeEnemy({5 * std::cos(10 * Engine::kDeg2Rad), 5 * std::sin(10 * Engine::kDeg2Rad), 0});
  MissileMover* m = nullptr;
  h.Make({},
         [&](GameObject& o) { m = AddMissile(o, TargetOption::InputAgent, target, 0, 180, 80); });
  h.f.Step();
  EXPECT_NEAR(m->FollowAngle, 350, 3.01f);  // 270 + 80, less at most one frame's turn
  h.f.RunSeconds(1);
  EXPECT_NEAR(m->FollowAngle, 170, 3.1f);
}

struct LaunchCase {
  std::string name;
  TargetOption option;
  // Degrees added to the facing, which the target option picks: 90 for RandomEnemy, 270 for
  // Player.
  float launch;
  // The unit vector the missile should fly along.
  Vector2 heading;
};

class MissileLaunch : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(MissileLaunch, FliesAtItsSpeedAlongTheFacingPlusTheLaunchHeading) {
  Homing h;
  MissileMover* m = nullptr;
  GameObject* missile = h.Make({}, [&](GameObject& o) {
    // A turn speed of 0 keeps the launch heading, so the path is straight and its end point shows
    // the heading.
    m = AddMissile(o, GetParam().option, nullptr, 3, 0, GetParam().launch);
  });
  h.f.RunSeconds(1);
  const Vector3 p = missile->transform().position();
  // One second at speed 3 covers 3 units; the tolerance is a little more than one frame's travel
  // of 0.05.
  EXPECT_NEAR(p.x, GetParam().heading.x * 3, 0.06f);
  EXPECT_NEAR(p.y, GetParam().heading.y * 3, 0.06f);
  // The stored heading is wrapped into one turn: 90 + 359 = 449 has to be kept as 89.
  EXPECT_GE(m->FollowAngle, 0);
  EXPECT_LT(m->FollowAngle, 360);
}

// The quarter-left row is 270 - 90 = 180, which points along (-1, 0).
INSTANTIATE_TEST_SUITE_P(
    VerticalLevel, MissileLaunch,
    ::testing::Values(LaunchCase{"PlayerMissileAhead", TargetOption::RandomEnemy, 0, {0, 1}},
                      LaunchCase{"EnemyMissileAhead", TargetOption::Player, 0, {0, -1}},
                      LaunchCase{"EnemyMissileQuarterLeft", TargetOption::Player, -90, {-1, 0}},
                      LaunchCase{
                          "PlayerMissilePastAFullTurn",
                          TargetOption::RandomEnemy,
                          359,
                          {std::cos(449 * Engine::kDeg2Rad), std::sin(449 * Engine::kDeg2Rad)}}),
    [](const auto& info) { return info.param.name; });

TEST(MissileMover, WithoutATargetItTurnsTowardsNinetyDegrees) {
  Homing h;  // no ship: a ship-chasing missile never finds one
  MissileMover* m = nullptr;
  h.Make({}, [&](GameObject& o) { m = AddMissile(o, TargetOption::Player, nullptr, 0, 45, 0); });
  h.f.RunSeconds(2);
  EXPECT_EQ(m->tracker()->TrackingState(), TrackState::TargetLost);
  // Two seconds at 45 a second cover 90 of the 180 degrees from 270 down to 90, so it is caught
  // half way; a missile that held its course would still read 270.
  EXPECT_NEAR(m->FollowAngle, 270 - 90, 1.6f);
}

// ---- focus rotator ------------------------------------------------------------------------------

TEST(FocusRotator, TurnsToFaceTheShipAtItsRateAndBackWhenTheShipIsGone) {
  // The turret exists before the ship does, so the test covers waiting, turning to a ship that
  // appears later, and returning when it is destroyed.
  Homing h;
  FocusRotator* r = nullptr;
  GameObject* turret = h.Make({}, [&](GameObject& o) {
    r = o.AddComponent<FocusRotator>();
    r->targetOption = TargetOption::Player;
    r->RotationSpeed = 90;
  });
  h.f.Step(5);
  // No ship yet: it holds the way it was drawn (facing down).
  EXPECT_NEAR(AngleDiff(Homing::Heading(*turret, 270), 270), 0, 0.01f);
  // The angle it started with is kept, and it is the one it returns to at the end.
  EXPECT_FLOAT_EQ(r->StartAngle(), 270);

  Player* ship = h.SpawnShip({4, 0, 0});  // at 0 degrees
  h.f.Step(2);
  h.f.RunSeconds(1);
  EXPECT_NEAR(Homing::Heading(*turret, 270), 180, 3.1f);  // 90 a second, decreasing
  // From 180 down to 0 takes 2 seconds at this rate, so it has arrived and is holding.
  h.f.RunSeconds(2.5);
  EXPECT_NEAR(AngleDiff(Homing::Heading(*turret, 270), 0), 0, 1.01f);

  h.f.world.Destroy(&ship->gameObject());
  h.f.Step(2);
  // Even the long way back, 270 degrees, takes 3 seconds at 90 a second, so the turret is at its
  // start angle by now.
  h.f.RunSeconds(3.5);
  EXPECT_NEAR(AngleDiff(Homing::Heading(*turret, 270), 270), 0, 1.01f);
}

}  // namespace
}  // namespace Korvex
