// Missile weapons: the hidden missile they prepare, what each stage writes into it, and what
// each launch carries (heading, scale, lifetime, side, impact reports).
#include "game/weapons/missile_weapon.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider_2d.hpp"
#include "game/motion/missile_mover.hpp"
#include "support/homing_arena.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::SizeIs;

// Speed 5 and TurnSpeed 120 are fixed here because the checks on the prepared mover compare
// against those very numbers. Size, RandomStartRotation and MissileObject keep their defaults; a
// test that needs another value writes it after the call.
MissileWeaponStageData Stage(float damage, float rate, float health, float life = 5) {
  MissileWeaponStageData s;
  s.Damage = damage;
  s.Rate = rate;
  s.Speed = 5;
  s.TurnSpeed = 120;
  s.LifeTime = life;
  s.Health = health;
  return s;
}

class MissileWeaponTest : public ::testing::Test {
 protected:
  /// A weapon of type W on a launcher at `at`, turned `angle` degrees, set up before creation.
  template <class W>
  W* Launcher(const std::function<void(W&)>& setUp, Vector3 at = {}, float angle = 0) {
    GameObject* o = arena.f.world.CreateObject("Launcher");
    // The object stays inactive until setUp has filled the component, because activation runs the
    // creation step and that step already reads the stages.
    o->SetActive(false);
    o->transform().position(at);
    o->transform().eulerAngles({0, 0, angle});
    W* w = o->AddComponent<W>();
    setUp(*w);
    o->SetActive(true);
    // Subscribed after activation, so events raised during creation would not be recorded. All
    // launchers of one test append to the same two lists, in the order the events come.
    w->OnShotFire += ZarnCallback::From([this](ZarnEventArgs* a) {
      fireAngles.push_back(static_cast<ShotFireArgs*>(a)->FireAngle);
    });
    w->OnShotLand += ZarnCallback::From(
        [this](ZarnEventArgs* a) { lands.push_back(static_cast<ShotLandArgs*>(a)->HitObject); });
    return w;
  }
  /// The missiles in flight (the prepared ones are hidden).
  std::vector<Missile*> Flying() { return arena.f.world.FindObjectsOfType<Missile>(); }
  Engine::TemplateRef Template(const std::string& json) {
    return arena.f.Template("templates/test/missile", json);
  }

  Testing::HomingArena arena;
  // One heading per launch in degrees, as the weapon reports it, without the facing that the mover
  // adds: a player weapon turned 30 records 30 while its missile flies at 120.
  std::vector<float> fireAngles;
  // Objects that were hit, compared by address only, so an entry may outlast the object it points
  // to.
  std::vector<GameObject*> lands;
};

TEST_F(MissileWeaponTest, WithoutATemplateItPreparesABareMissileOfItsSide) {
  // The player form takes a list of stages and the enemy form a single Settings. Both get the same
  // numbers, so one loop can check them and only layer, chase target and side differ.
  auto* player = Launcher<PlayerMissileWeapon>([](auto& w) { w.Stages = {Stage(3, 1, 2)}; });
  auto* enemy = Launcher<EnemyMissileWeapon>([](auto& w) { w.Settings = Stage(3, 1, 2); });
  struct Expect {
    MissileWeapon* weapon;
    const char* layer;
    TargetOption chase;
    AgentSide side;
  };
  for (const Expect& e : {Expect{player, "Player", TargetOption::RandomEnemy, AgentSide::Player},
                          Expect{enemy, "Enemy", TargetOption::Player, AgentSide::Enemy}}) {
    SCOPED_TRACE(e.layer);
    EXPECT_TRUE(e.weapon->Initialized);
    GameObject* prepared = e.weapon->MissileObject.Get();
    // ASSERT rather than EXPECT, since the lines below dereference the pointer and would crash on
    // null.
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->name, "Missile 1");
    EXPECT_FALSE(prepared->activeSelf());
    EXPECT_EQ(prepared->layer, Engine::Layers::NameToLayer(e.layer));
    EXPECT_NE(prepared->GetComponent<Engine::Collider2D>(), nullptr);
    Missile* missile = e.weapon->MissileScript.Get();
    ASSERT_NE(missile, nullptr);
    ASSERT_NE(missile->MyMover.Get(), nullptr);
    EXPECT_EQ(missile->MyMover->targetOption, e.chase);
    EXPECT_EQ(missile->side, e.side);
    EXPECT_FLOAT_EQ(missile->Damage, 3);
    EXPECT_FLOAT_EQ(missile->MyMover->Speed, 5);
    EXPECT_FLOAT_EQ(missile->MyMover->TurnSpeed, 120);
  }
  // The search passes over inactive objects, so the two prepared missiles do not count, and
  // nothing has been fired.
  EXPECT_THAT(Flying(), SizeIs(0));
}

