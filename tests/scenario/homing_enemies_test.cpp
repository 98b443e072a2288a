// The homing enemies and the missile ship from the game's own content, each in a small arena a
// player would recognise: the ship at the bottom of a 9 x 16 field, the enemy placed above it.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/enemy_chain_mine.hpp"
#include "game/agents/missile.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/track_mover.hpp"
#include "game/weapons/missile_weapon.hpp"
#include "support/scenario.hpp"

namespace Korvex {
namespace {

using Engine::Vector3;

// A level scene with the objects given: the ship (arena ship unless told) comes at (0, -5.6)
// after 0.2 s and is immune for 2 s. It follows touches (none here) and fires on the key.
std::string ArenaScene(const std::string& objects,
                       const std::string& ship = "templates/ships/arena_ship") {
  return R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -30], "components": [
      {"type": "Camera", "orthographicSize": 8},
      {"type": "OrthographicCamera", "View": "Vertical", "CameraFieldOption": "Input",
       "CameraField": {"x": -4.5, "y": -8, "width": 9, "height": 16}}]},
    {"name": "Input", "components": [{"type": "InputManager"}]},
    {"name": "Level UI", "components": [{"type": "LevelUIManager"}]},
    {"name": "Level", "components": [{"type": "LevelController", "PlayerFirstSpawnTime": 0.2,
      "PlayerSpawnDelay": 1, "PlayerLives": 3, "Player": ")" +
         ship +
         R"(", "PlayerInput": "FollowTouch", "PlayerFire": "ManualFire", "SpawnPosY": 0.15, "PlayerFieldTop": 0.5}]},
    {"name": "Destroy Region", "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
      {"type": "BoxCollider2D", "isTrigger": true}, {"type": "DestroyByRegion", "Offset": 2}]})" +
         objects + "]}";
}

class HomingEnemies : public ::testing::Test {
 protected:
  void Play(const std::string& objects, const std::string& ship = "templates/ships/arena_ship") {
    run.content.AddFile("scenes/test/homing_arena", ArenaScene(objects, ship));
    ASSERT_TRUE(run.Load("scenes/test/homing_arena"))
        << (run.problems.empty() ? "" : run.problems.front());
    level = LevelController::Instance();
  }
  Player* Ship() const { return level->PlayerComponent.Get(); }
  Player* WaitForShip() {
    // Thrown: the callers go on with the ship, so a ship that never comes ends the test here.
    if (const auto came = run.UntilShip(*level); !came) throw std::runtime_error(came.message());
    Ship()->OnTakeHealthDamage += ZarnCallback::From([this](ZarnEventArgs* a) { Note(a); });
    Ship()->OnTakeShieldDamage += ZarnCallback::From([this](ZarnEventArgs* a) { Note(a); });
    return Ship();
  }
  template <class T>
  T* Named(const char* name) {
    Engine::GameObject* o = run.world.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  /// Damage the ship's bars announced, by source (a shield that breaks is silent: only what
  /// passed on to health is announced then).
  float Taken(DamageSource source) const {
    float sum = 0;
    for (const auto& [s, d] : hits)
      if (s == source) sum += d;
    return sum;
  }
  bool HitBy(DamageSource source) const {
    for (const auto& hit : hits)
      if (hit.first == source) return true;
    return false;
  }
  /// Health and shield the ship has lost.
  float Lost() const { return 100 + 40 - Ship()->CurrentHealth() - Ship()->CurrentShield(); }
  void Fire(bool held) { run.input.axes["Fire1"] = held ? 1.0f : 0.0f; }

  Testing::Scenario run;
  LevelController* level = nullptr;
  std::vector<std::pair<DamageSource, float>> hits;

 private:
  void Note(ZarnEventArgs* a) {
    auto* d = static_cast<TakeDamageArgs*>(a);
    hits.emplace_back(d->Source, d->Damage);
  }
};

TEST_F(HomingEnemies, TheCarriersMissilesHuntTheShipAndStrikeIt) {
  Play(R"(, {"name": "Carrier", "template": "templates/enemies/missile_carrier",
             "position": [3, 6, 10]})");
  auto* carrier = Named<Enemy>("Carrier");
  ASSERT_NE(carrier, nullptr);
  carrier->gameObject().GetComponent<DirectionalMover>()->Speed = 0;  // it holds its place
  auto* launcher = carrier->transform()
                       .Find("Weapons/Launcher")
                       ->gameObject()
                       .GetComponent<EnemyMissileWeapon>();
  ASSERT_NE(launcher, nullptr);
  int launched = 0;
  std::vector<Engine::GameObject*> struck;
  launcher->OnShotFire += ZarnCallback::From([&](ZarnEventArgs*) { ++launched; });
  launcher->OnShotLand += ZarnCallback::From(
      [&](ZarnEventArgs* a) { struck.push_back(static_cast<ShotLandArgs*>(a)->HitObject); });
  Player* ship = WaitForShip();

