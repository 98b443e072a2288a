// The options a level leaves to the game manager: the ship, auto-fire and the input method.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/player.hpp"
#include "game/game_setup.hpp"
#include "game/level/level_controller.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/shell/input_manager.hpp"
#include "support/temp_folder.hpp"

namespace {

using Korvex::GameManager;
using Korvex::InputManager;
using Korvex::InputMethod;
using Korvex::LevelController;
using Options = LevelController;

constexpr float kFrame = 1.0f / 60.0f;

// The text lives in a static string that the next call overwrites, so use the returned pointer
// before calling again. The name is what ShipName later reads to tell which template was flown.
const char* ShipJson(const char* name) {
  static std::string text;
  text =
      std::string(R"({"name": ")") + name +
      R"(", "components": [{"type": "Player", "maxHealth": 10, "Health": 10}, {"type": "PlayerMover"}]})";
  return text.c_str();
}

struct Saved {
  bool autoFire;
  InputMethod method;
};

class LevelOptionsTest : public testing::Test {
 protected:
  // Three ships that differ only in name: one for the level's own Player field and two for the
  // game manager's selection.
  LevelOptionsTest()
      : session({1, _data.Path(), _data.Path()}),
        content(session.content()),
        world(&session.world()) {
    content.AddFile("templates/ships/level", ShipJson("Level Ship"));
    content.AddFile("templates/ships/v", ShipJson("Vertical Ship"));
    content.AddFile("templates/ships/h", ShipJson("Horizontal Ship"));
  }
  // Each case is a run of its own: the game and input managers outlive scenes, not worlds.
  void NewWorld() {
    // The restart brings in a new world, so the pointer has to be fetched again; objects of the
    // old one must not be used afterwards.
    session.Restart();
    world = &session.world();
  }

  Engine::TemplateRef Template(const std::string& path) {
    std::vector<std::string> errors;
    return Engine::TemplateRef(content.LoadTemplate(path, errors));
  }

  // A game manager holding `saved` settings and a selected ship, as after the menus.
  void StartGame(Saved saved) {
    // Has to run before StartLevel, because the level takes its settings and ship from the manager
    // as it starts.
    Engine::GameObject* o = world->CreateObject("Game");
    GameManager* game = o->AddComponent<GameManager>();
    game->GameSettings().AutoFire = saved.autoFire;
    game->GameSettings().IMethod = saved.method;
    // The vertical template comes first and the horizontal one second; the level's view decides
    // which is flown.
    game->AssignSelectedShip({Template("templates/ships/v"), Template("templates/ships/h")});
  }

  LevelController* StartLevel(Options::PlayerTemplateOptions reference,
                              Options::LevelFireOptions fire, Options::LevelInputOptions input) {
    Engine::GameObject* o = world->CreateObject("Level");
    // Inactive until the options are set, so that the level starts with them.
    o->SetActive(false);
    auto* level = o->AddComponent<LevelController>();
    // The field is given directly, so the level needs no camera for it; only the test of the
    // horizontal view makes one.
    level->GameFieldOption = Options::GameFieldOptions::Input;
    level->InputGameField = {-4, -8, 8, 16};
    level->Player = Template("templates/ships/level");
    level->PlayerReference = reference;
    level->PlayerFire = fire;
    level->PlayerInput = input;
    o->SetActive(true);
    for (int i = 0; i < 3; ++i) world->Step(kFrame);
    return level;
  }

  // Gives an empty text when no ship came, so a missing ship fails the name check instead of
  // crashing the test.
  std::string ShipName(LevelController* level) {
    auto* ship = level->PlayerComponent.Get();
    return ship ? ship->gameObject().name : "";
  }

  // Declared first because the session is built with its path; it is therefore also destroyed
  // after the session, which may still need the folder.
  TestSupport::TempFolder _data;
  Korvex::GameSession session;
  Engine::ContentLibrary& content;
  Engine::World* world;
};

TEST_F(LevelOptionsTest, ByGameManagerTakesTheSavedSettingsAndTheSelectedShip) {
  using R = Options::PlayerTemplateOptions;
  using F = Options::LevelFireOptions;
  using I = Options::LevelInputOptions;
  // The last three fields are what must come out. In the last two rows the saved settings are the
  // opposite of what the level asks for, so a match cannot come from the manager.
  struct Case {
    const char* name;
    Saved saved;
    R reference;
    F fire;
    I input;
    bool autoFire;
    InputMethod method;
    const char* ship;
  } cases[] = {
      {"all from the game",
       {true, InputMethod::FollowTouch},
       R::ByGameManager,
       F::ByGameManager,
       I::ByGameManager,
       true,
       InputMethod::FollowTouch,
       "Vertical Ship"},
      {"all from the game, other settings",
       {false, InputMethod::Controls},
       R::ByGameManager,
       F::ByGameManager,
       I::ByGameManager,
       false,
       InputMethod::Controls,
       "Vertical Ship"},
      {"the level's own choices win",
       {true, InputMethod::FollowTouch},
       R::Input,
       F::ManualFire,
       I::Controls,
       false,
       InputMethod::Controls,
       "Level Ship"},
      {"forced auto-fire and follow-touch",
       {false, InputMethod::Controls},
       R::Input,
       F::AutoFire,
       I::FollowTouch,
       true,
       InputMethod::FollowTouch,
       "Level Ship"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the previous case's managers would still be there with their settings and
    // ship.
    NewWorld();
    StartGame(c.saved);
    LevelController* level = StartLevel(c.reference, c.fire, c.input);
    EXPECT_EQ(InputManager::AutoFire(), c.autoFire);
    EXPECT_EQ(InputManager::Instance()->Method(), c.method);
    EXPECT_EQ(ShipName(level), c.ship);
  }
}

TEST_F(LevelOptionsTest, AHorizontalLevelFliesTheSelectedShipsHorizontalTemplate) {
  StartGame({false, InputMethod::Controls});
  Engine::GameObject* camera = world->CreateObject("Camera");
  camera->SetActive(false);
  // The view is set before the camera wakes, and the camera is in place before the level starts.
  camera->AddComponent<Korvex::OrthographicCamera>()->View = Korvex::LevelViewType::Horizontal;
  camera->SetActive(true);
  LevelController* level = StartLevel(Options::PlayerTemplateOptions::ByGameManager,
                                      Options::LevelFireOptions::ByGameManager,
                                      Options::LevelInputOptions::ByGameManager);
  // The same pair of templates gives the vertical ship in the test above, so only the view
  // explains the other name.
  EXPECT_EQ(ShipName(level), "Horizontal Ship");
}

TEST_F(LevelOptionsTest, WithoutAGameManagerNoShipComesAndNoLifeIsSpent) {
  Engine::CapturingLogSink log;
  LevelController* level = StartLevel(Options::PlayerTemplateOptions::ByGameManager,
                                      Options::LevelFireOptions::ByGameManager,
                                      Options::LevelInputOptions::ByGameManager);
  EXPECT_EQ(level->PlayerComponent.Get(), nullptr);
  // Still the full 3 the level starts with: a spawn that finds no template takes no life.
  EXPECT_EQ(level->GetPlayerLive(), 3);
  EXPECT_TRUE(log.Contains("no ship template to spawn"));
  // The input manager keeps what it had: a first run's settings.
  EXPECT_FALSE(InputManager::AutoFire());
  // The level asked for ByGameManager, but with no manager to read from it leaves the method
  // alone.
  EXPECT_EQ(InputManager::Instance()->Method(), InputMethod::Controls);
}

}  // namespace
