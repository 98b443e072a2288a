#pragma once
// A bare level for wave and mover tests: a level controller with a given game field and view,
// started through its start-up stages, and in-memory content for templates. No ship ever spawns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/game_setup.hpp"
#include "game/level/level_controller.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/shell/game_session.hpp"

namespace Testing {

/// A level camera with the given view and no fitting: what gives a level its view.
inline void AddLevelCamera(Engine::World& world, Korvex::LevelViewType view) {
  Engine::GameObject* camera = world.CreateObject("Level Camera");
  camera->SetActive(false);
  auto* levelCamera = camera->AddComponent<Korvex::OrthographicCamera>();
  levelCamera->View = view;
  levelCamera->CameraFieldOption = Korvex::OrthographicCamera::CameraSetOption::None;
  camera->SetActive(true);
}

/// Loads an in-memory template; fails the test when it does not load.
inline Engine::TemplateRef InlineTemplate(Engine::ContentLibrary& content, const std::string& path,
                                          const std::string& json) {
  content.AddFile(path, json);
  std::vector<std::string> errors;
  auto t = content.LoadTemplate(path, errors);
  if (!t) ADD_FAILURE() << path << ": " << (errors.empty() ? "" : errors.front());
  return Engine::TemplateRef(t);
}

class LevelFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit LevelFixture(Engine::Rect field = {-4, -8, 8, 16},
                        Korvex::LevelViewType view = Korvex::LevelViewType::Vertical,
                        uint64_t seed = 1)
      : session({seed, "/nonexistent-content-root", ""}),
        world(session.world()),
        content(session.content()) {
    // The level's view comes from its level camera, and a level without one is vertical. The
    // camera is added only when needed: without a render camera it sees nothing, which would
    // make every enemy immune.
    if (view != Korvex::LevelViewType::Vertical) AddLevelCamera(world, view);
    content.AddFile("templates/test/nobody", R"({"name": "Nobody"})");
    std::vector<std::string> errors;
    Engine::TemplateRef nobody(content.LoadTemplate("templates/test/nobody", errors));
    Engine::GameObject* o = world.CreateObject("Level");
    o->SetActive(false);  // fields first, then the creation step
    level = o->AddComponent<Korvex::LevelController>();
    level->GameFieldOption = Korvex::LevelController::GameFieldOptions::Input;
    level->InputGameField = field;
    level->Player = nobody;
    level->PlayerFirstSpawnTime = 1e9f;
    o->SetActive(true);
    Step();  // the start-up stages
  }

  /// Loads an in-memory template; fails the test when it does not load.
  Engine::TemplateRef Template(const std::string& path, const std::string& json) {
    return InlineTemplate(content, path, json);
  }

  /// A bare enemy at `at` (it joins the enemy pool like any other).
  Korvex::Enemy* MakeEnemy(Engine::Vector3 at, const std::string& name = "Enemy") {
    Engine::GameObject* o = world.CreateObject(name);
    o->transform().position(at);
    return o->AddComponent<Korvex::Enemy>();
  }
  /// A bare ship at `at`, made the level's current ship (no ship spawns on its own here).
  Korvex::Player* PlaceShip(Engine::Vector3 at) {
    Engine::GameObject* o = world.CreateObject("Ship");
    o->transform().position(at);
    Korvex::Player* p = o->AddComponent<Korvex::Player>();
    level->PlayerComponent = p;
    return p;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  /// Steps until `seconds` more of game time have passed.
  void RunSeconds(double seconds) {
    double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) session.Step();
  }

  Korvex::GameSession session;
  Engine::World& world;
  Engine::ContentLibrary& content;
  Korvex::LevelController* level = nullptr;
};

}  // namespace Testing
