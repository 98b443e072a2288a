#include "game/motion/ai_mover.hpp"

#include <gtest/gtest.h>

#include "engine/scene/game_object.hpp"
#include "support/level_fixture.hpp"
#include "support/rect_checks.hpp"

namespace Korvex {
namespace {

using Engine::Vector3;

// Levels without a ship: the mover makes its entry move and then waits for good.
TEST(AIMoverTest, EntersAlongTheScrollAndWaitsWithoutAShip) {
  const struct {
    LevelViewType view;
    Vector3 end;
  } cases[] = {{LevelViewType::Vertical, {1, 3, 10}}, {LevelViewType::Horizontal, {-2, 6, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.view));
    Testing::LevelFixture f({-4, -8, 8, 16}, c.view);
    Engine::GameObject* o = f.world.CreateObject("Gunship");
    o->SetActive(false);
    o->transform().position({1, 6, 10});
    auto* m = o->AddComponent<AIMover>();
    m->Speed = 5;
    m->StartingMove = 3;
    m->AvgColliderWidth = 100;  // any ship would be ahead
    o->SetActive(true);
    f.RunSeconds(0.3);
    EXPECT_EQ(m->State(), ManeuverState::StartingMove);
    f.RunSeconds(0.4);
    EXPECT_EQ(m->State(), ManeuverState::Wait);
    // Arrival within the tolerance of 5 x 0.02.
    EXPECT_LE(Engine::Vector2::Distance(o->transform().position().XY(), c.end.XY()), 0.1f);
    const Vector3 waited = o->transform().position();
    f.RunSeconds(3);
    EXPECT_EQ(m->State(), ManeuverState::Wait);
    EXPECT_EQ(o->transform().position(), waited);
    EXPECT_EQ(m->MoveState(), MoverState::Stopping);
  }
}

TEST(AIMoverTest, TheAllowedFieldIsTheOffsetPartOfTheGameField) {
  const struct {
    float top, bottom, left, right;
    Engine::Rect field;
  } cases[] = {{1, 0, 0, 1, {-4, -8, 8, 16}},  // the defaults: the whole game field
               {1, 0.5f, 0.25f, 0.75f, {-2, 0, 4, 8}}};
  for (const auto& c : cases) {
    Testing::LevelFixture f({-4, -8, 8, 16});
    Engine::GameObject* o = f.world.CreateObject("Gunship");
    o->SetActive(false);
    auto* m = o->AddComponent<AIMover>();
    m->OffsetTop = c.top;
    m->OffsetBottom = c.bottom;
    m->OffsetLeft = c.left;
    m->OffsetRight = c.right;
    o->SetActive(true);
    f.Step();
    Testing::ExpectRect(m->MoverField(), c.field);
  }
}

TEST(AIMoverTest, ASlowFrameCanPassTheTargetAndTheMoverFliesOn) {
  // Speed 5: the arrival tolerance is 0.1. Frames of 0.05 s move 0.25, so a target 0.375 away is
  // passed 0.125 short and 0.125 beyond; at 60 frames a second the same entry arrives.
  const struct {
    float frame;
    bool arrives;
  } cases[] = {{1.0f / 60, true}, {0.05f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    Testing::LevelFixture f;
    Engine::GameObject* o = f.world.CreateObject("Gunship");
    o->SetActive(false);
    o->transform().position({0, 6, 0});
    auto* m = o->AddComponent<AIMover>();
    m->Speed = 5;
    m->StartingMove = 0.375f;
    o->SetActive(true);
    for (int i = 0; i < 20; ++i) f.world.Step(c.frame);
    EXPECT_EQ(m->State() == ManeuverState::Wait, c.arrives);
    if (!c.arrives) {
      EXPECT_LT(o->transform().position().y, 6 - 0.375f - 1);
    }
  }
}

}  // namespace
}  // namespace Korvex
