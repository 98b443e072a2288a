// Trackers in a bare vertical level: what they report about their target, how they lose and
// find it again, and the events their state changes raise.
#include "game/motion/tracker.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/motion/tracker_detector.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

std::string Name(TrackState s) {
  for (const auto& v : Engine::EnumInfo<TrackState>::values)
    if (v.value == int(s)) return v.name;
  return "?";
}

class TrackerTest : public ::testing::Test {
 protected:
  /// A tracker (or detector) on an object at `at`, set up before its creation step.
  template <class T = Tracker>
  T* MakeTracker(Vector3 at, TargetOption option, Agent* input = nullptr) {
    GameObject* o = f.world.CreateObject("Seeker");
    o->SetActive(false);
    o->transform().position(at);
    T* t = o->AddComponent<T>();
    o->SetActive(true);
    // In the owners' order: the option, then the agent.
    t->Target(option);
    t->InputTarget(input);
    t->OnStateChange += ZarnCallback::From([this](ZarnEventArgs* e) {
      events.push_back(Name(static_cast<TrackStateArgs*>(e)->State));
    });
    return t;
  }
  Enemy* MakeEnemy(Vector3 at) { return f.MakeEnemy(at); }
  Player* SpawnShip(Vector3 at) { return f.PlaceShip(at); }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  Testing::LevelFixture f;
  std::vector<std::string> events;
};

TEST_F(TrackerTest, ReportsDistanceAndUnitDirectionToItsAgent) {
  Enemy* target = MakeEnemy({3, 4, 0});
  Tracker* t = MakeTracker({0, 0, 5}, TargetOption::InputAgent, target);
  EXPECT_EQ(t->TrackingState(), TrackState::StartState);
  EXPECT_EQ(t->Direction(), Vector2{});
  EXPECT_EQ(t->CurrentTarget(), target);  // taken up as soon as it is given
  f.Step();
  EXPECT_EQ(t->TrackingState(), TrackState::TargetFound);
  EXPECT_FLOAT_EQ(t->Distance(), 5);  // the depth does not count
  EXPECT_NEAR(t->Direction().x, 0.6f, 1e-6f);
  EXPECT_NEAR(t->Direction().y, 0.8f, 1e-6f);

  target->transform().position({0, -2, 0});
  f.Step();
  EXPECT_FLOAT_EQ(t->Distance(), 2);
  EXPECT_EQ(t->Direction(), (Vector2{0, -1}));
}

TEST_F(TrackerTest, ADestroyedTargetIsNoticedTheNextFrame) {
  Enemy* target = MakeEnemy({0, 3, 0});
  Tracker* t = MakeTracker({}, TargetOption::InputAgent, target);
  f.Step();
  Take();
  f.world.Destroy(&target->gameObject());
  f.Step();  // removed at the end of this frame
  EXPECT_EQ(t->TrackingState(), TrackState::TargetFound);
  f.Step();
  EXPECT_EQ(t->TrackingState(), TrackState::TargetLost);
  EXPECT_EQ(t->CurrentTarget(), nullptr);
  EXPECT_FLOAT_EQ(t->Distance(), 3);  // the last measure stays
  f.Step(3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"TargetLost"}));  // lost stays lost: no repeats
}

TEST_F(TrackerTest, APointTargetIsNeverLostAndCountsAsReachedWithinTheThreshold) {
  Tracker* t = MakeTracker({0, 0, 0}, TargetOption::InputPosition);
  t->InputPosition({0, 1, 0});
  t->TargetReachedThreshold(0.5f);
  for (int i = 0; i < 10; ++i) {
    f.Step();
    EXPECT_EQ(t->TrackingState(), TrackState::TargetFound);
  }
  t->InputPosition({0.3f, 0.4f, 0});
  f.Step();
  EXPECT_EQ(t->TrackingState(), TrackState::TargetReached);
  EXPECT_EQ(t->DesirePosition(), (Vector3{0.3f, 0.4f, 0}));
  // At the target itself the direction is zero, not a division by zero.
  t->InputPosition({});
  f.Step();
  EXPECT_EQ(t->Direction(), Vector2{});
  EXPECT_FLOAT_EQ(t->Distance(), 0);
}

