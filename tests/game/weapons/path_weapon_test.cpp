/*
 * Checks how a path weapon turns its stage settings into emitter settings, and how a shot leaves
 * the emitter. Stages come from one helper whose fixed numbers the checks then look for in the
 * particle modules. Creation sets up the emitter's general form and applies the first stage; an
 * upgrade writes the next stage onto the same emitter, so what one stage switched on must be
 * switched off by a later one. The last test fires and compares the reported shot with the
 * particle emitted.
 */
#include "game/weapons/path_weapon.hpp"

#include <gtest/gtest.h>

#include "tests/game/weapons/weapon_fixture.hpp"

namespace Korvex {
namespace {

class PathWeaponTest : public WeaponTest {};

// The parameters are what the tests vary: trail, spin in degrees a second, and sprite. The other
// values are distinct from one another, so a setting written to the wrong module field shows up.
PathWeaponStageData Looks(const char* trail, float spin, const char* bullet = "") {
  PathWeaponStageData s;
  s.Speed = 12;
  s.Size = 0.3f;
  s.Lifetime = 1.5f;
  s.ColliderSize = 0.8f;
  s.CurveRange = 2;
  s.BulletRotationOffset = 90;
  // Rises from 0 at birth to 1 at the end of life; CurveRange then scales it, so the sideways
  // speed ends at 1 * 2 = 2.
  s.Curve = Engine::AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
  s.TrailMaterial = trail;
  s.TrailTime = 0.25f;
  s.TrailWidth = 0.5f;
  s.BulletRotationSpeed = spin;
  s.BulletMaterial = bullet;
  return s;
}

TEST_F(PathWeaponTest, StageSettingsDriveTheEmitter) {
  auto* w = MakeWeapon<PlayerPathWeapon>([](PlayerPathWeapon& g) {
    g.Stages = {Looks("sprites/bullets/trail", 180, "sprites/bullets/blue")};
  });
  Engine::ParticleSystem& ps = Emitter(*w);
  EXPECT_TRUE(w->Initialized);
  EXPECT_TRUE(ps.shape.enabled);
  EXPECT_EQ(ps.shape.shapeType, Engine::ParticleShapeType::Edge);
  EXPECT_FLOAT_EQ(ps.shape.radius, 0.01f);
  EXPECT_TRUE(ps.velocityOverLifetime.enabled);
  EXPECT_TRUE(ps.collision.enabled);
  EXPECT_TRUE(ps.collision.killOnHit);
  EXPECT_TRUE(ps.collision.sendCollisionMessages);
  EXPECT_FLOAT_EQ(ps.collision.radiusScale, 0.8f);
  EXPECT_FLOAT_EQ(ps.main.startSizeMultiplier, 0.3f);
  EXPECT_FLOAT_EQ(ps.main.startLifetimeMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(ps.main.startSpeedMultiplier, 12);
  // Stage angles are in degrees and the emitter's in radians: the offset of 90 becomes pi / 2, and
  // the spin of 180 below becomes pi.
  EXPECT_NEAR(ps.main.startRotationMultiplier, 1.5707963f, 1e-6);
  EXPECT_FLOAT_EQ(ps.velocityOverLifetime.x.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(ps.velocityOverLifetime.xMultiplier, 2);
  // The curve acts across the flight direction only; the speed along it comes from the start
  // speed.
  EXPECT_FLOAT_EQ(ps.velocityOverLifetime.yMultiplier, 0);
  EXPECT_TRUE(ps.rotationBySpeed.enabled);
  EXPECT_TRUE(ps.rotationBySpeed.separateAxes);
  EXPECT_NEAR(ps.rotationBySpeed.zMultiplier, 3.14159265f, 1e-5);
  EXPECT_TRUE(ps.trails.enabled);
  EXPECT_FLOAT_EQ(ps.trails.lifetime, 0.25f);
  EXPECT_FLOAT_EQ(ps.trails.widthOverTrailMultiplier, 0.5f);
  EXPECT_FLOAT_EQ(ps.trails.widthOverTrail.Evaluate(0), 1);  // full width at the bullet
  EXPECT_FLOAT_EQ(ps.trails.widthOverTrail.Evaluate(1), 0);
  auto* renderer = w->gameObject().GetComponent<Engine::ParticleSystemRenderer>();
  EXPECT_EQ(renderer->trailMaterial, "sprites/bullets/trail");
  EXPECT_EQ(renderer->material, "sprites/bullets/blue");
}

TEST_F(PathWeaponTest, ALaterStageTurnsTrailsAndSpinOffAndKeepsTheSprite) {
  auto* w = MakeWeapon<PlayerPathWeapon>([](PlayerPathWeapon& g) {
    g.Stages = {Looks("sprites/bullets/trail", 180, "sprites/bullets/blue"), Looks("", 0)};
  });
  // Trails and spin follow the new stage, whereas the renderer goes on showing the first stage's
  // sprite.
  w->Upgrade();
  Engine::ParticleSystem& ps = Emitter(*w);
  EXPECT_FALSE(ps.trails.enabled);
  EXPECT_FALSE(ps.rotationBySpeed.enabled);
  EXPECT_EQ(w->gameObject().GetComponent<Engine::ParticleSystemRenderer>()->material,
            "sprites/bullets/blue");
}

TEST_F(PathWeaponTest, NoSpinStageTurnsOffTheTemplatesSpin) {
  auto* w = MakeWeapon<EnemyPathWeapon>([](EnemyPathWeapon& g) {
    g.Settings = Looks("", 0);
    // The fixture adds the emitter before the weapon, so setUp can already reach it and play the
    // part of a template that was designed with spin and trails on.
    auto& ps = *g.gameObject().GetComponent<Engine::ParticleSystem>();
    ps.rotationBySpeed.enabled = true;
    ps.trails.enabled = true;
  });
  EXPECT_FALSE(Emitter(*w).rotationBySpeed.enabled);
  EXPECT_FALSE(Emitter(*w).trails.enabled);
}

TEST_F(PathWeaponTest, AWeaponAlreadySetUpKeepsItsEmitterAsDesignedButTakesItsStages) {
  auto* w = MakeWeapon<EnemyPathWeapon>([](EnemyPathWeapon& g) {
    // Set before activation, this makes creation skip the general emitter setup, so the cone is
    // not replaced by the usual edge shape. The stage is still applied, which the start speed of
    // 12 shows.
    g.Initialized = true;
    g.Settings = Looks("", 0);
    g.gameObject().GetComponent<Engine::ParticleSystem>()->shape.shapeType =
        Engine::ParticleShapeType::Cone;
  });
  EXPECT_EQ(Emitter(*w).shape.shapeType, Engine::ParticleShapeType::Cone);
  EXPECT_FLOAT_EQ(Emitter(*w).main.startSpeedMultiplier, 12);
}

TEST_F(PathWeaponTest, FireAnnouncesTheShotAndEmitsAlongTheEmittersFacing) {
  auto* w = MakeWeapon<PlayerPathWeapon>([](PlayerPathWeapon& g) { g.Stages = {Looks("", 0)}; },
                                         {1, 2, 10});
  w->transform().eulerAngles({0, 0, 90});  // facing (local up) now points left
  std::vector<ShotFireArgs> fired;
  // The arguments are copied, so the checks do not depend on how long the event's own object
  // lives.
  w->OnShotFire += ZarnCallback::From(
      [&](ZarnEventArgs* a) { fired.push_back(*static_cast<ShotFireArgs*>(a)); });
  w->Fire();
  ASSERT_EQ(fired.size(), 1u);
  // The reported angle is the emitter's rotation, not the compass direction of flight: at 90 the
  // local up axis points along -x, so speed 12 gives a velocity of (-12, 0).
  EXPECT_NEAR(fired[0].FireAngle, 90, 1e-3);
  EXPECT_EQ(fired[0].FirePosition, Engine::Vector3(1, 2, 10));
  Engine::ParticleSystem& ps = Emitter(*w);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_NEAR(ps.velocitiesX()[0], -12, 1e-3);
  EXPECT_NEAR(ps.velocitiesY()[0], 0, 1e-3);
}

}  // namespace
}  // namespace Korvex
