// Files the game wrote (tests/fixtures/stored, made by playing the game headless and in its
// window with a data folder of their own) must keep loading as they did when they were written,
// and be written back byte for byte: a player's saves outlive every change to the readers.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input_script.hpp"
#include "engine/platform/window_settings.hpp"
#include "game/replay/challenge_scores.hpp"
#include "game/replay/replay_file.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/controls_settings_store.hpp"
#include "game/shell/save_format.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

using Statue = ZarnSaveData::LevelStatue;

std::string FixturePath(const std::string& name) {
  return std::string(KORVEX_FIXTURE_DIR) + "/stored/" + name;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string FixtureText(const std::string& name) { return FileText(FixturePath(name)); }

TEST(StoredFiles, ProgressReadsAsPlayed) {
  // Level 1 completed by the autopilot with 9625 points, level 2 open, the first ship chosen.
  auto data = ReadSaveData(FixtureText("Save Data.json"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Ship.Vertical, "templates/ships/arrow");
  EXPECT_EQ(data->Ship.Horizontal, "templates/ships/arrow_h");
  ASSERT_EQ(data->Levels.size(), 9u);
  EXPECT_EQ(data->Levels[0], (ZarnSaveData::SavedLevel{Statue::Completed, 9625}));
  EXPECT_EQ(data->Levels[1], (ZarnSaveData::SavedLevel{Statue::OnGoing, 0}));
  for (size_t i = 2; i < data->Levels.size(); ++i)
    EXPECT_EQ(data->Levels[i], (ZarnSaveData::SavedLevel{Statue::NotAvailable, 0})) << i;
}

TEST(StoredFiles, SettingsReadAsSet) {
  // The music and effects sliders were moved to 0 dB; the rest kept its defaults.
  auto settings = ReadGameSettings(FixtureText("Game Settings.json"));
  ASSERT_TRUE(settings);
  ZarnGameSettings expected;
  expected.MusicVolume = 0;
  expected.SFXVolume = 0;
  EXPECT_EQ(*settings, expected);
}

// Both files were set the same; the older one predates rumble and vibration (read as on).
TEST(StoredFiles, AccessibilityReadsAsSet) {
  const struct {
    const char* file;
    bool vibration;
  } files[] = {{"Accessibility Settings.json", true},
               {"Accessibility Settings (vibration).json", false}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    auto read = Accessibility::FromText(FixtureText(f.file));
    ASSERT_TRUE(read);
    AccessibilitySettings expected;
    expected.Flashes = EffectLevel::Reduced;
    expected.ScreenShake = EffectLevel::Reduced;
    expected.Vibration = f.vibration;
    expected.BulletOutline = true;
    expected.LeftHanded = true;
    expected.TouchOffset = 0.5f;
    expected.GameSpeed = 0.75f;
    EXPECT_EQ(*read, expected);
  }
}

// A file from before a member existed is written back with every member it had, as it had
// it, and the new one at its default.
TEST(StoredFiles, AccessibilityFromBeforeVibrationIsWrittenBackWithItOn) {
  const std::string text = FixtureText("Accessibility Settings.json");
  EXPECT_EQ(Accessibility::ToText(Accessibility::FromText(text).value()),
            R"({"Flashes":1,"ScreenShake":1,"Vibration":true,"BulletOutline":true,)"
            R"("LargeHudText":false,"LeftHanded":true,"TouchOffset":0.5,"GameSpeed":0.75})");
}

TEST(StoredFiles, ControlsReadAsSet) {
  // The default keys and buttons, with pausing on focus loss turned off.
  auto read = ControlsSettingsStore::FromText(FixtureText("Controls Settings.json"));
  ASSERT_TRUE(read);
  Engine::InputBindings expected = Engine::InputBindings::Defaults();
  expected.FocusLossPauses = false;
  EXPECT_EQ(*read, expected);
}

TEST(StoredFiles, WindowSettingsReadAsLeft) {
  auto read = Engine::WindowSettings::Read(FixturePath("Window Settings.json"));
  ASSERT_TRUE(read);
  EXPECT_EQ(*read,
            (Engine::WindowSettings{600, 1000, false, true, Engine::WindowScaling::Fit, false}));
}

TEST(StoredFiles, ChallengeScoresReadAsPlayed) {
  auto scores = ChallengeScores::Read(FixtureText("Challenge Scores.json"));
  ASSERT_TRUE(scores);
  const auto& table = scores->Table(674452662);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].score, 3215);
  EXPECT_EQ(table[0].date, "2026-12-24");
  EXPECT_EQ(table[0].replay, "Challenge 674452662 000001.json");
  EXPECT_EQ(scores->Replays(), std::vector<std::string>{"Challenge 674452662 000001.json"});
}

