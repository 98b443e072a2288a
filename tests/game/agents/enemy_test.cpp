/*
 * Puts enemies into a small level and checks their damage, drops, score, collisions and events.
 * Make builds an enemy, the test steps the world so that it can judge its position, and then the
 * test hurts, moves or destroys it. Events reach the tests through callbacks that write names into
 * a journal or raise counters. The order of steps matters: Destroy takes effect in a later step,
 * while damage, deactivation and DestroyImmediate show their results at once.
 */
#include "game/agents/enemy.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/registry.hpp"
#include "engine/render/camera.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/agents/pick_up_drop.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for a pickup: remembers where it was sent.
struct FakePickUp : Engine::Component, IPickUpDrop {
  // World position to come to rest at, expected to be the spawn position plus the drop's offset.
  Engine::Vector3 rest;
  bool sent = false;
  void SetSpawnPosition(Engine::Vector3 p) override {
    rest = p;
    sent = true;
  }
};

// An agent on the ship's side that takes collision damage.
struct Ship : Agent {
  Ship() {
    Side(AgentSide::Player);
    AllowCollisionDamage(true);
    MaxHealth(50);
    CurrentHealth(50);
    // Makes a second contact in the same frame harmless: with 8 collision damage, two contacts
    // leave 50 - 8 = 42 health.
    _timeBetweenCollision = 1;
  }
};

// A level whose field is (-4, -8) 8 x 16, seen by a camera of the same size.
class EnemyTest : public ::testing::Test {
 protected:
  EnemyTest() {
    // Lets the JSON templates below name FakePickUp as a component type.
    ENGINE_REGISTER(Engine::ComponentRegistry::Instance(), FakePickUp);
    auto* camera = run.world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    // Half the view's height, so the view is 16 high and, at an aspect of 0.5, 8 wide: x from -4
    // to 4, y from -8 to 8.
    camera->orthographicSize = 8;
    camera->aspectOverride = 0.5f;
    // The event belongs to the class, not to one enemy, so this callback is tied to the level's
    // object instead of being left free like the others.
    Enemy::OnAllEnemyDestroyed +=
        ZarnCallback::From(run.level->gameObject(), [this](ZarnEventArgs*) { ++allGone; });
    run.level->OnScoreChange += ZarnCallback::From([this](ZarnEventArgs*) { ++scoreChanges; });
  }
  // Adds the enemy to an inactive object, lets setUp fill in its fields and only then activates
  // it, so that activation already sees the chosen values.
  Enemy* Make(Engine::Vector3 at, const std::function<void(Enemy&)>& setUp = nullptr) {
    Engine::GameObject* o = run.world.CreateObject("Enemy");
    o->SetActive(false);
    o->transform().position(at);
    auto* e = o->AddComponent<Enemy>();
    if (setUp) setUp(*e);
    o->SetActive(true);
    return e;
  }
  void Listen(ZarnDelegate& event, const std::string& name) {
    event += ZarnCallback::From([this, name](ZarnEventArgs*) { journal.push_back(name); });
  }
  // Empties the journal as it returns it, so each check sees only the events since the last one.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Testing::LevelFixture run;
  std::vector<std::string> journal;
  int allGone = 0;
  int scoreChanges = 0;
};

// With edges at 4 and 8 and a margin of 0.2, the limits are 4.2 and 8.2: a hit at x 4.1 counts,
// one at 4.3 does not. The shield is 0, so a hit of 1 takes health from 5 to 4.
TEST_F(EnemyTest, CanBeHurtOnlyWithinAFifthOfAUnitOfTheCameraArea) {
  struct Case {
    Engine::Vector3 at;
    bool hurt;
  } cases[] = {
      {{0, 0, 0}, true},
      {{4.1f, 0, 0}, true},
      {{4.3f, 0, 0}, false},
      {{0, -8.1f, 0}, true},
      {{0, 8.3f, 0}, false},
      {{-4.3f, 9, 0}, false},
      // The margin lies outside every edge, the left and top ones too.
      {{-4.1f, 0, 0}, true},
      {{-4.3f, 0, 0}, false},
      {{0, 8.1f, 0}, true},
      {{0, -8.3f, 0}, false},
  };
  for (const Case& c : cases) {
    Enemy* e = Make(c.at, [](Enemy& en) { en.Shield = 0; });
    // The enemy works out its immunity during a step, so a hit before this one would not test the
    // position.
    run.Step();
    e->TakeDamage(1, DamageSource::Bullet);
    EXPECT_EQ(e->CurrentHealth(), c.hurt ? 4 : 5) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(e->Immunity(), !c.hurt);
    run.world.DestroyImmediate(&e->gameObject());
  }
}

