// The daily challenge as players meet it: from the main menu's challenge screen the endless
// level starts from the day's seed, so two runs on one date meet the same waves whatever else
// happened before (other session seeds, time spent in the menu); another date, other waves. A
// typed seed plays that seed, a retry replays it, the menu ends it. Through the real front end,
// the scores of a day's runs enter that seed's table, each with a replay that verifies.
#include "game/replay/daily_challenge.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/level/infinite_level_controller.hpp"
#include "game/level/wave.hpp"
#include "game/replay/challenge_scores.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "game/ui/challenge_menu.hpp"
#include "support/korvex_process.hpp"
#include "support/new_objects.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

// Plays in a fresh session: a ship chosen through level 1, back to the menu, `menuFrames` in
// it, then today's challenge for `date`; returns each wave that came into play as its name
// and place and each enemy as it first shows, over `frames` frames.
class ChallengeRun {
 public:
  ChallengeRun(uint64_t sessionSeed, const std::string& date)
      : _session({sessionSeed, KORVEX_CONTENT_DIR, _saves.Path()}) {
    std::vector<SessionProblem> problems;
    EXPECT_TRUE(_session.LoadBuildList(problems));
    EXPECT_TRUE(_session.StartLevel(1, "", problems));  // selects the first listed ship
    SetChallengeDate(date);
    GameManager::Instance()->ToMainScene();
    WaitFor(GameManager::Instance()->MainSceneIndex);
  }

  ChallengeMenu* Menu() { return _session.world().FindObjectOfType<ChallengeMenu>(); }
  int Scene() { return _session.world().scenes().ActiveScene().buildIndex; }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      _session.Step();
      for (Wave* wave : _session.world().FindObjectsOfType<Wave>(true)) See(*wave, "wave ");
      // Where each enemy comes in is the seed's: the waves roll their spawn places.
      for (Enemy* enemy : _session.world().FindObjectsOfType<Enemy>()) See(*enemy, "  enemy ");
    }
  }
  void See(Engine::Component& c, const char* kind) {
    if (!_seen.IsNew(&c)) return;
    const auto at = c.transform().position();
    waves.push_back(kind + c.gameObject().name + " at (" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ") in frame " +
                    std::to_string(_session.Frames() - _levelStart));
  }
  void WaitFor(int buildIndex) {
    for (int i = 0; i < 600 && Scene() != buildIndex; ++i) Step(1);
    ASSERT_EQ(Scene(), buildIndex);
    _levelStart = _session.Frames();
  }
  int Endless() { return GameManager::Instance()->MaxLevelSceneIndex; }

  std::vector<std::string> waves;

 private:
  TestSupport::TempFolder _saves;
  GameSession _session;
  Testing::NewObjects<Engine::Component> _seen;  // by reference: a new wave may reuse an address
  long _levelStart = 0;
};

std::vector<std::string> DailyWaves(uint64_t sessionSeed, const std::string& date, int menuFrames) {
  ChallengeRun run(sessionSeed, date);
  run.Step(menuFrames);
  ChallengeMenu* menu = run.Menu();
  EXPECT_NE(menu, nullptr);
  if (!menu) return {};
  menu->Open();
  run.Step(2);
  menu->PlayDaily();
  run.WaitFor(run.Endless());
  EXPECT_EQ(GameManager::Instance()->ChallengeSeed(), DailySeed(date));
  run.waves.clear();  // the menu and level 1 are not the challenge
  run.Step(1300);
  return run.waves;
}

TEST(DailyChallengeScenarioTest, OneDateGivesTheSameWavesAnotherDateOthers) {
  const auto first = DailyWaves(1, "2026-12-24", 10);
  const auto second = DailyWaves(987654321, "2026-12-24", 137);
  ASSERT_GE(first.size(), 10u) << "the endless level brings waves in the first 22 seconds";
  EXPECT_EQ(first, second);
  const auto otherDay = DailyWaves(1, "2026-12-25", 10);
  EXPECT_NE(first, otherDay);
}

