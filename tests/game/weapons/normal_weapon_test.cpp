/*
 * Checks what weapons share whatever pattern they shoot: the rate and its timer, the firing flag,
 * single shots, moving between stages, and the side a weapon fights for. Path weapons carry most
 * of the tests, and radial ones join where their own timer matters. Each test builds its weapon
 * through the fixture, with the stages filled in before activation, then drives it by direct calls
 * or by stepping frames. Results are read from the shot counter, the journal of event names, the
 * emitter or the weapon itself.
 */
#include "game/weapons/normal_weapon.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/weapons/path_weapon.hpp"
#include "game/weapons/radial_weapon.hpp"
#include "tests/game/weapons/weapon_fixture.hpp"

namespace Korvex {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

PathWeaponStageData Stage(float rate, float speed = 10) {
  PathWeaponStageData s;
  s.Rate = rate;
  s.Speed = speed;
  s.Lifetime = 1;
  s.Size = 0.2f;
  s.Damage = 1;
  return s;
}

// One bullet per volley, so shots count volleys.
RadialWeaponStageData RadialStage(float rate) {
  // ArcLength and the other arc settings stay at their defaults, since only the number of volleys
  // matters here.
  RadialWeaponStageData s;
  s.Rate = rate;
  s.BulletNum = 1;
  s.Speed = 5;
  s.Distance = 10;
  s.Size = 0.2f;
  return s;
}

class NormalWeaponTest : public WeaponTest {
 protected:
  PlayerPathWeapon* Gun(std::vector<PathWeaponStageData> stages) {
    auto* w =
        MakeWeapon<PlayerPathWeapon>([&](PlayerPathWeapon& g) { g.Stages = std::move(stages); });
    w->OnShotFire += ZarnCallback::From([this](ZarnEventArgs*) { ++shots; });
    return w;
  }
  // Shared by all weapons a test creates, so a test that loops over several has to reset it.
  int shots = 0;
};

TEST_F(NormalWeaponTest, RateIsTheInverseOfTheTimeBetweenShots) {
  struct Case {
    float written, between, read;
  } cases[] = {{4, 0.25f, 4}, {0.5f, 2, 0.5f}, {0, 0, 0}, {-3, 0, 0}};
  // A rate of 0 or below is stored as "does not fire": the time between shots becomes 0 and the
  // rate reads back as 0, so -3 is not preserved. Otherwise 4 a second gives 1 / 4 = 0.25 s.
  PlayerPathWeapon* w = Gun({Stage(1)});
  for (const Case& c : cases) {
    w->Rate(c.written);
    EXPECT_FLOAT_EQ(w->TimeBetweenShoots(), c.between) << c.written;
    EXPECT_FLOAT_EQ(w->Rate(), c.read) << c.written;
  }
}

TEST_F(NormalWeaponTest, TheFiringFlagAnnouncesOnlyChanges) {
  PlayerPathWeapon* w = Gun({Stage(1)});
  Listen(w->OnStartFire, "start");
  Listen(w->OnStopFire, "stop");
  w->IsFiring(true);
  w->IsFiring(true);
  w->IsFiring(false);
  w->IsFiring(false);
  EXPECT_THAT(Take(), ElementsAre("start", "stop"));
}

TEST_F(NormalWeaponTest, FiresAtTheStageRateAtMostOncePerFrame) {
  // Radial weapons set their own timer from the stage; a stage other than the first, at a rate
  // other than 1 a second, tells the period from the rate.
  struct Case {
    bool radial;
    int stage;
    float rate;
    int shotsInASecond;
  } cases[] = {{false, 0, 10, 10}, {false, 0, 4, 4},   {false, 0, 120, 60}, {false, 0, 0, 0},
               {true, 0, 4, 4},    {true, 1, 2.5f, 3}, {true, 2, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.radial ? "radial" : "path") + " weapon at stage " +
                 std::to_string(c.stage) + ", rate " + std::to_string(c.rate));
    NormalWeapon* w = nullptr;
    if (c.radial) {
      // The stages before the tested one run at rate 1, so a timer still set from the first stage
      // would give one shot in the second instead of 3 or 10.
      std::vector<RadialWeaponStageData> stages(size_t(c.stage) + 1, RadialStage(1));
      stages.back() = RadialStage(c.rate);
      auto* radial =
          MakeWeapon<PlayerRadialWeapon>([&](PlayerRadialWeapon& g) { g.Stages = stages; });
      radial->StageIndex(c.stage);
      w = radial;
      w->OnShotFire += ZarnCallback::From([this](ZarnEventArgs*) { ++shots; });
    } else {
      w = Gun({Stage(c.rate)});
    }
    // Weapons of earlier cases still exist and count into the same field, but their firing flag is
    // off by now.
    shots = 0;
    Frames(1);
    w->IsFiring(true);
    // A weapon that has waited shoots in the first frame of firing.
    Frames(1);
    EXPECT_EQ(shots, c.rate > 0 ? 1 : 0);
    // Completes the second begun by the frame above. Rate 2.5 shoots at 0, 0.4 and 0.8 s, hence 3;
    // rate 120 would need two shots in a frame and is held to one, hence 60.
    RunSeconds(1 - 1.0 / 60);
    EXPECT_EQ(shots, c.shotsInASecond);
    w->IsFiring(false);
    // Half a second more, in which rate 10 would add five shots if the flag were not obeyed.
    Frames(30);
    EXPECT_EQ(shots, c.shotsInASecond);
  }
}