TEST_F(MissileWeaponTest, ATemplateMissingPartsGetsThemAndKeepsItsOwn) {
  // The template brings a collider and a mover but no Missile component, so the weapon has to add
  // that one and connect it to the mover already there.
  Engine::TemplateRef t = Template(R"({"name": "Dart", "scale": [0.5, 0.5, 1], "components": [
      {"type": "CircleCollider2D", "radius": 0.3},
      {"type": "MissileMover", "Speed": 1}]})");
  auto* w = Launcher<EnemyMissileWeapon>([&](auto& g) {
    g.Settings = Stage(4, 1, 2);
    g.Settings.MissileObject = t;
  });
  GameObject* prepared = w->MissileObject.Get();
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(prepared->name, "Dart");
  EXPECT_EQ(prepared->GetComponents<Engine::Collider2D>().size(), 1u);  // its own, no second
  // A second mover added beside the template's would show here: the script must hold the one found
  // on the object.
  EXPECT_EQ(w->MissileScript->MyMover.Get(), prepared->GetComponent<MissileMover>());
  w->Fire();
  ASSERT_THAT(Flying(), SizeIs(1));
  Missile* m = Flying()[0];
  EXPECT_EQ(m->gameObject().name, "Dart");
  // A launched missile has no parent, so moving or destroying the launcher does not carry it
  // along.
  EXPECT_EQ(m->gameObject().transform().parent(), nullptr);
  EXPECT_EQ(m->gameObject().transform().localScale(), (Vector3{0.5f, 0.5f, 1}));  // Size 0
  EXPECT_FLOAT_EQ(m->MyMover->Speed, 5);  // the stage wins over the template
}

TEST_F(MissileWeaponTest, ALaunchTakesTheWeaponsHeadingAndTheStagesScale) {
  auto* w = Launcher<PlayerMissileWeapon>(
      [](auto& g) {
        // The stages differ only in Size. The first leaves the bare missile at scale 1, the second
        // sets 2 on all three axes.
        g.Stages = {Stage(1, 1, 1), Stage(1, 1, 1)};
        g.Stages[1].Size = 2;
      },
      {1, 2, 0}, 30);
  w->Fire();
  // One frame of flight is allowed for in the tolerances below: at a sixtieth of a second,
  // TurnSpeed 120 turns a missile by 2 degrees and speed 5 moves it by about 0.08.
  arena.Step();
  ASSERT_THAT(Flying(), SizeIs(1));
  Missile* first = Flying()[0];
  EXPECT_THAT(fireAngles, ElementsAre(::testing::FloatNear(30, 1e-3f)));
  // 30 from the weapon on top of the player facing (up).
  EXPECT_NEAR(first->MyMover->FollowAngle, 120, 2.1f);
  EXPECT_EQ(first->transform().localScale(), (Vector3{1, 1, 1}));
  w->Upgrade();
  w->Fire();
  arena.Step();
  ASSERT_THAT(Flying(), SizeIs(2));
  // The order of the search result is not relied on; the newer missile is whichever is not the
  // first.
  Missile* second = Flying()[0] == first ? Flying()[1] : Flying()[0];
  EXPECT_EQ(second->transform().localScale(), (Vector3{2, 2, 2}));
  EXPECT_NEAR(Vector3::Distance(second->transform().position(), {1, 2, 0}), 0, 0.2f);
}

TEST_F(MissileWeaponTest, RandomStartHeadingsSpreadOverTheCircle) {
  auto* w = Launcher<EnemyMissileWeapon>([](auto& g) {
    g.Settings = Stage(1, 1, 1);
    g.Settings.RandomStartRotation = true;
  });
  for (int i = 0; i < 40; ++i) w->Fire();
  ASSERT_THAT(fireAngles, SizeIs(40));
  const auto [lo, hi] = std::minmax_element(fireAngles.begin(), fireAngles.end());
  EXPECT_GE(*lo, 0);
  // Strictly below 360, which would be the same heading as 0.
  EXPECT_LT(*hi, 360);
  // Forty even draws would all fall within 180 degrees with odds of less than one in ten billion,
  // so a failure points to a narrow or constant heading rather than bad luck.
  EXPECT_GT(*hi - *lo, 180);
  for (float a : fireAngles) EXPECT_EQ(a, std::floor(a));  // whole degrees
}

TEST_F(MissileWeaponTest, HeldFireLaunchesAtTheStageRateAndEachMissileLivesItsLifeTime) {
  auto* w = Launcher<EnemyMissileWeapon>([](auto& g) {
    g.Settings = Stage(1, 2, 1, 4);
    g.Settings.Speed = 0;  // they stay, so only their lifetime ends them
  });
  w->IsFiring(true);
  // Rate 2 launches at about 0, 0.5, 1 and 1.5 s; the fifth would come at 2 s, so stopping at 1.99
  // leaves four. With a lifetime of 4 s they end at about 4, 4.5, 5 and 5.5 s, which the two later
  // waits, reaching 4.04 and 5.64 s, fall between and after.
  arena.RunSeconds(1.99);
  EXPECT_THAT(fireAngles, SizeIs(4));
  w->IsFiring(false);
  EXPECT_THAT(Flying(), SizeIs(4));
  arena.RunSeconds(2.05);  // 4 s after the first launch
  EXPECT_THAT(Flying(), SizeIs(3));
  arena.RunSeconds(1.6);  // 4 s after the last
  EXPECT_THAT(Flying(), SizeIs(0));
}

