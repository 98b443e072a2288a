// Missiles on their own: what they strike, what they ignore, and when they end.
#include "game/agents/missile.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/motion/missile_mover.hpp"
#include "support/homing_arena.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct MissileSpec {
  AgentSide side = AgentSide::Player;
  TargetOption chase = TargetOption::RandomEnemy;
  Agent* target = nullptr;
  float speed = 6;
  float turn = 0;
  float launch = 0;
  float damage = 4;
  float health = 1;
  bool immune = false;
  bool destroyOnLost = false;
};

class MissileTest : public ::testing::Test {
 protected:
  /// A missile as a launcher leaves it: a kinematic circle on its side's layer, set up inactive.
  Missile* Launch(Vector3 at, const MissileSpec& s) {
    GameObject* o = arena.f.world.CreateObject("Missile");
    o->SetActive(false);
    o->layer = Engine::Layers::NameToLayer(s.side == AgentSide::Enemy ? "Enemy" : "Player");
    o->transform().position(at);
    Testing::HomingArena::Kinematic(*o);
    o->AddComponent<Engine::CircleCollider2D>()->radius = 0.2f;
    auto* m = o->AddComponent<Missile>();
    auto* mover = o->AddComponent<MissileMover>();
    mover->targetOption = s.chase;
    mover->Target = s.target;
    mover->Speed = s.speed;
    mover->TurnSpeed = s.turn;
    mover->FollowAngle = s.launch;
    m->side = s.side;
    m->Damage = s.damage;
    m->Health = s.health;
    m->ImmunityFromBullet = s.immune;
    m->DestroyOnTargetLost = s.destroyOnLost;
    m->OnCollide += ZarnCallback::From([this](ZarnEventArgs* a) {
      strikes.push_back(static_cast<MissileCollideArgs*>(a)->HitObject);
    });
    o->SetActive(true);
    return m;
  }

  Testing::HomingArena arena;
  std::vector<GameObject*> strikes;
};

TEST_F(MissileTest, StrikesTheFirstEnemyItTouchesOnceAndIsGone) {
  // Two enemies side by side across its path, straight up from a player missile: it touches
  // both in the same step.
  Enemy* left = arena.Enemy({-0.35f, 3, 0});
  Enemy* right = arena.Enemy({0.35f, 3, 0});
  Engine::Ref<Missile> missile = Launch({0, 0, 0}, {});  // player facing: up, not turning
  std::vector<DamageSource> sources;
  for (Enemy* e : {left, right})
    e->OnTakeHealthDamage += ZarnCallback::From(
        [&](ZarnEventArgs* a) { sources.push_back(static_cast<TakeDamageArgs*>(a)->Source); });
  arena.RunSeconds(1);
  EXPECT_FALSE(missile);
  ASSERT_EQ(strikes.size(), 1u);
  Enemy* hit = strikes[0] == &left->gameObject() ? left : right;
  Enemy* spared = hit == left ? right : left;
  EXPECT_FLOAT_EQ(hit->CurrentHealth(), 10 - 4);
  EXPECT_FLOAT_EQ(spared->CurrentHealth(), 10);
  EXPECT_THAT(sources, ElementsAre(DamageSource::Missile));
}

TEST_F(MissileTest, PassesThroughItsOwnSide) {
  // A player missile flying through the ship, then on into an enemy beyond it.
  Player* ship = arena.Ship({0, 2, 0});
  Enemy* enemy = arena.Enemy({0, 5, 0});
  Engine::Ref<Missile> missile = Launch({0, 0, 0}, {});  // player facing: up, not turning
  arena.RunSeconds(0.45);                                // through the ship by now
  EXPECT_TRUE(missile);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100);
  EXPECT_GT(missile->transform().position().y, 2.5f);
  arena.RunSeconds(0.5);
  EXPECT_FALSE(missile);
  EXPECT_THAT(strikes, ElementsAre(&enemy->gameObject()));
}

TEST_F(MissileTest, AnEnemyMissileHomesInOnTheShipAndStrikesIt) {
  Player* ship = arena.Ship({4, -4, 0});
  // Launched straight down (the enemy facing), turning 180 a second towards the ship.
  Engine::Ref<Missile> missile =
      Launch({0, 4, 0},
             {.side = AgentSide::Enemy, .chase = TargetOption::Player, .turn = 180, .damage = 12});
  arena.RunSeconds(3);
  EXPECT_FALSE(missile);
  EXPECT_THAT(strikes, ElementsAre(&ship->gameObject()));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100 - 12);
}

TEST_F(MissileTest, ImmuneMissilesIgnoreEveryDamageOthersCanBeShotDown) {
  for (bool immune : {true, false}) {
    SCOPED_TRACE(immune ? "immune" : "not immune");
    Missile* m = Launch({0, 0, 0}, {.speed = 0, .health = 3, .immune = immune});
    arena.Step();
    EXPECT_EQ(m->Immunity(), immune);
    EXPECT_FLOAT_EQ(m->MaxHealth(), 3);
    for (DamageSource source : {DamageSource::Mine, DamageSource::Collision})
      m->TakeDamage(5, source);
    // Collision damage never counts: a missile keeps AllowCollisionDamage false.
    EXPECT_FLOAT_EQ(m->CurrentHealth(), immune ? 3 : -2);
    EXPECT_EQ(m->DestroyStarted(), !immune);
    arena.Step();
  }
}

TEST_F(MissileTest, LosingItsTargetEndsItOnlyWhenSoSet) {
  for (bool destroyOnLost : {true, false}) {
    SCOPED_TRACE(destroyOnLost ? "destroyed on loss" : "flies on");
    Enemy* target = arena.Enemy({8, 8, 0});
    Engine::Ref<Missile> m = Launch({0, 0, 0}, {.chase = TargetOption::InputAgent,
                                                .target = target,
                                                .speed = 0.5f,
                                                .turn = 90,
                                                .destroyOnLost = destroyOnLost});
    arena.Step(10);
    ASSERT_TRUE(m);  // a given target is tracked from the start: never lost on the first frame
    arena.f.world.Destroy(&target->gameObject());
    arena.Step(2);  // removed after the first, noticed in the second
    EXPECT_EQ(bool(m), !destroyOnLost);
    if (m) arena.f.world.Destroy(&m->gameObject());
    arena.Step();
  }
}

TEST_F(MissileTest, SubscribeAnswersItsOwnKeysAndTheAgentsOnes) {
  Missile* m = Launch({0, 0, 0}, {.speed = 0});
  auto callback = ZarnCallback::From([](ZarnEventArgs*) {});
  for (AllAgentEvents key : {AllAgentEvents::DealCollision, AllAgentEvents::ImmunityActivate,
                             AllAgentEvents::ImmunityDisabled, AllAgentEvents::Destroy,
                             AllAgentEvents::TakeHealthDamage})
    EXPECT_TRUE(m->Subscribe(callback, key)) << int(key);
  for (AllAgentEvents key :
       {AllAgentEvents::DetonationStart, AllAgentEvents::Drop, AllAgentEvents::WeaponUpgrade})
    EXPECT_FALSE(m->Subscribe(callback, key)) << int(key);
}

}  // namespace
}  // namespace Korvex