TEST_F(EnemyTest, CrossingTheEdgeAnnouncesEachChangeOnce) {
  // Begins at y 9, beyond the 8.2 limit, then moves to 7 inside and -9 outside. Each place gets
  // three steps to show that staying put announces nothing more. The listeners join after
  // activation yet hear the first "immune", so that change comes in a step.
  Enemy* e = Make({0, 9, 0});
  Listen(e->OnImmunityActivate, "immune");
  Listen(e->OnImmunityDisabled, "vulnerable");
  run.Step(3);
  e->transform().position({0, 7, 0});
  run.Step(3);
  e->transform().position({0, -9, 0});
  run.Step(3);
  EXPECT_THAT(Take(), ElementsAre("immune", "vulnerable", "immune"));
}

TEST_F(EnemyTest, DefaultBarsTakeAHitOfSevenOnShieldThenHealth) {
  Enemy* e = Make({0, 0, 0});
  run.Step();
  EXPECT_EQ(e->MaxHealth(), 5);
  EXPECT_EQ(e->MaxShield(), 5);
  EXPECT_EQ(e->Side(), AgentSide::Enemy);
  e->TakeDamage(7, DamageSource::Bullet);
  EXPECT_EQ(e->CurrentShield(), 0);
  EXPECT_EQ(e->CurrentHealth(), 3);
}

TEST_F(EnemyTest, DeathDropsScoresAndLeavesThePoolOnce) {
  auto item = run.Template("templates/test/item", R"({"components": [{"type": "FakePickUp"}]})");
  Enemy* e = Make({1, 2, 10}, [&](Enemy& en) {
    en.PointGiven = 30;
    en.dropRadius = 1.5f;
    en.drops = {{100, item}, {100, item}};
  });
  std::vector<DropArgs> dropped;
  e->OnDrop +=
      ZarnCallback::From([&](ZarnEventArgs* a) { dropped.push_back(*static_cast<DropArgs*>(a)); });
  // Lets the enemy see that it stands inside the camera area; until then the hits might be
  // refused.
  run.Step();
  // Two killing hits in one frame: one death.
  e->TakeDamage(100, DamageSource::Bullet);
  e->TakeDamage(100, DamageSource::Bullet);
  EXPECT_EQ(run.level->PlayerScore(), 30);
  EXPECT_EQ(scoreChanges, 1);
  ASSERT_EQ(dropped.size(), 2u);  // each entry rolled on its own
  std::vector<FakePickUp*> items;
  run.level->PickUpParent()->GetComponentsInChildren(items);
  ASSERT_EQ(items.size(), 2u);
  // SpawnPosition is where the enemy died, with its depth of 10. DropPosition is an offset in the
  // plane, with z 0 and a length of at most dropRadius. The pickup starts at the first and is sent
  // to the sum of both.
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(dropped[i].SpawnPosition, Engine::Vector3(1, 2, 10));
    EXPECT_EQ(dropped[i].DropPosition.z, 0);
    EXPECT_LE(dropped[i].DropPosition.Magnitude(), 1.5f);
    EXPECT_EQ(items[i]->transform().position(), Engine::Vector3(1, 2, 10));
    EXPECT_TRUE(items[i]->sent);
    EXPECT_EQ(items[i]->rest, Engine::Vector3(1, 2, 10) + dropped[i].DropPosition);
    EXPECT_TRUE(items[i]->gameObject().activeInHierarchy());
  }
  EXPECT_NE(dropped[0].DropPosition, dropped[1].DropPosition);
  EXPECT_EQ(allGone, 0);
  // The dead enemy leaves the pool in this step, not at the killing hit, hence the count of 0 just
  // before.
  run.Step();
  EXPECT_EQ(allGone, 1);
}

TEST_F(EnemyTest, ChancesAreRolledFromZeroToNinetyNine) {
  auto item = run.Template("templates/test/item", R"({"components": [{"type": "FakePickUp"}]})");
  struct Case {
    // A roll from 0 to 99 drops the item when it is at most the chance. So 0 still drops about 10
    // of 1000, 99 drops all 200, 50 gives about 510 of 1000, and -1 gives none.
    int chance, entries, least, most;
  } cases[] = {{0, 1000, 1, 30}, {99, 200, 200, 200}, {50, 1000, 400, 600}, {-1, 300, 0, 0}};
  for (const Case& c : cases) {
    Enemy* e = Make({0, 0, 0}, [&](Enemy& en) {
      en.drops.assign(size_t(c.entries), {c.chance, item});
    });
    int count = 0;
    e->OnDrop += ZarnCallback::From([&](ZarnEventArgs*) { ++count; });
    e->Drop();
    EXPECT_GE(count, c.least) << c.chance;
    EXPECT_LE(count, c.most) << c.chance;
    run.world.DestroyImmediate(&e->gameObject());
    // Removes this case's pickups, up to a thousand of them, before the next case begins.
    run.world.DestroyImmediate(run.level->PickUpParent());
  }
}

