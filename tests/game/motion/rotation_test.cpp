#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/animation_curve.hpp"
#include "game/motion/basic_rotator.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/mover_speed_control.hpp"
#include "game/motion/mover_spinner.hpp"
#include "game/motion/player_mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/scenery/level_view_type.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

// Hands back a heading of its own choosing, or the angle it was given.
struct HeadingRotator : Engine::Component, IRotate {
  bool passThrough = true;
  float heading = 0;
  float EditRotation(float angle) override { return passThrough ? angle : heading; }
};

::testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  if (Vector3::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same orientation: both turn the three axes alike.
::testing::AssertionResult SameRotation(Quaternion a, Quaternion b) {
  for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}})
    if (auto r = Near(a * axis, b * axis, 2e-3f); !r) return r;
  return ::testing::AssertionSuccess();
}

class RotationTest : public ::testing::Test {
 protected:
  // An object set up while inactive, then switched on, like a template copy.
  template <class Setup>
  GameObject* Make(Vector3 euler, Setup setup) {
    GameObject* o = f.world.CreateObject("Ship");
    o->SetActive(false);
    o->transform().eulerAngles(euler);
    setup(*o);
    o->SetActive(true);
    return o;
  }
  Testing::LevelFixture f;  // a vertical level
};

TEST_F(RotationTest, WithoutRotatorsTheManagerHoldsTheStartRotation) {
  GameObject* o = Make({0, 0, 30}, [](GameObject& g) { g.AddComponent<RotationManager>(); });
  f.Step();
  o->transform().Rotate({0, 0, 1}, 45, Engine::Space::World);
  o->transform().Rotate({1, 0, 0}, 10, Engine::Space::World);
  f.Step();
  EXPECT_TRUE(SameRotation(o->transform().rotation(), Quaternion::Euler(0, 0, 30)));
}

TEST_F(RotationTest, ZRotatorTurnsByItsHeadingMinusTheFacingAngle) {
  HeadingRotator* r = nullptr;
  RotationManager* m = nullptr;
  GameObject* o = Make({}, [&](GameObject& g) {
    m = g.AddComponent<RotationManager>();
    r = g.AddComponent<HeadingRotator>();
  });
  m->SetFaceAngleToEnemy();
  EXPECT_FLOAT_EQ(m->FacingAngle(), 270);
  m->Subscribe(r, RotationAxis::Z);
  EXPECT_FLOAT_EQ(m->RotationOnZ(), 270);
  f.Step(3);
  EXPECT_TRUE(SameRotation(o->transform().rotation(),
                           Quaternion::Identity()));  // unturned
  // Heading right: the sprite's down side (it faces 270) now points right.
  r->passThrough = false;
  r->heading = 0;
  f.Step();
  EXPECT_FLOAT_EQ(m->RotationOnZ(), 0);
  EXPECT_TRUE(Near(o->transform().rotation() * Vector3{0, -1, 0}, {1, 0, 0}));
  // A destroyed rotator no longer counts: the object goes back to its start rotation.
  f.world.Destroy(r);
  f.Step(2);
  EXPECT_TRUE(SameRotation(o->transform().rotation(), Quaternion::Identity()));
}

TEST_F(RotationTest, FacingAngles) {
  RotationManager* m = nullptr;
  Make({}, [&](GameObject& g) { m = g.AddComponent<RotationManager>(); });
  EXPECT_FLOAT_EQ(m->FacingAngle(), 0);
  m->SetFaceAngleToPlayer();
  EXPECT_FLOAT_EQ(m->FacingAngle(), 90);
  m->FacingDirection(FourDirection::Left);
  EXPECT_FLOAT_EQ(m->FacingAngle(), 180);
  m->FacingDirection(FourDirection::None);  // ignored
  EXPECT_FLOAT_EQ(m->FacingAngle(), 180);
}

