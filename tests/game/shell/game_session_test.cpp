/*
 * Plays whole game sessions on the real content and checks how they start, refuse to start,
 * restart and run next to each other. A run builds a GameSession over a content root and a data
 * folder, loads the build list, starts a level and then advances with Step or Frame. Whatever goes
 * wrong is appended to a vector of SessionProblem, which Texts turns into the failure message. The
 * single instances and static settings belong to whichever session is current, so a test with two
 * sessions calls world() on one before it reads or changes them.
 */
#include "game/shell/game_session.hpp"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/storage.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/game_manager.hpp"
#include "support/build_levels.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

// Two template paths in one string, split by a comma. The first test checks that the part before
// the comma ends up as the selected ship's Vertical.
constexpr const char* kInvulnerable =
    "templates/test/invulnerable_ship,templates/test/invulnerable_ship_h";

// Content problems carry a prefix, so a failure message shows which lines are the session's own
// and which come from the content.
std::string Texts(const std::vector<SessionProblem>& problems) {
  std::string all;
  for (auto& p : problems) all += (p.content ? "[content] " : "") + p.text + "\n";
  return all;
}

TEST(GameSessionTest, LevelFlowStartsTheLevelThroughTheGameManager) {
  TestSupport::TempFolder data;
  GameSession session({3, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<SessionProblem> problems;
  // The build list has to be loaded before a start: the next test shows that a session without one
  // refuses even the main menu.
  ASSERT_TRUE(session.LoadBuildList(problems)) << Texts(problems);
  ASSERT_TRUE(session.StartLevel(2, kInvulnerable, problems)) << Texts(problems);
  EXPECT_EQ(session.SceneName(), "scenes/levels/level_2");
  EXPECT_EQ(session.Level(), 2);
  EXPECT_EQ(session.Frames(), 1);  // the frame in which the level loaded
  ASSERT_TRUE(GameManager::IsInitialize());
  EXPECT_EQ(GameManager::Instance()->Selected()->Vertical.Path(),
            "templates/test/invulnerable_ship");
  // Steps far enough for the level's ship to have appeared. Together with the loading frame this
  // makes 181 frames.
  for (int i = 0; i < 180; ++i) session.Step();
  ASSERT_TRUE(LevelController::IsInitialize());
  EXPECT_TRUE(LevelController::Instance()->PlayerComponent);  // the ship has spawned
  // The loading frame counts as a full step in the clock, hence 181 and not 180. The tolerance
  // leaves room for rounding in the summed time.
  EXPECT_NEAR(session.Time(), 181 * double(GameSession::kStep), 1e-4);
}

TEST(GameSessionTest, StartsThatCannotHappenSayWhy) {
  // The level count is read from the content, so "one past the last" stays right when levels are
  // added or removed.
  const Testing::BuildLevels levels = Testing::ReadBuildLevels();
  struct Case {
    const char* name;
    int level;
    const char* ship;
    std::vector<std::string> lines;  // the session's own sentences; content problems come first
  } cases[] = {
      {"a level past the last", levels.Count() + 1, "", {levels.NoSuchLevel(levels.Count() + 1)}},
      {"a ship that is no template",
       1,
       "templates/nothing_here",
       {"--ship: the template templates/nothing_here cannot be used"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new folder, session and problem list, so nothing from one refused start can
    // show up in the next.
    TestSupport::TempFolder data;
    GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    EXPECT_FALSE(session.StartLevel(c.level, c.ship, problems));
    std::vector<std::string> own;
    // Content problems depend on the state of the content, so they are filtered out, and only the
    // session's own sentences are compared, in order.
    for (auto& p : problems)
      if (!p.content) own.push_back(p.text);
    EXPECT_EQ(own, c.lines) << Texts(problems);
    // A refused start leaves the session without a level, which reads as -1.
    EXPECT_EQ(session.Level(), -1);
  }
  // Building a session on a missing content root is no error in itself; the refusal comes when
  // something is started.
  GameSession bare({1, "/nonexistent-content-root", ""});
  std::vector<SessionProblem> problems;
  EXPECT_FALSE(bare.StartMainMenu(problems));  // no build list
  EXPECT_FALSE(bare.StartScene("scenes/nothing_here", problems));
  // Both refused starts append to the same vector, so the count covers the two calls together.
  EXPECT_EQ(problems.size(), 2u) << Texts(problems);
}

// What one run leaves behind (a turned screen, single instances, the save folder) is gone for
// the next, with nothing reset by hand.
TEST(GameSessionTest, EachSessionStartsClean) {
  // Level 3 is played on a turned screen. Its number is looked up by scene path, so the test does
  // not depend on its place in the build list.
  const int landscape = Testing::LevelNumber("scenes/levels/level_3");
  TestSupport::TempFolder data;
  {
    // The inner block destroys this session before the second one is built, while the data folder
    // outside it lives on until the test ends.
    GameSession first({1, KORVEX_CONTENT_DIR, data.Path()});
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(first.LoadBuildList(problems));
    ASSERT_TRUE(first.StartLevel(landscape, kInvulnerable, problems)) << Texts(problems);
    first.Step();
    EXPECT_GT(Engine::Screen::Current().width, Engine::Screen::Current().height);
    EXPECT_EQ(Engine::DataFolder("Korvex", "Korvex"), data.Path());
    // Restart removes the game manager, sets the frame count back to zero and turns the screen
    // upright again. The build list survives it: the start below works without loading the list
    // again.
    first.Restart();
    EXPECT_FALSE(GameManager::IsInitialize());
    EXPECT_EQ(first.Frames(), 0);
    EXPECT_EQ(Engine::Screen::Current().width, 720);
    // Starts again so that the session is destroyed with a turned screen and live single
    // instances, the state that must not leak.
    ASSERT_TRUE(first.StartLevel(landscape, kInvulnerable, problems)) << Texts(problems);
    first.Step();
  }
  // This session starts nothing, so the checks below see only what its construction leaves in
  // place.
  GameSession second({1, "/nonexistent-content-root", ""});
  EXPECT_FALSE(GameManager::IsInitialize());
  EXPECT_FALSE(LevelController::IsInitialize());
  EXPECT_EQ(Engine::Screen::Current().width, 720);
  EXPECT_EQ(Engine::Screen::Current().height, 1280);
}

// Each session holds its own screen, display options, accessibility settings, challenge date,
// data folder and single instances: two played in turns, frame by frame, keep to their own.
TEST(GameSessionTest, TwoSessionsSideBySideShareNothing) {
  const int landscape = Testing::LevelNumber("scenes/levels/level_3");
  TestSupport::TempFolder dataA, dataB;
  GameSession a({1, KORVEX_CONTENT_DIR, dataA.Path()});
  GameSession b({2, KORVEX_CONTENT_DIR, dataB.Path()});
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(a.LoadBuildList(problems) && b.LoadBuildList(problems)) << Texts(problems);
  ASSERT_TRUE(a.StartLevel(landscape, kInvulnerable, problems)) << Texts(problems);
  ASSERT_TRUE(b.StartLevel(1, kInvulnerable, problems)) << Texts(problems);
  // Makes session a the current one, so the static setters below write into its state.
  a.world();
  Accessibility::Set({.LeftHanded = true, .GameSpeed = 0.5f});
  SetChallengeDate("2026-12-24");
  Engine::Display::Current().ShowFrameRate = true;
  b.world();
  // Only the date is changed for b. Its accessibility and display options keep their defaults, so
  // anything leaking over from a would show.
  SetChallengeDate("2027-01-01");
  // Taking turns after every single step means the current state changes hands 120 times, not just
  // once.
  for (int i = 0; i < 60; ++i) {
    a.Step();
    b.Step();
  }

  Engine::World& worldA = a.world();
  EXPECT_GT(worldA.screen().width, worldA.screen().height);
  // Compares addresses, not sizes: the current screen has to be the very object that a's world
  // owns.
  EXPECT_EQ(&Engine::Screen::Current(), &worldA.screen());
  EXPECT_EQ(Accessibility::Current(),
            (AccessibilitySettings{.LeftHanded = true, .GameSpeed = 0.5f}));
  EXPECT_EQ(ChallengeDate(), "2026-12-24");
  EXPECT_TRUE(Engine::Display::Current().ShowFrameRate);
  EXPECT_EQ(Engine::DataFolder("Korvex", "Korvex"), dataA.Path());
  ASSERT_TRUE(LevelController::IsInitialize());
  EXPECT_EQ(GameManager::Instance()->GetCurrentLevelIndex(), landscape);

  // The same static calls as above now have to answer for b.
  Engine::World& worldB = b.world();
  EXPECT_LT(worldB.screen().width, worldB.screen().height);
  EXPECT_EQ(Accessibility::Current(), AccessibilitySettings{});
  EXPECT_EQ(ChallengeDate(), "2027-01-01");
  EXPECT_FALSE(Engine::Display::Current().ShowFrameRate);
  EXPECT_EQ(Engine::DataFolder("Korvex", "Korvex"), dataB.Path());
  ASSERT_TRUE(LevelController::IsInitialize());
  EXPECT_EQ(GameManager::Instance()->GetCurrentLevelIndex(), 1);

  // Each one's saves go to its own folder, and only its own storage hook hears of them.
  int changesA = 0;
  // The hook is set on a alone. The save made under b must leave the counter at 0, and the one
  // made under a must raise it to 1.
  a.SetStorageChanged([&changesA] { ++changesA; });
  b.world();
  ASSERT_TRUE(Accessibility::Save());
  EXPECT_EQ(changesA, 0);
  a.world();
  ASSERT_TRUE(Accessibility::Save());
  EXPECT_EQ(changesA, 1);
  // The two sessions differ in LeftHanded, so finding true in one folder and false in the other
  // shows that neither save landed in the wrong place.
  EXPECT_NE(TestSupport::ReadFile(dataA / "Korvax Save/Accessibility Settings.json")
                .find("\"LeftHanded\":true"),
            std::string::npos);
  EXPECT_NE(TestSupport::ReadFile(dataB / "Korvax Save/Accessibility Settings.json")
                .find("\"LeftHanded\":false"),
            std::string::npos);
}

// What a player would see of a level at one moment.
struct Snapshot {
  long frames = 0;
  double time = 0;
  int score = 0, lives = 0, enemies = 0;
  Engine::Vector3 ship, firstEnemy;
  // Compares every member exactly, floating-point values included, so even a tiny drift between
  // two runs counts as a difference.
  bool operator==(const Snapshot&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print snapshots
// in failure messages.
void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "frame " << s.frames << " t " << s.time << " score " << s.score << " lives " << s.lives
      << " enemies " << s.enemies << " ship (" << s.ship.x << ", " << s.ship.y << ")";
}

// Level 1 with a steering, firing and pausing script, played by a window at `hz` with a fake
// clock until 1200 logic steps (20 s of game time) have run.
Snapshot PlayAtDisplayRate(double hz) {
  TestSupport::TempFolder data;
  GameSession session({4, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<std::string> errors;
  auto script = Engine::InputScript::Parse(
      R"({"steps": [{"frame": 1, "direction": [0.5, 1], "fire": true},
                    {"frame": 200, "direction": [-1, 0]}, {"frame": 400, "direction": [1, -0.5]},
                    {"frame": 500, "pause": true}, {"frame": 530, "pause": false},
                    {"frame": 700, "direction": [0, 0]}]})",
      "script", {}, errors);
  // EXPECT is used throughout this function because ASSERT macros return without a value and so do
  // not compile in a function that returns a Snapshot.
  EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
  // The scripted input goes in before the level starts, so it is already in place for the frame in
  // which the level loads.
  session.world().SetInputBackend(std::make_unique<Engine::ScriptedInputBackend>(*script));
  std::vector<SessionProblem> problems;
  EXPECT_TRUE(session.LoadBuildList(problems));
  EXPECT_TRUE(session.StartLevel(1, "", problems)) << Texts(problems);
  while (session.Frames() < 1200) session.Frame(1.0 / hz);
  Snapshot s;
  s.frames = session.Frames();
  s.time = session.Time();
  LevelController* level = LevelController::Instance();
  s.score = level->PlayerScore();
  s.lives = level->GetPlayerLive();
  // With no ship at this moment the position keeps its default, and the snapshots can still be
  // compared.
  if (Player* ship = level->PlayerComponent.Get()) s.ship = ship->transform().position();
  auto enemies = session.world().FindObjectsOfType<Enemy>();
  s.enemies = int(enemies.size());
  // Taking the front enemy also makes the comparison depend on the order in which the world
  // returns its enemies.
  if (!enemies.empty()) s.firstEnemy = enemies.front()->transform().position();
  return s;
}

TEST(GameSessionTest, TheSameInputPlaysTheSameGameAtAnyDisplayRate) {
  const Snapshot at60 = PlayAtDisplayRate(60);
  EXPECT_EQ(at60.frames, 1200);
  EXPECT_GT(at60.score, 0);  // the script's firing has hit something
  EXPECT_GT(at60.enemies + at60.score, 0);
  // The 60 Hz run is the reference. At 30 Hz a display frame lasts as long as two logic steps, at
  // 144 Hz less than half of one (60 / 144 is about 0.42), so the session has to cut display time
  // into steps of fixed length to match it.
  EXPECT_EQ(PlayAtDisplayRate(30), at60);
  EXPECT_EQ(PlayAtDisplayRate(144), at60);
}

}  // namespace
}  // namespace Korvex
