/*
 * Saves and loads progress and settings through real files in a temporary data folder, then checks
 * return values, exact file text, folder contents and log lines. The fixture points the engine's
 * storage at that folder before a test and undoes it afterwards, which is how the static manager
 * calls reach the right place. The damage tests put bad content under a save's name, save over it
 * and look at what was kept aside. Failing renames are simulated through a storage fault hook that
 * stays set until it is cleared.
 */
#include "game/shell/save_load_manager.hpp"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"
#include "support/temp_folder.hpp"

namespace {

using Korvex::InputMethod;
using Korvex::ZarnGameSettings;
using Korvex::ZarnSaveData;
using TestSupport::Entries;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
using Statue = ZarnSaveData::LevelStatue;
using Names = std::set<std::string>;

// Callers pass names without an extension; on disk "Save Data" becomes "Save Data.json".
const char* const kSaveData = "Save Data";
const char* const kGameSettings = "Game Settings";

// Every test gets its own data folder; the save folder below it does not exist yet.
class SaveLoadManagerTest : public testing::Test {
 protected:
  void SetUp() override { Engine::SetDataFolderOverride(_data.Path()); }
  // gtest runs this even after a failed ASSERT has left a test early, so a fault hook set there
  // does not reach the next test.
  void TearDown() override {
    Engine::SetDataFolderOverride("");
    Engine::SetStorageFaultHook({});
  }

  // Spelled out here instead of asking SaveFolderPath(), so that the first test compares two
  // independent values.
  std::string SaveFolder() const { return _data / "Korvax Save"; }
  std::string InSave(const std::string& name) const { return SaveFolder() + "/" + name; }

  // Three levels in three states: completed with a score, ongoing, and the last left at its
  // default. That makes it differ from a plain ZarnSaveData(3), which the interrupted-save test
  // relies on.
  static ZarnSaveData Progress() {
    ZarnSaveData data(3);
    data.Ship = {"templates/ships/arrow", "templates/ships/arrow_h"};
    data.Levels[0] = {Statue::Completed, 1200};
    data.Levels[1].Statue = Statue::OnGoing;
    return data;
  }

  TestSupport::TempFolder _data;
};

// Asking for the path must not create the folder, hence the check before CheckForDirectory().
// Loading a missing file gives nullopt and must not leave a file of defaults behind.
TEST_F(SaveLoadManagerTest, FirstRunCreatesTheFolderAndWritesNothing) {
  EXPECT_EQ(SaveLoadManager::SaveFolderPath(), SaveFolder());
  EXPECT_FALSE(Engine::FolderExists(SaveFolder()));
  EXPECT_TRUE(SaveLoadManager::CheckForDirectory());
  EXPECT_TRUE(Engine::FolderExists(SaveFolder()));

  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), std::nullopt);
  EXPECT_EQ(SaveLoadManager::LoadGameSettings(kGameSettings), std::nullopt);
  EXPECT_TRUE(Entries(SaveFolder()).empty());
}

TEST_F(SaveLoadManagerTest, FilesHoldExactlyTheLastSavedText) {
  // Two levels first, then three: the exact text below shows that the second save replaces the
  // first completely.
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, ZarnSaveData(2)));
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
  ASSERT_TRUE(SaveLoadManager::Save(
      kGameSettings, ZarnGameSettings{-30.0f, 0.3f, -12.5f, InputMethod::FollowTouch, true}));

  // The states are stored as numbers: 1 for Completed, 2 for OnGoing, 0 for the untouched level.
  // Reordering the enum would change what existing files mean.
  EXPECT_EQ(
      ReadFile(InSave("Save Data.json")),
      R"({"Ship":{"Vertical":"templates/ships/arrow","Horizontal":"templates/ships/arrow_h"},)"
      R"("Levels":[{"Statue":1,"HighScore":1200},{"Statue":2,"HighScore":0},{"Statue":0,"HighScore":0}]})");
  // The initializer above stops at AutoFire, so HintsSeen takes its default and is still written
  // out.
  EXPECT_EQ(
      ReadFile(InSave("Game Settings.json")),
      R"({"MasterVolume":-30.0,"MusicVolume":0.3,"SFXVolume":-12.5,"IMethod":1,"AutoFire":true,)"
      R"("HintsSeen":false})");
  // The exact set of names also shows that a successful save leaves no temporary file behind.
  EXPECT_EQ(Entries(SaveFolder()), (Names{"Game Settings.json", "Save Data.json"}));
}

