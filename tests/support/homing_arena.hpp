#pragma once
// A bare level with physics for homing, mine and missile tests: a level controller over a
// 20 x 20 field centred on the origin (vertical unless asked), a camera that sees all of it (so
// enemies can be hurt), and ships and enemies with bodies on their layers. The ship is made by
// the test and handed to the level controller, as a spawn would.
#include <string>

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/camera.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "support/level_fixture.hpp"

namespace Testing {

class HomingArena {
 public:
  explicit HomingArena(Korvex::LevelViewType view = Korvex::LevelViewType::Vertical,
                       uint64_t seed = 1)
      : f({-10, -10, 20, 20}, view, seed) {
    Engine::Physics2D::Install(f.world).gravity({0, 0});
    f.content.layerIndex = [](const std::string& name) {
      return Engine::Layers::NameToLayer(name);
    };
    Engine::GameObject* eye = f.world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().position({0, 0, -30});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->orthographicSize = 12;
    camera->aspectOverride = 1;
  }

  /// The player's ship at `at`: a kinematic 0.8 x 0.9 box on "Player", handed to the level.
  Korvex::Player* Ship(Engine::Vector3 at, float health = 100) {
    Engine::GameObject* o = f.world.CreateObject("Ship");
    o->SetActive(false);
    o->layer = Engine::Layers::NameToLayer("Player");
    o->transform().position(at);
    Kinematic(*o);
    o->AddComponent<Engine::BoxCollider2D>()->size = {0.8f, 0.9f};
    auto* p = o->AddComponent<Korvex::Player>();
    p->maxHealth = p->Health = health;
    o->SetActive(true);
    f.level->PlayerComponent = p;
    return p;
  }

  /// An enemy at `at`: a kinematic circle of radius 0.5 on "Enemy", no shield.
  Korvex::Enemy* Enemy(Engine::Vector3 at, float health = 10, int points = 0) {
    Engine::GameObject* o = f.world.CreateObject("Enemy");
    o->SetActive(false);
    o->layer = Engine::Layers::NameToLayer("Enemy");
    o->transform().position(at);
    Kinematic(*o);
    o->AddComponent<Engine::CircleCollider2D>()->radius = 0.5f;
    auto* e = o->AddComponent<Korvex::Enemy>();
    e->Health = health;
    e->Shield = 0;
    e->PointGiven = points;
    o->SetActive(true);
    return e;
  }

  static void Kinematic(Engine::GameObject& o) {
    auto* body = o.AddComponent<Engine::Rigidbody2D>();
    body->bodyType = Engine::RigidbodyType2D::Kinematic;
    body->gravityScale = 0;
  }

  void Step(int frames = 1) { f.Step(frames); }
  void RunSeconds(double seconds) { f.RunSeconds(seconds); }
  double Now() { return f.world.time().time; }

  LevelFixture f;
};

}  // namespace Testing
