// Replays through the real front ends: a run recorded in the window (real time, several logic
// steps per display frame, scripted input under the dummy video driver) verifies headless; a
// replay altered in one frame fails at that frame and says what differs; a replay from other
// content or another version is refused; a damaged one is a clear error.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "game/replay/content_hash.hpp"
#include "game/replay/replay_file.hpp"
#include "support/korvex_process.hpp"
#include "support/temp_folder.hpp"

namespace {

using Json = nlohmann::json;
using Testing::RunKorvex;

const std::string kDummy = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// Fires and steers about, lifts and puts down a finger: the ship moves, shoots and meets the
// first wave within the 240 frames recorded.
const char* kScript = R"({"steps": [
    {"frame": 5, "direction": [1, 0], "fire": true},
    {"frame": 60, "direction": [-1, 1]},
    {"frame": 120, "direction": [0, -1]},
    {"frame": 150, "touch": [300, 500]}, {"frame": 170, "touch": null},
    {"frame": 200, "direction": [1, 0], "fire": false}]})";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class ReplayFrontEndTest : public ::testing::Test {
 protected:
  // One window recording for every case: it plays in real time.
  static void SetUpTestSuite() {
    folder = new TestSupport::TempFolder();
    Write(*folder / "input.json", kScript);
    recordRun =
        RunKorvex("--level 1 --frames 240 --seed 11 --data-dir " + *folder / "data" + " --input " +
                      *folder / "input.json" + " --record " + *folder / "window.json",
                  kDummy);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static std::string Recorded() { return *folder / "window.json"; }
  static Json RecordedJson() { return Json::parse(Read(Recorded())); }
  static Testing::KorvexRun Verify(const std::string& file) {
    return RunKorvex("--headless --replay " + file + " --verify", kDummy);
  }

  static inline TestSupport::TempFolder* folder = nullptr;
  static inline Testing::KorvexRun recordRun;
};

TEST_F(ReplayFrontEndTest, RecordedInTheWindowVerifiesHeadless) {
  ASSERT_EQ(recordRun.exitCode, 0) << recordRun.out;
  const Json replay = RecordedJson();
  EXPECT_GE(replay["frames"].get<long>(), 240);
  EXPECT_EQ(replay["ads"], "ok") << "the window shows house adverts; the replay must too";
  EXPECT_GE(replay["input"].size(), 6u);
  EXPECT_GE(replay["checks"].size(), 4u);

  Testing::KorvexRun run = Verify(Recorded());
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const Json summary = run.Summary();
  EXPECT_EQ(summary["verified"], true) << run.out;
  EXPECT_EQ(summary["frames"], replay["frames"]);
  EXPECT_EQ(summary["level"], 1);
  // The game ran: waves and shots, not an empty field verified against an empty field.
  const Json& last = replay["checks"].back();
  EXPECT_GE(summary["waves_created"].get<int>(), 1);
  EXPECT_EQ(summary["score"], last[4]);
  EXPECT_GT(last[7].get<int>() + last[6].get<int>(), 0) << "bullets or enemies on the field";

  // The window keeps the run among its last replays, and that one verifies too.
  const std::string kept = *folder / "data/Korvax Save/Replays/Run 000001.json";
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(Verify("\"" + kept + "\"").exitCode, 0);
}

struct Alteration {
  const char* name;
  std::function<void(Json&)> alter;
  long frame;              // where the playback must say it went another way
  const char* difference;  // part of what it says
};

void PrintTo(const Alteration& a, std::ostream* os) { *os << a.name; }

class AlteredReplayTest : public ReplayFrontEndTest,
                          public ::testing::WithParamInterface<Alteration> {};

TEST_P(AlteredReplayTest, FailsAtTheFrameItWasAlteredIn) {
  ASSERT_EQ(recordRun.exitCode, 0) << recordRun.out;
  Json replay = RecordedJson();
  GetParam().alter(replay);
  const std::string file = *folder / (std::string(GetParam().name) + ".json");
  Write(file, replay.dump());
  Testing::KorvexRun run = Verify(file);
  EXPECT_EQ(run.exitCode, 3) << run.out;
  const std::string said = "went another way at frame " + std::to_string(GetParam().frame);
  EXPECT_NE(run.out.find(said), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(GetParam().difference), std::string::npos) << run.out;
  EXPECT_EQ(run.Summary()["verified"], false) << run.out;
  EXPECT_LT(run.Summary()["frames"].get<long>(), replay["frames"].get<long>())
      << "verification stops at the first difference";
}

