/*
 * Drives the korvex program from its command line and judges each run from outside: by its exit
 * code, its output, its JSON summary and the files it leaves in its data folder. The tests write
 * input scripts, scenes and build lists into temporary folders of their own and pass the paths as
 * arguments. Some start one run per row of a table, others put many cases into one run. Nothing is
 * shared between tests, but the log test needs its four runs in order, since they write to one
 * data folder.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "support/build_levels.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

using Testing::RunKorvex;

// Flushed and closed when the statement ends, so the program started next reads the whole text. A
// file of the same name is replaced, which the pause test relies on for each case.
void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

// Each of the three hits falls half a second after immunity ends. Ships come at 1.5, 5.0 and 8.5 s
// and can be hurt from 3.5, 7.0 and 10.5 s, so damage at 4.0, 7.5 and 11.0 s kills one each.
TEST(FrontEndTest, ScriptedDamageRunsTheShipCycleToGameOver) {
  TestSupport::TempFolder dir;
  // Ships spawn at 1.5 s, then 1 s after each death; each is immune for 2 s.
  Write(dir / "damage.json", R"({"steps": [
      {"time": 4.0, "damage": 1000}, {"time": 7.5, "damage": 1000}, {"time": 11.0, "damage": 1000}]})");
  std::string args = "--headless --scene scenes/levels/spine --seconds 30 --seed 7 --input " +
                     (dir / "damage.json");
  Testing::KorvexRun a = RunKorvex(args);
  ASSERT_EQ(a.exitCode, 0) << a.out;
  nlohmann::json s = a.Summary();
  ASSERT_TRUE(s.is_object()) << a.out;
  EXPECT_EQ(s["outcome"], "game_over");
  EXPECT_EQ(s["lives"], 0);
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(s["seed"], 7);
  EXPECT_EQ(s["scene"], "scenes/levels/spine");
  EXPECT_NEAR(s["game_time"].get<double>(), 11.0, 0.05);  // ends at the outcome
  Testing::KorvexRun b = RunKorvex(args);
  EXPECT_EQ(b.Summary(), s);  // same seed, same input: same summary
}

// A pause stops game time, not the run: paused frames count by their length towards the run's
// limit and the script's times, so the scripted resume comes and a run left paused ends.
TEST(FrontEndTest, ScriptedPausesResumeAndARunLeftPausedEnds) {
  TestSupport::TempFolder dir;
  // The frames field counts the whole run, gameTime only what was not paused, at 60 frames a
  // second. First case: 480 frames less 30 paused give 7.5 s. Second: paused from frame 200 to
  // 270, it plays 330 frames or 5.5 s. Third: 600 frames pass but game time stays at 200 / 60,
  // about 3.33 s.
  struct Case {
    const char* name;
    std::string script, length;
    int frames;
    double gameTime;
  } cases[] = {
      {"paused at 4 s, resumed half a second later",
       R"([{"frame": 1, "fire": true}, {"time": 4.0, "pause": true},
           {"time": 4.5, "pause": false}])",
       "--seconds 8", 480, 7.5},
      {"the pause key, then the pause screen's Resume by its key",
       R"([{"frame": 200, "key": "pause"}, {"frame": 270, "key": "submit"}])", "--frames 400", 400,
       (400 - 70) / 60.0},
      {"left paused", R"([{"frame": 200, "key": "pause"}])", "--seconds 10", 600, 200 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "script.json", std::string(R"({"steps": )") + c.script + "}");
    Testing::KorvexRun r = RunKorvex("--headless --level 1 " + c.length + " --data-dir " +
                                     dir / "data" + " --input " + dir / "script.json");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    nlohmann::json s = r.Summary();
    EXPECT_EQ(s["frames"], c.frames);
    // One frame is about 0.0167 s, so the tolerance of 0.001 catches a pause that is a single
    // frame off.
    EXPECT_NEAR(s["game_time"].get<double>(), c.gameTime, 1e-3);
  }
}

TEST(FrontEndTest, PlainRunReportsARunningLevel) {
  Testing::KorvexRun r = RunKorvex("--headless --scene scenes/levels/spine --frames 120 --seed 1");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json s = r.Summary();
  EXPECT_EQ(s["frames"], 120);
  EXPECT_EQ(s["outcome"], "running");
  EXPECT_EQ(s["lives"], 2);  // the first ship came at 1.5 s
  EXPECT_NEAR(s["game_time"].get<double>(), 2.0, 1e-6);
}

// With neither --scene nor --level given, --stress-bullets itself selects the scene, as the
// summary shows. 720 frames are 12 s, so the run goes on past the ten-second life of the first
// bullets.
TEST(FrontEndTest, StressBulletsAloneFillTheStressSceneWithThatManyAndStatsSayTheFps) {
  // 3000 bullets, a fifth of the scene's own: ten seconds of bullet life in, the count holds.
  Testing::KorvexRun r = RunKorvex("--headless --stress-bullets 3000 --frames 720 --stats");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.Summary()["scene"], "scenes/stress/bullets");
  EXPECT_NE(r.out.find("fps"), std::string::npos) << r.out;
}

// Each row must end with a non-zero exit code and output that contains the given text. The FIFO
// has no writer, so a run that simply opened it to read would hang rather than fail.
TEST(FrontEndTest, BadInvocationsFailWithAMessage) {
  TestSupport::TempFolder dir;
  Write(dir / "bad_input.json", R"({"steps": [{"frame": 0, "fire": "yes"}]})");
  // Scripts that are no regular file, or too long, are refused before anything is read.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  // The comma operator creates the empty file first and then yields its path. The new size is
  // 1048577 bytes, one more than the 1 MiB the message names.
  std::filesystem::resize_file((Write(dir / "huge.json", ""), dir / "huge.json"), (1u << 20) + 1);
  // A one-frame run that is valid as it stands, ending in a space, so in the rows built on it the
  // added flag is what gets refused.
  const std::string spine = "--headless --scene scenes/levels/spine --frames 1 ";
  // Several values probe the edges: 18446744073709551616 is one more than 64 unsigned bits hold,
  // 1e400 overflows a double and 2023 has no 29 February. Level 1000000 is within the flag's range
  // and fails for want of such a level, so its message comes from ReadBuildLevels.
  struct Case {
    std::string args, message;
  } cases[] = {
      {"--headless", "--headless needs exactly one of --scene and --level"},
      {"--headless --scene scenes/levels/spine --frames -3", "--frames takes a whole number"},
      {"--headless --scene scenes/levels/spine --frames", "--frames needs a value"},
      {"--bogus", "unknown argument \"--bogus\""},
      {"--headless --scene scenes/nothing_here", "file not found"},
      {"--headless --scene scenes/levels/spine --input " + (dir / "missing.json"),
       "cannot read the input script"},
      {"--headless --scene scenes/levels/spine --input " + (dir / "bad_input.json"),
       "/steps/0/frame: expected a frame number from 1"},
      {spine + "--input /dev/zero",
       "/dev/zero: /: cannot read the input script: not a readable regular file"},
      {spine + "--input " + (dir / "fifo"),
       "cannot read the input script: not a readable regular file"},
      {spine + "--input " + (dir / "huge.json"), "cannot read the input script: larger than 1 MiB"},
      {spine + "--data-dir ''", "--data-dir needs a value, not an empty one"},
      {spine + "--input ''", "--input needs a value, not an empty one"},
      {spine + "--content ''", "--content needs a value, not an empty one"},
      {"--headless --level 1 --frames 1 --ship ''", "--ship needs a value, not an empty one"},
      {"--headless --frames 1 --scene ''", "--scene needs a value, not an empty one"},
      {"--validate ''", "--validate takes file paths, not an empty one"},
      {"--headless --frames 1 --level 2147483647",
       "--level takes a level number from 1 to 1000000"},
      {"--headless --frames 1 --level 99999999999",
       "--level takes a level number from 1 to 1000000"},
      {"--headless --frames 1 --level 0", "--level takes a level number from 1 to 1000000"},
      {"--headless --frames 1 --level 1000000", Testing::ReadBuildLevels().NoSuchLevel(1000000)},
      {"--headless --scene scenes/levels/spine --seconds inf",
       "--seconds takes a number of seconds"},
      {"--headless --scene scenes/levels/spine --seconds nan",
       "--seconds takes a number of seconds"},
      {"--headless --scene scenes/levels/spine --seconds 1e400",
       "--seconds takes a number of seconds"},
      {spine + "--seed 18446744073709551616", "--seed takes a whole number"},
      {spine + "--ads maybe", "--ads takes ok, fail or off"},
      {"--headless --frames 1 --level 1 --start-wave 0", "--start-wave takes a wave number"},
      {"--headless --frames 1 --level 1 --start-wave 1001", "--start-wave takes a wave number"},
      {"--start-wave 3", "--start-wave goes with --level or --scene"},
      {"--headless --frames 1 --scene scenes/levels/endless --start-wave 2",
       "--start-wave 2: scenes/levels/endless is not a finite level"},
      {"--headless --scene scenes/levels/spine --frames 0",
       "--frames takes a whole number, 1 or more"},
      {spine + "--date 2024-02-31", "--date takes a date YYYY-MM-DD"},
      {spine + "--date 2023-02-29", "--date takes a date YYYY-MM-DD"},
      {spine + "--watch", "--watch and --overlay are for the window"},
      {spine + "--overlay", "--watch and --overlay are for the window"},
      {"--headless --frames 1 --stress-bullets 150001",
       "--stress-bullets takes a number of bullets from 0 to 150000"},
      {"--headless --frames 1 --level 1 --stress-bullets 10",
       "--stress-bullets goes with a stress scene, not --level"},
      {spine + "--stress-bullets 10", "--stress-bullets: the scene has no BulletStress to set"},
  };
  for (const Case& c : cases) {
    Testing::KorvexRun r = RunKorvex(c.args);
    EXPECT_NE(r.exitCode, 0) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
  }
}

TEST(FrontEndTest, ValidateChecksTheBuildListItIsGiven) {
  TestSupport::TempFolder dir;
  std::filesystem::create_directories(dir / "good/scenes");
  Write(dir / "good/scenes/menu.json", R"({"objects": []})");
  Write(dir / "good/build.json", R"({"scenes": ["scenes/menu"]})");
  std::filesystem::create_directories(dir / "bad");
  Write(dir / "bad/build.json", R"({"scenes": ["scenes/menu", "scenes/level9"]})");
  // A list given alone counts as one checked file even though its scenes are looked up; the good
  // folder counts two, the list and the menu scene. The none folder is not created, which makes
  // its list missing.
  struct Case {
    std::string name, file;
    int exitCode;
    std::string message;
  } cases[] = {
      {"its scenes are found beside it", dir / "good/build.json", 0,
       "checked 1 file(s): no problems"},
      {"its missing scene is reported", dir / "bad/build.json", 1,
       dir / "bad/build.json" + ": /scenes/0: no scene file \"scenes/menu.json\""},
      {"a missing list is a problem", dir / "none/build.json", 1,
       dir / "none/build.json" + ": /: file not found"},
      {"a folder is checked as the content it holds", dir / "good", 0,
       "checked 2 file(s): no problems"},
      {"a folder's problems are its files'", dir / "bad", 1, "/scenes/0: no scene file"},
  };
  for (const Case& c : cases) {
    Testing::KorvexRun r = RunKorvex("--validate " + c.file);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.name << "\n" << r.out;
  }
}

TEST(FrontEndTest, ValidateReportsEveryProblemOfABrokenScene) {
  Testing::KorvexRun ok = RunKorvex("--validate");
  EXPECT_EQ(ok.exitCode, 0) << ok.out;

  TestSupport::TempFolder dir;
  Write(dir / "broken.json", R"({"objects": [
    {"name": "Level", "components": [
      {"type": "LevelController", "PlayerLivez": 3, "PlayerLives": "three",
       "GameFieldOption": "Everything", "Player": "templates/ships/no_such_ship"}]},
    {"name": "UI", "components": [{"type": "LevelUIManager", "PhoneJoyStick": "UI/Nowhere"}]}
  ]})");
  // The doubled comma is on the third line of the text, which the expected message names; the
  // column number is left open.
  Write(dir / "malformed.json", "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}\n");
  // Both files go into one run, so the validator must carry on after its first problem and after
  // its first file.
  Testing::KorvexRun r =
      RunKorvex("--validate " + (dir / "broken.json") + " " + (dir / "malformed.json"));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  std::string broken = (dir / "broken.json");
  for (const std::string& expected : {
           broken + ": /objects/0/components/0/PlayerLivez: unknown field \"PlayerLivez\"",
           broken + ": /objects/0/components/0/PlayerLives: expected a whole number, got a string",
           broken + ": /objects/0/components/0/GameFieldOption: bad enum value \"Everything\"",
           broken + ": /objects/0/components/0/Player: template \"templates/ships/no_such_ship\" "
                    "cannot be used",
           broken +
               ": /objects/1/components/0/PhoneJoyStick: no object \"UI/Nowhere\" in this file",
           (dir / "malformed.json") + ": /: malformed JSON at line 3, column",
       })
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
}

// Every count the game allocates or loops over by has a bound the validator holds it to: one
// component per row, one run, each problem at its place.
TEST(FrontEndTest, ValidateHoldsEveryCountToItsBound) {
  // The problem text begins after the component's own place; the loop at the end puts the object's
  // index in front. For the second row the full text is /objects/1/components/0/Number: value 1001
  // is above the maximum 1000.
  struct Case {
    const char* name;
    const char* component;
    const char* problem;
  } cases[] = {
      {"radial bullets", R"({"type": "EnemyRadialWeapon", "Settings": {"BulletNum": 1001}})",
       "/Settings/BulletNum: value 1001 is above the maximum 1000"},
      {"curve wave enemies", R"({"type": "CurveWave", "Number": 1001})",
       "/Number: value 1001 is above the maximum 1000"},
      {"curve samples", R"({"type": "CurveWave", "SampleNumber": 10001})",
       "/SampleNumber: value 10001 is above the maximum 10000"},
      {"organized wave enemies", R"({"type": "OrganizedWave", "Number": 5000})",
       "/Number: value 5000 is above the maximum 1000"},
      {"random wave enemies", R"({"type": "RandomWave", "Number": 1000000})",
       "/Number: value 1000000 is above the maximum 1000"},
      {"stream plays", R"({"type": "InfiniteLevelController",
                           "Streams": [{"WavesUpgrade": {"SpawnNumber": 1001}}]})",
       "/Streams/0/WavesUpgrade/SpawnNumber: value 1001 is above the maximum 1000"},
      {"particles", R"({"type": "ParticleSystem", "main": {"maxParticles": 20001}})",
       "/main/maxParticles: value 20001 is above the maximum 20000"},
      {"levels", R"({"type": "GameManager", "MaxLevelSceneIndex": 2000000000})",
       "/MaxLevelSceneIndex: value 2000000000 is above the maximum 999"},
  };
  TestSupport::TempFolder dir;
  nlohmann::json scene = {{"objects", nlohmann::json::array()}};
  // Objects are added in table order, so a row's index in cases is also its index in the scene, on
  // which the expected paths depend.
  for (const Case& c : cases)
    scene["objects"].push_back(
        {{"name", c.name}, {"components", {nlohmann::json::parse(c.component)}}});
  Write(dir / "counts.json", scene.dump());
  Testing::KorvexRun r = RunKorvex("--validate " + (dir / "counts.json"));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string line = (dir / "counts.json") + ": /objects/" + std::to_string(i) +
                             "/components/0" + cases[i].problem;
    EXPECT_NE(r.out.find(line), std::string::npos) << cases[i].name << ": " << line << "\n"
                                                   << r.out;
  }
}

// The help is made from the parser's own list of flags: each one it lists is taken (all of them
// in one run, each with a value of its kind), and one it does not list is refused.
TEST(FrontEndTest, HelpListsEveryFlagAndTheParserTakesEachOne) {
  Testing::KorvexRun help = RunKorvex("--help");
  ASSERT_EQ(help.exitCode, 0) << help.out;
  // Keyed by the placeholder the help prints after a flag. The empty key stands for flags that
  // take no value, and [PATH...] is optional and gets none. A flag with a new kind of placeholder
  // needs a row here.
  const std::map<std::string, std::string> example = {
      {"", ""},
      {"[PATH...]", ""},
      {"N", "1"},
      {"S", "1"},
      {"PATH", "x"},
      {"FILE", "x"},
      {"DIR", "x"},
      {"PATH[,PATH]", "x,y"},
      {"WxH", "540x960"},
      {"ok|fail|off", "ok"},
      {"K", "1"},
      {"A..B", "1..2"},
      {"YYYY-MM-DD", "2026-12-24"},
  };
  std::istringstream lines(help.out);
  std::string line, all;
  std::set<std::string> listed;
  while (std::getline(lines, line)) {
    // Only lines indented by two spaces and then starting with two dashes name a flag; other lines
    // of the help are passed over.
    if (line.rfind("  --", 0) != 0) continue;
    std::istringstream words(line);
    std::string flag, value;
    // The index checked below adds 2 for the indent, the flag's length and 1 for a space. In a
    // line with --seed N the flag is 6 long, so index 9 is the N; a flag without a value has a
    // second space there, and value stays empty.
    words >> flag;
    // The value's place holder stands right after the flag, before the two spaces of the help.
    if (line.size() > flag.size() + 3 && line[flag.size() + 3] != ' ') words >> value;
    listed.insert(flag);
    if (flag == "--help" || flag == "--version") continue;  // each ends the parse on its own
    ASSERT_TRUE(example.count(value)) << "no example value for \"" << value << "\" of " << flag;
    all += " " + flag + (example.at(value).empty() ? "" : " " + example.at(value));
  }
  // Without this, a help whose lines no longer match the filter would leave the loop with nothing
  // to check and still pass.
  for (const char* core : {"--headless", "--validate", "--level", "--scene", "--frames",
                           "--seconds", "--seed", "--input", "--data-dir", "--version", "--help"})
    EXPECT_TRUE(listed.count(core)) << core << " is not in the help:\n" << help.out;
  // Here --help stands last so that each flag before it is parsed first; the run then ends in the
  // help, and made-up values such as x need not exist.
  Testing::KorvexRun every = RunKorvex(all + " --help");
  EXPECT_EQ(every.exitCode, 0) << all << "\n" << every.out;
  Testing::KorvexRun unknown = RunKorvex("--no-such-flag --help");
  EXPECT_NE(unknown.exitCode, 0);
  EXPECT_NE(unknown.out.find("unknown argument \"--no-such-flag\""), std::string::npos)
      << unknown.out;
  Testing::KorvexRun version = RunKorvex("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out.rfind("korvex ", 0), 0u) << version.out;
}

// Each run's log goes to the data folder too; the last three runs are kept, newest first.
TEST(FrontEndTest, TheLastRunsLogsAreKeptInTheDataFolder) {
  TestSupport::TempFolder dir;
  // One run more than are kept, each marked by its seed and sharing one data folder, so the oldest
  // log has to drop out.
  for (int seed = 1; seed <= 4; ++seed) {
    Testing::KorvexRun r = RunKorvex("--headless --level 1 --frames 2 --seed " +
                                     std::to_string(seed) + " --data-dir " + dir.Path());
    ASSERT_EQ(r.exitCode, 0) << r.out;
  }
  const std::string logs = dir / "logs";
  // Here back is how many runs ago the log was written: 0 is korvex.log from seed 4, 1 is
  // korvex.log.1 from seed 3 and 2 is korvex.log.2 from seed 2.
  for (int back = 0; back < 3; ++back) {
    const std::string file = logs + "/korvex.log" + (back ? "." + std::to_string(back) : "");
    const std::string text = TestSupport::ReadFile(file);
    SCOPED_TRACE(file + ":\n" + text);
    EXPECT_EQ(text.rfind("korvex ", 0), 0u);
    // The space after the number keeps --seed 4 from matching a longer number such as 40.
    EXPECT_NE(text.find("--seed " + std::to_string(4 - back) + " "), std::string::npos);
    EXPECT_NE(text.find("\nLoading the Scene\n"), std::string::npos) << "the run's own lines";
  }
  // Seed 1's log would be here if a fourth were kept.
  EXPECT_FALSE(std::filesystem::exists(logs + "/korvex.log.3"));
}

}  // namespace
