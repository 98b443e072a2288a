/*
 * Checks what follows when a bullet touches a collider: the order of events, which sides can hurt
 * each other and how simultaneous hits count. Each test puts a target three units up, fires a
 * weapon built in code and runs the world for 0.3 s, which at speed 20 is ample for the 2.5 units
 * to the lower face. Listeners write short words into a journal that Take() hands over for
 * comparison, so they have to be attached before Fire().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/weapons/path_weapon.hpp"
#include "game/weapons/radial_weapon.hpp"
#include "tests/game/weapons/weapon_fixture.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

PathWeaponStageData Straight(float damage) {
  PathWeaponStageData s;
  s.Damage = damage;
  s.Speed = 20;
  s.Lifetime = 2;
  s.Size = 0.2f;
  return s;
}

// Bullets fly straight up from the origin into a 2x1 target standing at y = 3.
class WeaponHitTest : public WeaponTest {
 protected:
  // The amounts go into a separate list because the journal words show only the order of events,
  // not their size.
  void Journal(Agent& target) {
    Listen(target.OnTakeShieldDamage, "shield");
    Listen(target.OnTakeHealthDamage, "health");
    target.OnTakeHealthDamage += ZarnCallback::From([this](ZarnEventArgs* a) {
      healthDamage.push_back(static_cast<TakeDamageArgs*>(a)->Damage);
    });
  }
  // Keeps each landing twice: as a word for the order of events, and as a copy of the arguments
  // that can be read after the callback has returned.
  PlayerPathWeapon* PlayerGun(float damage) {
    auto* w =
        MakeWeapon<PlayerPathWeapon>([&](PlayerPathWeapon& g) { g.Stages = {Straight(damage)}; });
    w->OnShotLand += ZarnCallback::From([this](ZarnEventArgs* a) {
      journal.push_back("land");
      lands.push_back(*static_cast<ShotLandArgs*>(a));
    });
    Listen(w->OnDamageEnemy, "damage enemy");
    return w;
  }
  std::vector<float> healthDamage;
  std::vector<ShotLandArgs> lands;
};

TEST_F(WeaponHitTest, APlayerBulletLandsThenDamagesTheEnemyThenAnnouncesIt) {
  TargetAgent* enemy = MakeTarget(AgentSide::Enemy, 0, 3, kEnemyLayer, 100, 5);
  Journal(*enemy);
  PlayerPathWeapon* w = PlayerGun(7);
  w->Fire();
  RunSeconds(0.3);
  EXPECT_THAT(Take(), ElementsAre("land", "health", "damage enemy"));
  EXPECT_THAT(healthDamage, ElementsAre(2));  // 5 on the shield, silently, the rest on health
  EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 98);
  ASSERT_EQ(lands.size(), 1u);
  EXPECT_EQ(lands[0].HitObject, &enemy->gameObject());
  EXPECT_NEAR(lands[0].LandAngle, 270, 1e-3);  // the target's lower face points down
  // The target is 1 high around y = 3, which puts its lower face at 2.5.
  EXPECT_NEAR(lands[0].LandPosition.y, 2.5f, 0.05f);
  EXPECT_EQ(Emitter(*w).particleCount(), 0);  // each bullet hits once
}

TEST_F(WeaponHitTest, BulletsArrivingInOneStepDealOneDamage) {
  TargetAgent* enemy = MakeTarget(AgentSide::Enemy, 0, 3, kEnemyLayer);
  Journal(*enemy);
  PlayerPathWeapon* w = PlayerGun(4);
  // The three bullets share start point and speed, so they arrive together. One counted hit leaves
  // 100 - 4 = 96, where three would leave 88.
  for (int i = 0; i < 3; ++i) w->Fire();
  RunSeconds(0.3);
  EXPECT_THAT(Take(), ElementsAre("land", "health", "damage enemy"));
  EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 96);
}

TEST_F(WeaponHitTest, EnemyBulletsNeverHurtEnemies) {
  TargetAgent* other = MakeTarget(AgentSide::Enemy, 0, 3, kEnemyLayer);
  Journal(*other);
  auto* w = MakeWeapon<EnemyPathWeapon>([](EnemyPathWeapon& g) { g.Settings = Straight(10); });
  Listen(w->OnShotLand, "land");
  w->Fire();
  RunSeconds(0.3);
  EXPECT_THAT(Take(), IsEmpty());  // the layer mask lets them through
  // Even when made to hit one, the side test spares it.
  Emitter(*w).collision.collidesWith = Engine::LayerMask::All();
  // The mask no longer filters the target, so this shot does reach it and only the landing may be
  // reported.
  w->Fire();
  RunSeconds(0.3);
  EXPECT_THAT(Take(), ElementsAre("land"));
  EXPECT_FLOAT_EQ(other->CurrentHealth(), 100);
}

TEST_F(WeaponHitTest, AHitOnSomethingWithoutAnAgentOnlyLands) {
  Engine::GameObject* rock = world.CreateObject("Rock");
  // On the enemy layer the player's bullets can collide with it, although it has no agent to
  // damage.
  rock->layer = kEnemyLayer;
  rock->transform().position({0, 3, 0});
  rock->AddComponent<Engine::BoxCollider2D>()->size = {2, 1};
  PlayerPathWeapon* w = PlayerGun(5);
  w->Fire();
  RunSeconds(0.3);
  EXPECT_THAT(Take(), ElementsAre("land"));
  ASSERT_EQ(lands.size(), 1u);
  EXPECT_EQ(lands[0].HitObject, rock);
}

TEST_F(WeaponHitTest, RadialBulletsUseTheSameRule) {
  TargetAgent* ship = MakeTarget(AgentSide::Player, 0, 3, kPlayerLayer, 50);
  Journal(*ship);
  auto* w = MakeWeapon<EnemyRadialWeapon>([](EnemyRadialWeapon& g) {
    // A single bullet keeps the result exact: one health event, and 50 - 6 = 44.
    g.Settings.BulletNum = 1;
    g.Settings.Speed = 20;
    g.Settings.Damage = 6;
    g.Settings.Size = 0.2f;
  });
  w->Fire();
  RunSeconds(0.3);
  EXPECT_THAT(Take(), ElementsAre("health"));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 44);
}

}  // namespace
}  // namespace Korvex
