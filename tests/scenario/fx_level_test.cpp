// Effects in play: in level 1 an explosion appears where each shot-down enemy was, the ship
// banks towards the side it steers to and levels out when it stops, and a new ship wears a
// shield bubble while it cannot be hurt; in the arena a pickup shows its ring on the ship.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/fx/animated_sprite_fx.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/directional_mover.hpp"
#include "support/scenario.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

struct Death {
  Engine::Vector3 at;
  bool exploded = false;
};

// The explosion objects alive now, with their places.
std::vector<Engine::GameObject*> Explosions(Engine::World& world) {
  std::vector<Engine::GameObject*> out;
  for (AnimatedSpriteFX* fx : world.FindObjectsOfType<AnimatedSpriteFX>())
    if (fx->gameObject().name == "Explosion") out.push_back(&fx->gameObject());
  return out;
}

// Level 1 as picked from the level list (its ship comes through the game manager).
struct LevelOne {
  LevelOne()
      : session({3, KORVEX_CONTENT_DIR, data.Path()}),
        world(session.world()),
        input(Testing::TestInputBackend::Install(world)) {
    std::vector<SessionProblem> problems;
    started = session.LoadBuildList(problems) && session.StartLevel(1, "", problems);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  void RunSeconds(double seconds) {
    for (double until = world.time().time + seconds - 1e-9; world.time().time < until;) Step();
  }
  Player* Ship() {
    LevelController* level = CurrentLevelController();
    for (int i = 0; i < 60 * 5 && level && !level->PlayerComponent; ++i) Step();
    return level ? level->PlayerComponent.Get() : nullptr;
  }

  TestSupport::TempFolder data;
  GameSession session;
  Engine::World& world;
  Testing::TestInputBackend& input;
  bool started = false;
};

TEST(FxLevel, EnemiesShotDownInLevelOneExplodeWhereTheyDie) {
  LevelOne run;
  ASSERT_TRUE(run.started);
  run.input.axes["Fire1"] = 1;
  std::vector<Engine::Ref<Enemy>> seen;
  std::vector<Death> deaths;
  for (int frame = 0; frame < 60 * 30 && deaths.size() < 3; ++frame) {
    for (Enemy* e : run.world.FindObjectsOfType<Enemy>()) {
      bool known = false;
      for (auto& s : seen) known = known || s == e;
      if (known) continue;
      seen.emplace_back(e);
      e->OnDestroyStart += ZarnCallback::From(
          [&deaths, e](ZarnEventArgs*) { deaths.push_back({e->transform().position()}); });
    }
    const size_t known = deaths.size();
    run.Step();
    // In the frame of the death, at the enemy's place and depth, already showing.
    for (size_t i = known; i < deaths.size(); ++i)
      for (Engine::GameObject* x : Explosions(run.world)) {
        Death& d = deaths[i];
        const Engine::Vector3 p = x->transform().position();
        if (p.x == d.at.x && p.y == d.at.y && p.z == d.at.z &&
            x->GetComponent<Engine::SpriteRenderer>()->enabled())
          d.exploded = true;
      }
  }
  ASSERT_GE(deaths.size(), 3u) << "the ship shoots enemies down";
  for (const Death& d : deaths) EXPECT_TRUE(d.exploded) << d.at.x << ", " << d.at.y;
  // Each explosion plays once and goes.
  run.RunSeconds(1);
  for (Engine::GameObject* x : Explosions(run.world))
    for (const Death& d : deaths) EXPECT_FALSE(x->transform().position().x == d.at.x);
}

TEST(FxLevel, TheShipBanksTowardsTheSideItSteersToAndLevelsOutWhenItStops) {
  LevelOne run;
  ASSERT_TRUE(run.started);
  Player* ship = run.Ship();
  ASSERT_TRUE(ship);
  Engine::SpriteRenderer* sprite = ship->gameObject().GetComponent<Engine::SpriteRenderer>();
  ASSERT_TRUE(sprite);
  // What the ship looks like over `seconds` of steering `x`: each sprite it changes to.
  auto steer = [&](float x, double seconds) {
    run.input.axes["Horizontal"] = x;
    std::vector<std::string> shown{sprite->sprite.Path()};
    for (double until = run.world.time().time + seconds; run.world.time().time < until;) {
      run.Step();
      if (sprite->sprite.Path() != shown.back()) shown.push_back(sprite->sprite.Path());
    }
    return shown;
  };
  using Seen = std::vector<std::string>;
  EXPECT_EQ(steer(0, 0.3), (Seen{"sprites/ships/arrow"}));
  EXPECT_EQ(steer(1, 0.4), (Seen{"sprites/ships/arrow", "sprites/ships/arrow_bank_right_1",
                                 "sprites/ships/arrow_bank_right_2"}));
  EXPECT_EQ(steer(0, 0.3), (Seen{"sprites/ships/arrow_bank_right_2",
                                 "sprites/ships/arrow_bank_right_1", "sprites/ships/arrow"}));
  EXPECT_EQ(steer(-1, 0.4), (Seen{"sprites/ships/arrow", "sprites/ships/arrow_bank_left_1",
                                  "sprites/ships/arrow_bank_left_2"}));
  // Straight up is no sideways move: it levels out.
  run.input.axes["Vertical"] = 1;
  EXPECT_EQ(steer(0, 0.3).back(), "sprites/ships/arrow");
}

TEST(FxLevel, ANewShipWearsItsShieldBubbleWhileItCannotBeHurt) {
  LevelOne run;
  ASSERT_TRUE(run.started);
  Player* ship = run.Ship();
  ASSERT_TRUE(ship);
  Engine::GameObject* bubble = nullptr;
  for (Engine::Transform* t : ship->transform().children())
    if (t->gameObject().name == "Spawn Shield") bubble = &t->gameObject();
  ASSERT_TRUE(bubble);
  run.Step(2);
  EXPECT_TRUE(ship->Immunity());
  EXPECT_TRUE(bubble->activeInHierarchy());
  run.RunSeconds(ship->InvincibilityTime + 0.1);
  EXPECT_FALSE(ship->Immunity());
  EXPECT_FALSE(bubble->activeInHierarchy());
}

TEST(FxLevel, APickupShowsItsRingOnTheShipThatTookIt) {
  Testing::Scenario run;
  ASSERT_TRUE(run.Load("scenes/levels/arena"));
  run.world.Destroy(run.world.Find("Turret"));
  LevelController* level = LevelController::Instance();
  ASSERT_TRUE(run.UntilShip(*level));
  Player* ship = level->PlayerComponent.Get();
  // The scout parked right above the ship drops a sure heal when it dies.
  auto* scout = run.world.Find("Scout")->GetComponent<Enemy>();
  scout->gameObject().GetComponent<DirectionalMover>()->Speed = 0;
  const Engine::Vector3 at = ship->transform().position();
  scout->transform().position({at.x, at.y + 1.5f, at.z});
  std::vector<std::string> errors;
  Engine::TemplateRef heal(run.content.LoadTemplate("templates/pickups/heal", errors));
  ASSERT_TRUE(heal);
  scout->drops = {{100, heal}};
  run.Step();
  scout->TakeDamage(1000, DamageSource::Bullet);
  Engine::GameObject* ring = nullptr;
  for (int frame = 0; frame < 60 * 5 && !ring; ++frame) {
    run.Step();
    ring = run.world.Find("Pickup Ring Heal");
  }
  ASSERT_TRUE(ring) << "the heal was taken and shown";
  EXPECT_FALSE(run.world.Find("Pickup Ring Shield")) << "only the kind that was taken";
  // It rides on the ship while it plays.
  run.Step();
  const Engine::Vector3 before = ship->transform().position();
  run.input.axes["Horizontal"] = 1;
  run.Step(5);
  EXPECT_GT(ship->transform().position().x, before.x);
  EXPECT_NEAR(ring->transform().position().x, ship->transform().position().x, 1e-3);
}

}  // namespace
}  // namespace Korvex