TEST_F(EnemyTest, ADropWithoutAPickUpIsReportedAndLeftAsBuilt) {
  auto rock = run.Template("templates/test/rock", R"({"name": "Rock"})");
  Enemy* e = Make({0, 0, 0}, [&](Enemy& en) { en.drops = {{100, rock}}; });
  int dropped = 0;
  e->OnDrop += ZarnCallback::From([&](ZarnEventArgs*) { ++dropped; });
  Engine::CapturingLogSink log;
  // The object is built from its template all the same; only the OnDrop event is held back.
  e->Drop();
  EXPECT_EQ(
      log.Count(
          "You have added an item to enemy drop which does not have a PickUp Script attached."),
      1);
  EXPECT_EQ(dropped, 0);
  EXPECT_NE(run.world.Find("Rock"), nullptr);
}

TEST_F(EnemyTest, ContactHurtsOnlyTheOtherSideAndAnnouncesEveryAttempt) {
  Enemy* e = Make({0, 0, 0}, [](Enemy& en) { en.collisionDamage = 8; });
  Enemy* other = Make({1, 0, 0});
  auto* ship = run.world.CreateObject("Ship")->AddComponent<Ship>();
  Listen(e->OnCollide, "collide");
  run.Step();
  // Two enemies share a side, so there is neither an event nor damage.
  e->DoCollisionDamage(*other);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(other->CurrentShield(), 5);
  e->DoCollisionDamage(*ship);
  e->DoCollisionDamage(*ship);  // in the ship's cool-down: announced, but no damage
  EXPECT_THAT(Take(), ElementsAre("collide", "collide"));
  EXPECT_EQ(ship->CurrentHealth(), 42);
  // Enemies never take collision damage themselves.
  other->TakeDamage(3, DamageSource::Collision);
  EXPECT_EQ(other->CurrentShield(), 5);
}

TEST_F(EnemyTest, SubscribeAnswersTheEnemyKeys) {
  Enemy* bare = Make({0, 0, 0});
  Engine::GameObject* o = run.world.CreateObject("Armed");
  // Inactive until both components are in place, so the enemy is activated with its weapon holder
  // beside it.
  o->SetActive(false);
  o->AddComponent<HandleWeapon>();
  auto* armed = o->AddComponent<Enemy>();
  o->SetActive(true);
  auto cb = ZarnCallback::From([](ZarnEventArgs*) {});
  struct Case {
    AllAgentEvents key;
    bool bare, armed;
  } cases[] = {
      {AllAgentEvents::DealCollision, true, true},
      {AllAgentEvents::ImmunityActivate, true, true},
      {AllAgentEvents::WeaponsStartFire, false, true},
      {AllAgentEvents::WeaponsStopFire, false, true},
      {AllAgentEvents::Drop, true, true},
      {AllAgentEvents::TakeHealthDamage, true, true},
      {AllAgentEvents::PickUp, false, false},
      {AllAgentEvents::WeaponUpgrade, false, false},
  };
  // The two fire keys depend on a HandleWeapon on the same object. PickUp and WeaponUpgrade are
  // refused with or without one.
  for (const Case& c : cases) {
    EXPECT_EQ(bare->Subscribe(cb, c.key), c.bare) << int(c.key);
    EXPECT_EQ(armed->Subscribe(cb, c.key), c.armed) << int(c.key);
  }
}

TEST_F(EnemyTest, TheLastEnemyLeavingRaisesAllDestroyedOnce) {
  Enemy* a = Make({0, 0, 0});
  Enemy* b = Make({1, 0, 0});
  run.Step();
  run.world.Destroy(&a->gameObject());
  run.Step();
  EXPECT_EQ(allGone, 0);
  // Deactivation counts as leaving the pool, and at once, without a step. Destroying the same
  // enemy afterwards must not count a second time.
  b->gameObject().SetActive(false);
  EXPECT_EQ(allGone, 1);
  run.world.Destroy(&b->gameObject());
  run.Step();
  EXPECT_EQ(allGone, 1);
}

}  // namespace
}  // namespace Korvex
