#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/curve2d.hpp"
#include "game/foundation/curve2d_sampler.hpp"
#include "game/foundation/math2d.hpp"
#include "game/motion/curve_mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/motion/tilt_mover.hpp"
#include "game/scenery/level_view_type.hpp"
#include "support/level_fixture.hpp"
#include "support/step_until.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

::testing::AssertionResult Near(Vector2 a, Vector2 b, float tolerance = 1e-3f) {
  if (Vector2::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

class PathMoverTest : public ::testing::Test {
 protected:
  template <class M, class Setup>
  M* Make(Setup setup) {
    GameObject* o = f.world.CreateObject("Enemy");
    o->SetActive(false);
    M* m = o->AddComponent<M>();
    setup(*m);
    o->SetActive(true);
    return m;
  }
  // Where an enemy sprite's face (its down side, facing 270 in a vertical level) points.
  static Vector2 Face(const GameObject& o) {
    return (o.transform().rotation() * Vector3{0, -1, 0}).XY();
  }

  static std::shared_ptr<const Curve2DSampler> Sampled(std::vector<Vector2> points,
                                                       int samples = 30) {
    Curve2D curve(points);
    return std::make_shared<const Curve2DSampler>(curve, samples);
  }

  Testing::LevelFixture f;  // a vertical level
};

TEST(TiltMoverTest, BendsFromTheScrollDirectionAtConstantSpeed) {
  // Speed 4: the drift reaches 4 after 4 s, 45 degrees off the scroll direction, towards -x in a
  // vertical level and +y in a horizontal one for a positive coefficient.
  const struct {
    LevelViewType view;
    float coefficient, startHeading, headingAfterFourSeconds;
  } cases[] = {{LevelViewType::Vertical, 1, 270, 225},
               {LevelViewType::Vertical, -1, 270, 315},
               {LevelViewType::Horizontal, 1, 180, 135},
               {LevelViewType::Horizontal, -1, 180, 225}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.view) << " " << c.coefficient);
    Testing::LevelFixture f({-4, -8, 8, 16}, c.view);
    GameObject* o = f.world.CreateObject("Enemy");
    o->SetActive(false);
    auto* m = o->AddComponent<TiltMover>();
    m->Speed = 4;
    m->CurveCoefficient = c.coefficient;
    o->SetActive(true);
    f.Step();
    EXPECT_NEAR(Math2D::VectorToDegree(m->Direction()), c.startHeading, 0.5);
    f.RunSeconds(4 - f.kFrame);
    EXPECT_NEAR(m->Tilt(), 4 * c.coefficient, 0.01);
    EXPECT_NEAR(Math2D::VectorToDegree(m->Direction()), c.headingAfterFourSeconds, 0.1);
    EXPECT_NEAR(m->DeltaDistance(), 4 * f.kFrame, 1e-4);  // still 4 units a second
    // It faces its heading: its sprite faces the enemy way of the view.
    const Vector3 face = c.view == LevelViewType::Vertical ? Vector3{0, -1, 0} : Vector3{-1, 0, 0};
    EXPECT_TRUE(Near((o->transform().rotation() * face).XY(), m->Direction()));
  }
}

TEST_F(PathMoverTest, TiltMoverWithoutFollowCurveKeepsItsRotation) {
  auto* m = Make<TiltMover>([](TiltMover& t) {
    t.Speed = 4;
    t.FollowCurve = false;
  });
  f.RunSeconds(2);
  EXPECT_TRUE(Near(Face(m->gameObject()), {0, -1}));
  EXPECT_FLOAT_EQ(m->EditRotation(30), 30);
  EXPECT_LT(m->gameObject().transform().position().x, -0.5f);  // it still bends
}

TEST_F(PathMoverTest, TiltMoverDrawsItsCoefficientWithinTheBounds) {
  auto* fixed = Make<TiltMover>([](TiltMover& t) {
    t.RandomCurveCoefficient = true;
    t.CurveCoefficient = 7;
  });
  std::vector<TiltMover*> drawn;
  for (int i = 0; i < 20; ++i)
    drawn.push_back(Make<TiltMover>([](TiltMover& t) {
      t.RandomCurveCoefficient = true;
      t.MiniCurveCoefficient = 2;
      t.MaxCurveCoefficient = 3;
    }));
  f.Step();
  EXPECT_FLOAT_EQ(fixed->CurveCoefficient, 1);  // bounds 1 and 1
  float lo = 9, hi = -9;
  for (auto* t : drawn) {
    lo = std::min(lo, t->CurveCoefficient);
    hi = std::max(hi, t->CurveCoefficient);
  }
  EXPECT_GE(lo, 2);
  EXPECT_LE(hi, 3);
  EXPECT_GT(hi - lo, 0.2f);
}