// The check of `frame` with its score changed by `by` and its hash made to match.
void AlterCheck(Json& replay, long frame, int by) {
  for (Json& c : replay["checks"]) {
    if (c[0] != frame) continue;
    Korvex::StateCheck s;
    s.frame = frame;
    s.ship = c[1] == 1;
    s.shipX = c[2].get<float>();
    s.shipY = c[3].get<float>();
    s.score = c[4].get<int>() + by;
    s.lives = c[5];
    s.enemies = c[6];
    s.bullets = c[7];
    s.waves = c[8];
    c[4] = s.score;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(s.Hash()));
    c[9] = hex;
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneFrameEach, AlteredReplayTest,
    ::testing::Values(
        // The ship reads the input record of the frame before: steering changed at frame 120
        // first moves it at 121, and the check at 180 names the ship's position.
        Alteration{"SteeringAtFrame120",
                   [](Json& r) {
                     for (Json& c : r["input"])
                       if (c["f"] == 120) c["a"]["Horizontal"] = 1.0;
                   },
                   121, "ship position"},
        // Only the hash: the check at 180 finds nothing else to name.
        Alteration{"StateHashOfFrame130",
                   [](Json& r) {
                     std::string h = r["frame_hashes"];
                     h[129 * 8] = h[129 * 8] == '0' ? '1' : '0';
                     r["frame_hashes"] = h;
                   },
                   130, "(seen at frame 180): the state differs"},
        Alteration{"ScoreCheckedAtFrame180", [](Json& r) { AlterCheck(r, 180, 5); }, 180,
                   ", recorded "}),
    [](const ::testing::TestParamInfo<Alteration>& info) { return std::string(info.param.name); });

TEST_F(ReplayFrontEndTest, AReplayOfOtherContentOrAnotherVersionIsRefused) {
  // Other content: the same game with one file of its content changed by a byte.
  TestSupport::TempFolder other;
  const std::string content = other / "content";
  std::filesystem::copy(KORVEX_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  { std::ofstream(content + "/build.json", std::ios::app) << " "; }
  ASSERT_EQ(RunKorvex("--headless --level 1 --frames 30 --content " + content + " --data-dir " +
                          other / "data" + " --record " + other / "other.json",
                      kDummy)
                .exitCode,
            0);
  const std::string otherHash = Json::parse(Read(other / "other.json"))["content"];
  const std::string ourHash = RecordedJson()["content"];
  ASSERT_NE(otherHash, ourHash);
  Testing::KorvexRun refused = Verify(other / "other.json");
  EXPECT_EQ(refused.exitCode, 2) << refused.out;
  EXPECT_NE(refused.out.find("was recorded with other content (content " + otherHash +
                             "; this game's content is " + ourHash + ")"),
            std::string::npos)
      << refused.out;

  Json older = RecordedJson();
  older["game"] = "0.0.9";
  Write(other / "older.json", older.dump());
  refused = Verify(other / "older.json");
  EXPECT_EQ(refused.exitCode, 2) << refused.out;
  EXPECT_NE(refused.out.find("was recorded with version 0.0.9 of the game; this is version"),
            std::string::npos)
      << refused.out;
}

// Replays written by an earlier build (tests/fixtures/replays: the test arena, flown by the
// autopilot and by a script, recorded before the emitters' seeds followed the run's) play the
// same on this one. Their content hash is set to today's: the arena is the tests' own level,
// which no tuning touches, so a difference here is the game's code playing another way.
TEST(ReplayFixtureTest, ReplaysWrittenByAnEarlierBuildStillVerify) {
  TestSupport::TempFolder dir;
  for (const char* name : {"arena_autopilot", "arena_scripted"}) {
    SCOPED_TRACE(name);
    Json replay = Json::parse(Read(std::string(KORVEX_FIXTURE_DIR) + "/replays/" + name + ".json"));
    replay["content"] = Korvex::ContentHash(KORVEX_CONTENT_DIR);
    Write(dir / "old.json", replay.dump());
    Testing::KorvexRun run = RunKorvex("--headless --replay " + dir / "old.json" + " --verify");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.Summary()["verified"], true) << run.out;
    EXPECT_EQ(run.Summary()["frames"], replay["frames"]);
  }
}

