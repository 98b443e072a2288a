// Watching a challenge score's replay from the challenge screen. In the window: a challenge run
// enters the seed's table; on its challenge screen the player taps Watch, the run plays back as
// it was recorded, and the game comes back to that seed's screen with the table and the
// progress as they were. On the screen itself: the selected score is the one asked for, and a
// replay that is missing or leads out of the Replays folder is refused on screen.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/replay/challenge_scores.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/shell/application.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/challenge_menu.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDate = "2026-12-24";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every JSON line the run printed (a summary per session that ran its frames).
std::vector<nlohmann::json> Summaries(const std::string& out) {
  std::vector<nlohmann::json> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("{")) found.push_back(nlohmann::json::parse(line, nullptr, false));
  return found;
}

TEST(ChallengeWatchScenarioTest, AScoresReplayPlaysInTheWindowAndTheGameComesBackUnchanged) {
  const std::string kDummy = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  TestSupport::TempFolder dir;
  const std::string data = dir / "data";
  ASSERT_EQ(
      Testing::RunKorvex("--headless --level 1 --frames 1 --data-dir " + data, kDummy).exitCode, 0);
  // Today's challenge, flown for a few seconds: the run enters the table when the game ends.
  std::ofstream(dir / "daily.json") << R"({"steps": [
      {"frame": 20, "click": [360, 830]}, {"frame": 30, "click": [360, 970]},
      {"frame": 40, "fire": true, "direction": [1, 0]}, {"frame": 150, "direction": [-1, 0]}]})";
  Testing::KorvexRun played = Testing::RunKorvex(
      "--headless --scene scenes/menus/main_menu --frames 240 --date " + std::string(kDate) +
          " --data-dir " + data + " --input " + (dir / "daily.json"),
      kDummy);
  ASSERT_EQ(played.exitCode, 0) << played.out;
  const std::string saves = data + "/Korvax Save";
  const std::string progress = Read(saves + "/Save Data.json");
  const std::string scores = Read(saves + "/Challenge Scores.json");
  auto table = ChallengeScores::Read(scores);
  ASSERT_TRUE(table);
  const uint64_t seed = DailySeed(kDate);
  ASSERT_EQ(table->Table(seed).size(), 1u) << played.out;
  const ChallengeEntry entry = table->Table(seed)[0];

  // In the window: the challenge screen, then Watch under the scores; nothing more is scripted.
  // The window shows the advert banner from the start, so its screens lie 55 px higher than in
  // the headless run (laid out above the 110 px banner).
  std::ofstream(dir / "watch.json") << R"({"steps": [
      {"frame": 20, "click": [360, 885]}, {"frame": 40, "click": [360, 295]}]})";
  Testing::KorvexRun run =
      Testing::RunKorvex("--scene scenes/menus/main_menu --frames 90 --date " + std::string(kDate) +
                             " --data-dir " + data + " --input " + (dir / "watch.json"),
                         kDummy);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("korvex: watching the replay " +
                         fs::canonical(saves + "/Replays/" + entry.replay).string() + "\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("korvex: back on the challenge screen of seed " + std::to_string(seed)),
            std::string::npos)
      << run.out;
  // The replay's session and then the game's own, back in the menu.
  const auto summaries = Summaries(run.out);
  ASSERT_EQ(summaries.size(), 2u) << run.out;
  EXPECT_EQ(summaries[0]["verified"], true) << run.out;
  EXPECT_EQ(summaries[0]["score"], entry.score) << run.out;
  EXPECT_EQ(summaries[0]["endless_level"], 1) << "the challenge was played again";
  EXPECT_EQ(summaries[1]["scene"], "scenes/menus/main_menu") << run.out;
  // The window steps by real time: a slow frame may take two steps past the 90th.
  EXPECT_GE(summaries[1]["frames"].get<int>(), 90) << run.out;
  EXPECT_EQ(Read(saves + "/Save Data.json"), progress) << "watching never touches the progress";
  EXPECT_EQ(Read(saves + "/Challenge Scores.json"), scores);
}

