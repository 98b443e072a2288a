#pragma once
// A level scene for background tests: in-memory tile templates, an optional level camera for
// the landscape view, and a background controller set up before the start-up stages run.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/library/library.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_controller.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/shell/game_session.hpp"
#include "support/level_fixture.hpp"

namespace Testing {

class SceneryFixture {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit SceneryFixture(Korvex::LevelViewType view = Korvex::LevelViewType::Vertical)
      : session({1, "/nonexistent-content-root", ""}),
        world(session.world()),
        content(session.content()) {
    if (view != Korvex::LevelViewType::Vertical) AddLevelCamera(world, view);
  }

  Engine::TemplateRef Template(const std::string& path, const std::string& json) {
    return InlineTemplate(content, path, json);
  }
  /// A tile template named `name` whose sprite is w by h world units.
  Engine::TemplateRef Tile(const std::string& name, float w, float h,
                           const std::string& extra = "") {
    return Template("templates/test/" + name,
                    R"({"name": ")" + name + "\"" + extra +
                        R"(, "components": [{"type": "SpriteRenderer", "size": [)" +
                        std::to_string(w) + ", " + std::to_string(h) + "]}]}");
  }

  /// The background controller, its fields set by `setUp` before its creation step.
  Korvex::BackgroundController* AddBackground(
      const std::function<void(Korvex::BackgroundController&)>& setUp) {
    Engine::GameObject* o = world.CreateObject("Background");
    o->SetActive(false);
    auto* background = o->AddComponent<Korvex::BackgroundController>();
    setUp(*background);
    o->SetActive(true);
    return background;
  }

  /// A level controller whose game field is `field`; no ship ever spawns.
  Korvex::LevelController* AddLevel(Engine::Rect field) {
    Engine::GameObject* o = world.CreateObject("Level");
    o->SetActive(false);
    auto* level = o->AddComponent<Korvex::LevelController>();
    level->GameFieldOption = Korvex::LevelController::GameFieldOptions::Input;
    level->InputGameField = field;
    level->Player = Template("templates/test/nobody", R"({"name": "Nobody"})");
    level->PlayerFirstSpawnTime = 1e9f;
    o->SetActive(true);
    return level;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }

  Korvex::GameSession session;
  Engine::World& world;
  Engine::ContentLibrary& content;
};

}  // namespace Testing