TEST_F(MissileWeaponTest, AStageWithoutHealthMakesUnshootableMissilesTheNextOneShootableAgain) {
  auto* w = Launcher<PlayerMissileWeapon>([](auto& g) {
    // Health 0 makes the first missile immune to bullets. The second stage has to clear that
    // immunity again, or the damage of 5 against its health of 3 would leave two missiles flying.
    g.Stages = {Stage(1, 1, 0), Stage(1, 1, 3)};
    for (auto& s : g.Stages) s.Speed = 0;
  });
  w->Fire();
  w->Upgrade();
  w->Fire();
  arena.Step();
  ASSERT_THAT(Flying(), SizeIs(2));
  // Flying() returns a fresh list, so a missile ended by the damage does not disturb the loop; the
  // step after it lets the removal take effect.
  for (Missile* m : Flying()) m->TakeDamage(5, DamageSource::Bullet);
  arena.Step();
  ASSERT_THAT(Flying(), SizeIs(1));
  EXPECT_TRUE(Flying()[0]->ImmunityFromBullet);
}

TEST_F(MissileWeaponTest, MissilesStrikeOnlyTheOtherSideAndReportEachImpactOnce) {
  // Enemy missiles launched down at the ship through an enemy in the way, and a player
  // missile launched up through the ship into that enemy.
  Player* ship = arena.Ship({0, -4, 0});
  // The enemy sits between launcher and ship. From y = 3 the missile passes it after about 0.6 s
  // and reaches the ship after 1.4 s at speed 5, inside the 2 s run.
  Enemy* enemy = arena.Enemy({0, 0, 0}, 20);
  auto* theirs =
      Launcher<EnemyMissileWeapon>([](auto& g) { g.Settings = Stage(6, 1, 1); }, {0, 3, 0});
  theirs->Fire();
  arena.RunSeconds(2);
  EXPECT_THAT(lands, ElementsAre(&ship->gameObject()));
  EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 20);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100 - 6);

  // Emptied so that the second half sees only the player missile's impacts; a single expected
  // element also proves the hit was reported once.
  lands.clear();
  auto* ours =
      Launcher<PlayerMissileWeapon>([](auto& g) { g.Stages = {Stage(5, 1, 1)}; }, {0, -6, 0});
  ours->Fire();
  arena.RunSeconds(2);
  EXPECT_THAT(lands, ElementsAre(&enemy->gameObject()));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100 - 6);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 20 - 5);
}

TEST_F(MissileWeaponTest, AMissileOutlivesItsLauncherAndStillStrikes) {
  Player* ship = arena.Ship({0, -4, 0});
  auto* w = Launcher<EnemyMissileWeapon>([](auto& g) { g.Settings = Stage(6, 1, 1); }, {0, 3, 0});
  w->Fire();
  // The missile is already in flight for a frame when its launcher goes.
  arena.Step();
  arena.f.world.Destroy(&w->gameObject());  // the carrier is shot down
  arena.RunSeconds(2);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100 - 6);
  EXPECT_THAT(lands, ElementsAre());  // nobody left to report it to
  // The run is shorter than the 5 s lifetime, so it is the strike that removed the missile.
  EXPECT_THAT(Flying(), SizeIs(0));
}

TEST_F(MissileWeaponTest, AStageNamingAMissingTemplateIsAContentProblem) {
  arena.f.content.AddFile("templates/test/carrier", R"({"name": "Carrier", "components": [
      {"type": "EnemyMissileWeapon", "Settings": {"MissileObject": "templates/test/nowhere"}}]})");
  std::vector<std::string> errors;
  // The missing reference fails the load of the whole carrier, instead of surfacing later when the
  // weapon fires.
  EXPECT_EQ(arena.f.content.LoadTemplate("templates/test/carrier", errors), nullptr);
  // The message carries the file and the path of the field inside it. Contains tolerates further
  // errors in the list.
  EXPECT_THAT(errors, ::testing::Contains(
                          "templates/test/carrier.json: /components/0/Settings/MissileObject: "
                          "template \"templates/test/nowhere\" cannot be used"));
}

TEST_F(MissileWeaponTest, WithoutStagesThePlayerFormNeverInitialisesAndCannotFire) {
  auto* w = Launcher<PlayerMissileWeapon>([](auto&) {});
  EXPECT_FALSE(w->Initialized);
  // Both ways to shoot are tried, the direct call and the held flag, and a full second passes in
  // case a timer would start one later.
  w->Fire();
  w->IsFiring(true);
  arena.RunSeconds(1);
  EXPECT_THAT(fireAngles, SizeIs(0));
  EXPECT_THAT(Flying(), SizeIs(0));
}

}  // namespace
}  // namespace Korvex