TEST_F(NormalWeaponTest, FireShootsOnceWhateverTheFlagAndTheRate) {
  // Rate 0 rules out the timer, so both shots come from the direct calls; no frame passes between
  // them either.
  PlayerPathWeapon* w = Gun({Stage(0)});
  w->Fire();
  w->Fire();
  EXPECT_EQ(shots, 2);
  EXPECT_EQ(Emitter(*w).particleCount(), 2);
}

TEST_F(NormalWeaponTest, StagesMoveOneAtATimeAndStopSilentlyAtBothEnds) {
  PlayerPathWeapon* w = Gun({Stage(1, 10), Stage(2, 20), Stage(3, 30)});
  Listen(w->OnStageChanged, "changed");
  // Stages rewrite the same emitter, so this reference stays good through all the changes below.
  Engine::ParticleSystem& ps = Emitter(*w);
  EXPECT_EQ(ps.main.startSpeedMultiplier, 10);

  w->Downgrade();  // at stage 0
  EXPECT_EQ(w->StageIndex(), 0);
  w->Upgrade();
  EXPECT_EQ(w->StageIndex(), 1);
  EXPECT_EQ(ps.main.startSpeedMultiplier, 20);  // applied at once
  EXPECT_FLOAT_EQ(w->Rate(), 2);
  w->Upgrade();
  w->Upgrade();  // at the last stage
  EXPECT_EQ(w->StageIndex(), 2);
  // Two announcements for three upgrades and a downgrade: the calls at either end change nothing
  // and raise nothing.
  EXPECT_THAT(Take(), ElementsAre("changed", "changed"));

  // Writing the current stage neither announces nor re-applies it; outside the list is ignored.
  ps.main.startSpeedMultiplier = 99;
  w->StageIndex(2);
  w->StageIndex(3);
  w->StageIndex(-1);
  EXPECT_EQ(ps.main.startSpeedMultiplier, 99);
  EXPECT_EQ(w->StageIndex(), 2);
  EXPECT_THAT(Take(), IsEmpty());
  w->StageIndex(0);
  EXPECT_EQ(ps.main.startSpeedMultiplier, 10);
  EXPECT_THAT(Take(), ElementsAre("changed"));
}

TEST_F(NormalWeaponTest, AWeaponWithoutStagesHasNoStageAndNeverFiresByItself) {
  PlayerPathWeapon* w = Gun({});
  // Without stages the current stage is null while the index still reads 0, so callers must test
  // the pointer and not the index.
  EXPECT_EQ(w->CurrentStage(), nullptr);
  w->IsFiring(true);
  Frames(10);
  EXPECT_EQ(shots, 0);
  w->Upgrade();
  EXPECT_EQ(w->StageIndex(), 0);
}

TEST_F(NormalWeaponTest, FormsFixTheirSideAndTargetLayer) {
  PlayerPathWeapon* player = Gun({Stage(1)});
  auto* enemy = MakeWeapon<EnemyPathWeapon>([](EnemyPathWeapon& e) { e.Settings = Stage(1); });
  player->FiringSide(AgentSide::Enemy);  // ignored
  EXPECT_EQ(player->FiringSide(), AgentSide::Player);
  EXPECT_EQ(enemy->FiringSide(), AgentSide::Enemy);
  EXPECT_EQ(player->TargetLayer(), "Enemy");
  EXPECT_EQ(enemy->TargetLayer(), "Player");
  // Bullets collide with the opposing layer alone, so they pass through their own side.
  EXPECT_EQ(Emitter(*player).collision.collidesWith, Engine::LayerMask::Of(kEnemyLayer));
  EXPECT_EQ(Emitter(*enemy).collision.collidesWith, Engine::LayerMask::Of(kPlayerLayer));
  // The enemy form hands out its own Settings, not a copy.
  EXPECT_EQ(enemy->CurrentStage(), &enemy->Settings);
  // The friendly-fire test: no agent, or one of the weapon's own side.
  TargetAgent* ally = MakeTarget(AgentSide::Player, 0, 0, kPlayerLayer);
  TargetAgent* foe = MakeTarget(AgentSide::Enemy, 0, 0, kEnemyLayer);
  EXPECT_TRUE(player->FriendlyFire(nullptr));
  EXPECT_TRUE(player->FriendlyFire(ally));
  EXPECT_FALSE(player->FriendlyFire(foe));
  // Sides are judged relative to the weapon: the agent that is a foe to the player weapon is an
  // ally here.
  EXPECT_TRUE(enemy->FriendlyFire(foe));
}

}  // namespace
}  // namespace Korvex