  // Missiles leave heading down, curve in from the side and keep to the ship as it moves away.
  run.RunSeconds(2.5);
  ASSERT_EQ(launched, 1);
  std::vector<Missile*> flying = run.world.FindObjectsOfType<Missile>();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_LT(flying[0]->transform().position().x, 3 - 0.2f);  // turned towards the ship's side
  ship->transform().position({-3, -5.6f, 0});                // the ship slips aside

  run.RunSeconds(6);
  EXPECT_GE(launched, 3);
  ASSERT_GE(struck.size(), 2u);
  for (Engine::GameObject* o : struck) EXPECT_EQ(o, &ship->gameObject());
  EXPECT_FLOAT_EQ(Taken(DamageSource::Missile), 12.0f * float(struck.size()));
  EXPECT_FLOAT_EQ(carrier->CurrentHealth(), carrier->MaxHealth());  // its own never hurt it
}

TEST_F(HomingEnemies, TheChaserFliesWithTheScrollThenDivesAtTheShipAndBursts) {
  Play(R"(, {"name": "Chaser", "template": "templates/enemies/chaser", "position": [2, 7, 10]})");
  Engine::Ref<Enemy> chaser = Named<Enemy>("Chaser");
  ASSERT_TRUE(chaser);
  auto* mover = chaser->gameObject().GetComponent<TrackMover>();
  Player* ship = WaitForShip();
  run.RunSeconds(1.5);
  EXPECT_EQ(mover->MoverStatue(), TrackMoverStatue::Normal);
  EXPECT_NEAR(chaser->transform().position().x, 2, 1e-4f);  // straight down, not yet homing
  ASSERT_TRUE(
      run.StepUntil([&] { return !chaser || mover->MoverStatue() != TrackMoverStatue::Normal; }, 20,
                    "the chaser's homing"));
  ASSERT_TRUE(chaser);
  EXPECT_LE(Vector3::Distance(chaser->transform().position(), ship->transform().position()), 5.1f);
  run.RunSeconds(3);
  EXPECT_FALSE(chaser);  // burst next to the ship
  EXPECT_TRUE(HitBy(DamageSource::Mine));
  // The burst's 22, plus the 20 of a ram when it touched the ship before bursting.
  EXPECT_THAT(Lost(), ::testing::AnyOf(22.0f, 42.0f));
  EXPECT_EQ(level->PlayerScore(), 0);  // a burst scores nothing
}

TEST_F(HomingEnemies, TheSentryTurnsToTheShipAndShootsAtIt) {
  Play(R"(, {"name": "Sentry", "template": "templates/enemies/sentry", "position": [3.5, 5, 10]})");
  auto* sentry = Named<Enemy>("Sentry");
  ASSERT_NE(sentry, nullptr);
  sentry->gameObject().GetComponent<DirectionalMover>()->Speed = 0;
  Player* ship = WaitForShip();
  run.RunSeconds(2.5);
  // Its barrel (the sprite's down side) points at the ship.
  const Vector3 barrel = sentry->transform().rotation() * Vector3{0, -1, 0};
  const Vector3 toShip =
      (ship->transform().position() - sentry->transform().position()).Normalized();
  EXPECT_GT(barrel.x * toShip.x + barrel.y * toShip.y, 0.999f);
  run.RunSeconds(4);
  EXPECT_GE(Taken(DamageSource::Bullet), 8);
}

TEST_F(HomingEnemies, AChainFieldDriftsDownAndItsMinesBurstOnlyNearTheShip) {
  std::string row;
  for (int i = 0; i < 6; ++i)
    row += R"(, {"name": "Chain )" + std::to_string(i) +
           R"(", "template": "templates/enemies/chain_mine", "position": [)" +
           std::to_string(-3.5 + 1.4 * i) + ", 6, 10]}";
  Play(row);
  std::vector<Engine::Ref<EnemyChainMine>> mines;
  for (EnemyChainMine* m : run.world.FindObjectsOfType<EnemyChainMine>()) mines.emplace_back(m);
  ASSERT_EQ(mines.size(), 6u);
  WaitForShip();
  run.RunSeconds(2);
  for (auto& m : mines) {
    ASSERT_TRUE(m);
    EXPECT_LT(m->transform().position().y, 6 - 2.5f);  // drifting with the scroll, spinning
    EXPECT_GT(std::fabs(m->gameObject().GetComponent<Engine::Rigidbody2D>()->angularVelocity), 1);
  }
  run.RunSeconds(14);
  for (auto& m : mines) EXPECT_FALSE(m);  // burst or gone past the bottom
  EXPECT_TRUE(HitBy(DamageSource::Mine));
  // Each mine hurts at most 25 by its burst, falling off with distance, and 10 by a touch.
  EXPECT_GT(Lost(), 0);
  EXPECT_LE(Lost(), 6 * (25.0f + 10));
}

