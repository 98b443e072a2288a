// Mines: arming when the ship comes near, the explosion's reach and fall-off, and what a mine
// that explodes or is shot down leaves behind. Chain mines: drift, spin, the hunt and the shove.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/agents/enemy_chain_mine.hpp"
#include "game/agents/enemy_mine.hpp"
#include "game/game_setup.hpp"
#include "game/motion/track_mover.hpp"
#include "support/homing_arena.hpp"

namespace Korvex {
namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using ::testing::ElementsAre;

// Defaults shared by the mine tests. As an aggregate it takes designated initialisers, so a test
// names only the values it changes.
struct MineSpec {
  float detonationRadius = 3;
  float detonationTime = 1;
  float explosionRadius = 4;
  float damage = 10;
  bool percentage = false;
};

class MineTest : public ::testing::Test {
 protected:
  // Builds a mine of type M on an inactive object, fills it in from the spec and activates it
  // last. The journal's listeners join after activation, so it records what happens from then on.
  template <class M = EnemyMine>
  M* Mine(Vector3 at, const MineSpec& s, const std::function<void(GameObject&, M&)>& more = {}) {
    GameObject* o = arena->f.world.CreateObject("Mine");
    o->SetActive(false);
    o->layer = Engine::Layers::NameToLayer("Enemy");
    o->transform().position(at);
    o->AddComponent<Engine::CircleCollider2D>()->radius = 0.4f;
    auto* m = o->AddComponent<M>();
    m->DetonationRadius = s.detonationRadius;
    m->DetonationTime = s.detonationTime;
    m->ExplosionRadius = s.explosionRadius;
    m->Damage = s.damage;
    m->DamagePercentage = s.percentage;
    // No shield and 2 health, so a single bullet of 5 kills the mine.
    m->Shield = 0;
    m->Health = 2;
    // Tells the two ways to die apart: a mine shot down adds 30 to the score, an exploding one
    // adds nothing.
    m->PointGiven = 30;
    // Runs before activation, so it can override fields or add components that the mine must find
    // beside it, such as a TrackMover.
    if (more) more(*o, *m);
    o->SetActive(true);
    m->OnDetonationStart +=
        ZarnCallback::From([this](ZarnEventArgs*) { journal.push_back("armed"); });
    m->OnDestroyStart +=
        ZarnCallback::From([this](ZarnEventArgs*) { journal.push_back("destroy"); });
    m->OnExplosionHitTarget +=
        ZarnCallback::From([this](ZarnEventArgs*) { journal.push_back("hit ship"); });
    return m;
  }
  Player* Ship(Vector3 at) {
    Player* p = arena->Ship(at);
    p->OnTakeHealthDamage += ZarnCallback::From([this](ZarnEventArgs* a) {
      auto* d = static_cast<TakeDamageArgs*>(a);
      // Writes damage in tenths, rounded, so that 7.5 reads as 75/10 and the journal can be
      // compared as exact text.
      journal.push_back("ship took " + std::to_string(int(std::lround(d->Damage * 10))) + "/10");
      EXPECT_EQ(d->Source, DamageSource::Mine);
    });
    return p;
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  /// Builds a fresh arena (one world exists at a time, so the old one goes first).
  void NewArena(LevelViewType view) {
    // Assigning alone would build the new arena while the old one still stood. Ships and mines
    // made earlier go with the old arena, so pointers to them must not be used after this call.
    arena.reset();
    arena = std::make_unique<Testing::HomingArena>(view);
  }

  std::unique_ptr<Testing::HomingArena> arena = std::make_unique<Testing::HomingArena>();
  std::vector<std::string> journal;
};

TEST_F(MineTest, ArmsWhenTheShipComesNearAndExplodesAfterItsTime) {
  Player* ship = Ship({0, -6, 0});
  // A Ref turns false once its object is destroyed, which is how the tests see that a mine is
  // gone; a raw pointer could not show it.
  Engine::Ref<EnemyMine> mine = Mine({0, 0, 0}, {});
  // A second at distance 6, twice the detonation radius, must leave the mine unarmed.
  arena->RunSeconds(1);
  EXPECT_FALSE(mine->DetonationMode());
  ship->transform().position({0, -2.5f, 0});  // inside the 3 of the detonation radius
  arena->Step(2);
  EXPECT_TRUE(mine->DetonationMode());
  EXPECT_THAT(Take(), ElementsAre("armed"));
  // 0.9 and then 0.2 seconds fall on either side of the detonation time of 1.
  arena->RunSeconds(0.9);
  EXPECT_TRUE(mine);
  EXPECT_THAT(Take(), ElementsAre());  // later detections arm nothing again
  arena->RunSeconds(0.2);
  EXPECT_FALSE(mine);
  // The mine announces its own end first, then the ship takes its damage, and the hit is announced
  // last.
  EXPECT_THAT(Take(), ElementsAre("destroy", "ship took 100/10", "hit ship"));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 90);
  EXPECT_EQ(arena->f.level->PlayerScore(), 0);  // an explosion scores nothing
}

TEST_F(MineTest, AShipThatLeftTheExplosionRadiusIsSafe) {
  Player* ship = Ship({0, -2, 0});
  Engine::Ref<EnemyMine> mine = Mine({0, 0, 0}, {});
  arena->Step(2);
  // The mine is already armed and still goes off. What counts is the ship's distance at the
  // explosion, not at the arming.
  ship->transform().position({0, -9, 0});  // gone at once, out of the 4 of the explosion
  arena->RunSeconds(1.2);
  EXPECT_FALSE(mine);
  EXPECT_THAT(Take(), ElementsAre("armed", "destroy"));
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100);
}

