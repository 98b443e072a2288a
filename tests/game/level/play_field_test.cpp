/*
 * Exercises the components that tie objects to the play field: a trigger region that destroys what
 * leaves it, a placer that puts objects at fractions of the field, and a follower that tracks a
 * target. The region and placer tests run on a level fixture with the field (-5, -10) 10 x 20,
 * while the follower needs only a bare world. Objects are assembled inactive where their fields
 * must be set before creation, then moved by hand between steps. An object has to be seen inside
 * the region for a few frames before moving it out counts as leaving.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/level/destroy_by_region.hpp"
#include "game/level/point_constrain.hpp"
#include "game/level/spawn_position.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

// Destroyed under the region's default mask, unlike layers 0 and 31.
constexpr int kEnemyLayer = 8;

// The region is sized in stage 4 of the level's start-up, which the fixture runs first; so the
// region here comes from a second start-up of its own.
class DestroyRegionTest : public ::testing::Test {
 protected:
  DestroyRegionTest() : run({-5, -10, 10, 20}) {
    // Without gravity, bodies move only when a test moves them.
    Engine::Physics2D::Install(run.world).gravity({0, 0});
    Engine::GameObject* o = run.world.CreateObject("Destroy Region");
    o->SetActive(false);
    // An odd position and scale, so that the tests can see the region reset both; left in place
    // they would shift and stretch the trigger.
    o->transform().position({3, 3, 3});
    o->transform().localScale({2, 2, 2});
    o->AddComponent<Engine::Rigidbody2D>();
    box = o->AddComponent<Engine::BoxCollider2D>();
    region = o->AddComponent<DestroyByRegion>();
  }
  // Call this after changing the region's options, which are read in the start-up run here.
  void Start() {
    region->gameObject().SetActive(true);
    run.Step();
  }
  /// A kinematic body with a small box on `layer`, optionally an enemy with a weapon holder.
  Engine::GameObject* Mover(const std::string& name, int layer, Engine::Vector2 at,
                            bool enemy = false) {
    Engine::GameObject* o = run.world.CreateObject(name);
    o->SetActive(false);
    o->layer = layer;
    o->transform().position({at.x, at.y, 0});
    auto* body = o->AddComponent<Engine::Rigidbody2D>();
    // Kinematic bodies do not push each other, so overlapping boxes stay where the test puts them.
    body->bodyType = Engine::RigidbodyType2D::Kinematic;
    o->AddComponent<Engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    if (enemy) {
      auto* holder = o->AddComponent<HandleWeapon>();
      // The weapons hang under the enemy as its first child, which is where the leaving test looks
      // for them.
      Engine::GameObject* weapons = run.world.CreateObject("Weapons");
      weapons->transform().SetParent(&o->transform(), false);
      holder->WeaponParent = weapons;
      o->AddComponent<Enemy>()->PointGiven = 10;
    }
    o->SetActive(true);
    return o;
  }

  Testing::LevelFixture run;
  Engine::BoxCollider2D* box;
  DestroyByRegion* region;
};

TEST_F(DestroyRegionTest, TheTriggerCoversTheFieldPlusTheOffsetOnEverySide) {
  Start();
  EXPECT_EQ(region->transform().position(), Engine::Vector3(0, 0, 0));
  EXPECT_EQ(region->transform().localScale(), Engine::Vector3(1, 1, 1));
  EXPECT_TRUE(box->isTrigger);
  // The default offset of 2 is added on both sides: 10 + 2 x 2 = 14 wide and 20 + 2 x 2 = 24 high.
  EXPECT_EQ(box->size, Engine::Vector2(14, 24));
  EXPECT_EQ(box->offset, Engine::Vector2(0, 0));
  EXPECT_EQ(region->gameObject().GetComponent<Engine::Rigidbody2D>()->bodyType,
            Engine::RigidbodyType2D::Kinematic);
}

TEST_F(DestroyRegionTest, AnInputRegionIsUsedAsGiven) {
  region->RegionToUse = DestroyByRegion::RegionOption::Input;
  region->InputRegion = {0, 0, 4, 2};
  region->Offset = 1;
  Start();
  // 4 + 2 x 1 = 6 by 2 + 2 x 1 = 4, centred on the given region's middle, (2, 1).
  EXPECT_EQ(box->size, Engine::Vector2(6, 4));
  EXPECT_EQ(box->offset, Engine::Vector2(2, 1));
}

TEST_F(DestroyRegionTest, LeavingDestroysTargetLayersAndShutsEnemyWeaponsDownWithoutScore) {
  Start();
  // References are used instead of raw pointers because they turn false once their object is
  // destroyed, which is what the test checks.
  Engine::Ref<Engine::GameObject> enemy = Mover("Enemy", kEnemyLayer, {0, 0}, true);
  Engine::Ref<Engine::GameObject> rock = Mover("Rock", 0, {1, 0});
  Engine::Ref<Engine::GameObject> odd = Mover("Odd", 31, {2, 0});
  // The region ends at y = 12, the field's top of 10 plus 2, so this one starts outside and never
  // enters.
  Engine::Ref<Engine::GameObject> outside = Mover("Outside", kEnemyLayer, {0, 30});
  int shutdowns = 0;
  enemy->GetComponent<HandleWeapon>()->OnStopFire +=
      ZarnCallback::From([&](ZarnEventArgs*) { ++shutdowns; });
  // Lets the region register the overlaps first; without these frames there would be nothing to
  // leave.
  run.Step(3);
  // Taken while the enemy still exists, since its children cannot be reached through it
  // afterwards.
  Engine::Ref<Engine::GameObject> weapons(&enemy->transform().GetChild(0)->gameObject());
  for (Engine::GameObject* o : {enemy.Get(), rock.Get(), odd.Get()})
    o->transform().position({0, 20, 0});
  outside->transform().position({0, 40, 0});
  run.Step(3);
  EXPECT_FALSE(enemy);
  EXPECT_EQ(shutdowns, 1);  // it was firing: the holder stopped its weapons
  EXPECT_TRUE(weapons);     // left behind for the bullets in flight
  // The enemy is worth 10 points, yet leaving the field earns none.
  EXPECT_EQ(run.level->PlayerScore(), 0);
  EXPECT_TRUE(rock);     // layer 0 is never destroyed
  EXPECT_TRUE(odd);      // nor layer 31
  EXPECT_TRUE(outside);  // never overlapped the region
}

TEST_F(DestroyRegionTest, OnlyLayersOfTheMaskAreDestroyed) {
  region->TargetLayers = Engine::LayerMask::Of(9);
  Start();
  Engine::Ref<Engine::GameObject> enemy = Mover("Enemy", kEnemyLayer, {0, 0});
  Engine::Ref<Engine::GameObject> ship = Mover("Ship", 9, {1, 0});
  run.Step(2);
  // Both go below the lower edge at y = -12, so only the layer tells them apart.
  enemy->transform().position({0, -20, 0});
  ship->transform().position({0, -20, 0});
  run.Step(3);
  EXPECT_TRUE(enemy);
  EXPECT_FALSE(ship);
}

TEST(SpawnPositionTest, PlacesItsTargetOnTheFieldAtItsLayersDepthAndSwitchesItOn) {
  Testing::LevelFixture run({-5, -10, 10, 20});
  Engine::GameObject* target = run.world.CreateObject("Boss");
  target->SetActive(false);
  auto* spawn = run.world.CreateObject("Spawn")->AddComponent<SpawnPosition>();
  spawn->Target = target;
  spawn->PositionX = 1;
  spawn->PositionY = 0;
  spawn->LayerIndex = 2;
  // Has no target, so it places its own object.
  auto* self = run.world.CreateObject("Self")->AddComponent<SpawnPosition>();
  self->PositionX = 2;  // beyond the field: clamped
  self->PositionY = 0.5f;
  run.Step();
  // Fraction 1 across is the right edge, 5, and fraction 0 up is the bottom, -10; layer 2 lies at
  // depth 20.
  EXPECT_EQ(target->transform().position(), Engine::Vector3(5, -10, 20));
  EXPECT_TRUE(target->activeSelf());
  // The 2 is clamped to 1, giving x = 5, and half of the height of 20 from -10 gives y = 0.
  EXPECT_EQ(self->transform().position(), Engine::Vector3(5, 0, 0));
}

TEST(PointConstrainTest, FollowsAtItsStartingOffsetOrOnTheTargetUntilTheTargetGoes) {
  Engine::World world;
  Engine::GameObject* target = world.CreateObject("Ship");
  target->transform().position({1, 1, 0});
  auto* keep = world.CreateObject("Flame")->AddComponent<PointConstrain>();
  // Starts at (0, -1, 5) from the target, the offset it has to keep.
  keep->transform().position({1, 0, 5});
  keep->Target = target;
  auto* snap = world.CreateObject("Shield")->AddComponent<PointConstrain>();
  snap->transform().position({9, 9, 9});
  snap->Target = target;
  snap->SnapToTargetPosition = true;
  // This frame must come before the target moves, so that the offset is taken from the starting
  // positions.
  world.Step(1 / 60.f);
  EXPECT_EQ(snap->transform().position(), Engine::Vector3(1, 1, 0));
  target->transform().position({4, -2, 1});
  world.Step(1 / 60.f);
  // (4, -2, 1) plus the offset (0, -1, 5).
  EXPECT_EQ(keep->transform().position(), Engine::Vector3(4, -3, 6));
  EXPECT_EQ(snap->transform().position(), Engine::Vector3(4, -2, 1));
  world.Destroy(target);
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  // With its target gone the follower stays at its last position.
  EXPECT_EQ(keep->transform().position(), Engine::Vector3(4, -3, 6));
}

}  // namespace
}  // namespace Korvex