TEST_F(PathMoverTest, CurveMoverWithoutACursorStaysStill) {
  auto* m = Make<CurveMover>([](CurveMover& c) { c.Speed = 5; });
  f.Step(10);
  EXPECT_EQ(m->MoveState(), MoverState::Stopping);
  EXPECT_EQ(m->gameObject().transform().position(), (Vector3{}));
  EXPECT_TRUE(m->gameObject().IsAlive());
  EXPECT_FLOAT_EQ(m->EditRotation(30), 30);  // FollowPath off
}

TEST_F(PathMoverTest, CurveMoverIsDestroyedOnTheFrameItsCursorReachesTheEnd) {
  auto sampler = Sampled({{0, 0}, {10, 0}});
  auto* m = Make<CurveMover>([&](CurveMover& c) {
    c.Speed = 6;
    c.SamplerManger(Curve2DSamplerManger(sampler));
  });
  Engine::Ref<GameObject> enemy = &m->gameObject();
  Curve2DSamplerManger* cursor = m->SamplerManger();
  float distance = 0;
  int frames = 0;
  while (enemy && frames < 200) {
    distance = cursor->Distance;
    Vector3 at = enemy->transform().position();
    EXPECT_NEAR(at.x, distance, 1e-3);
    f.Step();
    ++frames;
  }
  ASSERT_FALSE(enemy);
  // Gone in the frame whose step took the cursor to the end, not one frame late.
  EXPECT_LT(distance, sampler->CurveLength());
  EXPECT_GE(distance + 6 * f.kFrame, sampler->CurveLength() - 1e-4);
}

TEST_F(PathMoverTest, LoopingCurveMoverTurnsAtBothEndsAndFacesItsHeading) {
  auto sampler = Sampled({{0, 0}, {3, 0}});
  auto* m = Make<CurveMover>([&](CurveMover& c) {
    c.Speed = 6;
    c.Loop = true;
    c.FollowPath = true;
    c.SamplerManger(Curve2DSamplerManger(sampler));
  });
  std::vector<int> turns;  // frames where the direction of travel changed
  bool forward = true;
  for (int frame = 1; frame <= 100; ++frame) {
    f.Step();
    if (m->IsForward() != forward) {
      forward = m->IsForward();
      turns.push_back(frame);
    }
  }
  ASSERT_TRUE(m->gameObject().IsAlive());
  // 3 units at 6 a second: half a second (30 frames) each way.
  ASSERT_GE(turns.size(), 3u);
  EXPECT_NEAR(turns[0], 30, 1);
  EXPECT_NEAR(turns[1] - turns[0], 30, 1);
  EXPECT_NEAR(turns[2] - turns[1], 30, 1);
  // Sweep on to just after a turn at the far end: the ship faces back along the curve.
  ASSERT_TRUE(Testing::StepUntil([&] { return !m->IsForward(); }, [&] { f.Step(); }, 600,
                                 "the turn at the far end"));
  f.Step(2);
  EXPECT_TRUE(Near(m->Direction(), {-1, 0}));
  EXPECT_TRUE(Near(Face(m->gameObject()), {-1, 0}));
  ASSERT_TRUE(Testing::StepUntil([&] { return m->IsForward(); }, [&] { f.Step(); }, 600,
                                 "the turn at the near end"));
  f.Step(2);
  EXPECT_TRUE(Near(Face(m->gameObject()), {1, 0}));
  Vector3 at = m->gameObject().transform().position();
  EXPECT_GT(at.x, -0.5f);
  EXPECT_LT(at.x, 3.5f);
}

TEST_F(PathMoverTest, CurveMoverFollowsABend) {
  auto sampler = Sampled({{0, 0}, {2, 2}, {4, 0}}, 60);
  auto* m = Make<CurveMover>([&](CurveMover& c) {
    c.Speed = 3;
    c.FollowPath = true;
    c.SamplerManger(Curve2DSamplerManger(sampler));
  });
  f.Step();
  ASSERT_NE(m->gameObject().GetComponent<RotationManager>(),
            nullptr);  // added by the mover
  float peak = 0;
  Engine::Ref<GameObject> enemy = &m->gameObject();
  ASSERT_TRUE(Testing::StepUntil([&] { return !enemy; },
                                 [&] {
                                   peak = std::max(peak, enemy->transform().position().y);
                                   f.Step();
                                 },
                                 600, "the end of the curve"));
  // The object is not snapped to the curve, but it stays close to it.
  EXPECT_NEAR(peak, 2, 0.15);
}

}  // namespace
}  // namespace Korvex
