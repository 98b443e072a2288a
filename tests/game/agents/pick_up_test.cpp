/*
 * Pickups are tested here without flying the ship to them: each test builds a token far from the
 * ship, reports its arrival by calling the mover's OnReachTarget, and reads the result from the
 * ship and the level. The fixture has to load the arena and wait for the ship first, because the
 * tests work through those two pointers. Instant effects run from one table of before and after
 * values, while speed buffs are checked by letting game time pass. What the ship announces is
 * gathered through its OnPick event.
 */
#include "game/agents/pick_up.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/pick_up_add_life.hpp"
#include "game/agents/pick_up_heal.hpp"
#include "game/agents/pick_up_health_upgrade.hpp"
#include "game/agents/pick_up_point.hpp"
#include "game/agents/pick_up_shield.hpp"
#include "game/agents/pick_up_shield_upgrade.hpp"
#include "game/agents/pick_up_speed.hpp"
#include "game/agents/pick_up_weapon_upgrade.hpp"
#include "game/agents/player.hpp"
#include "game/agents/speed_buff.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/player_mover.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The arena level without its enemies: the ship (100 health, 40 shield, mover speed 6, two
// weapons) waits at the bottom of the field. Pickups are made in code far from it, so only the
// test decides when the ship reaches them.
class PickUpTest : public ::testing::Test {
 public:
  // A fatal failure in here makes gtest skip the test body, so no test runs with a null ship or
  // level. The listener hangs on this one ship, so a later ship's pickups would not reach the
  // announced list.
  void SetUp() override {
    ASSERT_TRUE(run.LoadEmptyArena());
    level = LevelController::Instance();
    ASSERT_TRUE(run.UntilShip(*level));
    ship = level->PlayerComponent.Get();
    ship->OnPick += ZarnCallback::From(
        [this](ZarnEventArgs* a) { announced.push_back(static_cast<PickArgs*>(a)->PickUpType); });
  }

  // Builds a token with its mover and a pickup of type K. The object stays inactive until setUp
  // has filled the fields, so activation sees the finished values; after it, pickup->mover is
  // usable at once, which Reach relies on.
  template <class K>
  K* Make(const std::function<void(K&)>& setUp = {}) {
    Engine::GameObject* o = run.world.CreateObject("Token");
    o->SetActive(false);
    o->transform().position({4, 7, 0});
    o->AddComponent<PickUpMover>();
    K* pickup = o->AddComponent<K>();
    // An empty function tests false here; calling it would throw std::bad_function_call. Kinds
    // without settings pass one.
    if (setUp) setUp(*pickup);
    o->SetActive(true);
    return pickup;
  }
  /// The ship reaches the pickup, as its mover would report it.
  static void Reach(PickUp& pickup) { pickup.mover->OnReachTarget(nullptr); }

  Testing::Scenario run;
  LevelController* level = nullptr;
  Player* ship = nullptr;
  std::vector<PickUpType> announced;
};

struct Bars {
  float health, maxHealth, shield, maxShield;
};

// One table row, filled by position, so the order of the fields matters. The bars are absolute
// values, while the three counts are differences from what the test reads just before the pickup
// is made.
struct EffectCase {
  const char* name;
  std::function<PickUp*(PickUpTest&)> make;
  Bars before, after;
  int scoreAdded = 0, livesAdded = 0, stagesAdded = 0;
  PickUpType announced;
};

// gtest finds this by argument-dependent lookup and prints the row's name instead of the raw bytes
// of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

// Hides the pickup's type behind one signature, so that rows of different kinds fit in one array.
// Nothing is built while the table is initialised: the token is made only when the running test
// passes itself in, and Make must stay public for that call.
template <class K>
std::function<PickUp*(PickUpTest&)> Kind(std::function<void(K&)> setUp) {
  return [setUp](PickUpTest& t) -> PickUp* { return t.template Make<K>(setUp); };
}

