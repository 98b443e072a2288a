#pragma once
// Level drivers run from in-memory scenes in a game session: a menu scene with the game manager
// at build index 0 and level scenes after it, a save folder of their own, and small wave and
// enemy templates. No ship ever spawns; the test removes enemies itself.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/wave.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "support/temp_folder.hpp"

namespace Testing {

class DriverFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  DriverFixture()
      : session({seed, _data.Path(), _data.Path()}),
        content(session.content()),
        world(&session.world()) {
    content.AddFile("templates/test/nobody", R"({"name": "Nobody"})");
    content.AddFile("templates/test/drone",
                    R"({"name": "Drone", "components": [{"type": "Enemy", "Health": 10, "Shield": 2,
                        "PointGiven": 5, "collisionDamage": 4}, {"type": "DirectionalMover", "Speed": 0}]})");
  }
  /// A random wave of `number` drones, `between` seconds apart.
  std::string DroneWave(const std::string& name, int number, float between) {
    std::string path = "templates/test/" + name;
    content.AddFile(path, R"({"name": ")" + name + R"(", "components": [{"type": "RandomWave",
        "enemy": ["templates/test/drone"], "Number": )" +
                              std::to_string(number) + R"(, "TimeBetween": )" +
                              std::to_string(between) + "}]}");
    return path;
  }

  /// Starts a run: the menu (with a game manager for `levels` levels at build indexes 1 on) when
  /// `withGame`, then the level scene holding `driverJson` (one component) at build index 1.
  Korvex::LevelController* Start(const std::string& driverJson, bool withGame = true,
                                 bool withLevelUI = true, int levels = 2) {
    std::string game = R"({"objects": [{"name": "Game", "components": [{"type": "GameManager",
        "MainSceneIndex": 0, "MinLevelSceneIndex": 1, "MaxLevelSceneIndex": )" +
                       std::to_string(levels) + "}]}]}";
    content.AddFile("scenes/test/menu", game);
    std::string ui =
        withLevelUI ? R"(, {"name": "Level UI", "components": [{"type": "LevelUIManager"}]})" : "";
    content.AddFile("scenes/test/level", R"({"objects": [{"name": "Level", "components": [)" +
                                             driverJson + "]}" + ui + "]}");
    session.Restart();
    world = &session.world();
    std::vector<std::string> build{"scenes/test/menu"};
    for (int i = 0; i < levels; ++i) build.push_back("scenes/test/level");
    session.SetBuildList(build);
    std::vector<Korvex::SessionProblem> problems;
    if (withGame) {
      EXPECT_TRUE(session.StartMainMenu(problems));
    }
    Engine::CapturingLogSink log;
    EXPECT_TRUE(world->scenes().LoadSceneNow("scenes/test/level", 1)) << Join(log.Lines());
    return Korvex::LevelController::Instance();
  }

  /// The level controller fields every test level shares: a fixed field and no ship.
  static std::string Base() {
    return R"("GameFieldOption": "Input", "InputGameField": [-4, -8, 8, 16],
              "Player": "templates/test/nobody", "PlayerFirstSpawnTime": 100000)";
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  /// Steps until `seconds` more of game time have passed.
  void RunSeconds(double seconds) {
    double until = Now() + seconds - 1e-9;
    while (Now() < until) session.Step();
  }
  double Now() const { return world->time().time; }

  std::vector<Korvex::Enemy*> Enemies() { return world->FindObjectsOfType<Korvex::Enemy>(); }
  /// Removes every live enemy at the end of this frame, as the destroy region would.
  void RemoveEnemies() {
    for (Korvex::Enemy* e : Enemies()) world->Destroy(&e->gameObject());
  }
  int LiveWaves() { return int(world->FindObjectsOfType<Korvex::Wave>().size()); }

  static std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l + "\n";
    return all;
  }

  static constexpr uint64_t seed = 1;
  TestSupport::TempFolder _data;
  Korvex::GameSession session;
  Engine::ContentLibrary& content;
  Engine::World* world;
};

}  // namespace Testing