TEST_F(TrackerTest, APlayerTrackerLosesADeadShipAndFindsTheNextInTheFrameItAppears) {
  Tracker* t = MakeTracker({0, 0, 0}, TargetOption::Player);
  f.Step();
  EXPECT_EQ(t->TrackingState(), TrackState::TargetLost);  // no ship yet: it keeps looking
  Player* first = SpawnShip({0, -4, 0});
  f.Step();
  // Found and measured in this frame, reported as found from the next.
  EXPECT_EQ(t->CurrentTarget(), first);
  EXPECT_EQ(t->TrackingState(), TrackState::TargetLost);
  EXPECT_FLOAT_EQ(t->Distance(), 4);
  f.Step();
  EXPECT_EQ(t->TrackingState(), TrackState::TargetFound);

  f.world.Destroy(&first->gameObject());
  f.Step(2);
  EXPECT_EQ(t->TrackingState(), TrackState::TargetLost);
  f.Step(5);
  EXPECT_EQ(t->TrackingState(), TrackState::TargetLost);
  Player* second = SpawnShip({2, 0, 0});
  f.Step();
  EXPECT_EQ(t->CurrentTarget(), second);
  EXPECT_FLOAT_EQ(t->Distance(), 2);
}

TEST_F(TrackerTest, ARandomEnemyTrackerWaitsForEnemiesAndPicksOneOfThem) {
  Tracker* t = MakeTracker({0, 0, 0}, TargetOption::RandomEnemy);
  f.Step(5);
  EXPECT_EQ(t->TrackingState(), TrackState::TargetLost);
  EXPECT_EQ(t->CurrentTarget(), nullptr);

  std::vector<Enemy*> enemies{MakeEnemy({1, 0, 0}), MakeEnemy({0, 2, 0}), MakeEnemy({-3, 0, 0})};
  f.Step(2);
  EXPECT_EQ(t->TrackingState(), TrackState::TargetFound);
  ASSERT_NE(t->CurrentTarget(), nullptr);
  EXPECT_NE(std::find(enemies.begin(), enemies.end(), t->CurrentTarget()), enemies.end());
  EXPECT_FLOAT_EQ(t->Distance(), Vector3::Distance(t->CurrentTarget()->transform().position(), {}));

  // The draw is uniform: each enemy is picked some of the time.
  std::vector<int> picks(enemies.size());
  for (int i = 0; i < 300; ++i) {
    t->Target(TargetOption::InputAgent);
    t->Target(TargetOption::RandomEnemy);
    ++picks[size_t(std::find(enemies.begin(), enemies.end(), t->CurrentTarget()) -
                   enemies.begin())];
  }
  for (int n : picks) EXPECT_GT(n, 50);
}

TEST_F(TrackerTest, ADetectorInRangeRaisesTwoEventsEveryFrame) {
  Enemy* target = MakeEnemy({0, 8, 0});
  auto* d = MakeTracker<TrackerDetector>({0, 0, 0}, TargetOption::InputAgent, target);
  d->DetectRadius(5);
  f.Step();
  EXPECT_EQ(d->TrackingState(), TrackState::TargetOutOfRange);
  EXPECT_EQ(Take(), (std::vector<std::string>{"TargetFound", "TargetOutOfRange"}));

  target->transform().position({0, 5, 0});  // the radius itself counts as inside
  f.Step(2);
  EXPECT_EQ(d->TrackingState(), TrackState::TargetDetected);
  EXPECT_EQ(Take(), (std::vector<std::string>{"TargetFound", "TargetDetected", "TargetFound",
                                              "TargetDetected"}));

  // Reached wins over detected.
  d->TargetReachedThreshold(6);
  f.Step();
  EXPECT_EQ(d->TrackingState(), TrackState::TargetReached);
}

TEST_F(TrackerTest, ChangingTheOptionReselectsAtOnceAndTheSameOptionDoesNot) {
  Enemy* a = MakeEnemy({1, 0, 0});
  Tracker* t = MakeTracker({0, 0, 0}, TargetOption::InputAgent, a);
  EXPECT_EQ(t->CurrentTarget(), a);
  Player* ship = SpawnShip({0, 1, 0});
  t->Target(TargetOption::Player);
  EXPECT_EQ(t->CurrentTarget(), ship);
  Player* other = SpawnShip({0, 2, 0});
  t->Target(TargetOption::Player);  // the same option: no re-selection
  EXPECT_EQ(t->CurrentTarget(), ship);
  f.level->PlayerComponent = ship;
  (void)other;
  Enemy* b = MakeEnemy({2, 0, 0});
  t->InputTarget(b);  // not the option in force: nothing changes yet
  EXPECT_EQ(t->CurrentTarget(), ship);
  t->Target(TargetOption::InputPosition);  // a point option keeps the agent it had
  EXPECT_EQ(t->CurrentTarget(), ship);
  t->Target(TargetOption::InputAgent);
  EXPECT_EQ(t->CurrentTarget(), b);
}

}  // namespace
}  // namespace Korvex