// The two heal rows: 90 + 30 would be 120 and stops at 100; 50 percent of the maximum 100 lifts 20
// to 70, where a percentage of the current health would give only 30.
const EffectCase kEffects[] = {
    {"HealStopsAtTheMaximum",
     Kind<PickUpHeal>([](auto& p) { p.HealAmount = 30; }),
     {90, 100, 10, 40},
     {100, 100, 10, 40},
     0,
     0,
     0,
     PickUpType::Heal},
    {"HealByAPercentageOfTheMaximum",
     Kind<PickUpHeal>([](auto& p) { p.HealPercentage = 50; }),
     {20, 100, 10, 40},
     {70, 100, 10, 40},
     0,
     0,
     0,
     PickUpType::Heal},
    {"ShieldStopsAtTheMaximum",
     Kind<PickUpShield>([](auto& p) {
       // Amount and percentage add up: 10 plus half of the maximum 40 is 30, so 5 becomes 35,
       // still under the cap. The next row goes over it: 10 + 50 is cut to 40.
       p.ShieldAmount = 10;
       p.ShieldPercentage = 50;
     }),
     {50, 100, 5, 40},
     {50, 100, 35, 40},
     0,
     0,
     0,
     PickUpType::Shield},
    {"ShieldNeverAboveItsMaximum",
     Kind<PickUpShield>([](auto& p) { p.ShieldAmount = 50; }),
     {50, 100, 10, 40},
     {50, 100, 40, 40},
     0,
     0,
     0,
     PickUpType::Shield},
    {"HealthUpgradeThatWouldReachTheLimitAddsNothing",
     Kind<PickUpHealthUpgrade>([](auto& p) {
       // 100 + 20 equals the limit of 120, and reaching it is already too much: the whole upgrade
       // is dropped, not trimmed. With a limit of 121 in the next row the same upgrade goes
       // through, and health stays at 80.
       p.HealthUpgradeAmount = 20;
       p.MaxHealthLimit = 120;
     }),
     {80, 100, 10, 40},
     {80, 100, 10, 40},
     0,
     0,
     0,
     PickUpType::HealthUpgrade},
    {"HealthUpgradeBelowTheLimit",
     Kind<PickUpHealthUpgrade>([](auto& p) {
       p.HealthUpgradeAmount = 20;
       p.MaxHealthLimit = 121;
     }),
     {80, 100, 10, 40},
     {80, 120, 10, 40},
     0,
     0,
     0,
     PickUpType::HealthUpgrade},
    {"HealthUpgradeRescalesTheBar",
     Kind<PickUpHealthUpgrade>([](auto& p) {
       // 100 percent of 100 doubles the maximum to 200. Rescaling keeps the filled share of the
       // bar, so 50 of 100 becomes 100 of 200.
       p.HealthUpgradePercentage = 100;
       p.RescaleHealth = true;
     }),
     {50, 100, 10, 40},
     {100, 200, 10, 40},
     0,
     0,
     0,
     PickUpType::HealthUpgrade},
    {"HealthUpgradeRefillWinsOverTheRescale",
     Kind<PickUpHealthUpgrade>([](auto& p) {
       // The maximum becomes 200 again. Rescaling alone would leave health at 100, so the expected
       // 200 shows that the refill decides.
       p.HealthUpgradeAmount = 100;
       p.RescaleHealth = true;
       p.RefillHealth = true;
     }),
     {50, 100, 10, 40},
     {200, 200, 10, 40},
     0,
     0,
     0,
     PickUpType::HealthUpgrade},
    {"ShieldUpgradeRefills",
     Kind<PickUpShieldUpgrade>([](auto& p) {
       p.ShieldUpgradeAmount = 10;
       p.RefillShield = true;
     }),
     {50, 100, 10, 40},
     {50, 100, 50, 50},
     0,
     0,
     0,
     PickUpType::ShieldUpgrade},
    {"ShieldUpgradeAtItsLimitAddsNothing",
     Kind<PickUpShieldUpgrade>([](auto& p) {
       // Half of 40 would bring the maximum to 60, exactly the limit, so it stays at 40. The
       // refill still happens, and lifts the shield from 10 to that old maximum.
       p.ShieldUpgradePercentage = 50;
       p.MaxShieldLimit = 60;
       p.RefillShield = true;
     }),
     {50, 100, 10, 40},
     {50, 100, 40, 40},
     0,
     0,
     0,
     PickUpType::ShieldUpgrade},
    {"PointsAddToTheScore",
     Kind<PickUpPoint>([](auto& p) { p.PointAmount = 250; }),
     {50, 100, 10, 40},
     {50, 100, 10, 40},
     250,
     0,
     0,
     PickUpType::Point},
    {"WeaponUpgradeRaisesEveryWeaponAStage",
     Kind<PickUpWeaponUpgrade>({}),
     {50, 100, 10, 40},
     {50, 100, 10, 40},
     0,
     0,
     1,
     PickUpType::WeaponUpgrade},
    {"ExtraLifeAddsAShip",
     Kind<PickUpAddLife>({}),
     {50, 100, 10, 40},
     {50, 100, 10, 40},
     0,
     1,
     0,
     PickUpType::ExtraLife},
};

class PickUpEffectTest : public PickUpTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(PickUpEffectTest, AppliesOnceWhenTheShipReachesIt) {
  const EffectCase& c = GetParam();
  ship->MaxHealth(c.before.maxHealth);
  ship->CurrentHealth(c.before.health);
  ship->MaxShield(c.before.maxShield);
  ship->CurrentShield(c.before.shield);
  // Read before the token exists, so the checks below compare differences and do not depend on the
  // level's starting score, lives or stage.
  const int score = level->PlayerScore(), lives = level->GetPlayerLive();
  const int stage = ship->CurrentStage();
  PickUp* pickup = c.make(*this);
  // The reference turns false when the object is destroyed. The raw pickup pointer does not, so
  // takeEffect has to be read before the last step.
  Engine::Ref<Engine::GameObject> token(&pickup->gameObject());
  run.Step();

