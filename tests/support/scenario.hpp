#pragma once
// Runs whole scenes headless in-process through a game session, exactly as the headless front
// end does, for scenario tests: the content folder, the game's world, scripted input.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/game_session.hpp"
#include "support/step_until.hpp"
#include "support/test_input.hpp"

namespace Testing {

class Scenario {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Scenario(uint64_t seed = 1, std::string contentDir = KORVEX_CONTENT_DIR)
      : session({seed, std::move(contentDir), ""}),
        world(session.world()),
        content(session.content()),
        input(TestInputBackend::Install(world)) {
    std::vector<Korvex::SessionProblem> ignored;  // a test content folder may have no build list
    session.LoadBuildList(ignored);
  }

  /// Loads a scene by content path ("scenes/levels/spine") or file; false with the problems.
  bool Load(const std::string& scene) {
    Engine::CapturingLogSink log;
    std::vector<Korvex::SessionProblem> failed;
    bool ok = session.StartScene(scene, failed);
    if (!ok) problems = log.Lines();
    return ok;
  }
  /// The arena level with its two enemies (the scout and the turret) removed: a field, a ship and
  /// nothing else, for tests that place their own enemies and pickups.
  bool LoadEmptyArena() {
    if (!Load("scenes/levels/arena")) return false;
    world.Destroy(world.Find("Scout"));
    world.Destroy(world.Find("Turret"));
    return true;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) session.Step();
  }
  /// Steps until `done()` holds, for at most `seconds` of frames; the failure names `what`.
  template <class Done>
  ::testing::AssertionResult StepUntil(Done&& done, double seconds, std::string_view what) {
    return Testing::StepUntil(
        done, [this] { session.Step(); }, int(seconds * 60), what);
  }
  /// Steps until the level's ship is there (10 s at the most).
  ::testing::AssertionResult UntilShip(Korvex::LevelController& level) {
    return StepUntil([&] { return bool(level.PlayerComponent); }, 10, "the ship");
  }
  /// Steps until `seconds` more of game time have passed.
  void RunSeconds(double seconds) {
    double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) session.Step();
  }

  Korvex::GameSession session;
  Engine::World& world;
  Engine::ContentLibrary& content;
  TestInputBackend& input;
  std::vector<std::string> problems;
};

}  // namespace Testing