TEST(DailyChallengeScenarioTest, ATypedSeedPlaysARetryKeepsItAndTheMenuEndsIt) {
  ChallengeRun run(5, "2026-12-24");
  ChallengeMenu* menu = run.Menu();
  ASSERT_NE(menu, nullptr);
  menu->Open();
  run.Step(1);
  for (char c : std::string("123456789012")) menu->Type(c);  // the tenth digit does not fit
  EXPECT_EQ(menu->EnteredSeed(), 123456789u);
  menu->More();
  EXPECT_EQ(menu->EnteredSeed(), 123456790u);
  menu->Type('4');  // after a button a digit starts a new number
  menu->Less();
  menu->Less();
  EXPECT_EQ(menu->EnteredSeed(), 2u);
  menu->Less();
  menu->Less();
  menu->Less();
  EXPECT_EQ(menu->EnteredSeed(), 0u) << "no seed below 0";
  for (int i = 0; i < 42; ++i) menu->More();
  menu->PlaySeed();
  run.WaitFor(run.Endless());
  EXPECT_EQ(GameManager::Instance()->ChallengeSeed(), 42u);

  GameManager::Instance()->ReloadLevel();
  run.Step(3);
  EXPECT_EQ(GameManager::Instance()->ChallengeSeed(), 42u) << "a retry plays the same seed";
  GameManager::Instance()->ToMainScene();
  run.WaitFor(GameManager::Instance()->MainSceneIndex);
  EXPECT_FALSE(GameManager::Instance()->ChallengeSeed());
  // The endless level picked from the level list is no challenge.
  GameManager::Instance()->ToLevel(run.Endless());
  run.WaitFor(run.Endless());
  EXPECT_FALSE(GameManager::Instance()->ChallengeSeed());
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::string kDummy = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// The daily challenge played from the menu in the real front end: the challenge screen, today's
// seed, then the level left to itself up to frame 700 (the ship neither steers nor fires).
Testing::KorvexRun PlayDailyFromTheMenu(const TestSupport::TempFolder& dir,
                                        const std::string& data) {
  std::ofstream(dir / "daily.json") << R"({"steps": [
      {"frame": 20, "click": [360, 830]}, {"frame": 30, "click": [360, 970]}]})";
  return Testing::RunKorvex(
      "--headless --scene scenes/menus/main_menu --frames 700 --date 2026-12-24 --data-dir " +
          data + " --input " + (dir / "daily.json"),
      kDummy);
}

TEST(DailyChallengeScenarioTest, ScoresEnterTheSeedsTableEachWithAReplayThatVerifies) {
  TestSupport::TempFolder dir;
  const std::string data = dir / "data";
  // The first run chooses the ship the challenge flies.
  ASSERT_EQ(
      Testing::RunKorvex("--headless --level 1 --frames 1 --data-dir " + data, kDummy).exitCode, 0);
  // Menu taps: the challenge screen, then today's seed; the ship steers and fires.
  std::ofstream(dir / "daily.json") << R"({"steps": [
      {"frame": 20, "click": [360, 830]}, {"frame": 30, "click": [360, 970]},
      {"frame": 90, "fire": true, "direction": [1, 0]}, {"frame": 250, "direction": [-1, 0]},
      {"frame": 420, "direction": [1, 0]}]})";
  std::ofstream(dir / "idle.json") << R"({"steps": [
      {"frame": 50, "click": [360, 830]}, {"frame": 75, "click": [360, 970]}]})";
  for (const char* script : {"daily.json", "idle.json"}) {
    Testing::KorvexRun run = Testing::RunKorvex(
        "--headless --scene scenes/menus/main_menu --frames 900 --date 2026-12-24 --data-dir " +
            data + " --input " + (dir / script),
        kDummy);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_GE(run.Summary()["endless_level"].get<int>(), 1) << run.out;
  }

  const std::string saves = data + "/Korvax Save";
  auto table = ChallengeScores::Read(Read(saves + "/Challenge Scores.json"));
  ASSERT_TRUE(table);
  const auto& entries = table->Table(DailySeed("2026-12-24"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_GE(entries[0].score, entries[1].score);
  EXPECT_GT(entries[0].score, 0) << "the firing run shot something down";
  for (const ChallengeEntry& e : entries) {
    SCOPED_TRACE(e.replay);
    EXPECT_EQ(e.date, "2026-12-24");
    Testing::KorvexRun run = Testing::RunKorvex(
        "--headless --verify --replay \"" + saves + "/Replays/" + e.replay + "\"", kDummy);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.Summary()["verified"], true) << run.out;
    EXPECT_EQ(run.Summary()["score"], e.score) << run.out;
  }
}