TEST_F(SaveLoadManagerTest, RecordsRoundTripThroughFiles) {
  const ZarnGameSettings settings{-80.0f, -19.5f, 0.25f, InputMethod::FollowTouch, true};
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
  ASSERT_TRUE(SaveLoadManager::Save(kGameSettings, settings));

  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), Progress());
  EXPECT_EQ(SaveLoadManager::LoadGameSettings(kGameSettings), settings);

  // Accepts one of the ship's two paths. A single refused path drops the whole ship, not just that
  // half, while the levels are kept.
  auto onlyVertical = [](const std::string& path) { return path == "templates/ships/arrow"; };
  auto data = SaveLoadManager::LoadSaveData(kSaveData, onlyVertical);
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->Ship.IsNone());
  EXPECT_EQ(data->Levels, Progress().Levels);
}

// Save() has to make the folder itself: a check made earlier in the run says nothing about the
// folder's state now.
TEST_F(SaveLoadManagerTest, SaveRecreatesAFolderRemovedMidRun) {
  ASSERT_TRUE(SaveLoadManager::CheckForDirectory());
  std::filesystem::remove_all(SaveFolder());
  EXPECT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), Progress());
}

TEST_F(SaveLoadManagerTest, NamesThatAreNotPlainFileNamesDoNothing) {
  ASSERT_TRUE(SaveLoadManager::CheckForDirectory());
  // From inside the save folder, "../escape" leads to this file, so a save that followed the path
  // would overwrite it. The last line checks that its text is unchanged.
  WriteFile(_data / "escape.json", R"({"Levels":[]})");
  for (const char* name : {"", ".", "..", "../escape", "sub/file", "a\\b"}) {
    EXPECT_FALSE(SaveLoadManager::Save(name, Progress())) << name;
    EXPECT_EQ(SaveLoadManager::LoadSaveData(name), std::nullopt) << name;
  }
  EXPECT_TRUE(Entries(SaveFolder()).empty());
  EXPECT_EQ(ReadFile(_data / "escape.json"), R"({"Levels":[]})");
}

// An unreadable progress file reads as none but is never destroyed: the next save moves it to
// the first free ".corrupt-N" name first, once, with one log line.
TEST_F(SaveLoadManagerTest, UnreadableFileIsKeptAsideOnceBeforeTheNextSave) {
  ASSERT_TRUE(SaveLoadManager::CheckForDirectory());
  // Breaks off in the middle of a member name, as a half-written file would.
  const std::string damaged = R"({"Ship":{"Vertical":"templates/ships/arrow","Horiz)";
  WriteFile(InSave("Save Data.json"), damaged);
  // Capturing starts before the load, so comparing the exact lines below also shows that neither
  // the load nor the second save logs anything.
  Engine::CapturingLogSink log;

  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), std::nullopt);
  EXPECT_EQ(ReadFile(InSave("Save Data.json")), damaged);  // loading touches nothing

  // The first save finds the damaged file and moves it; the second finds the good file just
  // written and simply replaces it, so only one copy appears.
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, ZarnSaveData(3)));
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
  EXPECT_EQ(Entries(SaveFolder()), (Names{"Save Data.json", "Save Data.json.corrupt-1"}));
  EXPECT_EQ(ReadFile(InSave("Save Data.json.corrupt-1")), damaged);
  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), Progress());
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{
                "Save Data.json could not be read; kept it as Save Data.json.corrupt-1"});

  // A later damage takes the next free number and leaves the first copy alone.
  WriteFile(InSave("Save Data.json"), std::string(512, '\0'));
  log.Clear();
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{
                "Save Data.json could not be read; kept it as Save Data.json.corrupt-2"});
  EXPECT_EQ(ReadFile(InSave("Save Data.json.corrupt-1")), damaged);
  EXPECT_EQ(ReadFile(InSave("Save Data.json.corrupt-2")), std::string(512, '\0'));
}

// Whatever sits at the file's name and does not read as the record is kept aside, not replaced.
TEST_F(SaveLoadManagerTest, HostileFilesLoadAsNoneAndSurviveTheNextSave) {
  struct Case {
    const char* name;
    const char* file;
    // A std::string because the zero-filled case consists of NUL bytes, which would end a C string
    // at once.
    std::string text;
  };
  // The oversized text is well-formed JSON whose padding alone is MaxFileBytes long, so the whole
  // file exceeds the limit. The 200000 open brackets could exhaust the stack of a parser that
  // recurses without a depth limit.
  const std::vector<Case> cases = {
      {"progress, wrong types", "Save Data.json",
       R"({"Levels":[{"Statue":"done","HighScore":1}]})"},
      {"progress, too large", "Save Data.json",
       R"({"Levels":[],"Pad":")" + std::string(SaveLoadManager::MaxFileBytes, ' ') + R"("})"},
      {"progress, deep", "Save Data.json", std::string(200000, '[')},
      {"settings, not an object", "Game Settings.json", "[1,2,3]"},
      {"settings, zero filled", "Game Settings.json", std::string(64, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting without old copies is what makes ".corrupt-1" the expected name in each case.
    std::filesystem::remove_all(SaveFolder());
    ASSERT_TRUE(SaveLoadManager::CheckForDirectory());
    WriteFile(InSave(c.file), c.text);
    // Picks the load and save pair; a file with another name is treated as settings.
    const bool progress = std::string(c.file) == "Save Data.json";

    Engine::CapturingLogSink log;
    if (progress) {
      EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), std::nullopt);
      EXPECT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
    } else {
      EXPECT_EQ(SaveLoadManager::LoadGameSettings(kGameSettings), std::nullopt);
      EXPECT_TRUE(SaveLoadManager::Save(kGameSettings, ZarnGameSettings{}));
    }
    const std::string aside = std::string(c.file) + ".corrupt-1";
    EXPECT_EQ(ReadFile(InSave(aside)), c.text);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string(c.file) +
                                                    " could not be read; kept it as " + aside});
  }
}