// One distance at the moment of the explosion, with the events expected after "armed" and
// "destroy", which the test adds itself.
struct FallOffCase {
  std::string name;
  float distance;
  bool percentage;
  std::vector<std::string> events;
};

class MineFallOff : public MineTest, public ::testing::WithParamInterface<FallOffCase> {};

TEST_P(MineFallOff, DamageByDistanceAtTheExplosion) {
  const FallOffCase& c = GetParam();
  // Arms the mine from 2 away, inside its radius of 3, before the ship is moved to the distance
  // under test. Rows with 3.9 or 4 could not arm it from there.
  Player* ship = Ship({0, -2, 0});
  Mine({0, 0, 0}, {.percentage = c.percentage});
  arena->Step(2);
  ship->transform().position({0, -c.distance, 0});
  arena->RunSeconds(1.2);
  std::vector<std::string> expected{"armed", "destroy"};
  expected.insert(expected.end(), c.events.begin(), c.events.end());
  EXPECT_EQ(Take(), expected);
}

// With percentage on, the damage is 10 * (1 - distance / 4): 7.5 at 1, 2.5 at 3 and 0 at 4, where
// no "ship took" entry appears. Without it, the full 10 applies up to the radius. Distance runs
// between centres, so 4.05 is a miss.
INSTANTIATE_TEST_SUITE_P(
    TenDamageRadiusFour, MineFallOff,
    ::testing::Values(
        FallOffCase{"FullDamageAnywhereInside", 3.9f, false, {"ship took 100/10", "hit ship"}},
        FallOffCase{"FallOffOneAway", 1, true, {"ship took 75/10", "hit ship"}},
        FallOffCase{"FallOffThreeAway", 3, true, {"ship took 25/10", "hit ship"}},
        // Nothing left to hurt at the rim; the hit is announced all the same.
        FallOffCase{"FallOffAtTheRim", 4, true, {"hit ship"}},
        FallOffCase{"JustOutside", 4.05f, false, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MineTest, AZeroRadiusWithFallOffHurtsInFullAtTheCentreInsteadOfDividingByZero) {
  Player* ship = Ship({0, -1, 0});
  Mine({0, 0, 0}, {.explosionRadius = 0, .percentage = true});
  arena->Step(2);
  // Distance and radius are both 0 here, so the fall-off's distance / radius would be 0 / 0. The
  // ship must still lose the full 10.
  ship->transform().position({0, 0, 0});
  arena->RunSeconds(1.2);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 90);
}

TEST_F(MineTest, AMineShotDownWhileArmedDropsItsScoreAndNeverExplodes) {
  Player* ship = Ship({0, -2, 0});
  Engine::Ref<EnemyMine> mine = Mine({0, 0, 0}, {});
  arena->Step(2);
  mine->TakeDamage(5, DamageSource::Bullet);
  // Runs past the detonation time of 1, when an explosion would have come. "destroy" is raised for
  // both kinds of death, so the missing hit entries are what show that there was none.
  arena->RunSeconds(2);
  EXPECT_FALSE(mine);
  EXPECT_THAT(Take(), ElementsAre("armed", "destroy"));
  EXPECT_EQ(arena->f.level->PlayerScore(), 30);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), 100);
}