TEST(StoredFiles, ReplayReadsAsRecorded) {
  // Level 2, seed 7, 240 frames of the input script below, on the saves above.
  std::vector<std::string> errors;
  auto replay = LoadReplay(FixturePath("Replay.json"), errors);
  ASSERT_TRUE(replay) << testing::PrintToString(errors);
  EXPECT_EQ(replay->gameVersion, "0.1.0");
  EXPECT_EQ(replay->contentHash, "c37c8df52cf32ff1");
  EXPECT_EQ(replay->seed, 7u);
  EXPECT_EQ(replay->level, 2);
  EXPECT_EQ(replay->scene, "");
  EXPECT_EQ(replay->startWave, 1);
  EXPECT_FALSE(replay->autopilot);
  EXPECT_EQ(replay->ads, "off");
  EXPECT_EQ(replay->date, "2026-12-24");
  EXPECT_EQ(replay->frames, 240);
  ASSERT_EQ(replay->saves.size(), 3u);
  EXPECT_EQ(replay->saves.at("Save Data"), FixtureText("Save Data.json"));
  EXPECT_EQ(replay->saves.at("Game Settings"), FixtureText("Game Settings.json"));
  EXPECT_EQ(replay->saves.at("Accessibility Settings"), FixtureText("Accessibility Settings.json"));
  ASSERT_EQ(replay->input.size(), 11u);
  EXPECT_EQ(replay->input[0].frame, 1);
  EXPECT_EQ(replay->input[0].axes.at("Vertical"), 1.0f);
  EXPECT_EQ(replay->input[0].axes.at("Fire1"), 1.0f);
  ASSERT_TRUE(replay->input[6].touches);
  EXPECT_TRUE(replay->input[6].touches->empty());   // the finger lifted at frame 180
  ASSERT_EQ(replay->input[8].pointers.size(), 2u);  // the click: down and up
  ASSERT_EQ(replay->extras.size(), 1u);
  EXPECT_EQ(replay->extras[0].frame, 220);
  EXPECT_EQ(replay->extras[0].values.at("damage"), 5.0f);
  ASSERT_EQ(replay->checks.size(), 4u);
  EXPECT_EQ(replay->checks[1].frame, 120);
  EXPECT_TRUE(replay->checks[1].ship);
  EXPECT_EQ(replay->checks[1].lives, 2);
  EXPECT_EQ(replay->frameHashes.size(), 240u);
}

TEST(StoredFiles, InputScriptReadsAsWritten) {
  std::vector<std::string> errors;
  auto script = Engine::InputScript::Load(FixturePath("Input Script.json"), {"damage"}, errors);
  ASSERT_TRUE(script) << testing::PrintToString(errors);
  const auto& steps = script->Steps();
  ASSERT_EQ(steps.size(), 10u);
  EXPECT_EQ(steps[0].frame, 1);
  EXPECT_EQ(steps[0].direction, (Engine::Vector2{0, 1}));
  EXPECT_EQ(steps[0].fire, true);
  EXPECT_EQ(steps[1].time, 1.5);
  EXPECT_EQ(steps[1].direction, (Engine::Vector2{-0.5f, 0}));
  EXPECT_EQ(steps[2].pause, true);
  EXPECT_EQ(steps[4].touch, std::optional<Engine::Vector2>(Engine::Vector2{360, 400}));
  ASSERT_TRUE(steps[5].touch);
  EXPECT_FALSE(*steps[5].touch);  // the finger lifted
  ASSERT_TRUE(steps[6].pointer);
  EXPECT_EQ(steps[6].pointer->phase, Engine::PointerPhase::Down);
  EXPECT_EQ(steps[6].pointer->position, (Engine::Vector2{160, 200}));
  EXPECT_EQ(steps[7].click, (Engine::Vector2{360, 640}));
  EXPECT_EQ(steps[8].key, Engine::Key::Submit);
  EXPECT_EQ(steps[9].extras.at("damage"), 5.0f);
}

// What a stored file reads as, written again by today's writer.
struct Rewrite {
  const char* name;
  const char* file;
  std::function<std::string(const std::string& text)> again;
};

std::string WindowSettingsAgain(const std::string&) {
  auto read = Engine::WindowSettings::Read(FixturePath("Window Settings.json"));
  if (!read) return "(unreadable)";
  TestSupport::TempFolder folder;
  const std::string path = folder / "Window Settings.json";
  return read->Write(path) ? FileText(path) : "(not written)";
}

const Rewrite kRewrites[] = {
    {"Progress", "Save Data.json",
     [](const std::string& t) { return SaveDataToText(ReadSaveData(t).value()); }},
    {"Settings", "Game Settings.json",
     [](const std::string& t) { return GameSettingsToText(ReadGameSettings(t).value()); }},
    {"Accessibility", "Accessibility Settings (vibration).json",
     [](const std::string& t) {
       return Accessibility::ToText(Accessibility::FromText(t).value());
     }},
    {"Controls", "Controls Settings.json",
     [](const std::string& t) {
       return ControlsSettingsStore::ToText(ControlsSettingsStore::FromText(t).value());
     }},
    {"Window", "Window Settings.json", WindowSettingsAgain},
    {"ChallengeScores", "Challenge Scores.json",
     [](const std::string& t) { return ChallengeScores::Read(t).value().ToText(); }},
    {"Replay", "Replay.json",
     [](const std::string& t) {
       std::vector<std::string> errors;
       return ReplayToText(ReadReplay(t, "Replay.json", errors).value());
     }},
};

class StoredFileRewrite : public testing::TestWithParam<Rewrite> {};

TEST_P(StoredFileRewrite, IsWrittenBackByteForByte) {
  const std::string text = FixtureText(GetParam().file);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(GetParam().again(text), text);
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, StoredFileRewrite, testing::ValuesIn(kRewrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Korvex