// Settings, Accessibility, the game speed pressed `presses` times, back to the main menu, then
// the challenge screen and today's seed; from `frame` on, one step every ten frames.
std::string ChangeSpeedThenPlayDaily(int frame, int presses) {
  std::vector<std::pair<int, int>> clicks = {{360, 310}, {360, 310}};  // Settings, Accessibility
  for (int i = 0; i < presses; ++i) clicks.push_back({555, 355});      // Game speed
  // Accessibility's Back, Settings' Back, Challenge, Play Today.
  clicks.insert(clicks.end(), {{360, 190}, {360, 160}, {360, 830}, {360, 970}});
  std::string steps;
  for (auto [x, y] : clicks) {
    steps += R"({"frame": )" + std::to_string(frame) + R"(, "click": [)" + std::to_string(x) +
             ", " + std::to_string(y) + "]},";
    frame += 10;
  }
  return steps;
}

// One session, two challenge runs: the first at 75% speed (assist), left through the pause
// menu; the second at full speed again. Only the second's score is the player's own: it enters
// the seed's table, and its replay (the whole session) verifies. Played up to the pause alone,
// the assisted run's score enters nothing.
TEST(DailyChallengeScenarioTest, AnUnassistedRunAfterAnAssistedOneEntersTheTable) {
  const std::string assisted = ChangeSpeedThenPlayDaily(20, 1) +
                               R"({"frame": 150, "fire": true}, {"frame": 400, "fire": false})";
  struct Case {
    const char* name;
    std::string steps;
    long frames;
    size_t entries;
  } cases[] = {
      {"the assisted run alone", assisted, 400, 0},
      {"then an unassisted one",
       assisted + R"(, {"frame": 400, "key": "pause"}, {"frame": 420, "click": [360, 580]},)" +
           ChangeSpeedThenPlayDaily(500, 2) + R"({"frame": 650, "fire": true})",
       1100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder dir;
    const std::string data = dir / "data", saves = data + "/Korvax Save";
    ASSERT_EQ(
        Testing::RunKorvex("--headless --level 1 --frames 1 --data-dir " + data, kDummy).exitCode,
        0);
    std::ofstream(dir / "runs.json") << R"({"steps": [)" << c.steps << "]}";
    Testing::KorvexRun run = Testing::RunKorvex(
        "--headless --scene scenes/menus/main_menu --frames " + std::to_string(c.frames) +
            " --date 2026-12-24 --data-dir " + data + " --input " + (dir / "runs.json"),
        kDummy);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    ASSERT_GE(run.Summary()["endless_level"].get<int>(), 1) << run.out;
    EXPECT_GT(run.Summary()["score"].get<int>(), 0) << "the ship shot something down";

    const auto table = ChallengeScores::Read(Read(saves + "/Challenge Scores.json"));
    const size_t entries = table ? table->Table(DailySeed("2026-12-24")).size() : 0;
    ASSERT_EQ(entries, c.entries) << run.out;
    if (!entries) continue;
    const ChallengeEntry& entry = table->Table(DailySeed("2026-12-24"))[0];
    EXPECT_EQ(entry.score, run.Summary()["score"]) << "the second run's score";
    Testing::KorvexRun replay = Testing::RunKorvex(
        "--headless --verify --replay \"" + saves + "/Replays/" + entry.replay + "\"", kDummy);
    EXPECT_EQ(replay.exitCode, 0) << replay.out;
    EXPECT_EQ(replay.Summary()["score"], entry.score) << replay.out;
  }
}

// A full table and a better score: the score that falls off takes its replay with it, so the
// replays folder holds only the table's.
TEST(DailyChallengeScenarioTest, AScoreThatFallsOffTheTableTakesItsReplayWithIt) {
  const uint64_t seed = DailySeed("2026-12-24");
  TestSupport::TempFolder dir;
  const std::string data = dir / "data", saves = data + "/Korvax Save";
  ASSERT_EQ(
      Testing::RunKorvex("--headless --level 1 --frames 1 --data-dir " + data, kDummy).exitCode, 0);
  std::filesystem::create_directories(saves + "/Replays");
  ChallengeScores full;
  std::vector<std::string> dropped;
  for (int i = 1; i <= 10; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Challenge %llu %06d.json", (unsigned long long)seed, i);
    ASSERT_TRUE(full.Add(seed, {-i, "2026-12-24", name}, dropped));
    std::ofstream(saves + "/Replays/" + name) << "an older run";
  }
  std::ofstream(saves + "/Challenge Scores.json") << full.ToText();
  Testing::KorvexRun run = PlayDailyFromTheMenu(dir, data);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  auto table = ChallengeScores::Read(Read(saves + "/Challenge Scores.json"));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->Table(seed).size(), 10u);
  EXPECT_GE(table->Table(seed).front().score, 0) << "the new score leads";
  EXPECT_EQ(table->Table(seed).back().score, -9) << "the lowest fell off";
  std::set<std::string> kept, onDisk;
  for (const ChallengeEntry& e : table->Table(seed)) kept.insert(e.replay);
  for (const auto& f : std::filesystem::directory_iterator(saves + "/Replays"))
    onDisk.insert(f.path().filename().string());
  EXPECT_EQ(onDisk, kept);
}