TEST_F(RotationTest, BasicRotatorTurnsAboutTheWorldAxesOnTopOfTheStartRotation) {
  BasicRotator* b = nullptr;
  GameObject* o = Make({0, 0, 10}, [&](GameObject& g) {
    b = g.AddComponent<BasicRotator>();
    b->SpeedOnZ = 90;
  });
  f.RunSeconds(1);
  // A quarter turn about Z in a second (the first frame's Update already turns one step).
  EXPECT_TRUE(SameRotation(o->transform().rotation(), Quaternion::Euler(0, 0, 100)))
      << o->transform().eulerAngles().z;

  // In a vertical level X turns first, then Y, each about the world axis.
  GameObject* tilted = Make({0, 0, 10}, [&](GameObject& g) {
    auto* t = g.AddComponent<BasicRotator>();
    t->SpeedOnX = 30;
    t->SpeedOnY = 60;
  });
  f.RunSeconds(1);
  auto* manager = tilted->GetComponent<RotationManager>();
  ASSERT_NE(manager, nullptr);
  Quaternion expected = Quaternion::AngleAxis(manager->RotationOnY(), {0, 1, 0}) *
                        Quaternion::AngleAxis(manager->RotationOnX(), {1, 0, 0}) *
                        Quaternion::Euler(0, 0, 10);
  EXPECT_NEAR(manager->RotationOnX(), 30, 0.6);
  EXPECT_NEAR(manager->RotationOnY(), 60, 1.1);
  EXPECT_TRUE(SameRotation(tilted->transform().rotation(), expected));

  // Speed changes take effect at once.
  b->SpeedOnZ = 0;
  Quaternion before = o->transform().rotation();
  f.Step(10);
  EXPECT_TRUE(SameRotation(o->transform().rotation(), before));
}

// The spinner's angle on the axis that rolls the ship (Y in a vertical level), frame by frame.
class SpinnerTest : public RotationTest {
 protected:
  MoverSpinner* Spinner(SpinMode mode, float speed, float limit, EightDirection heading) {
    Make({}, [&](GameObject& g) {
      mover = g.AddComponent<DirectionalMover>();
      mover->Speed = 1;
      mover->MoverDirection = heading;
      spinner = g.AddComponent<MoverSpinner>();
      spinner->Mode = mode;
      spinner->SpinSpeed = speed;
      spinner->LimitAngle = limit;
    });
    return spinner;
  }
  std::vector<float> Run(double seconds) {
    std::vector<float> angles;
    double until = f.world.time().time + seconds - 1e-9;
    while (f.world.time().time < until) {
      f.Step();
      angles.push_back(Manager()->RotationOnY());
    }
    return angles;
  }
  RotationManager* Manager() { return spinner->gameObject().GetComponent<RotationManager>(); }
  DirectionalMover* mover = nullptr;
  MoverSpinner* spinner = nullptr;
};

TEST_F(SpinnerTest, NormalSpinsUntilTheLimit) {
  Spinner(SpinMode::Normal, 90, 45, EightDirection::None);
  auto angles = Run(2);
  EXPECT_NEAR(angles.back(), 45, 1.6);
  EXPECT_GE(angles.back(), 45);
  EXPECT_FLOAT_EQ(Manager()->FacingAngle(),
                  270);  // an enemy's mover: enemy facing
}

TEST_F(SpinnerTest, NormalWithoutLimitKeepsSpinning) {
  Spinner(SpinMode::Normal, 90, 0, EightDirection::None);
  EXPECT_NEAR(Run(2).back(), 180, 1.6);
}

TEST_F(SpinnerTest, LoopSwingsBetweenTheLimits) {
  Spinner(SpinMode::Loop, 60, 30, EightDirection::None);
  auto angles = Run(3);
  // Reaches 30 after about half a second, then swings down to -30.
  auto top = std::find_if(angles.begin(), angles.end(), [](float a) { return a >= 30; });
  ASSERT_NE(top, angles.end());
  EXPECT_NEAR((top - angles.begin() + 1) / 60.0, 0.5, 0.05);
  auto bottom = std::find_if(top, angles.end(), [](float a) { return a <= -30; });
  ASSERT_NE(bottom, angles.end());
  EXPECT_NEAR((bottom - top) / 60.0, 1.0, 0.05);
  auto [lo, hi] = std::minmax_element(angles.begin(), angles.end());
  EXPECT_GT(*lo, -31.1f);
  EXPECT_LT(*hi, 31.1f);
}

TEST_F(SpinnerTest, BankingFollowsTheSidewaysMotionAndLevelsOut) {
  // A step of 1.5 degrees a frame does not divide the bank: levelling out must not overshoot
  // zero and swing back every frame.
  Spinner(SpinMode::SpinByDirection, 90, 20, EightDirection::Right);
  auto angles = Run(1);
  EXPECT_FLOAT_EQ(angles.back(), 20);  // banked and held
  EXPECT_FLOAT_EQ(*std::max_element(angles.begin(), angles.end()), 20);
  mover->ChangeDirection({0, 0, 0});
  EXPECT_NEAR(Run(1).back(), 0, 0.1);
  mover->ChangeDirection({-1, 0, 0});
  EXPECT_FLOAT_EQ(Run(1).back(), -20);
}

TEST_F(SpinnerTest, BankingWithoutLimitHoldsLevel) {
  Spinner(SpinMode::SpinByDirection, 90, 0, EightDirection::Right);
  auto angles = Run(0.5);
  EXPECT_EQ(*std::max_element(angles.begin(), angles.end()), 0);
  EXPECT_EQ(*std::min_element(angles.begin(), angles.end()), 0);
}