// A session with a chosen ship, in the main menu of `date`, whose front end can watch replays.
class ChallengeScreen {
 public:
  explicit ChallengeScreen(Application::ChallengeReturn back = {})
      : _session({3, KORVEX_CONTENT_DIR, _saves.Path()}) {
    std::vector<SessionProblem> problems;
    EXPECT_TRUE(_session.LoadBuildList(problems));
    EXPECT_TRUE(_session.StartLevel(1, "", problems));
    SetChallengeDate(kDate);
    _session.world().Local<Application::WatchSupport>().supported = true;
    _session.world().Local<Application::ChallengeReturn>() = std::move(back);
    GameManager::Instance()->ToMainScene();
    for (int i = 0; i < 600 && !Menu(); ++i) _session.Step();
    Step(2);
  }
  ChallengeMenu* Menu() { return _session.world().FindObjectOfType<ChallengeMenu>(); }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) _session.Step();
  }
  bool Shown(Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  Engine::World& World() { return _session.world(); }
  std::string Saves() { return _saves.Path() + "/Korvax Save"; }

 private:
  TestSupport::TempFolder _saves;
  GameSession _session;
};

TEST(ChallengeWatchScenarioTest, TheSelectedScoreIsWatchedAndABadReplayIsRefusedOnScreen) {
  ChallengeScreen screen;
  ChallengeMenu* menu = screen.Menu();
  ASSERT_NE(menu, nullptr);
  const std::string replays = screen.Saves() + "/Replays";
  fs::create_directories(replays);
  TestSupport::WriteFile(replays + "/Challenge ok.json", "{}");
  fs::create_symlink("../Save Data.json", replays + "/Challenge link.json");
  const uint64_t seed = DailySeed(kDate);
  // Hand-written: a name with a folder part never makes the table.
  TestSupport::WriteFile(screen.Saves() + "/Challenge Scores.json",
                         R"({"version": 1, "seeds": [{"seed": )" + std::to_string(seed) +
                             R"(, "scores": [
      {"score": 400, "date": "2026-12-24", "replay": "../Save Data.json"},
      {"score": 300, "date": "2026-12-24", "replay": "Challenge ok.json"},
      {"score": 200, "date": "2026-12-24", "replay": "Challenge link.json"},
      {"score": 100, "date": "2026-12-24", "replay": "Challenge gone.json"}]}]})");
  menu->Open();
  screen.Step(1);
  EXPECT_TRUE(screen.Shown(menu->WatchRow.Get()));
  EXPECT_EQ(menu->ScoresText->text,
            "> 1.  300   2026-12-24\n2.  200   2026-12-24\n3.  100   2026-12-24");

  menu->Watch();
  const Application::WatchRequest asked = Application::WatchRequested(screen.World());
  EXPECT_EQ(asked.replay, fs::canonical(replays + "/Challenge ok.json").string());
  EXPECT_EQ(asked.seed, seed);

  struct Refused {
    int entry;
    std::string caption;
  };
  const Refused refused[] = {
      {1, "The replay \"Challenge link.json\" leads outside the Replays folder"},
      {2, "The replay \"Challenge gone.json\" is missing"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.caption);
    screen.World().Local<Application::WatchRequest>() = {};
    menu->NextEntry();
    ASSERT_EQ(menu->SelectedEntry(), r.entry);
    menu->Watch();
    EXPECT_EQ(Application::WatchRequested(screen.World()).replay, "");
    EXPECT_EQ(menu->Caption(), r.caption);
    EXPECT_TRUE(screen.Shown(menu->ChallengeCanvas.Get())) << "the screen stays";
  }
  menu->NextEntry();
  EXPECT_EQ(menu->SelectedEntry(), 2) << "no entry past the last";
  menu->More();  // another seed: no scores, nothing to watch, the caption as it was
  EXPECT_FALSE(screen.Shown(menu->WatchRow.Get()));
  EXPECT_EQ(menu->Caption(), "Top ten of this seed");
}

TEST(ChallengeWatchScenarioTest, BackFromAReplayTheSeedsScreenOpensOnceWithTheReplaysProblem) {
  ChallengeScreen screen({.seed = 4242, .problem = "The replay was recorded with other content"});
  ChallengeMenu* menu = screen.Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(screen.Shown(menu->ChallengeCanvas.Get()));
  EXPECT_EQ(menu->EnteredSeed(), 4242u);
  EXPECT_EQ(menu->Caption(), "The replay was recorded with other content");
  EXPECT_EQ(menu->ScoresText->text, "No scores for this seed yet");
  // The menu met again later opens as usual.
  menu->Back();
  GameManager::Instance()->ToLevel(1);
  screen.Step(30);
  GameManager::Instance()->ToMainScene();
  screen.Step(30);
  menu = screen.Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(screen.Shown(menu->ChallengeCanvas.Get()));
}

}  // namespace
}  // namespace Korvex