TEST_F(MineTest, AHomingMineSharesItsDetectorWithItsTrackMover) {
  TrackMover* mover = nullptr;
  EnemyMine* mine = Mine<EnemyMine>({0, 0, 0}, {}, [&](GameObject& o, EnemyMine&) {
    mover = o.AddComponent<TrackMover>();
    // Set to something else on purpose: the mine must turn its mover's target back to the player.
    mover->targetOption = TargetOption::RandomEnemy;
    mover->DetectRadius = 3;
  });
  ASSERT_NE(mine->Tracker(), nullptr);
  EXPECT_EQ(mover->Tracker(), mine->Tracker());
  EXPECT_EQ(mover->targetOption, TargetOption::Player);
  // Mover and mine must settle on one detector between them, not add one each.
  EXPECT_EQ(mine->gameObject().GetComponents<TrackerDetector>().size(), 1u);
  arena->Step();
  EXPECT_EQ(mine->Tracker()->Target(), TargetOption::Player);
  auto callback = ZarnCallback::From([](ZarnEventArgs*) {});
  // A key of the mine's own; the Drop key after it shows that keys the mine does not add still
  // reach the enemy's handling.
  EXPECT_TRUE(mine->Subscribe(callback, AllAgentEvents::DetonationStart));
  EXPECT_TRUE(mine->Subscribe(callback, AllAgentEvents::Drop));  // the enemy's keys still work
}

