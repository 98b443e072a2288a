// The player's own files beside the settings: the key bindings and the accessibility options.
// Each reads back what was stored; a damaged one gives the defaults, one log line, and is kept
// aside for rescue.
#include "game/shell/controls_settings_store.hpp"

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "game/shell/accessibility.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

using Engine::InputAction;
using Engine::InputBindings;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Gives each test its own empty data folder, so the stores read and write there and not among the
// player's real files.
class PlayerFilesTest : public testing::Test {
 protected:
  void SetUp() override { Engine::SetDataFolderOverride(_data.Path()); }
  // Runs before the members are destroyed, so the override is cleared while the temporary folder
  // still exists. It is set outside the fixture and would otherwise outlast it.
  void TearDown() override { Engine::SetDataFolderOverride(""); }
  // The folder name must match the one the stores use, or the tests would look at files the stores
  // do not touch.
  std::string InSave(const std::string& name) const { return _data / ("Korvax Save/" + name); }

  TestSupport::TempFolder _data;
  // Accessibility settings belong to a world.
  Engine::World _world;
};

TEST_F(PlayerFilesTest, BindingsReadBackAsStoredByName) {
  EXPECT_EQ(ControlsSettingsStore::Load(), InputBindings::Defaults()) << "no file: the defaults";
  InputBindings b = InputBindings::Defaults();
  b.SetKeys(InputAction::SteerRight, {Engine::KeyFromName("L")});
  b.SetButtons(InputAction::Fire, {Engine::kPadLeftTrigger});
  b.FocusLossPauses = false;
  ASSERT_TRUE(ControlsSettingsStore::Save(b));
  const std::string text = ReadFile(InSave("Controls Settings.json"));
  // Pins the stored form: an action name with a list of key names. Renaming an action or a key
  // would make older files fall back to the default for it, as the next test shows for unknown
  // names.
  EXPECT_NE(text.find(R"("SteerRight":["L"])"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("Fire":["Left trigger"])"), std::string::npos) << text;
  EXPECT_EQ(ControlsSettingsStore::Load(), b);
  EXPECT_FALSE(Engine::PathExists(InSave("Game Settings.json"))) << "the settings keep their file";
}

// Content that parses but names nothing known is not damage: FromText still gives a result, and
// the part concerned keeps its default. An empty list therefore does not unbind an action.
TEST_F(PlayerFilesTest, PartsOfABindingsFileThatDoNotNameAKeyKeepTheirDefaults) {
  const InputBindings d = InputBindings::Defaults();
  struct Case {
    const char* name;
    const char* text;
    std::function<void(InputBindings&)> expect;
  } cases[] = {
      {"an empty record", "{}", [](InputBindings&) {}},
      {"one action only", R"({"Keys":{"Fire":["X"]}})",
       [](InputBindings& b) { b.SetKeys(InputAction::Fire, {Engine::KeyFromName("X")}); }},
      {"an empty list", R"({"Keys":{"Fire":[]}})", [](InputBindings&) {}},
      {"a name no key has", R"({"Keys":{"Fire":["Warp Drive"]},"Buttons":{"Pause":["Z9"]}})",
       [](InputBindings&) {}},
      {"unknown members", R"({"Keys":{"Jump":["X"]},"Mouse":1})", [](InputBindings&) {}},
      {"focus pause off", R"({"PauseOnFocusLoss":false})",
       [](InputBindings& b) { b.FocusLossPauses = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputBindings want = d;
    // Applies just the change this case should cause, so the comparison below also proves that the
    // other bindings stayed at their defaults.
    c.expect(want);
    auto read = ControlsSettingsStore::FromText(c.text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, want);
  }
}

struct DamagedCase {
  const char* name;
  const char* file;
  // A std::string and not a char pointer, because the zero filled case holds 32 null characters
  // and a C string would end at the first.
  std::string text;
};

// A value of the wrong type, such as the number 44 in a key list, spoils the whole file, while an
// unknown name in the same place is tolerated.
TEST_F(PlayerFilesTest, ADamagedFileGivesTheDefaultsOneLogLineAndIsKeptAside) {
  const DamagedCase cases[] = {
      {"bindings, cut short", "Controls Settings.json", R"({"Keys":{"Fire":["Sp)"},
      {"bindings, not an object", "Controls Settings.json", "[1,2]"},
      {"bindings, keys not a table", "Controls Settings.json", R"({"Keys":["Space"]})"},
      {"bindings, a name that is no text", "Controls Settings.json", R"({"Keys":{"Fire":[44]}})"},
      {"bindings, nested too deep", "Controls Settings.json", std::string(40, '[')},
      {"bindings, zero filled", "Controls Settings.json", std::string(32, '\0')},
      {"accessibility, cut short", "Accessibility Settings.json", R"({"GameSpeed":0.)"},
      {"accessibility, not an object", "Accessibility Settings.json", "true"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a clean folder, since the expected name ends in 1 and a file kept aside by
    // the case before could change the number.
    std::filesystem::remove_all(_data / "Korvax Save");
    ASSERT_TRUE(Engine::CreateFolder(_data / "Korvax Save"));
    WriteFile(InSave(c.file), c.text);
    Engine::CapturingLogSink log;
    if (std::string(c.file) == "Controls Settings.json") {
      EXPECT_EQ(ControlsSettingsStore::Load(), InputBindings::Defaults());
    } else {
      // Starts from a speed that is not the default, so the test fails if Load() merely leaves the
      // current settings alone on a damaged file.
      Accessibility::Set({.GameSpeed = 0.5f});
      Accessibility::Load();
      EXPECT_EQ(Accessibility::Current(), AccessibilitySettings{});
    }
    const std::string aside = std::string(c.file) + ".corrupt-1";
    // Compares the whole log, so a second line or a different one fails too.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string(c.file) +
                                                    " could not be read; kept it as " + aside});
    // The kept copy must hold the damaged bytes unchanged, and the original name must be free
    // again afterwards.
    EXPECT_EQ(ReadFile(InSave(aside)), c.text);
    EXPECT_FALSE(Engine::PathExists(InSave(c.file)));
  }
}

TEST_F(PlayerFilesTest, AccessibilityOptionsReadBackAndOutOfRangeValuesKeepTheirDefaults) {
  Accessibility::Set({.Flashes = EffectLevel::Off,
                      .ScreenShake = EffectLevel::Reduced,
                      .Vibration = false,
                      .BulletOutline = true,
                      .LargeHudText = true,
                      .LeftHanded = true,
                      .TouchOffset = 1.5f,
                      .GameSpeed = 0.75f});
  const AccessibilitySettings chosen = Accessibility::Current();
  ASSERT_TRUE(Accessibility::Save());
  // Back to the defaults, so the chosen values can come back from the file alone.
  Accessibility::Set({});
  Accessibility::Load();
  EXPECT_EQ(Accessibility::Current(), chosen);
  EXPECT_EQ(Accessibility::FlashScale(), 0.0f);
  EXPECT_EQ(Accessibility::ShakeScale(), 0.5f);
  EXPECT_TRUE(Accessibility::Assisted());

  auto read = Accessibility::FromText(
      R"({"Flashes":7,"GameSpeed":0.1,"TouchOffset":-2,"LeftHanded":"yes","ScreenShake":0})");
  ASSERT_TRUE(read);
  // Flashes 7 is no known level, 0.1 and -2 are out of range and "yes" is not a bool, so those
  // four keep their defaults. ScreenShake 0 is valid and reads as Off, which shows that one bad
  // member does not discard the good ones.
  EXPECT_EQ(*read, (AccessibilitySettings{.ScreenShake = EffectLevel::Off}));
  EXPECT_FALSE(Accessibility::FromText(R"({"GameSpeed":2})")->GameSpeed > 1) << "never faster";
  // The number 0 is not taken as false, so the default, which is on, stays.
  EXPECT_TRUE(Accessibility::FromText(R"({"Vibration":0})")->Vibration) << "a flag is a bool";
}

}  // namespace
}  // namespace Korvex
