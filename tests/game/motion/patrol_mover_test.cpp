#include "game/motion/patrol_mover.hpp"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;

// Corners of a 2 x 2 square, flown at 4 units a second (2 units take half a second).
const Vector2 kCorners[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
constexpr float kNear = 0.15f;

// One stay near a way point: which point, and how long the mover was within kNear of it.
struct Visit {
  int point;
  double seconds;
};

class PatrolTest : public ::testing::Test {
 protected:
  PatrolMover* Make(PatrolMoverMode mode, std::vector<float> waits, int loopFrom = 0) {
    Engine::GameObject* o = f.world.CreateObject("Escort");
    o->SetActive(false);
    o->transform().position({-3, 5, 10});
    auto* m = o->AddComponent<PatrolMover>();
    m->Speed = 4;
    m->Mode = mode;
    m->IgnorePointFormLooping = loopFrom;
    for (size_t i = 0; i < waits.size(); ++i) m->Points.emplace_back(kCorners[i], waits[i]);
    o->SetActive(true);
    return m;
  }
  /// The stays near way points over `seconds`, in order; the last one may still be going on.
  std::vector<Visit> Route(PatrolMover& m, double seconds) {
    std::vector<Visit> visits;
    int at = -1;
    for (double until = f.world.time().time + seconds; f.world.time().time < until;) {
      f.Step();
      const Vector2 p = m.transform().position().XY();
      int near = -1;
      for (size_t i = 0; i < m.Points.size(); ++i)
        if (Vector2::Distance(p, m.Points[i].Position) < kNear) near = int(i);
      if (near >= 0 && near != at) visits.push_back({near, 0});
      if (near >= 0) visits.back().seconds += f.kFrame;
      at = near;
    }
    return visits;
  }
  /// The first `count` points visited (all when fewer).
  static std::vector<int> Points(const std::vector<Visit>& visits, size_t count = 100) {
    std::vector<int> out;
    for (const Visit& v : visits)
      if (out.size() < count) out.push_back(v.point);
    return out;
  }

  Testing::LevelFixture f;
};

// A pass without a wait spends about 2 x kNear / speed near the point.
constexpr double kPass = 2 * kNear / 4;

TEST_F(PatrolTest, FlyToFirstPointFliesThereFromWhereItIsWithoutAJump) {
  PatrolMover* m = Make(PatrolMoverMode::Loop, {0.5f, 0, 0}, 1);
  m->FlyToFirstPoint = true;
  f.Step();
  // One frame's flight from (-3, 5) towards point 0, not a jump onto it.
  const Vector2 first = m->transform().position().XY();
  EXPECT_NEAR(Vector2::Distance(first, {-3, 5}), 4 * f.kFrame, 1e-3);
  const std::vector<Visit> route = Route(*m, 8);
  ASSERT_THAT(Points(route, 5), ::testing::ElementsAre(0, 1, 2, 1, 2));
  EXPECT_NEAR(route[0].seconds, 0.5, 0.1);  // the first point's wait, once arrived
  EXPECT_EQ(m->transform().position().z, 10);
}

TEST_F(PatrolTest, NormalWaitsAtEachPointAndStopsForGoodAtTheLast) {
  PatrolMover* m = Make(PatrolMoverMode::Normal, {1, 2, 3});
  // It starts on point 0 (jumping there, depth kept), waits there, then flies the route.
  f.Step();
  EXPECT_EQ(m->transform().position(), Engine::Vector3(0, 0, 10));
  const std::vector<Visit> route = Route(*m, 10);
  ASSERT_THAT(Points(route), ::testing::ElementsAre(0, 1, 2));
  EXPECT_NEAR(route[0].seconds, 1, 0.1);
  EXPECT_NEAR(route[1].seconds, 2, 0.1);
  EXPECT_GT(route[2].seconds, 6);  // still there: its own wait of 3 s is never used
  EXPECT_EQ(m->MoveState(), MoverState::Stopping);
  EXPECT_LT(Vector2::Distance(m->transform().position().XY(), kCorners[2]), kNear);
}

TEST_F(PatrolTest, LoopWrapsToItsFirstLoopedPointWithoutWaitingAtTheEnd) {
  PatrolMover* m = Make(PatrolMoverMode::Loop, {0.5f, 0.3f, 0.3f, 0.3f}, 1);
  const std::vector<Visit> route = Route(*m, 6);
  ASSERT_GE(route.size(), 8u);
  EXPECT_THAT(Points(route, 8), ::testing::ElementsAre(0, 1, 2, 3, 1, 2, 3, 1));
  EXPECT_NEAR(route[0].seconds, 0.5, 0.1);
  for (size_t i : {1u, 2u, 4u, 5u}) EXPECT_NEAR(route[i].seconds, 0.3, 0.1) << i;
  for (size_t i : {3u, 6u}) EXPECT_LT(route[i].seconds, kPass + 0.05) << "no wait at the wrap";
}

TEST_F(PatrolTest, BackAndForthTurnsAtBothEndsWithoutWaiting) {
  PatrolMover* m = Make(PatrolMoverMode::BackAndForth, {0.5f, 0.4f, 0.6f});
  const std::vector<Visit> route = Route(*m, 5);
  ASSERT_GE(route.size(), 7u);
  EXPECT_THAT(Points(route, 7), ::testing::ElementsAre(0, 1, 2, 1, 0, 1, 2));
  EXPECT_NEAR(route[0].seconds, 0.5, 0.1);
  for (size_t i : {1u, 3u, 5u}) EXPECT_NEAR(route[i].seconds, 0.4, 0.1) << i;
  for (size_t i : {2u, 4u}) EXPECT_LT(route[i].seconds, kPass + 0.05) << "no wait at a turn";
}

TEST_F(PatrolTest, BackAndForthStaysInsideItsLoopedRange) {
  PatrolMover* m = Make(PatrolMoverMode::BackAndForth, {0, 0, 0, 0}, 2);
  EXPECT_THAT(Points(Route(*m, 4), 6), ::testing::ElementsAre(0, 1, 2, 3, 2, 3));
}

TEST_F(PatrolTest, TheFirstPointCanBeSnappedOntoTheField) {
  // The fixture's field is (-4, -8, 8, 16): snapped 1 beyond its top edge.
  Engine::GameObject* o = f.world.CreateObject("Escort");
  o->SetActive(false);
  auto* m = o->AddComponent<PatrolMover>();
  m->Speed = 4;
  m->FirstPointSnap = PointSnapOptions::Up;
  m->SnapOffset = 1;
  m->Points = {{{1, 3}, 0}, {{1, 5}, 0}};
  o->SetActive(true);
  f.Step();
  EXPECT_EQ(m->Points[0].Position, Vector2(1, 9));
  EXPECT_LT(Vector2::Distance(o->transform().position().XY(), {1, 9}), 4.0f / 60 + 1e-4f);
}

TEST_F(PatrolTest, FewerThanTwoPointsNeitherJumpsNorMoves) {
  for (size_t count : {0u, 1u}) {
    SCOPED_TRACE(count);
    PatrolMover* m = Make(PatrolMoverMode::Loop, std::vector<float>(count, 0.0f));
    f.RunSeconds(1);
    EXPECT_EQ(m->transform().position(), Engine::Vector3(-3, 5, 10));
    EXPECT_EQ(m->MoveState(), MoverState::Stopping);
  }
}

}  // namespace
}  // namespace Korvex