// The mover's radius is the shared tracker's: a mine that names another arming radius would
// have it changed behind the designer's back, so the content check asks for one radius.
TEST(MineContentTest, AMineAndItsTrackMoverAreGivenOneArmingRadius) {
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  Engine::ContentLibrary content("/nonexistent-content-root");
  // The pointer names the mine's place in the array, 0 before the mover and 1 after it, so the
  // check works in either order. A mover that gives no radius counts as 0 and still clashes with
  // 2. A mine without a mover may use whatever radius it likes.
  struct Case {
    const char* name;
    std::string components;
    std::string problem;  // "" when it loads
  } cases[] = {
      {"different radii",
       R"({"type": "EnemyMine", "DetonationRadius": 1.4}, {"type": "TrackMover", "DetectRadius": 6})",
       "/components/0/DetonationRadius: the TrackMover beside this mine arms it at its "
       "DetectRadius 6.0, not 1.4: give both the same radius"},
      {"a mover left at radius 0",
       R"({"type": "TrackMover"}, {"type": "EnemyMine", "DetonationRadius": 2})",
       "/components/1/DetonationRadius: the TrackMover beside this mine arms it at its "
       "DetectRadius 0.0, not 2.0: give both the same radius"},
      {"one radius",
       R"({"type": "EnemyMine", "DetonationRadius": 5}, {"type": "TrackMover", "DetectRadius": 5})",
       ""},
      {"no mover", R"({"type": "EnemyMine", "DetonationRadius": 2})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, so the template loaded before must be forgotten or its result
    // could stand in for the new text.
    content.ForgetTemplates();
    content.AddFile("templates/test/mine",
                    R"({"name": "Mine", "components": [)" + c.components + "]}");
    std::vector<std::string> errors;
    const bool loaded = content.LoadTemplate("templates/test/mine", errors) != nullptr;
    EXPECT_EQ(loaded, c.problem.empty()) << ::testing::PrintToString(errors);
    if (!c.problem.empty()) {
      EXPECT_THAT(errors, ::testing::Contains("templates/test/mine.json: " + c.problem));
    }
  }
}

// ---- chain mines --------------------------------------------------------------------------------

struct ChainSpec {
  // The chance of becoming a hunter, rolled once at the start against 0 to 99: 100 makes certain
  // of it, and -1 rules it out.
  int chance = 100;
  float detect = 6;
  float normalForce = 0.5f;
  float chainForce = 3;
  float spin = 9;
  float drift = 1;
  // Value before the start. The mine then adds its drift speed, so the defaults give 2 + 1 = 3.
  float threshold = 2;
  const char* tag = EnemyChainMine::kMineTag;
};

class ChainMineTest : public MineTest {
 protected:
  // A detonation time of 100 seconds keeps a mine from exploding in the short runs below, even
  // with a ship in range. A test that passes its own MineSpec has to set this again.
  EnemyChainMine* Chain(Vector3 at, const ChainSpec& c, MineSpec m = {.detonationTime = 100}) {
    return Mine<EnemyChainMine>(at, m, [&](GameObject& o, EnemyChainMine& mine) {
      o.tag = c.tag;
      mine.ActiveChance = c.chance;
      mine.DetectRadius = c.detect;
      mine.NormalForce = c.normalForce;
      mine.ChainForce = c.chainForce;
      mine.RotationSpeed = c.spin;
      mine.NormalSpeed = c.drift;
      mine.SpeedThreshold = c.threshold;
    });
  }
  // The Mine helper adds only a collider, so the body comes from the chain mine itself. The result
  // is dereferenced unchecked, and the tests ask for it after a first step.
  static Engine::Rigidbody2D& Body(EnemyChainMine& m) {
    return *m.gameObject().GetComponent<Engine::Rigidbody2D>();
  }
};

TEST_F(ChainMineTest, DriftsWithTheScrollAndSpinsWhileTheShipIsFar) {
  for (auto view : {LevelViewType::Vertical, LevelViewType::Horizontal}) {
    NewArena(view);
    // No ship is in the arena, so nothing but the drift moves the mine, although its chance of 100
    // makes it a hunter.
    EnemyChainMine* m = Chain({0, 0, 0}, {});
    arena->Step();
    Engine::Rigidbody2D& body = Body(*m);
    EXPECT_EQ(body.bodyType, Engine::RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(body.gravityScale, 0);
    EXPECT_FLOAT_EQ(body.angularVelocity, 90);  // ten times RotationSpeed
    EXPECT_FLOAT_EQ(m->SpeedThreshold, 2 + 1);
    // At a drift of 1 this covers one unit, down in a vertical level and left in a horizontal one.
    arena->RunSeconds(1);
    const Vector3 p = m->transform().position();
    const Vector2 drift = view == LevelViewType::Vertical ? Vector2{0, -1} : Vector2{-1, 0};
    EXPECT_NEAR(p.x, drift.x, 0.05f);
    EXPECT_NEAR(p.y, drift.y, 0.05f);
    // At 90 degrees per second the turn is near 90, so 10 is a loose bound that only proves the
    // spin reaches the transform.
    EXPECT_GT(std::fabs(m->transform().eulerAngles().z), 10);
  }
}

TEST_F(ChainMineTest, AMineStoppedDeadPicksItsDriftUpAgainAndKeepsItsSidewaysPart) {
  // Enemies moved by their transform hit like walls without velocity; the mine must still leave.
  EnemyChainMine* m = Chain({0, 0, 0}, {.chance = -1, .spin = 0, .drift = 1.5f});
  arena->Step();
  // Takes away the downward drift and leaves a sideways part that the recovery must not touch.
  Body(*m).velocity = {0.5f, 0};
  arena->RunSeconds(0.5);
  EXPECT_NEAR(Body(*m).velocity.y, -0.75f, 0.05f);  // regains 1.5 per second
  // 1.5 seconds at 1.5 per second would reach 2.25, so this shows that the recovery stops at the
  // drift speed of 1.5.
  arena->RunSeconds(1);
  EXPECT_NEAR(Body(*m).velocity.y, -1.5f, 1e-3f);  // and no more
  EXPECT_NEAR(Body(*m).velocity.x, 0.5f, 1e-3f);
}

TEST_F(ChainMineTest, AHunterPushesItselfTowardsTheShipUpToItsSpeedLimit) {
  Player* ship = Ship({6, 0, 0});
  // Without drift nothing is added to SpeedThreshold, so the limit stays at 2.
  EnemyChainMine* hunter = Chain({0, 0, 0}, {.drift = 0});
  EnemyChainMine* idle = Chain({0, 4, 0}, {.chance = -1, .drift = 0});
  arena->Step();  // the roll is made at the start
  EXPECT_TRUE(hunter->Active());
  EXPECT_FALSE(idle->Active());
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    arena->Step();
    // Sampled after each step, because a push past the limit may have faded by the end of the run.
    fastest = std::max(fastest, Body(*hunter).velocity.Magnitude());
  }
  const Vector2 v = Body(*hunter).velocity;
  EXPECT_GT(v.x, 1.5f);  // towards the ship, on the +x side
  EXPECT_NEAR(v.y, 0, 0.3f);
  // It pushes only while at most SpeedThreshold, so it overshoots by one push at most.
  EXPECT_LT(fastest, 2 + 0.5f / Body(*hunter).mass() + 0.01f);
  EXPECT_NEAR(Body(*idle).velocity.Magnitude(), 0, 1e-4f);
  (void)ship;
}

TEST_F(ChainMineTest, WithAChanceOfZeroAMineStillHuntsOnceInAHundred) {
  std::vector<EnemyChainMine*> mines;
  // Twenty columns and twenty rows, 3 apart, so that mines of radius 0.4 do not touch.
  for (int i = 0; i < 400; ++i)
    mines.push_back(Chain({float(i % 20) * 3 - 30, float(i / 20) * 3 - 30, 0}, {.chance = 0}));
  // The roll is made at the start, so Active means nothing before this step.
  arena->Step();
  int hunters = 0;
  for (EnemyChainMine* m : mines) hunters += m->Active();
  EXPECT_GT(hunters, 0);
  EXPECT_LT(hunters, 14);  // about 4
}

TEST_F(ChainMineTest, AnArmedMineShovesTheMineItBumpsIntoTowardsTheShip) {
  // A moving mine runs into a resting one along x while the ship sits above both, inside the
  // bumping mine's detonation radius: the struck one is shoved up, towards the ship, as well as
  // along. Without the tag it only bounces along x.
  for (const char* tag : {EnemyChainMine::kMineTag, "rock"}) {
    SCOPED_TRACE(tag);
    NewArena(LevelViewType::Vertical);
    Ship({2, 4, 0});
    // The ship is about 4.5 from the bumper, well inside 8, so the bumper is armed when it
    // strikes; 100 seconds keep it from exploding.
    const MineSpec wide{.detonationRadius = 8, .detonationTime = 100};
    EnemyChainMine* bumper = Chain({0, 0, 0}, {.chance = -1, .spin = 0, .drift = 0}, wide);
    // Neither mine hunts, spins or drifts, so any upward speed of the struck one must come from
    // the shove.
    EnemyChainMine* struck =
        Chain({2, 0, 0}, {.chance = -1, .spin = 0, .drift = 0, .tag = tag}, wide);
    arena->Step();
    Body(*bumper).velocity = {4, 0};
    // The centres start 2 apart and touch at 0.8, so at speed 4 the bump comes after about 0.3
    // seconds, within this run.
    arena->RunSeconds(0.5);
    const Vector2 v = Body(*struck).velocity;
    EXPECT_GT(v.x, 0.5f);
    if (std::string(tag) == EnemyChainMine::kMineTag)
      EXPECT_GT(v.y, 0.5f);
    else
      EXPECT_NEAR(v.y, 0, 0.05f);
  }
}

}  // namespace
}  // namespace Korvex