TEST_F(SpinnerTest, PlayerShipsGetThePlayerFacing) {
  Make({}, [&](GameObject& g) {
    g.AddComponent<PlayerMover>();
    spinner = g.AddComponent<MoverSpinner>();
  });
  f.Step();
  EXPECT_FLOAT_EQ(Manager()->FacingAngle(), 90);
}

// What changes with the level's view: the facings, the order of the X and Y steps, and the axis
// and the motion the spinner banks with.
TEST(RotationViewTest, FacingAxisOrderAndBankingFollowTheView) {
  const struct {
    LevelViewType view;
    float enemyFacing, playerFacing;
    EightDirection sideways;  // the motion that banks the ship positively
  } cases[] = {{LevelViewType::Vertical, 270, 90, EightDirection::Right},
               {LevelViewType::Horizontal, 180, 0, EightDirection::Up}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.view));
    Testing::LevelFixture f({-4, -8, 8, 16}, c.view);
    auto make = [&f](auto setup) {
      GameObject* o = f.world.CreateObject("Ship");
      o->SetActive(false);
      o->transform().eulerAngles({0, 0, 10});
      setup(*o);
      o->SetActive(true);
      return o;
    };
    GameObject* tilted = make([](GameObject& g) {
      auto* r = g.AddComponent<BasicRotator>();
      r->SpeedOnX = 30;
      r->SpeedOnY = 60;
    });
    DirectionalMover* mover = nullptr;
    GameObject* banking = make([&](GameObject& g) {
      mover = g.AddComponent<DirectionalMover>();
      mover->Speed = 1;
      mover->MoverDirection = c.sideways;
      auto* s = g.AddComponent<MoverSpinner>();
      s->Mode = SpinMode::SpinByDirection;
      s->SpinSpeed = 60;
      s->LimitAngle = 20;
    });
    f.RunSeconds(1);

    auto* m = tilted->GetComponent<RotationManager>();
    m->SetFaceAngleToEnemy();
    EXPECT_FLOAT_EQ(m->FacingAngle(), c.enemyFacing);
    m->SetFaceAngleToPlayer();
    EXPECT_FLOAT_EQ(m->FacingAngle(), c.playerFacing);
    // Vertical: X, then Y on top of it; horizontal: Y, then X.
    Quaternion x = Quaternion::AngleAxis(m->RotationOnX(), {1, 0, 0});
    Quaternion y = Quaternion::AngleAxis(m->RotationOnY(), {0, 1, 0});
    Quaternion first = c.view == LevelViewType::Vertical ? y * x : x * y;
    EXPECT_GT(m->RotationOnX(), 25);
    EXPECT_GT(m->RotationOnY(), 50);
    EXPECT_TRUE(SameRotation(tilted->transform().rotation(), first * Quaternion::Euler(0, 0, 10)));

    // The bank is on Y in a vertical level, on X in a horizontal one.
    auto* b = banking->GetComponent<RotationManager>();
    const bool vertical = c.view == LevelViewType::Vertical;
    EXPECT_FLOAT_EQ(vertical ? b->RotationOnY() : b->RotationOnX(), 20);
    EXPECT_FLOAT_EQ(vertical ? b->RotationOnX() : b->RotationOnY(), 0);
    // Motion along the scroll direction does not bank.
    mover->ChangeDirection({vertical ? 0.0f : -1.0f, vertical ? -1.0f : 0.0f, 0});
    f.RunSeconds(1);
    EXPECT_NEAR(vertical ? b->RotationOnY() : b->RotationOnX(), 0, 0.1);
  }
}

TEST_F(RotationTest, SpeedControlScalesTheStartSpeedByTheCurve) {
  DirectionalMover* mover = nullptr;
  GameObject* o = Make({}, [&](GameObject& g) {
    mover = g.AddComponent<DirectionalMover>();
    mover->Speed = 4;
    mover->MoverDirection = EightDirection::Up;
    g.AddComponent<MoverSpeedControl>()->Curve = Engine::AnimationCurve::Linear(0, 1, 2, 0);
  });
  f.RunSeconds(1);
  EXPECT_NEAR(mover->Speed, 2, 0.1);
  f.RunSeconds(1.05);
  EXPECT_FLOAT_EQ(mover->Speed, 0);
  float y = o->transform().position().y;
  EXPECT_NEAR(y, 4, 0.15);  // the area under 4 x (1 - t/2) over two seconds
  f.Step(30);
  EXPECT_FLOAT_EQ(o->transform().position().y, y);
  EXPECT_EQ(mover->MoveState(), MoverState::Stopping);
}

}  // namespace
}  // namespace Korvex
