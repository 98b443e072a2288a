#pragma once
// Runs whole scenes headless in-process, exactly as the headless front end does, for scenario
// tests: a world with the game's systems, the content folder, scripted input.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/library.hpp"
#include "engine/content/registry.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"
#include "support/test_input.hpp"

namespace Testing {

class Scenario {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Scenario(uint64_t seed = 1, std::string contentDir = KORVEX_CONTENT_DIR)
      : world(seed), content(std::move(contentDir)), input(TestInputBackend::Install(world)) {
    Engine::Screen::Reset();  // an earlier horizontal level turned the screen
    Korvex::RegisterGameComponents(Engine::ComponentRegistry::Instance());
    Korvex::InstallGameSystems(world, content);
    std::vector<std::string> errors;
    world.scenes().SetBuildList(content.LoadBuildList(errors));
  }

  /// Loads a scene by content path ("scenes/levels/spine") or file; false with the problems.
  bool Load(const std::string& scene) {
    Engine::CapturingLogSink log;
    bool ok = world.scenes().LoadSceneNow(scene);
    if (!ok) problems = log.Lines();
    return ok;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  /// Steps until `seconds` more of game time have passed.
  void RunSeconds(double seconds) {
    double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) world.Step(kFrame);
  }

  Engine::World world;
  Engine::ContentLibrary content;
  TestInputBackend& input;
  std::vector<std::string> problems;
};

}  // namespace Testing