  Reach(*pickup);
  Reach(*pickup);  // again before the object is gone: no second effect
  EXPECT_TRUE(pickup->takeEffect);
  EXPECT_FLOAT_EQ(ship->CurrentHealth(), c.after.health);
  EXPECT_FLOAT_EQ(ship->MaxHealth(), c.after.maxHealth);
  EXPECT_FLOAT_EQ(ship->CurrentShield(), c.after.shield);
  EXPECT_FLOAT_EQ(ship->MaxShield(), c.after.maxShield);
  EXPECT_EQ(level->PlayerScore() - score, c.scoreAdded);
  EXPECT_EQ(level->GetPlayerLive() - lives, c.livesAdded);
  EXPECT_EQ(ship->CurrentStage() - stage, c.stagesAdded);
  // Exactly one entry: the second Reach must not announce anything either.
  EXPECT_THAT(announced, ElementsAre(c.announced));
  run.Step();
  EXPECT_FALSE(token);
}

// gtest builds the test names from these, so each row's name must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, PickUpEffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

// The heal is announced with health already at 60, so its effect came first. The weapon upgrade is
// announced at stage 0 and the extra life with the old number of lives; stage 1 in the last line
// shows that the upgrade did land after its own announcement.
TEST_F(PickUpTest, AnnouncesAfterItsEffectExceptWeaponUpgradeAndExtraLife) {
  // What a listener on the ship sees when the pickup is announced.
  std::vector<std::string> seen;
  ship->OnPick += ZarnCallback::From([&](ZarnEventArgs*) {
    seen.push_back("health " + std::to_string(int(ship->CurrentHealth())) + " stage " +
                   std::to_string(ship->CurrentStage()) + " lives " +
                   std::to_string(level->GetPlayerLive()));
  });
  ship->CurrentHealth(50);
  const int lives = level->GetPlayerLive();
  Reach(*Make<PickUpHeal>([](auto& p) { p.HealAmount = 10; }));
  Reach(*Make<PickUpWeaponUpgrade>());
  Reach(*Make<PickUpAddLife>());
  const std::string l = std::to_string(lives);
  EXPECT_THAT(seen, ElementsAre("health 60 stage 0 lives " + l, "health 60 stage 0 lives " + l,
                                "health 60 stage 1 lives " + l));
}

TEST_F(PickUpTest, WithoutAShipAPickupIsUsedUpHarmlessly) {
  Engine::Ref<Player> gone(ship);
  run.world.Destroy(&ship->gameObject());
  run.Step();
  ASSERT_FALSE(gone);
  // The level must have no ship at this point, or the heal would find a new one and the test would
  // prove nothing.
  ASSERT_FALSE(level->PlayerComponent);
  const int score = level->PlayerScore();
  PickUp* heal = Make<PickUpHeal>([](auto& p) { p.HealAmount = 10; });
  PickUp* points = Make<PickUpPoint>([](auto& p) { p.PointAmount = 40; });
  Engine::Ref<Engine::GameObject> a(&heal->gameObject()), b(&points->gameObject());
  Reach(*heal);
  Reach(*points);
  run.Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_EQ(level->PlayerScore(), score + 40);  // the score is the level's, not the ship's
}

TEST_F(PickUpTest, ThePlainPickupOnlyLogs) {
  Engine::CapturingLogSink log;
  Reach(*Make<PickUp>());
  EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr("Picking")));
  EXPECT_THAT(announced, IsEmpty());
}

TEST_F(PickUpTest, APickupWithoutAMoverSaysSoWhenDropped) {
  Engine::CapturingLogSink log;
  // Built by hand because Make would add the very mover whose absence is tested.
  Engine::GameObject* o = run.world.CreateObject("Bare");
  auto* pickup = o->AddComponent<PickUpHeal>();
  pickup->SetSpawnPosition({1, 1, 0});
  run.Step();
  EXPECT_THAT(log.Lines(), ::testing::Contains(::testing::HasSubstr("needs a PickUpMover")));
}

// ---- the speed buff ----------------------------------------------------------------------------

class SpeedBuffTest : public PickUpTest {
 protected:
  // A maxSpeed of 0 does not act as a limit: with it, 6 + 2 still gives 8 in the tests below.
  PickUp* Speed(float amount, float duration, float maxSpeed = 0) {
    return Make<PickUpSpeed>([=](PickUpSpeed& p) {
      p.SpeedAmount = amount;
      p.Duration = duration;
      p.MaxSpeed = maxSpeed;
    });
  }
  float ShipSpeed() const { return ship->GetMover()->Speed; }
};

