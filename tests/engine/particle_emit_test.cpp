/*
 * Emits particles by hand, advances the world in fixed steps of 1/60 s where time matters, and
 * reads the emitter's parallel arrays back by index. One index means the same particle in
 * positions, velocities, sizes and the rest, and the tests rely on new particles being appended in
 * the order they were emitted. With the shape switched off a particle starts at the gun and flies
 * along its facing, so values can be checked exactly; the shape tests check bounds over many
 * random draws instead. The base fixture sets gravity to zero, which leaves motion to the start
 * velocity and the features a test enables.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/particles/particle_system.hpp"
#include "tests/engine/physics_fixture.hpp"

namespace EngineTest {
namespace {

class EmitTest : public PhysicsTest {
 protected:
  EmitTest() {
    gun = world.CreateObject("Gun");
    // The three coordinates differ so that a swapped axis shows; z does not enter the 2D positions
    // but comes back as the depth of the whole system.
    gun->transform().position({1, 2, 5});
    ps = gun->AddComponent<Engine::ParticleSystem>();
  }
  Engine::Vector2 Pos(int i) const { return {ps->positionsX()[i], ps->positionsY()[i]}; }
  Engine::Vector2 Vel(int i) const { return {ps->velocitiesX()[i], ps->velocitiesY()[i]}; }

  Engine::GameObject* gun;
  Engine::ParticleSystem* ps;
};

TEST_F(EmitTest, StartSettingsAreTheRangeTimesTheMultiplierAlongTheFacing) {
  // Without a shape there is no random offset or direction, so the position and velocity below are
  // exact.
  ps->shape.enabled = false;
  ps->main.startSpeedMultiplier = 4;
  ps->main.startSizeMultiplier = 0.5f;
  ps->main.startLifetimeMultiplier = 3;
  // The multiplier is in radians while rotations() reads in degrees: pi / 2 comes back as 90.
  ps->main.startRotationMultiplier = 3.14159265f / 2;
  ps->main.startColor = {1, 0, 0, 1};
  gun->transform().eulerAngles({0, 0, 90});  // facing (local +Y) now points to -X
  ps->Emit(2);
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(Pos(0), Engine::Vector2(1, 2));
  EXPECT_EQ(Vel(0), Engine::Vector2(-4, 0));
  EXPECT_FLOAT_EQ(ps->sizes()[0], 0.5f);
  EXPECT_FLOAT_EQ(ps->lifetimes()[0], 3);
  EXPECT_NEAR(ps->rotations()[0], 90, 1e-3);
  EXPECT_EQ(ps->colors()[1], (Engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(ps->depth(), 5);

  ps->main.startSize = {1, 3};  // a range: drawn per particle, then scaled
  ps->Emit(50);
  // Starts at 2 because the first two particles keep the size they were emitted with; the range 1
  // to 3 times 0.5 gives 0.5 to 1.5.
  for (int i = 2; i < ps->particleCount(); ++i) {
    EXPECT_GE(ps->sizes()[i], 0.5f);
    EXPECT_LE(ps->sizes()[i], 1.5f);
  }
}

TEST_F(EmitTest, OverridesReplaceOnlyTheFieldsTheySet) {
  ps->shape.enabled = false;
  ps->main.startSpeedMultiplier = 4;
  Engine::ParticleSystem::EmitParams p;
  p.position = Engine::Vector3(7, 8, 0);
  p.velocity = Engine::Vector3(0, -3, 0);
  p.startSize = 2;
  p.startLifetime = 0.25f;
  // Degrees, the same unit rotations() reports, unlike the start rotation multiplier in radians.
  p.rotation = -45;
  p.startColor = Engine::Color{0, 1, 0, 0.5f};
  ps->Emit(p, 1);
  // Empties every override, so the second particle falls back to the emitter's own settings: the
  // gun's position, speed 4 along +Y and a lifetime of 5.
  p.Reset();
  ps->Emit(p, 1);
  EXPECT_EQ(Pos(0), Engine::Vector2(7, 8));
  // An overriding velocity is taken as it is: the speed multiplier of 4 does not scale it.
  EXPECT_EQ(Vel(0), Engine::Vector2(0, -3));
  EXPECT_FLOAT_EQ(ps->sizes()[0], 2);
  EXPECT_FLOAT_EQ(ps->lifetimes()[0], 0.25f);
  EXPECT_FLOAT_EQ(ps->rotations()[0], -45);
  EXPECT_EQ(ps->colors()[0], (Engine::Color{0, 1, 0, 0.5f}));
  EXPECT_EQ(Pos(1), Engine::Vector2(1, 2));
  EXPECT_EQ(Vel(1), Engine::Vector2(0, 4));
  EXPECT_FLOAT_EQ(ps->lifetimes()[1], 5);
}

TEST_F(EmitTest, AnEdgeShapeSpreadsAlongLocalXAndFiresAlongLocalY) {
  ps->shape.shapeType = Engine::ParticleShapeType::Edge;
  ps->shape.radius = 0.5f;
  ps->main.startSpeedMultiplier = 2;
  ps->Emit(100);
  // Both start on the wrong side of any possible position, so the first particle replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 100; ++i) {
    EXPECT_FLOAT_EQ(Pos(i).y, 2);
    EXPECT_EQ(Vel(i), Engine::Vector2(0, 2));
    lo = std::min(lo, Pos(i).x), hi = std::max(hi, Pos(i).x);
  }
  // The edge reaches its radius to either side of the gun: 1 - 0.5 to 1 + 0.5.
  EXPECT_GE(lo, 0.5f);
  EXPECT_LE(hi, 1.5f);
  // The bounds above would also hold if every particle left from the middle; this one demands that
  // the draws use most of the one-unit edge.
  EXPECT_GT(hi - lo, 0.8f);
}

TEST_F(EmitTest, ConeAndCircleShapesStayWithinTheirSpread) {
  ps->shape.shapeType = Engine::ParticleShapeType::Cone;
  ps->shape.radius = 0;
  ps->shape.angle = 30;
  ps->main.startSpeedMultiplier = 1;
  ps->Emit(100);
  // At speed 1 the y component is the cosine of the angle to the facing, so staying within 30
  // degrees means y is at least about 0.866.
  for (int i = 0; i < 100; ++i) EXPECT_GE(Vel(i).y, std::cos(30 * Engine::kDeg2Rad) - 1e-5f);
  // Puts the circle's particles at indices 0 to 99; otherwise the loop below would read the
  // cone's.
  ps->Clear();
  ps->shape.shapeType = Engine::ParticleShapeType::Circle;
  ps->shape.radius = 2;
  ps->Emit(100);
  for (int i = 0; i < 100; ++i) {
    const Engine::Vector2 d = Pos(i) - Engine::Vector2(1, 2);
    EXPECT_LE(d.Magnitude(), 2 + 1e-5f);
    EXPECT_NEAR(Vel(i).Magnitude(), 1, 1e-5f);
    // Very near the centre the offset is too short to give a reliable direction, so only particles
    // further out must fly straight outwards. A dot product above 0.999 allows about 2.6 degrees.
    if (d.Magnitude() > 0.01f) {
      EXPECT_GT(Engine::Vector2::Dot(d.Normalized(), Vel(i)), 0.999f);
    }
  }
}

// Where a fresh emitter's first bolts land along its edge: its generator at work.
std::vector<float> FirstScatter(Engine::World& world, std::optional<uint32_t> seed = {}) {
  // Each call adds another emitter to the world and leaves it there, so repeated calls without a
  // seed compare different emitters.
  auto* ps = world.CreateObject("Emitter")->AddComponent<Engine::ParticleSystem>();
  ps->shape.shapeType = Engine::ParticleShapeType::Edge;
  ps->randomSeed = seed;
  ps->Emit(6);
  // Copies the positions out of the emitter's array, so the result can be kept and compared later.
  return {ps->positionsX(), ps->positionsX() + ps->particleCount()};
}

TEST_F(EmitTest, AnEmitterWithoutASeedTakesOneFromTheWorldsSeed) {
  world.random().Seed(9);
  const std::vector<float> first = FirstScatter(world);
  EXPECT_NE(FirstScatter(world), first) << "two emitters, two streams";
  // The first value of an untouched generator with seed 9. The world's generator must still give
  // it after an emitter has taken its seed, or adding an emitter would shift every later roll of
  // the game.
  const float roll = [&] {
    Engine::Random fresh(9);
    return fresh.Value();
  }();
  world.random().Seed(9);  // a level reseeded as it loads: a retry plays the same bolts
  EXPECT_EQ(FirstScatter(world), first);
  EXPECT_EQ(world.random().Value(), roll) << "handing out seeds rolls nothing";
  world.random().Seed(10);
  EXPECT_NE(FirstScatter(world), first);

  world.random().Seed(9);
  EXPECT_EQ(FirstScatter(world, 5), FirstScatter(world, 5)) << "a seed of its own stays";
  EXPECT_NE(FirstScatter(world, 5), first);
  // As replays recorded before the seeds followed the run's: every one from seed 1.
  world.Local<Engine::EmitterSeeding>().fromWorld = false;
  // With the switch off, an emitter without a seed scatters exactly like one given seed 1,
  // whatever the world's seed is.
  EXPECT_EQ(FirstScatter(world), FirstScatter(world, 1));
}

TEST_F(EmitTest, MaxParticlesCapsEmissionAndStopClearAndPlayControlIt) {
  ps->main.maxParticles = 5;
  ps->Emit(8);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Stop();
  ps->Emit(1);
  // One step is far shorter than the default lifetime of 5 s, so no particle can expire here.
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 5) << "live particles fly on after Stop";
  EXPECT_FALSE(ps->isPlaying());
  // The argument makes Stop drop the live particles as well, at once and without a step.
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  ps->Emit(1);
  EXPECT_EQ(ps->particleCount(), 1);
  // No step follows: deactivating the object empties the emitter immediately.
  gun->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0) << "a switched-off emitter loses its particles";
}

// One velocity curve and the shift it alone should cause; the start speed's share is taken out
// before comparing.
struct CurveCase {
  const char* name;
  Engine::ParticleSpace space;
  float gunAngle;
  Engine::AnimationCurve curve;
  float multiplier;
  Engine::Vector2 expected;  // displacement after 1 s
};

class VelocityCurveTest : public EmitTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(VelocityCurveTest, VelocityOverLifetimeAddsTheCurveTimesItsMultiplier) {
  const CurveCase& c = GetParam();
  gun->transform().eulerAngles({0, 0, c.gunAngle});
  ps->shape.enabled = false;
  ps->main.startSpeedMultiplier = 1;
  // Slightly over one second, so the particle is still alive after 60 steps while its age covers
  // almost the whole curve.
  ps->main.startLifetimeMultiplier = 1.0f + 1e-3f;
  ps->velocityOverLifetime.enabled = true;
  ps->velocityOverLifetime.space = c.space;
  ps->velocityOverLifetime.x = c.curve;
  ps->velocityOverLifetime.xMultiplier = c.multiplier;
  ps->Emit(1);
  // At speed 1 over one second this velocity is also the distance the start speed covers, which is
  // subtracted below.
  const Engine::Vector2 facing = Engine::Vector2(Vel(0));
  gun->transform().eulerAngles({0, 0, c.gunAngle + 90});  // later turns do not bend it
  Steps(60);
  ASSERT_EQ(ps->particleCount(), 1);
  const Engine::Vector2 moved = Pos(0) - Engine::Vector2(1, 2) - facing;
  // The tolerance leaves room for stepping: summing the ramp from 0 to 6 in 60 steps can miss its
  // area of 3 by 6 / 60 / 2 = 0.05.
  EXPECT_NEAR(moved.x, c.expected.x, 0.06f);
  EXPECT_NEAR(moved.y, c.expected.y, 0.06f);
}

// A constant 2 times 1.5 moves 3 units in a second. A local curve turns with the gun, so at 90
// degrees (3, 0) becomes (0, 3), while a world curve stays on X. The ramp averages 3, and a zero
// multiplier cancels the curve.
INSTANTIATE_TEST_SUITE_P(Curves, VelocityCurveTest,
                         ::testing::Values(CurveCase{"constantLocal",
                                                     Engine::ParticleSpace::Local,
                                                     0,
                                                     Engine::AnimationCurve::Constant(0, 1, 2),
                                                     1.5f,
                                                     {3, 0}},
                                           CurveCase{"constantLocalTurned",
                                                     Engine::ParticleSpace::Local,
                                                     90,
                                                     Engine::AnimationCurve::Constant(0, 1, 2),
                                                     1.5f,
                                                     {0, 3}},
                                           CurveCase{"constantWorldTurned",
                                                     Engine::ParticleSpace::World,
                                                     90,
                                                     Engine::AnimationCurve::Constant(0, 1, 2),
                                                     1.5f,
                                                     {3, 0}},
                                           CurveCase{"rampLocal",
                                                     Engine::ParticleSpace::Local,
                                                     0,
                                                     Engine::AnimationCurve::Linear(0, 0, 1, 6),
                                                     1,
                                                     {3, 0}},
                                           CurveCase{"offByMultiplier",
                                                     Engine::ParticleSpace::Local,
                                                     0,
                                                     Engine::AnimationCurve::Constant(0, 1, 2),
                                                     0,
                                                     {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmitTest, SpinBySpeedTurnsParticlesAtTheirShareOfTheRange) {
  ps->shape.enabled = false;
  ps->rotationBySpeed.enabled = true;
  ps->rotationBySpeed.zMultiplier = 3.14159265f;  // half a turn per second
  // Speed picks a share of the spin and is clamped to the range: 20 gives all of it, 10 + 180 =
  // 190 degrees, and 5 gives half, 10 + 90 = 100.
  ps->rotationBySpeed.range = {0, 10};
  Engine::ParticleSystem::EmitParams p;
  p.velocity = Engine::Vector3(20, 0, 0);
  p.rotation = 10;
  ps->Emit(p, 1);
  p.velocity = Engine::Vector3(5, 0, 0);
  ps->Emit(p, 1);
  Steps(60);
  EXPECT_NEAR(ps->rotations()[0], 190, 0.05f);
  EXPECT_NEAR(ps->rotations()[1], 100, 0.05f);
}

// Seven bullets alike: four go through four at a time and three one by one, with every
// feature that moves or turns them on. Any difference between the two ways shows as bits.
TEST_F(EmitTest, IdenticalBulletsStayIdenticalWhereverTheyLieInTheArrays) {
  // A slanted gun mixes both curve axes into both world axes, so rounding in the rotation is
  // tested too.
  gun->transform().eulerAngles({0, 0, 30});
  ps->shape.enabled = false;
  ps->velocityOverLifetime.enabled = true;
  ps->velocityOverLifetime.x = Engine::AnimationCurve::Linear(0, 0, 1, 6);
  ps->velocityOverLifetime.y = Engine::AnimationCurve::Linear(0, 2, 1, -3);
  ps->rotationBySpeed.enabled = true;
  ps->rotationBySpeed.zMultiplier = 2;
  ps->rotationBySpeed.range = {1, 12};
  ps->trails.enabled = true;
  Engine::ParticleSystem::EmitParams p;
  p.position = Engine::Vector3(0, 0, 0);  // the first step's motion shows to the last bit
  p.velocity = Engine::Vector3(3.1f, 7.7f, 0);
  // 50 steps take about 0.83 s, so all seven outlive the loop and keep their indices.
  p.startLifetime = 1.3f;
  ps->Emit(p, 7);
  // Compares bits because == would accept 0 against -0 and reject two equal NaNs.
  auto bits = [](const float* v, int i) { return std::bit_cast<uint32_t>(v[i]); };
  for (int step = 1; step <= 50; ++step) {
    Steps(1);
    ASSERT_EQ(ps->particleCount(), 7);
    for (int i = 1; i < 7; ++i) {
      SCOPED_TRACE(testing::Message() << "bullet " << i << " after step " << step);
      ASSERT_EQ(bits(ps->positionsX(), i), bits(ps->positionsX(), 0));
      ASSERT_EQ(bits(ps->positionsY(), i), bits(ps->positionsY(), 0));
      ASSERT_EQ(bits(ps->rotations(), i), bits(ps->rotations(), 0));
    }
  }
  // Bullets that never turned would also be identical, so this proves that the compared rotations
  // were computed.
  EXPECT_NE(ps->rotations()[0], 0) << "the spin ran";
}

TEST_F(EmitTest, TrailsKeepTheNewestPositionsWithinTheirLifetime) {
  ps->shape.enabled = false;
  ps->trails.enabled = true;
  ps->trails.lifetime = 0.1f;
  ps->main.startSpeedMultiplier = 60;  // one unit per step
  ps->Emit(1);
  // GetTrail writes into the caller's buffer, which must hold at least the number of points asked
  // for.
  Engine::Vector2 pts[Engine::ParticleSystem::kTrailPoints];
  // Points are recorded by steps, so a particle that has only been emitted has no trail yet.
  EXPECT_EQ(ps->GetTrail(0, pts, 8), 0);
  Steps(20);
  const int n = ps->GetTrail(0, pts, 8);
  ASSERT_GE(n, 5);
  ASSERT_LE(n, 8);
  EXPECT_EQ(pts[0], Pos(0)) << "newest first";
  for (int k = 1; k < n; ++k) {
    EXPECT_LT(pts[k].y, pts[k - 1].y);
    // A lifetime of 0.1 s at 60 units per second is 6 units; one more step and a little rounding
    // are allowed.
    EXPECT_GE(pts[k].y, Pos(0).y - 0.1f * 60 - 1.01f) << "no point older than the lifetime";
  }
  EXPECT_EQ(ps->GetTrail(0, pts, 2), 2);
  ps->trails.enabled = false;
  EXPECT_EQ(ps->GetTrail(0, pts, 8), 0);
}

TEST_F(EmitTest, SteadyFireReusesTheArrays) {
  // Three shots per step with a lifetime of 30 steps keep about 90 particles alive, just under
  // this cap.
  ps->main.maxParticles = 100;
  ps->main.startLifetimeMultiplier = 0.5f;
  ps->trails.enabled = true;
  ps->Emit(10);
  // Taken after the first Emit, once the arrays exist. An unchanged address after 120 steps, four
  // lifetimes, shows that expired slots were reused without a new allocation.
  const float* before = ps->positionsX();
  for (int f = 0; f < 120; ++f) {
    ps->Emit(3);
    Steps(1);
  }
  EXPECT_EQ(ps->positionsX(), before);
  EXPECT_LE(ps->particleCount(), 100);
}

}  // namespace
}  // namespace EngineTest