TEST(ReplayAutopilotTest, AnAutopilotRunPlaysBackWithItsPilotFlyingAgain) {
  TestSupport::TempFolder dir;
  Testing::KorvexRun recorded =
      RunKorvex("--headless --level 1 --frames 600 --autopilot --seed 4 --data-dir " +
                    dir / "data" + " --record " + dir / "pilot.json",
                kDummy);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
  ASSERT_GT(recorded.Summary()["score"].get<int>(), 0) << "the pilot shot something down";
  EXPECT_EQ(Json::parse(Read(dir / "pilot.json"))["start"]["autopilot"], true);
  Testing::KorvexRun run = RunKorvex("--headless --replay " + dir / "pilot.json" + " --verify");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.Summary()["verified"], true) << run.out;
  EXPECT_EQ(run.Summary()["score"], recorded.Summary()["score"]);
  EXPECT_EQ(run.Summary()["autopilot"], true);
}

TEST_F(ReplayFrontEndTest, ADamagedReplayIsAClearErrorNeverACrash) {
  const std::string text = Read(Recorded());
  TestSupport::TempFolder dir;
  struct Case {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"cut in half", text.substr(0, text.size() / 2), "bad.json: /: malformed JSON at line 1"},
      {"a finger far off screen",
       [&] {
         Json j = Json::parse(text);
         j["input"][1]["t"] = Json::array({Json::array({0, 1e30, 0})});
         return j.dump();
       }(),
       "/input/1/t/0/1: must be a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir / "bad.json", c.text);
    Testing::KorvexRun run = Verify(dir / "bad.json");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("cannot be played"), std::string::npos) << run.out;
  }
}

// A run started at a later wave plays back from that wave.
TEST(ReplayRecordTest, ARunFromAStartWaveVerifies) {
  TestSupport::TempFolder dir;
  Write(dir / "fire.json", R"({"steps": [{"frame": 1, "fire": true, "direction": [1, 0]},
                                         {"frame": 200, "direction": [-1, 0]}]})");
  Testing::KorvexRun recorded =
      RunKorvex("--headless --level 1 --start-wave 3 --frames 600 --data-dir " + dir / "data" +
                    " --input " + dir / "fire.json" + " --record " + dir / "late.json",
                kDummy);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
  EXPECT_EQ(Json::parse(Read(dir / "late.json"))["start"]["wave"], 3);
  Testing::KorvexRun run = RunKorvex("--headless --replay " + dir / "late.json" + " --verify");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.Summary()["verified"], true) << run.out;
  EXPECT_EQ(run.Summary()["waves_created"], recorded.Summary()["waves_created"]);
}

TEST(ReplayRecordTest, ARecordingReplacesOnlyARegularFileOrMakesANewOne) {
  TestSupport::TempFolder dir;
  Write(dir / "kept.txt", "not a replay");
  std::filesystem::create_symlink(dir / "kept.txt", dir / "link.json");
  std::filesystem::create_symlink(dir / "nowhere.txt", dir / "dangling.json");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.json");
  Write(dir / "old.json", "an older replay");
  struct Case {
    std::string file;
    bool written;
  } cases[] = {{dir / "new.json", true},   {dir / "old.json", true},
               {dir / "link.json", false}, {dir / "dangling.json", false},
               {dir / "fifo.json", false}, {dir / "folder.json", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Testing::KorvexRun run = RunKorvex("--headless --level 1 --frames 5 --data-dir " +
                                       dir / "data" + " --record " + c.file);
    if (c.written) {
      EXPECT_EQ(run.exitCode, 0) << run.out;
      EXPECT_EQ(Json::parse(Read(c.file))["format"], "korvex replay");
    } else {
      EXPECT_EQ(run.exitCode, 2) << run.out;
      EXPECT_NE(run.out.find(c.file + " is not a regular file: a replay is written only to a "
                                      "regular file or a new one"),
                std::string::npos)
          << run.out;
    }
  }
  EXPECT_EQ(Read(dir / "kept.txt"), "not a replay") << "a link's target is never touched";
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.txt"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.json"));
}

}  // namespace
