/*
 * Plays the arena scene frame by frame and checks what happens to its ship, its two enemies and
 * their weapons. The fixture loads the scene before there is a ship, so a test that needs one
 * calls WaitForShip first and only then reads its weapons or damages it. From there a test places
 * enemies, holds or releases the fire axis, lets game time run, and compares event counts, journal
 * entries and the score with the level's numbers. The drop test at the end skips the fixture and
 * builds a fresh scenario per seed, so that whole runs can be compared.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/library/registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/agents/pick_up_drop.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/weapons/path_weapon.hpp"
#include "game/weapons/radial_weapon.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The arena: a 9 x 16 view centred on the origin, the ship appearing at (0, -5.6) after 0.5 s
// with 2 s of immunity; a scout (3 health, 2 shield, 50 points, a 10-damage gun firing down
// from 1 s on) at (0, 9) and a turret (a ring of eight, 120 points) at (0.5, 6).
class ArenaLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(run.Load("scenes/levels/arena"))
        << (run.problems.empty() ? "" : run.problems.front());
    // The lookups come after the load because the controller and both enemies belong to the loaded
    // scene.
    level = LevelController::Instance();
    scout = run.world.Find("Scout")->GetComponent<Enemy>();
    turret = run.world.Find("Turret")->GetComponent<Enemy>();
    ASSERT_NE(scout, nullptr);
    ASSERT_NE(turret, nullptr);
  }
  // Read afresh on each call: it is null once a ship has died, and a later ship is a different
  // object.
  Player* Ship() const { return level->PlayerComponent.Get(); }
  /// Runs until the first ship is there (it arrives at 0.5 s).
  Player* WaitForShip() {
    // Thrown: the callers go on with the ship, so a ship that never comes ends the test here.
    if (const auto came = run.UntilShip(*level); !came) throw std::runtime_error(came.message());
    // The immunity check measures from this time, so it has to be taken as soon as the ship is
    // there.
    spawnedAt = run.world.time().time;
    return Ship();
  }
  /// Parks an enemy at `at`: it stops moving.
  static void Park(Enemy* e, Engine::Vector3 at) {
    // Only the movement stops. A parked enemy's gun goes on firing, which the tests with a parked
    // scout rely on or switch off themselves.
    e->gameObject().GetComponent<DirectionalMover>()->Speed = 0;
    e->transform().position(at);
  }
  // Takes the pointer by reference so that the fixture's own member is cleared along with the
  // object. Removal earns no points, so later score checks count kills alone.
  void Remove(Enemy*& e) {
    run.world.Destroy(&e->gameObject());
    e = nullptr;
  }
  // The axis keeps its value between frames, so one call holds or releases fire until the next
  // call.
  void Fire(bool held) { run.input.axes["Fire1"] = held ? 1.0f : 0.0f; }
  template <class W>
  W* ShipWeapon(const char* name) {
    // Needs a living ship. The result is null if it has no weapon child of that name, so callers
    // assert on it before use.
    Engine::Transform* t = Ship()->transform().Find(std::string("Weapons/") + name);
    return t ? t->gameObject().GetComponent<W>() : nullptr;
  }
  // Entries give what is left in the bar after a hit, not the damage taken: 10 damage on a shield
  // of 40 is written as "shield 30".
  void Journal(Agent& a, const std::string& who) {
    a.OnTakeShieldDamage += ZarnCallback::From([this, who](ZarnEventArgs* e) {
      journal.push_back(who + " shield " +
                        std::to_string(int(static_cast<TakeDamageArgs*>(e)->CurrentBar)));
    });
    a.OnTakeHealthDamage += ZarnCallback::From([this, who](ZarnEventArgs* e) {
      journal.push_back(who + " health " +
                        std::to_string(int(static_cast<TakeDamageArgs*>(e)->CurrentBar)));
    });
  }
  // Hands over the entries and leaves the journal empty, so each check sees only the hits since
  // the one before.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  Testing::Scenario run;
  LevelController* level = nullptr;
  Enemy* scout = nullptr;
  Enemy* turret = nullptr;
  double spawnedAt = 0;
  std::vector<std::string> journal;
};

TEST_F(ArenaLevel, HeldFireShootsEachWeaponAtItsStageRate) {
  Remove(scout);
  Remove(turret);
  WaitForShip();
  auto* cannon = ShipWeapon<PlayerPathWeapon>("Cannon");
  auto* fan = ShipWeapon<PlayerRadialWeapon>("Fan");
  ASSERT_NE(cannon, nullptr);
  ASSERT_NE(fan, nullptr);
  int cannonShots = 0, fanBullets = 0, fanVolleys = 0;
  // No frame has the number -1, so the first bullet counts as a new volley.
  long volleyFrame = -1;
  cannon->OnShotFire += ZarnCallback::From([&](ZarnEventArgs*) { ++cannonShots; });
  fan->OnShotFire += ZarnCallback::From([&](ZarnEventArgs*) {
    ++fanBullets;
    // A volley is every bullet fired in one frame.
    if (run.world.time().frameCount != volleyFrame) ++fanVolleys;
    volleyFrame = run.world.time().frameCount;
  });

  run.RunSeconds(1);
  EXPECT_EQ(cannonShots, 0);  // not without the fire input
  Fire(true);
  run.RunSeconds(2);
  EXPECT_NEAR(cannonShots, 12, 1);  // stage 0: 6 a second
  EXPECT_EQ(fanVolleys, 2);         // 1 volley a second...
  EXPECT_EQ(fanBullets, 2 * 3);     // ...3 bullets each
  EXPECT_GT(cannon->gameObject().GetComponent<Engine::ParticleSystem>()->particleCount(), 0);

  Ship()->WeaponsUpgrade();
  // Fire is still held, so the counters restart here to measure the new stage alone: over 2 s, 8 a
  // second gives 16 cannon shots and 1.5 a second gives 3 volleys.
  cannonShots = fanBullets = fanVolleys = 0;
  run.RunSeconds(2);
  EXPECT_NEAR(cannonShots, 16, 1);  // stage 1: 8 a second
  EXPECT_EQ(fanVolleys, 3);         // 1.5 volleys a second...
  EXPECT_EQ(fanBullets, 3 * 5);     // ...5 bullets each
  Fire(false);
  // Two frames let the release take effect; a shot fired during them is wiped by the reset below.
  run.Step(2);
  cannonShots = 0;
  run.RunSeconds(1);
  EXPECT_EQ(cannonShots, 0);
}

TEST_F(ArenaLevel, HoldingFireClearsTheArena) {
  // The enemies are destroyed during the run, which a raw pointer can't show; a Ref tests false
  // once its target is gone.
  Engine::Ref<Enemy> a(scout), b(turret);
  Fire(true);
  run.RunSeconds(20);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(level->PlayerScore(), 50 + 120);
}

TEST_F(ArenaLevel, ShipBulletsKillAnEnemyInViewAndScoreItsPoints) {
  Remove(turret);
  Park(scout, {0, 0, 10});
  WaitForShip();
  Engine::Ref<Enemy> target(scout);
  Fire(true);
  run.RunSeconds(2);
  EXPECT_FALSE(target);
  EXPECT_EQ(level->PlayerScore(), 50);
}

TEST_F(ArenaLevel, AnEnemyFurtherOutsideTheViewIsHitButNotHurt) {
  Remove(turret);
  WaitForShip();
  auto* cannon = ShipWeapon<PlayerPathWeapon>("Cannon");
  struct Case {
    float y;  // the view's top edge is at 8
    // Both heights are outside the view, by 0.5 and by 0.1. Shots land in both cases but only the
    // nearer one hurts, so the limit for damage lies a little beyond the edge, not on it.
    bool hurt;
  } cases[] = {{8.5f, false}, {8.1f, true}};
  for (const Case& c : cases) {
    Park(scout, {0, c.y, 10});
    int landed = 0;
    cannon->OnShotLand += ZarnCallback::From([&](ZarnEventArgs* a) {
      if (static_cast<ShotLandArgs*>(a)->HitObject == &scout->gameObject()) ++landed;
    });
    // Shield and health are added up so that a loss from either bar shows.
    const float before = scout->CurrentShield() + scout->CurrentHealth();
    Fire(true);
    run.RunSeconds(0.25);
    Fire(false);
    // The burst is over, but its bullets need about a second to climb this far.
    run.RunSeconds(1.5);
    EXPECT_GT(landed, 0) << c.y;
    EXPECT_EQ(scout->CurrentShield() + scout->CurrentHealth() < before, c.hurt) << c.y;
  }
  // The scout was hurt in the second case but not killed, so there are no points.
  EXPECT_EQ(level->PlayerScore(), 0);
}

TEST_F(ArenaLevel, EnemyBulletsSpendTheShieldThenHealthOnceTheSpawnImmunityEnds) {
  Remove(turret);
  // Straight above the ship, so that the gun firing down hits it.
  Park(scout, {0, 2, 10});
  Player* ship = WaitForShip();
  std::vector<double> hitTimes;
  Journal(*ship, "ship");
  ship->OnTakeShieldDamage +=
      ZarnCallback::From([&](ZarnEventArgs*) { hitTimes.push_back(run.world.time().time); });
  ship->OnTakeHealthDamage +=
      ZarnCallback::From([&](ZarnEventArgs*) { hitTimes.push_back(run.world.time().time); });
  run.RunSeconds(6.5);
  ASSERT_FALSE(hitTimes.empty());
  EXPECT_GE(hitTimes.front(), spawnedAt + 2);  // nothing counted while immune
  std::vector<std::string> hits = Take();
  ASSERT_GE(hits.size(), 6u);
  // More hits may follow within the time run; only the first six are compared: four empty the
  // shield of 40, two start on the health of 100.
  hits.resize(6);
  EXPECT_THAT(hits, ElementsAre("ship shield 30", "ship shield 20", "ship shield 10",
                                "ship shield 0", "ship health 90", "ship health 80"));
}

TEST_F(ArenaLevel, EveryNewShipIsImmuneForItsInvincibilityTime) {
  Remove(turret);
  Remove(scout);
  Player* first = WaitForShip();
  run.RunSeconds(2.1);
  // More than shield and health together, so it kills at once now that the 2 s of immunity are
  // over.
  first->TakeDamage(1000, DamageSource::Bullet);
  run.Step();
  EXPECT_EQ(Ship(), nullptr);
  Player* second = WaitForShip();
  run.Step(2);
  EXPECT_TRUE(second->Immunity());
  second->TakeDamage(1000, DamageSource::Bullet);
  // With the two frames above this is about 1.83 s after the spawn, still immune; the 0.3 s
  // further down takes it past 2 s.
  run.RunSeconds(1.8);
  EXPECT_EQ(second->CurrentHealth(), 100);
  run.RunSeconds(0.3);
  EXPECT_FALSE(second->Immunity());
  second->TakeDamage(10, DamageSource::Bullet);
  // 40 less 10: the shield was still full, so the 1000 damage dealt during immunity took nothing
  // from it either.
  EXPECT_EQ(second->CurrentShield(), 30);
}

TEST_F(ArenaLevel, ADeadShipsBulletsFlyOnAndHitForItsBulletRemainTime) {
  Remove(turret);
  Park(scout, {0, 7.5f, 10});
  Player* ship = WaitForShip();
  run.RunSeconds(2.1);
  // Taken while the ship lives, since its own pointer can't be used after its death.
  Engine::Ref<Engine::GameObject> weapons(ship->WeaponParent.Get());
  ASSERT_TRUE(weapons);
  Fire(true);
  run.RunSeconds(0.5);  // bullets take about 0.9 s to reach the scout
  Journal(*scout, "scout");
  ship->TakeDamage(1000, DamageSource::Bullet);
  // With fire released, a following ship doesn't shoot, so the hits below can only come from the
  // old bullets.
  Fire(false);
  run.Step();
  EXPECT_EQ(Ship(), nullptr);
  EXPECT_THAT(Take(), IsEmpty());
  run.RunSeconds(0.9);
  EXPECT_FALSE(Take().empty());  // hits by the dead ship's bullets
  EXPECT_EQ(weapons->transform().parent(), nullptr);
  // One frame and 0.9 s have passed since the death. Another 8.9 s makes about 9.82 s, just short
  // of the 10 s; the 0.2 s after that makes about 10.02 s, just past it.
  run.RunSeconds(10 - 1.0 - 0.1);
  EXPECT_TRUE(weapons);
  run.RunSeconds(0.2);
  EXPECT_FALSE(weapons);
}

TEST_F(ArenaLevel, AnEnemyLeavingTheRegionGoesWithItsWeaponsShutDownAndNoScore) {
  WaitForShip();
  run.RunSeconds(1);  // the scout's gun has started
  auto* gun = scout->transform().Find("Weapons/Gun")->gameObject().GetComponent<EnemyPathWeapon>();
  ASSERT_TRUE(gun->IsFiring());
  int shutdowns = 0, allGone = 0;
  gun->OnStartDestroy += ZarnCallback::From([&](ZarnEventArgs*) { ++shutdowns; });
  Enemy::OnAllEnemyDestroyed +=
      ZarnCallback::From(level->gameObject(), [&](ZarnEventArgs*) { ++allGone; });
  // The scout and its gun are followed separately because they part here: the enemy goes at once,
  // the gun outlives it.
  Engine::Ref<Enemy> leaving(scout);
  Engine::Ref<EnemyPathWeapon> leftGun(gun);
  scout->transform().position({0, -12, 10});  // below the region's bottom at -10
  run.Step(2);
  EXPECT_FALSE(leaving);
  EXPECT_EQ(shutdowns, 1);
  ASSERT_TRUE(leftGun);  // its weapon parent stays for the bullets in flight
  EXPECT_FALSE(leftGun->IsFiring());
  EXPECT_EQ(level->PlayerScore(), 0);
  EXPECT_EQ(allGone, 0);  // the turret is still there
  Park(turret, {2, 12, 10});
  turret->transform().position({2, 13, 10});
  run.Step(2);
  // The turret was the last enemy, so its leaving raises the event, and raises it once.
  EXPECT_EQ(allGone, 1);
}

TEST_F(ArenaLevel, AnEnemyTouchingTheShipHurtsItOncePerCoolDown) {
  Remove(turret);
  Park(scout, {3, 0, 10});  // its gun fires past the ship
  Player* ship = WaitForShip();
  run.RunSeconds(2.1);
  scout->gameObject().GetComponent<HandleWeapon>()->IsFiring(false);
  run.RunSeconds(1);  // its last bullets are gone
  Journal(*ship, "ship");
  int collides = 0;
  scout->OnCollide += ZarnCallback::From([&](ZarnEventArgs*) { ++collides; });
  const Engine::Vector3 at = ship->transform().position();
  // Moves the scout onto the ship for three frames and away for three, so that each call is a new
  // contact and not a continued one.
  auto touch = [&] {
    scout->transform().position(at + Engine::Vector3(0, 0.6f, 0));
    run.Step(3);
    scout->transform().position({3, 0, 10});
    run.Step(3);
  };
  touch();
  // One touch costs 15: 40 becomes 25 here, and 25 becomes 10 at the third touch.
  EXPECT_THAT(Take(), ElementsAre("ship shield 25"));
  run.RunSeconds(0.3);
  touch();  // within the ship's cool-down: announced, nothing taken
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_EQ(collides, 2);
  // The second touch came about 0.4 s after the first and was free; this wait puts the third about
  // 1.5 s after it, when the cool-down has passed.
  run.RunSeconds(1);
  touch();
  EXPECT_THAT(Take(), ElementsAre("ship shield 10"));
}

// Stands in for a pickup in the drop tests.
struct TestPickUp : Engine::Component, IPickUpDrop {
  Engine::Vector3 rest;
  void SetSpawnPosition(Engine::Vector3 p) override { rest = p; }
};

// Runs the scout's death with drops of 100, -1 and 50 percent; returns what dropped.
std::vector<std::string> KillScoutWithDrops(uint64_t seed) {
  // The template below names this type in its text, so it must be registered before the template
  // is loaded.
  ENGINE_REGISTER(Engine::ComponentRegistry::Instance(), TestPickUp);
  Testing::Scenario run(seed);
  EXPECT_TRUE(run.Load("scenes/levels/arena"));
  run.content.AddFile("templates/test/pickup",
                      R"({"name": "Gem", "components": [{"type": "TestPickUp"}]})");
  std::vector<std::string> errors;
  Engine::TemplateRef gem(run.content.LoadTemplate("templates/test/pickup", errors));
  auto* scout = run.world.Find("Scout")->GetComponent<Enemy>();
  // The 100 drops each time and the -1 never does, so a run gives one to five drops, and the four
  // at 50 make the number depend on the seed.
  scout->drops = {{100, gem}, {-1, gem}, {50, gem}, {50, gem}, {50, gem}, {50, gem}};
  scout->dropRadius = 1;
  std::vector<std::string> out;
  scout->OnDrop += ZarnCallback::From([&](ZarnEventArgs* a) {
    auto* d = static_cast<DropArgs*>(a);
    // Positions are recorded, so comparing two results compares where things dropped as well as
    // how many.
    out.push_back(std::to_string(d->DropPosition.x) + "," + std::to_string(d->DropPosition.y));
  });
  run.world.Destroy(run.world.Find("Turret"));
  scout->gameObject().GetComponent<DirectionalMover>()->Speed = 0;
  scout->transform().position({0, 0, 10});
  run.input.axes["Fire1"] = 1;
  run.RunSeconds(3);
  // Exactly the scout's points: it was shot, and the turret destroyed above added nothing.
  EXPECT_EQ(LevelController::Instance()->PlayerScore(), 50);
  std::vector<TestPickUp*> gems;
  LevelController::Instance()->PickUpParent()->GetComponentsInChildren(gems);
  // Each announced drop must also exist as an object under the level's pickup parent.
  EXPECT_EQ(gems.size(), out.size());
  return out;
}

TEST(ArenaDropTest, DropsAreRolledFromTheSeededRandom) {
  std::vector<std::string> a = KillScoutWithDrops(11);
  std::vector<std::string> b = KillScoutWithDrops(11);
  EXPECT_EQ(a, b);
  EXPECT_GE(a.size(), 1u);  // the sure one
  EXPECT_LE(a.size(), 5u);  // never the -1 one
  bool differs = false;
  // Two seeds could happen to roll alike, so up to eight are tried and the first different result
  // ends the loop.
  for (uint64_t seed = 12; seed < 20 && !differs; ++seed) differs = KillScoutWithDrops(seed) != a;
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace Korvex