// Whatever stands in the replays' way, a score that makes the table is kept: beside a free name
// when a stray file holds the last number, without its replay when "Replays" is no folder.
TEST(DailyChallengeScenarioTest, AStrayFileInTheReplaysNeverCostsAScore) {
  const uint64_t seed = DailySeed("2026-12-24");
  struct Case {
    const char* name;
    std::function<void(const std::string& saves)> plant;
    std::string replay;
  } cases[] = {
      {"a stray file holds the last number",
       [seed](const std::string& saves) {
         std::filesystem::create_directories(saves + "/Replays");
         std::ofstream(saves + "/Replays/Challenge " + std::to_string(seed) + " 999999.json")
             << "not a replay";
       },
       "Challenge " + std::to_string(seed) + " 000001.json"},
      {"Replays is a file",
       [](const std::string& saves) { std::ofstream(saves + "/Replays") << "not a folder"; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder dir;
    const std::string data = dir / "data", saves = data + "/Korvax Save";
    ASSERT_EQ(
        Testing::RunKorvex("--headless --level 1 --frames 1 --data-dir " + data, kDummy).exitCode,
        0);
    c.plant(saves);
    Testing::KorvexRun run = PlayDailyFromTheMenu(dir, data);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    auto table = ChallengeScores::Read(Read(saves + "/Challenge Scores.json"));
    ASSERT_TRUE(table) << run.out;
    ASSERT_EQ(table->Table(seed).size(), 1u) << run.out;
    EXPECT_EQ(table->Table(seed)[0].replay, c.replay);
    if (c.replay.empty()) {
      EXPECT_NE(run.out.find("the replay of this challenge score could not be kept; the score is "
                             "kept"),
                std::string::npos)
          << run.out;
    } else {
      EXPECT_TRUE(std::filesystem::is_regular_file(saves + "/Replays/" + c.replay));
    }
  }
}

}  // namespace
}  // namespace Korvex
