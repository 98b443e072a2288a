/*
 * Drives a PickUpMover frame by frame in a small level and checks its two phases: Spawn, a glide
 * to SpawnPosition, then Normal, a drift with the scroll. Each test sets the fields while the
 * object is inactive, switches it on and steps the level, reading progress from State and the
 * transform. Between them they cover both views, glides too fast to land evenly, and a mover given
 * no resting point.
 */
#include "game/motion/pick_up_mover.hpp"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "game/motion/tracker_detector.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Levels without a ship: a pickup glides to its resting point and then drifts with the scroll.
TEST(PickUpMoverTest, GlidesToItsRestingPointThenDriftsWithTheScroll) {
  const struct {
    LevelViewType view;
    Vector2 drift;
  } cases[] = {{LevelViewType::Vertical, {0, -1}}, {LevelViewType::Horizontal, {-1, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.view));
    Testing::LevelFixture f({-4, -8, 8, 16}, c.view);
    Engine::GameObject* o = f.world.CreateObject("Token");
    o->SetActive(false);
    o->transform().position({1, 1, 10});
    auto* m = o->AddComponent<PickUpMover>();
    m->SpawnSpeed = 3;
    m->NormalSpeed = 1.5f;
    m->MagnetRadius = 0;  // becomes 1
    m->SpawnPosition = {1, 2.5f, 0};
    o->SetActive(true);
    f.Step();
    ASSERT_NE(m->Tracker(), nullptr);
    EXPECT_FLOAT_EQ(m->Tracker()->DetectRadius(), 1);
    EXPECT_EQ(m->State(), PickUpMoverState::Spawn);
    double glided = 0;
    // The two-second cap ends the loop if the mover never leaves Spawn, so the checks below fail
    // instead of hanging.
    while (m->State() == PickUpMoverState::Spawn && glided < 2) {
      f.Step();
      glided += f.kFrame;
    }
    EXPECT_NEAR(glided, 0.5, 0.05);  // 1.5 away at 3 a second
    EXPECT_EQ(m->State(), PickUpMoverState::Normal);
    // The extra 0.05 is one frame of glide: 3 a second over 1/60 s.
    EXPECT_LT(Vector2::Distance(o->transform().position().XY(), {1, 2.5f}), 0.1f + 0.05f);
    const Vector3 rested = o->transform().position();
    f.RunSeconds(1);
    const Vector2 moved = (o->transform().position() - rested).XY();
    EXPECT_LT(Vector2::Distance(moved, c.drift * 1.5f), 0.05f);
    // SpawnPosition has z 0, yet the object keeps its own depth.
    EXPECT_FLOAT_EQ(o->transform().position().z, 10);
  }
}

// However fast the glide, its last step ends at the resting point, so every drop arrives.
TEST(PickUpMoverTest, AFastGlideStillArrivesAtItsRestingPoint) {
  // At 100 a second one frame covers about 1.67, more than the shortest distance of 1.3, so an
  // unclamped step would overshoot.
  for (float speed : {18.0f, 40.0f, 100.0f}) {
    for (float away : {1.3f, 2.05f, 3.7f}) {
      SCOPED_TRACE("speed " + std::to_string(speed) + ", " + std::to_string(away) + " away");
      Testing::LevelFixture f;
      Engine::GameObject* o = f.world.CreateObject("Token");
      o->SetActive(false);
      o->transform().position({0, 0, 0});
      auto* m = o->AddComponent<PickUpMover>();
      m->SpawnSpeed = speed;
      m->NormalSpeed = 1;
      // 0.6 and 0.8 form a unit vector, so the diagonal is exactly `away` long.
      m->SpawnPosition = {away * 0.6f, away * 0.8f, 0};
      o->SetActive(true);
      for (int i = 0; i < 120 && m->State() == PickUpMoverState::Spawn; ++i) f.Step();
      EXPECT_EQ(m->State(), PickUpMoverState::Normal);
    }
  }
}

TEST(PickUpMoverTest, WithoutASpawnPointItRestsWhereItIsAndDriftsAtOnce) {
  Testing::LevelFixture f;
  Engine::GameObject* o = f.world.CreateObject("Token");
  o->SetActive(false);
  o->transform().position({2, 3, 0});
  auto* m = o->AddComponent<PickUpMover>();
  m->NormalSpeed = 1;
  m->SpawnSpeed = 5;
  o->SetActive(true);
  f.Step(2);  // the tracker's first frame finds the point reached
  EXPECT_EQ(m->SpawnPosition, Vector3(2, 3, 0));
  EXPECT_EQ(m->State(), PickUpMoverState::Normal);
  f.RunSeconds(1);
  // One second at speed 1 takes y from 3 to 2; the tolerance absorbs a frame or two of extra
  // drift.
  EXPECT_NEAR(o->transform().position().y, 2, 0.05);
  EXPECT_NEAR(o->transform().position().x, 2, 1e-4);
}

}  // namespace
}  // namespace Korvex
