// The game's levels played through the front end's --level flow, as if picked from the level
// list: the finite levels complete when their schedule says and record their high score; the
// endless level climbs its numbered levels.
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"
#include "support/build_levels.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;
using Testing::RunKorvex;

constexpr double kFrame = 1.0 / 60.0;
const std::string kTestShips =
    "--ship templates/test/invulnerable_ship,templates/test/invulnerable_ship_h";

Json ContentFile(const std::string& contentPath) {
  std::ifstream in(std::string(KORVEX_CONTENT_DIR) + "/" + contentPath + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// The first component of `type` among the objects (or the components) given; an object made
// from a template is looked for in the template's own components.
Json FindComponent(const Json& list, const std::string& type) {
  for (const Json& item : list) {
    if (item.value("type", "") == type) return item;
    if (item.contains("components"))
      for (const Json& c : item["components"])
        if (c["type"] == type) return c;
    if (item.contains("template")) {
      Json found = FindComponent(Json::array({ContentFile(item["template"])}), type);
      if (!found.is_null()) return found;
    }
  }
  return nullptr;
}

Json ComponentOf(const Json& list, const std::string& type) {
  Json found = FindComponent(list, type);
  if (!found.is_null()) return found;
  ADD_FAILURE() << "no " << type;
  return Json::object();
}

// When a finite level's last wave is due, counted from the start of the run (the menu's frame,
// then the level's start-up frame). What follows it (heavies crossing, a boss) decides the end.
double LastWaveDue(const std::string& scene) {
  const Json driver = ComponentOf(ContentFile(scene)["objects"], "FiniteLevelController");
  double due = 2 * kFrame + driver["WaveStartTime"].get<double>();
  const Json& waves = driver["Waves"];
  for (size_t i = 0; i + 1 < waves.size(); ++i) due += waves[i]["TimeForNextWave"].get<double>();
  return due;
}

Json SavedLevels(const TestSupport::TempFolder& data) {
  return Json::parse(TestSupport::ReadFile(data / "Korvax Save/Save Data.json"))["Levels"];
}

class LevelFlowTest : public testing::Test {
 protected:
  void SetUp() override {
    TestSupport::WriteFile(_scripts / "fire.json", R"({"steps": [{"frame": 1, "fire": true}]})");
  }

  std::string Level(int n, const std::string& extra = "") const {
    return "--headless --level " + std::to_string(n) + " --data-dir " + _data.Path() + " " + extra;
  }
  std::string Fire() const { return "--input " + (_scripts / "fire.json"); }

  TestSupport::TempFolder _data, _scripts;
};

struct FiniteLevel {
  const char* scene;
  // Whether the unfought run plays the whole level, or starts at the boss. Not firing through
  // the waves scores nothing and leaves a completed level's record alone by one rule for every
  // level, so one level plays it through; what each level's own content decides is that its
  // boss does not go by itself.
  bool unfoughtFromTheStart;
};

void PrintTo(const FiniteLevel& c, std::ostream* os) { *os << c.scene; }

class FiniteLevelFlow : public LevelFlowTest, public testing::WithParamInterface<FiniteLevel> {};

TEST_P(FiniteLevelFlow, CompletesAfterItsLastWaveAndKeepsItsBestScore) {
  const std::string scene = GetParam().scene;
  const int level = Testing::LevelNumber(scene);
  ASSERT_GT(level, 0) << "in the build list";
  const double lastWave = LastWaveDue(scene);

  // Flown and fought by the autopilot in the level-check ship: every wave comes, and the level
  // completes once the last has gone.
  auto fought = RunKorvex(Level(level, kTestShips + " --autopilot --seed 5"));
  ASSERT_EQ(fought.exitCode, 0) << fought.out;
  Json s = fought.Summary();
  EXPECT_EQ(s["outcome"], "level_complete");
  EXPECT_EQ(s["scene"], scene);
  EXPECT_EQ(s["level"], level);
  const Json driver = ComponentOf(ContentFile(scene)["objects"], "FiniteLevelController");
  // Every listed wave came; a boss may call in more of its own.
  EXPECT_GE(s["waves_created"].get<size_t>(), driver["Waves"].size());
  // One ship came and never fell; an extra life it picked up counts on top.
  EXPECT_EQ(s["deaths"], 0);
  EXPECT_GE(s["lives"], driver["PlayerLives"].get<int>() - 1);
  EXPECT_FALSE(s.contains("endless_level"));
  const int best = s["score"];
  EXPECT_GT(best, 0);
  EXPECT_GE(s["game_time"].get<double>(), lastWave);
  Json levels = SavedLevels(_data);
  EXPECT_EQ(levels[level - 1], (Json{{"Statue", 1}, {"HighScore", best}}));
  EXPECT_EQ(levels[level]["Statue"], 2);  // the next level is open

  // Not firing: nothing is shot and the record stays. The level ends when its last flyer has
  // gone; a boss never goes by itself, so its level never ends.
  const bool boss =
      driver["Waves"].back()["Wave"].get<std::string>().starts_with("templates/bosses/");
  EXPECT_TRUE(boss) << scene << " ends with its boss";
  const std::string saved = TestSupport::ReadFile(_data / "Korvax Save/Save Data.json");
  const bool whole = GetParam().unfoughtFromTheStart;
  const double lastDue = whole ? lastWave : 2 * kFrame + driver["WaveStartTime"].get<double>();
  const std::string from = whole ? "" : " --start-wave " + std::to_string(driver["Waves"].size());
  auto idle =
      RunKorvex(Level(level, kTestShips + from + " --seconds " + std::to_string(lastDue + 60)));
  ASSERT_EQ(idle.exitCode, 0) << idle.out;
  s = idle.Summary();
  EXPECT_EQ(s["outcome"], boss ? "running" : "level_complete");
  EXPECT_EQ(s["score"], 0);
  EXPECT_GE(s["game_time"].get<double>(), lastDue);
  EXPECT_EQ(SavedLevels(_data)[level - 1], (Json{{"Statue", 1}, {"HighScore", best}}));
  if (!whole) {  // a run from a later wave is practice: it writes nothing at all
    EXPECT_EQ(TestSupport::ReadFile(_data / "Korvax Save/Save Data.json"), saved);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FiniteLevelFlow,
                         testing::Values(FiniteLevel{"scenes/levels/level_1", true},
                                         FiniteLevel{"scenes/levels/level_2", false},
                                         FiniteLevel{"scenes/levels/level_3", false},
                                         FiniteLevel{"scenes/levels/level_4", false},
                                         FiniteLevel{"scenes/levels/level_5", false},
                                         FiniteLevel{"scenes/levels/level_6", false},
                                         FiniteLevel{"scenes/levels/level_7", false},
                                         FiniteLevel{"scenes/levels/level_8", false}),
                         [](const testing::TestParamInfo<FiniteLevel>& info) {
                           const std::string scene = info.param.scene;
                           return scene.substr(scene.rfind('/') + 1);
                         });

TEST_F(LevelFlowTest, TheEndlessLevelClimbsItsLevels) {
  const int endless = Testing::ReadBuildLevels().Endless();
  auto run = RunKorvex(Level(endless, kTestShips + " " + Fire() + " --seconds 110"));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  Json s = run.Summary();
  EXPECT_EQ(s["outcome"], "running");  // it never ends while ships remain
  EXPECT_EQ(s["scene"], "scenes/levels/endless");
  EXPECT_GE(s["endless_level"].get<int>(), 5);
  EXPECT_GT(s["waves_created"].get<int>(), 8);
  EXPECT_GT(s["score"].get<int>(), 0);
}

// The check level (a drone wave at 2 s, then its boss at 8 s) as the only level of a build list:
// its last wave comes in seconds, where the campaign's first level takes minutes to reach its.
const std::vector<std::string> kCheckLevelBuild = {
    "scenes/menus/main_menu", "scenes/menus/ship_select", "scenes/levels/boss_test"};

// A level played in-process through the game manager, with its saves in `data`: what the
// player's leaving (retry, main menu, the game closing) does to the saved progress. With a
// `buildList` its scenes stand for the game's.
class Visit {
 public:
  explicit Visit(const std::string& data, const std::vector<std::string>& buildList = {})
      : _game(std::make_unique<Korvex::GameSession>(
            Korvex::SessionOptions{3, KORVEX_CONTENT_DIR, data})) {
    std::vector<Korvex::SessionProblem> problems;
    if (buildList.empty())
      EXPECT_TRUE(_game->LoadBuildList(problems));
    else
      _game->SetBuildList(buildList);
  }

  Korvex::GameManager* Game() const { return Korvex::GameManager::Instance(); }
  void Play(int level) {
    std::vector<Korvex::SessionProblem> problems;
    EXPECT_TRUE(
        _game->StartLevel(level, "templates/ships/arrow,templates/ships/arrow_h", problems));
    _start = _game->Time();
  }
  /// Runs until `at` seconds after the level's start.
  void RunTo(double at) { RunSeconds(at - (_game->Time() - _start)); }
  void Leave(void (Korvex::GameManager::*to)()) {
    (Game()->*to)();
    RunSeconds(3);  // the new scene settles
  }
  /// Shoots down ship after ship as each comes and its immunity ends, until none is left.
  void LoseEveryShip() {
    auto* level = Korvex::LevelController::Instance();
    for (int tries = 0; tries < 400 && !level->OutOfLives(); ++tries) {
      if (Korvex::Player* ship = level->PlayerComponent.Get())
        ship->TakeDamage(1e6f, Korvex::DamageSource::Bullet);
      RunSeconds(0.1);
    }
    EXPECT_TRUE(level->OutOfLives());
  }
  void Close() { _game.reset(); }

 private:
  void RunSeconds(double seconds) {
    const double until = _game->Time() + seconds - 1e-9;
    while (_game->Time() < until) _game->Step();
  }
  std::unique_ptr<Korvex::GameSession> _game;
  double _start = 0;
};

// Leaving a level, or losing it, is no win: whatever the enemy and wave pools do as the scene
// goes, the saved progress stays as it was.
TEST_F(LevelFlowTest, ALevelLeftOrLostLeavesTheSavedProgressAlone) {
  // The finite cases play the check level: what the pools do as a scene goes is the same in
  // every finite level, and its last wave (the boss) comes within seconds; enemies fly on after.
  const double lastWave = LastWaveDue(kCheckLevelBuild.back());
  const double midSpawn = lastWave + 0.4;
  const double enemiesAlive = lastWave + 4;
  const int endless = Testing::ReadBuildLevels().Endless();
  using Korvex::GameManager;
  struct Case {
    std::string name;
    int level;
    std::function<void(Visit&)> play, leave;
  } cases[] = {
      {"retry while the last wave spawns", 1, [&](Visit& v) { v.RunTo(midSpawn); },
       [](Visit& v) { v.Leave(&GameManager::ReloadLevel); }},
      {"main menu with enemies alive", 1, [&](Visit& v) { v.RunTo(enemiesAlive); },
       [](Visit& v) { v.Leave(&GameManager::ToMainScene); }},
      {"closing the game with enemies alive", 1, [&](Visit& v) { v.RunTo(enemiesAlive); },
       [](Visit& v) { v.Close(); }},
      {"game over, then the enemies fly off, then retry", 1,
       [&](Visit& v) {
         v.RunTo(lastWave + 0.1);
         v.LoseEveryShip();
         v.RunTo(lastWave + 60);
       },
       [](Visit& v) { v.Leave(&GameManager::ReloadLevel); }},
      {"game over, then the game closes", 1,
       [&](Visit& v) {
         v.RunTo(lastWave + 0.1);
         v.LoseEveryShip();
       },
       [](Visit& v) { v.Close(); }},
      {"the endless level, left for the main menu", endless, [](Visit& v) { v.RunTo(30); },
       [](Visit& v) { v.Leave(&GameManager::ToMainScene); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempFolder data;
    const std::string save = data / "Korvax Save/Save Data.json";
    Visit visit(data.Path(), c.level == endless ? std::vector<std::string>{} : kCheckLevelBuild);
    visit.Play(c.level);
    const std::string before = TestSupport::ReadFile(save);
    ASSERT_FALSE(before.empty());  // the ship choice was saved
    c.play(visit);
    c.leave(visit);
    EXPECT_EQ(TestSupport::ReadFile(save), before);
  }
}

TEST_F(LevelFlowTest, SameSeedSameSummary) {
  TestSupport::TempFolder other;
  std::string args = kTestShips + " " + Fire() + " --seed 9 --seconds 40";
  auto a = RunKorvex(Level(1, args));
  auto b = RunKorvex("--headless --level 1 --data-dir " + other.Path() + " " + args);
  ASSERT_EQ(a.exitCode, 0) << a.out;
  EXPECT_EQ(a.Summary(), b.Summary());
  EXPECT_EQ(a.Summary()["seed"], 9);
}

TEST_F(LevelFlowTest, WithoutAShipTheSavedOneOrTheFirstListedFlies) {
  auto first = RunKorvex(Level(1, "--frames 5"));
  ASSERT_EQ(first.exitCode, 0) << first.out;
  Json saved = Json::parse(TestSupport::ReadFile(_data / "Korvax Save/Save Data.json"));
  EXPECT_EQ(saved["Ship"], (Json{{"Vertical", "templates/ships/arrow"},
                                 {"Horizontal", "templates/ships/arrow_h"}}));

  ASSERT_EQ(RunKorvex(Level(1, kTestShips + " --frames 5")).exitCode, 0);
  RunKorvex(Level(1, "--frames 5"));  // the saved choice stays
  saved = Json::parse(TestSupport::ReadFile(_data / "Korvax Save/Save Data.json"));
  EXPECT_EQ(saved["Ship"]["Vertical"], "templates/test/invulnerable_ship");
}

TEST_F(LevelFlowTest, BadLevelRequestsFailWithAMessage) {
  const Testing::BuildLevels levels = Testing::ReadBuildLevels();
  const int past = levels.Count() + 1;
  struct Case {
    std::string args, message;
  } cases[] = {
      {Level(past, "--frames 5"), levels.NoSuchLevel(past)},
      {Level(1, "--ship templates/no_such_ship --frames 5"),
       "--ship: the template templates/no_such_ship cannot be used"},
      {Level(1, "--ship templates/enemies/drone --frames 5"),
       "--ship: the template templates/enemies/drone is no ship (it has no Player component)"},
  };
  for (const Case& c : cases) {
    auto r = RunKorvex(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

}  // namespace
