#include "game/shell/game_session.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/screen.hpp"
#include "engine/platform/storage.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/game_manager.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

constexpr const char* kInvulnerable =
    "templates/test/invulnerable_ship,templates/test/invulnerable_ship_h";

std::string Texts(const std::vector<SessionProblem>& problems) {
  std::string all;
  for (auto& p : problems) all += (p.content ? "[content] " : "") + p.text + "\n";
  return all;
}

TEST(GameSessionTest, LevelFlowStartsTheLevelThroughTheGameManager) {
  TestSupport::TempFolder data;
  GameSession session({3, KORVEX_CONTENT_DIR, data.Path()});
  std::vector<SessionProblem> problems;
  ASSERT_TRUE(session.LoadBuildList(problems)) << Texts(problems);
  ASSERT_TRUE(session.StartLevel(2, kInvulnerable, problems)) << Texts(problems);
  EXPECT_EQ(session.SceneName(), "scenes/levels/level_2");
  EXPECT_EQ(session.Level(), 2);
  EXPECT_EQ(session.Frames(), 1);  // the frame in which the level loaded
  ASSERT_TRUE(GameManager::IsInitialize());
  EXPECT_EQ(GameManager::Instance()->Selected()->Vertical.Path(),
            "templates/test/invulnerable_ship");
  for (int i = 0; i < 180; ++i) session.Step();
  ASSERT_TRUE(LevelController::IsInitialize());
  EXPECT_TRUE(LevelController::Instance()->PlayerComponent);  // the ship has spawned
  EXPECT_NEAR(session.Time(), 181 * double(GameSession::kStep), 1e-4);
}

TEST(GameSessionTest, StartsThatCannotHappenSayWhy) {
  struct Case {
    const char* name;
    int level;
    const char* ship;
    std::vector<std::string> lines;  // the session's own sentences; content problems come first
  } cases[] = {
      {"a level past the last", 9, "", {"--level 9: the game has levels 1 to 3"}},
      {"a ship that is no template",
       1,
       "templates/nothing_here",
       {"--ship: the template templates/nothing_here cannot be used"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder data;
    GameSession session({1, KORVEX_CONTENT_DIR, data.Path()});
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(session.LoadBuildList(problems));
    EXPECT_FALSE(session.StartLevel(c.level, c.ship, problems));
    std::vector<std::string> own;
    for (auto& p : problems)
      if (!p.content) own.push_back(p.text);
    EXPECT_EQ(own, c.lines) << Texts(problems);
    EXPECT_EQ(session.Level(), -1);
  }
  GameSession bare({1, "/nonexistent-content-root", ""});
  std::vector<SessionProblem> problems;
  EXPECT_FALSE(bare.StartMainMenu(problems));  // no build list
  EXPECT_FALSE(bare.StartScene("scenes/nothing_here", problems));
  EXPECT_EQ(problems.size(), 2u) << Texts(problems);
}

// What one run leaves behind (a turned screen, single instances, the save folder) is gone for
// the next, with nothing reset by hand.
TEST(GameSessionTest, EachSessionStartsClean) {
  TestSupport::TempFolder data;
  {
    GameSession first({1, KORVEX_CONTENT_DIR, data.Path()});
    std::vector<SessionProblem> problems;
    ASSERT_TRUE(first.LoadBuildList(problems));
    ASSERT_TRUE(first.StartLevel(2, kInvulnerable, problems)) << Texts(problems);  // landscape
    first.Step();
    EXPECT_GT(Engine::Screen::width, Engine::Screen::height);
    EXPECT_EQ(Engine::DataFolder("Korvex", "Korvex"), data.Path());
    first.Restart();
    EXPECT_FALSE(GameManager::IsInitialize());
    EXPECT_EQ(first.Frames(), 0);
    EXPECT_EQ(Engine::Screen::width, 720);
    ASSERT_TRUE(first.StartLevel(2, kInvulnerable, problems)) << Texts(problems);
    first.Step();
  }
  GameSession second({1, "/nonexistent-content-root", ""});
  EXPECT_FALSE(GameManager::IsInitialize());
  EXPECT_FALSE(LevelController::IsInitialize());
  EXPECT_EQ(Engine::Screen::width, 720);
  EXPECT_EQ(Engine::Screen::height, 1280);
}

}  // namespace
}  // namespace Korvex
