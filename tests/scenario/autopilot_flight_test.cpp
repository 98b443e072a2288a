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
#include "game/shell/input_manager.hpp"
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

// The pilot decides in the input step, so the input manager's record of the same frame already
// holds the decision: the ship answers without a frame's delay.
TEST(AutopilotFlightTest, TheDecisionIsReadInTheFrameItIsMade) {
  TestSupport::TempFolder saves;
  GameSession session({kSeed, KORVEX_CONTENT_DIR, saves.Path()});
  PilotInput& pilot = PilotInput::Install(session.world(), kSeed);
  pilot.SetMode(PilotInput::Mode::Flying);
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems) && session.StartLevel(1, "", problems));
  int compared = 0;
  while (session.Time() < 8) {
    session.Step();
    if (!LevelController::Instance()->PlayerComponent) continue;
    const PlayerInput read = InputManager::Instance()->GetInput(PlayerID::Player1);
    ASSERT_EQ(read.Direction.x, pilot.LastDecision().direction.x) << "frame " << session.Frames();
    ASSERT_EQ(read.Direction.y, pilot.LastDecision().direction.y) << "frame " << session.Frames();
    ASSERT_EQ(read.Fire, pilot.LastDecision().fire) << "frame " << session.Frames();
    ++compared;
  }
  EXPECT_GT(compared, 60 * 5);
}

// With the follow-the-finger method the keys do nothing: the pilot puts a finger down instead.
TEST(AutopilotFlightTest, FliesByFingerWhenTheShipFollowsTheTouch) {
  TestSupport::TempFolder saves;
  GameSession session({kSeed, KORVEX_CONTENT_DIR, saves.Path()});
  PilotInput::Install(session.world(), kSeed).SetMode(PilotInput::Mode::Flying);
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems) && session.StartLevel(1, "", problems));
  while (session.Time() < 0.5) session.Step();  // past the level's start-up, which sets the method
  InputManager::SetInputMethod(InputMethod::FollowTouch);
  float left = 1e9f, right = -1e9f;
  int touched = 0;
  while (session.Time() < kSeconds) {
    session.Step();
    touched += session.world().input().touchCount() > 0;
    if (Player* ship = LevelController::Instance()->PlayerComponent.Get()) {
      left = std::min(left, ship->transform().position().x);
      right = std::max(right, ship->transform().position().x);
    }
  }
  EXPECT_EQ(InputManager::Instance()->Method(), InputMethod::FollowTouch);
  EXPECT_GT(touched, 60 * 10) << "a finger while the ship flies";
  EXPECT_GT(right - left, 2.0f) << "the ship hardly moved";
  EXPECT_GT(LevelController::Instance()->PlayerScore(), 0) << "touching fires";
}

}  // namespace
}  // namespace Korvex
