/*
 * Checks where a radial weapon puts each bullet of a volley and how long the bullets live. A stage
 * gives the number of bullets, the arc and its shift; one Fire raises a shot event and emits a
 * particle for each bullet. The first test compares both with the expected angles, index by index,
 * and the second derives the lifetime from distance and speed.
 */
#include "game/weapons/radial_weapon.hpp"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/weapons/weapon_fixture.hpp"

namespace Korvex {
namespace {

class RadialWeaponTest : public WeaponTest {};

RadialWeaponStageData Ring(int bullets, float arc, float shift) {
  RadialWeaponStageData s;
  s.BulletNum = bullets;
  s.ArcLength = arc;
  s.ArcShiftAngle = shift;
  s.ArcRadius = 0.5f;
  s.Speed = 5;
  s.Distance = 10;
  s.Size = 0.25f;
  s.BulletRotationOffset = 30;
  return s;
}

TEST_F(RadialWeaponTest, BulletsSpreadEvenlyOverTheArc) {
  // An arc of 360 or more is divided by the number of bullets, a smaller one by the gaps between
  // them. Four over 360 step by 90, two over 720 by 360, and three over 90 by 90 / 2 = 45. The
  // first bullet sits at the shift angle, plus the emitter's own turn.
  struct Case {
    int bullets;
    float arc, shift, emitterAngle;
    std::vector<float> angles;
  } cases[] = {
      {4, 360, 90, 0, {90, 180, 270, 360}},  // a ring: the last does not double the first
      {3, 90, 45, 0, {45, 90, 135}},         // a fan: bullets at both ends
      {1, 270, 60, 0, {60}},                 // one bullet: the arc does not matter
      {2, 720, 0, 0, {0, 360}},
      {3, 90, 45, 90, {135, 180, 225}},  // turned with the emitter
      {0, 360, 90, 0, {}},
  };
  for (const Case& c : cases) {
    auto* w = MakeWeapon<EnemyRadialWeapon>(
        [&](EnemyRadialWeapon& g) { g.Settings = Ring(c.bullets, c.arc, c.shift); }, {2, -1, 5});
    w->transform().eulerAngles({0, 0, c.emitterAngle});
    std::vector<ShotFireArgs> fired;
    w->OnShotFire += ZarnCallback::From(
        [&](ZarnEventArgs* a) { fired.push_back(*static_cast<ShotFireArgs*>(a)); });
    w->Fire();
    Engine::ParticleSystem& ps = Emitter(*w);
    // Both counts are asserted before the loop, which indexes the two lists by the expected
    // angles.
    ASSERT_EQ(fired.size(), c.angles.size()) << c.bullets << " over " << c.arc;
    ASSERT_EQ(ps.particleCount(), int(c.angles.size()));
    for (size_t i = 0; i < c.angles.size(); ++i) {
      const float a = c.angles[i];
      const float r = a * Engine::kDeg2Rad;
      const Engine::Vector3 dir{std::cos(r), std::sin(r), 0};
      EXPECT_NEAR(fired[i].FireAngle, a, 1e-3)
          << c.bullets << " over " << c.arc << ", bullet " << i;
      EXPECT_EQ(fired[i].FirePosition, Engine::Vector3(2, -1, 5) + dir * 0.5f);
      // Particles keep emission order until one dies.
      EXPECT_NEAR(ps.positionsX()[i], 2 + dir.x * 0.5f, 1e-4);
      EXPECT_NEAR(ps.velocitiesX()[i], dir.x * 5, 1e-4);
      EXPECT_NEAR(ps.velocitiesY()[i], dir.y * 5, 1e-4);
      // The sprite turns against the flight angle: with the offset of 30, a bullet flying at 90 is
      // drawn at -60.
      EXPECT_NEAR(ps.rotations()[i], 30 - a, 1e-3);
      EXPECT_FLOAT_EQ(ps.sizes()[i], 0.25f);
    }
    // Removed before `fired` goes out of scope, because the callback holds a reference to it.
    world.DestroyImmediate(&w->gameObject());
  }
}

TEST_F(RadialWeaponTest, BulletsDieAfterTheirDistance) {
  auto* w =
      MakeWeapon<PlayerRadialWeapon>([](PlayerRadialWeapon& g) { g.Stages = {Ring(1, 0, 90)}; });
  // Distance over speed: 10 / 5 = 2 s. The runs below stop at 1.9 s and 2.1 s, just either side of
  // it.
  EXPECT_FLOAT_EQ(Emitter(*w).main.startLifetimeMultiplier, 2);
  w->Fire();
  EXPECT_FLOAT_EQ(Emitter(*w).lifetimes()[0], 2);
  EXPECT_FALSE(Emitter(*w).shape.enabled);
  RunSeconds(1.9);
  EXPECT_EQ(Emitter(*w).particleCount(), 1);
  RunSeconds(0.2);
  EXPECT_EQ(Emitter(*w).particleCount(), 0);

  // A stage flying its bullets inwards (negative speed) still ends them after their distance.
  auto* inward = MakeWeapon<EnemyRadialWeapon>([](EnemyRadialWeapon& g) {
    g.Settings = Ring(1, 0, 90);
    g.Settings.Speed = -5;
  });
  // The lifetime uses the size of the speed, 10 / 5, not its sign; a plain division would give -2.
  EXPECT_FLOAT_EQ(Emitter(*inward).main.startLifetimeMultiplier, 2);
}

}  // namespace
}  // namespace Korvex