TEST_F(HomingEnemies, MisSetTemplatesStillPlay) {
  // A launcher whose missile template is a bare rock, a chain mine without a body and a chaser
  // without a collider: each gets what it lacks or does without, and the level plays on.
  run.content.AddFile("templates/test/rock", R"({"name": "Rock"})");
  run.content.AddFile("templates/test/bare_carrier", R"({"name": "Bare Carrier", "layer": "Enemy",
      "components": [{"type": "Enemy", "Health": 50},
                     {"type": "HandleWeapon", "WeaponParent": "Weapons", "Weapons": ["Weapons/L"]}],
      "children": [{"name": "Weapons", "children": [{"name": "L", "components": [
          {"type": "EnemyMissileWeapon", "Settings": {"MissileObject": "templates/test/rock",
           "Damage": 5, "Rate": 1, "Speed": 4, "TurnSpeed": 90, "LifeTime": 6, "Health": 1}}]}]}]})");
  run.content.AddFile("templates/test/bodiless_mine", R"({"name": "Bodiless", "tag": "enemy mine",
      "layer": "Enemy", "components": [{"type": "CircleCollider2D", "radius": 0.4},
      {"type": "EnemyChainMine", "NormalSpeed": 1, "ActiveChance": 100, "DetectRadius": 4,
       "NormalForce": 0.2, "DetonationRadius": 1, "DetonationTime": 0.5, "ExplosionRadius": 1.5,
       "Damage": 5}]})");
  run.content.AddFile("templates/test/ghost_chaser", R"({"name": "Ghost", "components": [
      {"type": "Enemy"}, {"type": "TrackMover", "targetOption": "Player", "DetectRadius": 3,
       "NormalSpeed": 2, "StartSpeed": 1, "EndSpeed": 2}]})");
  Play(R"(, {"name": "Carrier", "template": "templates/test/bare_carrier", "position": [0, 6, 10]},
          {"name": "Bodiless", "template": "templates/test/bodiless_mine", "position": [2, 4, 10]},
          {"name": "Ghost", "template": "templates/test/ghost_chaser", "position": [-2, 6, 10]})");
  Engine::Ref<Engine::GameObject> bodiless = run.world.Find("Bodiless");
  Engine::Ref<Engine::GameObject> ghost = run.world.Find("Ghost");
  WaitForShip();
  run.RunSeconds(1);
  ASSERT_TRUE(bodiless);
  EXPECT_NE(bodiless->GetComponent<Engine::Rigidbody2D>(), nullptr);
  EXPECT_LT(bodiless->transform().position().y, 4 - 0.5f);  // it drifts all the same
  run.RunSeconds(12);
  EXPECT_TRUE(HitBy(DamageSource::Missile));  // bare missiles hunt and strike too
  EXPECT_FALSE(bodiless);                     // burst at the ship or gone past it
  // Without a collider the chaser cannot touch or be removed, but it still homes in.
  ASSERT_TRUE(ghost);
  EXPECT_LT(Vector3::Distance(ghost->transform().position(), Ship()->transform().position()), 3);
}

TEST_F(HomingEnemies, LancesMissilesFindTheArenasEnemiesStageByStage) {
  Play(R"(, {"name": "Scout", "template": "templates/enemies/arena_scout", "position": [-3, 9, 10]},
          {"name": "Turret", "template": "templates/enemies/arena_turret", "position": [3, 6, 10]})",
       "templates/ships/lance");
  Engine::Ref<Enemy> scout = Named<Enemy>("Scout"), turret = Named<Enemy>("Turret");
  std::vector<DamageSource> sources;
  for (Enemy* e : {scout.Get(), turret.Get()})
    e->OnTakeHealthDamage += ZarnCallback::From(
        [&](ZarnEventArgs* a) { sources.push_back(static_cast<TakeDamageArgs*>(a)->Source); });
  Player* ship = WaitForShip();
  auto* launcher =
      ship->transform().Find("Weapons/Launcher")->gameObject().GetComponent<PlayerMissileWeapon>();
  ASSERT_NE(launcher, nullptr);
  int launched = 0;
  launcher->OnShotFire += ZarnCallback::From([&](ZarnEventArgs*) { ++launched; });
  Fire(true);
  run.RunSeconds(3);
  EXPECT_NEAR(launched, 3, 1);  // stage 0: one a second
  run.RunSeconds(12);
  EXPECT_FALSE(scout);
  EXPECT_FALSE(turret);
  EXPECT_NE(std::find(sources.begin(), sources.end(), DamageSource::Missile), sources.end());

  ship->WeaponsUpgrade();
  launched = 0;
  run.RunSeconds(5);
  EXPECT_NEAR(launched, 6, 1);  // stage 1: 1.2 a second
  ship->WeaponsUpgrade();
  launched = 0;
  run.RunSeconds(5);
  EXPECT_NEAR(launched, 7, 1);  // stage 2: 1.4 a second
  // Player missiles pass the ship by: it took no missile damage of its own.
  EXPECT_FLOAT_EQ(Taken(DamageSource::Missile), 0);
}

}  // namespace
}  // namespace Korvex