TEST_F(SaveLoadManagerTest, FolderInTheFilesPlaceIsKeptAside) {
  // The save folder does not exist yet either, so this call creates both levels.
  ASSERT_TRUE(Engine::CreateFolder(InSave("Save Data.json")));
  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), std::nullopt);
  EXPECT_TRUE(SaveLoadManager::Save(kSaveData, Progress()));
  EXPECT_TRUE(Engine::FolderExists(InSave("Save Data.json.corrupt-1")));
  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), Progress());
}

TEST_F(SaveLoadManagerTest, NothingIsWrittenWhenTheDamagedFileCannotBeKeptAside) {
  struct Case {
    const char* name;
    // Makes keeping aside fail, and only that: the save's own write would still succeed.
    std::function<void()> block;
    // How many kept-aside files should stand beside the damaged one after the refused save.
    size_t asideCopies;
  } cases[] = {
      {"the keep-aside rename fails",
       [this] {
         // Matches only a rename reported with the damaged file's path, so other renames still go
         // through. The path is captured by value because the hook is used after this function has
         // returned.
         Engine::SetStorageFaultHook([damaged = InSave("Save Data.json")](Engine::StorageStep step,
                                                                          const std::string& path) {
           return step == Engine::StorageStep::Rename && path == damaged;
         });
       },
       0},
      {"every keep-aside name is taken",
       [this] {
         // Takes the numbers 1 to MaxKeptAside, both included, so no free name is left.
         for (int n = 1; n <= SaveLoadManager::MaxKeptAside; ++n)
           WriteFile(InSave("Save Data.json.corrupt-" + std::to_string(n)), "older");
       },
       size_t(SaveLoadManager::MaxKeptAside)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(SaveFolder());
    ASSERT_TRUE(SaveLoadManager::CheckForDirectory());
    WriteFile(InSave("Save Data.json"), "damaged");
    // Runs after the folder has been recreated, since the second case writes into it.
    c.block();
    Engine::CapturingLogSink log;

    EXPECT_FALSE(SaveLoadManager::Save(kSaveData, Progress()));
    // The damaged file plus the older copies: 1 + 0 in the first case, 1 + MaxKeptAside in the
    // second. A leftover temporary file would raise the count.
    EXPECT_EQ(Entries(SaveFolder()).size(), 1 + c.asideCopies);
    EXPECT_EQ(ReadFile(InSave("Save Data.json")), "damaged");
    EXPECT_EQ(log.Count("Save Data.json could not be read and could not be kept aside; not saved"),
              1);
    // Cleared within the loop because TearDown() runs only after the last case.
    Engine::SetStorageFaultHook({});
  }
}

TEST_F(SaveLoadManagerTest, InterruptedSaveLeavesTheOldProgress) {
  ASSERT_TRUE(SaveLoadManager::Save(kSaveData, ZarnSaveData(3)));
  const std::string before = ReadFile(InSave("Save Data.json"));
  // Fails renames of any path. The file in place is readable, so nothing has to be kept aside, and
  // the rename that fails is the one that would put the new text in place.
  Engine::SetStorageFaultHook([](Engine::StorageStep step, const std::string&) {
    return step == Engine::StorageStep::Rename;
  });
  Engine::CapturingLogSink log;

  EXPECT_FALSE(SaveLoadManager::Save(kSaveData, Progress()));
  EXPECT_EQ(ReadFile(InSave("Save Data.json")), before);
  // The text written before the failed rename must be cleaned up too.
  EXPECT_EQ(Entries(SaveFolder()), Names{"Save Data.json"});
  Engine::SetStorageFaultHook({});
  EXPECT_EQ(SaveLoadManager::LoadSaveData(kSaveData), ZarnSaveData(3));
}

}  // namespace
