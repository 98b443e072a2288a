#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/ai_mover.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;

// The arena (field -4.5..4.5 by -8..8) without its enemies, and a side-stepping gunship that
// enters at (2, 7), comes down 3 and keeps to the top half of the field. The ship starts at
// (0, -5.6), out of line, and is steered with the desktop keys.
class AIMoverLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.LoadEmptyArena());
    level = LevelController::Instance();
    ASSERT_TRUE(run.UntilShip(*level));
    ship = level->PlayerComponent.Get();
    Engine::GameObject* o = run.world.CreateObject("Gunship");
    o->SetActive(false);
    o->transform().position({2, 7, 10});
    ai = o->AddComponent<AIMover>();
    ai->Speed = 4;
    ai->StartingMove = 3;
    ai->TimeBeforeManeuver = 0.5f;
    ai->TimeForNextManeuver = 1;
    ai->ManeuverDistance = 2;
    ai->OffsetBottom = 0.5f;
    ai->AvgColliderWidth = 0.6f;
    o->SetActive(true);
  }
  Vector2 At() const { return ai->transform().position().XY(); }
  void Steer(float x) { run.input.axes["Horizontal"] = x; }
  /// Steers the ship under the gunship, then keeps it moving `way` (-1 left, +1 right) there.
  void LineUp(float way) {
    ship->transform().position({At().x - way * 0.3f, -5, ship->transform().position().z});
    Steer(way);
    run.Step();
  }
  /// True while the gunship is inside its allowed field (the top half), within a frame's step.
  bool InsideAllowedField() const {
    const Vector2 p = At();
    const float slack = ai->Speed / 60;
    return p.x > -4.5f - slack && p.x < 4.5f + slack && p.y > 0 - slack && p.y < 8 + slack;
  }

  Testing::Scenario run;
  LevelController* level = nullptr;
  Player* ship = nullptr;
  AIMover* ai = nullptr;
};

TEST_F(AIMoverLevel, WaitsForTheShipToLineUpThenSideSteps) {
  run.RunSeconds(1);
  ASSERT_EQ(ai->State(), ManeuverState::Wait);
  const Vector2 waiting = At();
  EXPECT_LE(Vector2::Distance(waiting, {2, 4}), 0.08f);
  run.RunSeconds(3);  // the ship is 2 across: not ahead
  EXPECT_EQ(ai->State(), ManeuverState::Wait);
  EXPECT_EQ(At(), waiting);

  LineUp(+1);
  Steer(0);
  EXPECT_NE(ai->State(), ManeuverState::Wait);
  run.RunSeconds(0.45);  // it holds still for TimeBeforeManeuver
  EXPECT_EQ(At(), waiting);
  run.RunSeconds(0.2);
  EXPECT_EQ(ai->State(), ManeuverState::ManeuverMove);
  EXPECT_GT(At().x, waiting.x);  // the ship moved right: the step goes right
  run.RunSeconds(0.6);           // a step of at most 2 at 4 a second
  EXPECT_EQ(ai->State(), ManeuverState::Wait);
  const float stepped = Vector2::Distance(At(), waiting);
  EXPECT_TRUE(std::fabs(stepped - 2) < 0.1f || std::fabs(stepped - 1.414f) < 0.1f) << stepped;
}

// With the ship kept ahead, side-steps come no closer together than TimeForNextManeuver (1 s)
// after each ends, plus the TimeBeforeManeuver (0.5 s) it holds still first.
TEST_F(AIMoverLevel, WhileTheShipStaysAheadItWaitsItsIntervalBetweenSideSteps) {
  run.RunSeconds(1);
  std::vector<double> starts, ends;
  ManeuverState last = ai->State();
  for (int frame = 0; frame < 10 * 60; ++frame) {
    ship->transform().position({At().x, -5, ship->transform().position().z});
    run.Step();
    const double now = run.world.time().time;
    if (ai->State() == ManeuverState::ManeuverMove && last != ManeuverState::ManeuverMove)
      starts.push_back(now);
    if (ai->State() != ManeuverState::ManeuverMove && last == ManeuverState::ManeuverMove)
      ends.push_back(now);
    last = ai->State();
  }
  ASSERT_GE(starts.size(), 3u) << "it keeps side-stepping";
  for (size_t i = 0; i + 1 < starts.size() && i < ends.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(starts[i + 1] - ends[i], 1.5 - 2.0 / 60);
  }
}

TEST_F(AIMoverLevel, AShipMovingLeftIsDodgedToTheLeft) {
  run.RunSeconds(1);
  const Vector2 waiting = At();
  LineUp(-1);
  Steer(0);
  run.RunSeconds(1.2);
  EXPECT_LT(At().x, waiting.x);
}

TEST_F(AIMoverLevel, KeepsSideSteppingInsideItsAllowedField) {
  // The ship chases it along the bottom for twenty seconds; every step stays in the top half.
  run.RunSeconds(1);
  int steps = 0;
  ManeuverState last = ai->State();
  for (int frame = 0; frame < 20 * 60; ++frame) {
    const float dx = At().x - ship->transform().position().x;
    Steer(std::fabs(dx) < 0.1f ? 0 : (dx > 0 ? 1.0f : -1.0f));
    run.Step();
    ASSERT_TRUE(InsideAllowedField()) << At().x << ", " << At().y;
    if (ai->State() == ManeuverState::ManeuverMove && last != ManeuverState::ManeuverMove) ++steps;
    last = ai->State();
  }
  EXPECT_GE(steps, 6);
}

TEST_F(AIMoverLevel, WithNoRoomToStepItHoldsStillAndKeepsLooking) {
  ai->ManeuverDistance = 20;  // every target is off the field
  run.RunSeconds(1);
  const Vector2 waiting = At();
  LineUp(+1);
  Steer(0);
  run.RunSeconds(2);
  EXPECT_EQ(ai->State(), ManeuverState::SettingManeuverMove);
  EXPECT_EQ(At(), waiting);
}

}  // namespace
}  // namespace Korvex
