// The autopilot flies level 1 through input alone: what it decided, written down as an input
// script and played back with no pilot at all, gives the very same game, frame for frame.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/pilot/pilot_input.hpp"
#include "game/shell/game_session.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

struct Flight {
  std::vector<Engine::Vector2> ship;  // per frame; NaN while there is no ship
  std::vector<int> score;
  int lives = 0;
  std::string script;  // the pilot's record, when it flew
};

constexpr double kSeconds = 20;
constexpr uint64_t kSeed = 11;

// Level 1 for kSeconds, with the pilot flying (script empty) or with `script` as the input.
Flight Fly(const std::string& script) {
  TestSupport::TempFolder saves;
  GameSession session({kSeed, KORVEX_CONTENT_DIR, saves.Path()});
  Engine::World& world = session.world();
  PilotInput* pilot = nullptr;
  if (script.empty()) {
    pilot = &PilotInput::Install(world, kSeed);
    pilot->SetMode(PilotInput::Mode::Flying);
    pilot->Record(true);
  } else {
    std::vector<std::string> errors;
    auto parsed = Engine::InputScript::Parse(script, "pilot.json", {}, errors);
    EXPECT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
    if (!parsed) return {};
    world.SetInputBackend(std::make_unique<Engine::ScriptedInputBackend>(std::move(*parsed)));
  }
  std::vector<SessionProblem> problems;
  EXPECT_TRUE(session.LoadBuildList(problems) && session.StartLevel(1, "", problems));
  Flight f;
  while (session.Time() < kSeconds) {
    session.Step();
    LevelController* level = LevelController::Instance();
    Player* ship = level->PlayerComponent.Get();
    f.ship.push_back(ship ? ship->transform().position().XY()
                          : Engine::Vector2{std::nanf(""), std::nanf("")});
    f.score.push_back(level->PlayerScore());
    f.lives = level->GetPlayerLive();
  }
  if (pilot) f.script = pilot->RecordedScript();
  return f;
}

bool Same(Engine::Vector2 a, Engine::Vector2 b) {
  auto same = [](float x, float y) { return (std::isnan(x) && std::isnan(y)) || x == y; };
  return same(a.x, b.x) && same(a.y, b.y);
}

TEST(AutopilotFlightTest, ItsRecordedInputReplaysTheSameGame) {
  const Flight flown = Fly("");
  ASSERT_FALSE(flown.ship.empty());
  // It did fly: the ship went places and shot things down.
  float left = 1e9f, right = -1e9f;
  for (Engine::Vector2 p : flown.ship) {
    if (std::isnan(p.x)) continue;
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  EXPECT_GT(right - left, 2.0f) << "the ship hardly moved";
  EXPECT_GT(flown.score.back(), 0) << "nothing was shot down";

  const Flight replayed = Fly(flown.script);
  ASSERT_EQ(replayed.ship.size(), flown.ship.size());
  for (size_t i = 0; i < flown.ship.size(); ++i) {
    ASSERT_TRUE(Same(flown.ship[i], replayed.ship[i]))
        << "frame " << i + 1 << ": flown (" << flown.ship[i].x << ", " << flown.ship[i].y
        << "), replayed (" << replayed.ship[i].x << ", " << replayed.ship[i].y << ")";
    ASSERT_EQ(flown.score[i], replayed.score[i]) << "frame " << i + 1;
  }
  EXPECT_EQ(flown.lives, replayed.lives);
}

}  // namespace
}  // namespace Korvex