// The second pickup comes at 3 s. If it restarted the clock, the buff would last until 8 s;
// instead the speed is still 8 at 4.9 s and back to 6 at 5.1 s.
TEST_F(SpeedBuffTest, EndsAfterItsTimeEvenWhenPickedUpAgain) {
  ASSERT_FLOAT_EQ(ShipSpeed(), 6);
  Reach(*Speed(2, 5));
  EXPECT_FLOAT_EQ(ShipSpeed(), 8);
  run.RunSeconds(3);
  Reach(*Speed(2, 5));  // announced, but the first buff still runs: nothing is added
  EXPECT_FLOAT_EQ(ShipSpeed(), 8);
  run.RunSeconds(1.9);
  EXPECT_FLOAT_EQ(ShipSpeed(), 8);
  EXPECT_FALSE(ship->ActiveBuff->BuffEnded);
  run.RunSeconds(0.2);  // past 5 s from the first pickup
  EXPECT_FLOAT_EQ(ShipSpeed(), 6);
  EXPECT_TRUE(ship->ActiveBuff->BuffEnded);
  run.RunSeconds(5);
  EXPECT_FLOAT_EQ(ShipSpeed(), 6);  // the second pickup never started a buff of its own

  Reach(*Speed(3, 1));  // the ended buff is replaced
  EXPECT_FLOAT_EQ(ShipSpeed(), 9);
  EXPECT_THAT(announced, ElementsAre(PickUpType::Speed, PickUpType::Speed, PickUpType::Speed));
}

TEST_F(SpeedBuffTest, AboveTheSpeedLimitTheBuffStillRunsButAddsNothing) {
  ship->GetMover()->Speed = 8;
  // 8 + 3 would be 11, above the limit of 10, so nothing is added. The end of the buff must then
  // take nothing away, or the speed would drop to 5.
  Reach(*Speed(3, 2, 10));
  EXPECT_FLOAT_EQ(ShipSpeed(), 8);
  ASSERT_TRUE(ship->ActiveBuff);
  EXPECT_FALSE(ship->ActiveBuff->BuffEnded);
  run.RunSeconds(2.1);
  EXPECT_TRUE(ship->ActiveBuff->BuffEnded);
  EXPECT_FLOAT_EQ(ShipSpeed(), 8);
}

TEST_F(SpeedBuffTest, APercentageIsOfTheMoverSpeed) {
  Reach(*Make<PickUpSpeed>([](PickUpSpeed& p) {
    p.SpeedAmount = 1;
    p.SpeedPercentage = 50;
    p.Duration = 1;
  }));
  // The percentage is taken from the speed before the flat amount is added: half of 6 is 3. Taken
  // after it, half of 7 would give 10.5 in all.
  EXPECT_FLOAT_EQ(ShipSpeed(), 6 + 1 + 3);
}

TEST_F(SpeedBuffTest, TheNextShipStartsFromItsTemplateSpeed) {
  Reach(*Speed(2, 30));
  ASSERT_FLOAT_EQ(ShipSpeed(), 8);
  Engine::Ref<Player> first(ship);
  ship->StartDestroy();  // a buff cut short never ends
  // The null check is needed because an empty PlayerComponent also differs from the first ship
  // while that one still exists.
  ASSERT_TRUE(
      run.StepUntil([&] { return level->PlayerComponent && level->PlayerComponent != first.Get(); },
                    10, "the next ship"));
  ship = level->PlayerComponent.Get();
  EXPECT_FLOAT_EQ(ShipSpeed(), 6);
  EXPECT_FALSE(ship->ActiveBuff);
}

TEST(SpeedBuff, StartsAndEndsOnTheShipMover) {
  // 0.51 s at 60 frames a second: added at once, taken away in the first frame past it.
  Testing::Scenario run;
  ASSERT_TRUE(run.Load("scenes/levels/arena"));
  LevelController* level = LevelController::Instance();
  ASSERT_TRUE(run.UntilShip(*level));
  Player* ship = level->PlayerComponent.Get();
  auto buff = SpeedBuff::Create(*ship, 0.51f, 2);
  EXPECT_EQ(buff->MyPlayer.Get(), ship);
  EXPECT_FLOAT_EQ(ship->GetMover()->Speed, 8);
  int frames = 0;
  // 30 frames are 0.5 s and 31 are about 0.517 s, so the buff ends in frame 31. The cap of 100
  // keeps a buff that never ends from hanging the test.
  while (!buff->BuffEnded && frames < 100) {
    run.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_FLOAT_EQ(ship->GetMover()->Speed, 6);
}

}  // namespace
}  // namespace Korvex
