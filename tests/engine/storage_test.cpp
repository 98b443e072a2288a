/*
 * Runs the storage functions against real files in temporary folders and checks results, folder
 * contents and logged warnings together. The atomic write reports its steps to a fault hook, which
 * a test uses either to make a chosen step fail or to look at the disk in the middle of a save.
 * The environment, the data folder override and both hooks are shared by the whole process, so a
 * test that changes one puts it back or clears it before it ends. Log sinks are in place before
 * the calls whose warnings are checked.
 */
#include "engine/platform/storage.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "support/temp_folder.hpp"

namespace {

using Engine::ReadStatus;
using Engine::StorageStep;
using TestSupport::Entries;
using TestSupport::ReadFile;
using TestSupport::TempFolder;
using TestSupport::WriteFile;

// Sets (or unsets) an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  // A null value unsets the variable, which is how a test imitates a system without it.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied before anything is changed, because the pointer from getenv may stop
    // being valid once setenv or unsetenv runs.
    if (const char* old = ::getenv(name)) _old = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that did not exist before is removed again instead of being set to an empty text,
  // which other code could tell apart.
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }

 private:
  // Kept as a pointer, not copied, so the name must outlive this object; the tests pass string
  // literals.
  const char* _name;
  // Holds no value when the variable was not set at construction.
  std::optional<std::string> _old;
};

// Installs a fault hook for one scope. The destructor clears the hook and does not bring back an
// earlier one, so two of these should not be nested. Hooks that capture locals by reference need
// this object declared after those locals, so that it is destroyed first.
class ScopedFaultHook {
 public:
  explicit ScopedFaultHook(Engine::StorageFaultHook hook) {
    Engine::SetStorageFaultHook(std::move(hook));
  }
  ~ScopedFaultHook() { Engine::SetStorageFaultHook({}); }
};

// Searching backwards from position 0 can match nowhere but at the start of a line, so this is a
// prefix test. The tests give just the fixed beginning because paths or system error texts follow
// it.
bool HasWarning(const Engine::CapturingLogSink& log, std::string_view start) {
  for (const auto& line : log.Lines()) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(PrefPath, IsTheUsersDataFolderForOrgAndApp) {
  TempFolder home;
  // SDL looks at this variable first on Linux, so the test stays out of the real user's data
  // folder.
  ScopedEnv xdg("XDG_DATA_HOME", home.Path().c_str());
  std::string path = Engine::PrefPath("KorvexTests", "Storage");
  // The result ends in a separator, so a file name can be appended directly, and the folder has
  // been created by the time the call returns.
  EXPECT_EQ(path, home / "KorvexTests/Storage/");
  EXPECT_TRUE(Engine::FolderExists(path));
}

TEST(PrefPath, IsEmptyAndLoggedWhenSdlHasNoFolder) {
  // Both must go: without the first, SDL falls back to a folder under HOME.
  ScopedEnv xdg("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  Engine::CapturingLogSink log;
  EXPECT_EQ(Engine::PrefPath("KorvexTests", "Storage"), "");
  EXPECT_TRUE(HasWarning(log, "SDL_GetPrefPath failed: "));
  // Drops the first failure's line, so the next check can be met only by a warning from the second
  // call.
  log.Clear();
  EXPECT_EQ(Engine::PrefPath("KorvexTests", ""), "");
  EXPECT_TRUE(HasWarning(log, "SDL_GetPrefPath failed: "));
}

TEST(DataFolder, OverrideWinsUntilCleared) {
  TempFolder home, data;
  ScopedEnv xdg("XDG_DATA_HOME", home.Path().c_str());
  Engine::SetDataFolderOverride(data.Path());
  EXPECT_EQ(Engine::DataFolder("KorvexTests", "Storage"), data.Path());
  // Clearing the override brings back the per-user folder, and also keeps it from leaking into
  // tests that run later in this process.
  Engine::SetDataFolderOverride("");
  EXPECT_EQ(Engine::DataFolder("KorvexTests", "Storage"), home / "KorvexTests/Storage/");
}

TEST(Folders, ExistenceAndCreation) {
  TempFolder dir;
  WriteFile(dir / "file", "x");
  // The two checks exclude each other: a file is not a folder, and a folder does not count as a
  // file.
  EXPECT_TRUE(Engine::FileExists(dir / "file"));
  EXPECT_FALSE(Engine::FolderExists(dir / "file"));
  EXPECT_TRUE(Engine::FolderExists(dir.Path()));
  EXPECT_FALSE(Engine::FileExists(dir.Path()));
  EXPECT_FALSE(Engine::PathExists(dir / "none"));

  EXPECT_TRUE(Engine::CreateFolder(dir / "a/b/c"));
  EXPECT_TRUE(Engine::FolderExists(dir / "a/b/c"));
  EXPECT_TRUE(Engine::CreateFolder(dir / "a/b/c"));  // already there

  Engine::CapturingLogSink log;
  // Three ways to fail: the name is taken by a file, a parent on the way is a file, and there is
  // no path at all.
  EXPECT_FALSE(Engine::CreateFolder(dir / "file"));
  EXPECT_FALSE(Engine::CreateFolder(dir / "file/sub"));
  EXPECT_FALSE(Engine::CreateFolder(""));
  EXPECT_TRUE(HasWarning(log, "storage: cannot create folder "));
}

TEST(ReadWholeFile, ReadsWholeFilesUpToTheCap) {
  TempFolder dir;
  // The length is given because a plain C string would end at the zero byte after "a"; the five
  // bytes also include a newline, which must come back unchanged.
  const std::string binary("a\0b\nc", 5);
  WriteFile(dir / "binary", binary);
  WriteFile(dir / "ten", "0123456789");
  WriteFile(dir / "empty", "");

  auto read = Engine::ReadWholeFile(dir / "binary");
  EXPECT_EQ(read.Status, ReadStatus::Ok);
  EXPECT_EQ(read.Text, binary);

  // The cap is inclusive: ten bytes pass a cap of 10. With a cap of 9 the text comes back empty,
  // not cut to nine bytes, so a caller cannot mistake part of a file for the whole.
  EXPECT_EQ(Engine::ReadWholeFile(dir / "ten", 10).Text, "0123456789");
  EXPECT_EQ(Engine::ReadWholeFile(dir / "ten", 9).Status, ReadStatus::TooLarge);
  EXPECT_EQ(Engine::ReadWholeFile(dir / "ten", 9).Text, "");
  // An empty file is a successful read, told apart from a missing one by the status alone.
  EXPECT_EQ(Engine::ReadWholeFile(dir / "empty").Status, ReadStatus::Ok);
  EXPECT_EQ(Engine::ReadWholeFile(dir / "none").Status, ReadStatus::Missing);
}

TEST(ReadWholeFile, DefaultCapIs16MiB) {
  TempFolder dir;
  // One byte over the default cap, the smallest size that must be refused.
  WriteFile(dir / "big", std::string(Engine::kMaxReadBytes + 1, 'x'));
  EXPECT_EQ(Engine::ReadWholeFile(dir / "big").Status, ReadStatus::TooLarge);
}

TEST(ReadWholeFile, FailsOnFoldersAndPipesWithoutBlocking) {
  TempFolder dir;
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
  // that blocks would hang this test instead of failing it.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  Engine::CapturingLogSink log;
  EXPECT_EQ(Engine::ReadWholeFile(dir / "pipe").Status, ReadStatus::Failed);
  EXPECT_EQ(Engine::ReadWholeFile(dir.Path()).Status, ReadStatus::Failed);
}

TEST(WriteWholeFileAtomic, CreatesAndReplacesWholeFiles) {
  TempFolder dir;
  const std::string path = dir / "save.json";
  // The first text is longer than the second, so writing over the old file in place would leave
  // its tail behind "second".
  ASSERT_TRUE(Engine::WriteWholeFileAtomic(path, "first, a longer text"));
  ASSERT_TRUE(Engine::WriteWholeFileAtomic(path, "second"));
  EXPECT_EQ(ReadFile(path), "second");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"save.json"});  // no temporary left
}

TEST(WriteWholeFileAtomic, FailsWhenTheFolderIsMissing) {
  TempFolder dir;
  Engine::CapturingLogSink log;
  EXPECT_FALSE(Engine::WriteWholeFileAtomic(dir / "none/save.json", "x"));
  EXPECT_TRUE(HasWarning(log, "storage: cannot create "));
}

// A failure at any step before the rename leaves the old file whole and no temporary behind.
TEST(WriteWholeFileAtomic, FailedStepKeepsTheOldFile) {
  // SyncFolder is not in the list because it comes after the rename, when the new text is already
  // in place.
  for (StorageStep failing : {StorageStep::CreateTemp, StorageStep::WriteTemp,
                              StorageStep::SyncTemp, StorageStep::CloseTemp, StorageStep::Rename}) {
    SCOPED_TRACE(int(failing));
    TempFolder dir;
    const std::string path = dir / "save.json";
    WriteFile(path, "old progress");
    // Returning true makes that step fail; the others go ahead as usual.
    ScopedFaultHook hook([&](StorageStep step, const std::string&) { return step == failing; });
    Engine::CapturingLogSink log;

    EXPECT_FALSE(Engine::WriteWholeFileAtomic(path, "new progress"));
    EXPECT_EQ(ReadFile(path), "old progress");
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"save.json"});
    EXPECT_TRUE(HasWarning(log, "storage: cannot "));
  }
}

// What a crash just before the rename would leave: the old file as it was, and beside it a
// temporary already holding the whole new text, synced.
TEST(WriteWholeFileAtomic, NewTextIsWholeAndSyncedBeforeTheRename) {
  TempFolder dir;
  const std::string path = dir / "save.json";
  WriteFile(path, "old progress");
  std::vector<StorageStep> steps;
  std::string tempPath, tempText, targetText;
  // Here the hook just watches: it returns false, so nothing fails. It is called before the step
  // is carried out, so at Rename the target can still be read with its old text.
  ScopedFaultHook hook([&](StorageStep step, const std::string& at) {
    steps.push_back(step);
    if (step == StorageStep::Rename) {
      tempPath = at;
      tempText = ReadFile(at);
      targetText = ReadFile(path);
    }
    return false;
  });

  ASSERT_TRUE(Engine::WriteWholeFileAtomic(path, "new progress"));
  EXPECT_EQ(steps, (std::vector<StorageStep>{StorageStep::CreateTemp, StorageStep::WriteTemp,
                                             StorageStep::SyncTemp, StorageStep::CloseTemp,
                                             StorageStep::Rename, StorageStep::SyncFolder}));
  // A rename replaces the target in one go only within one file system, which sharing the folder
  // ensures.
  EXPECT_EQ(tempPath.rfind(path + ".tmp-", 0), 0u) << tempPath;  // same folder
  EXPECT_EQ(tempText, "new progress");
  EXPECT_EQ(targetText, "old progress");
  EXPECT_EQ(ReadFile(path), "new progress");
}

TEST(WriteWholeFileAtomic, FailedFolderSyncIsLoggedButTheNewTextStands) {
  TempFolder dir;
  const std::string path = dir / "save.json";
  // By this step the rename has happened, so the save counts as done: the call returns true and
  // the failure shows up just in the log.
  ScopedFaultHook hook(
      [](StorageStep step, const std::string&) { return step == StorageStep::SyncFolder; });
  Engine::CapturingLogSink log;
  EXPECT_TRUE(Engine::WriteWholeFileAtomic(path, "new"));
  EXPECT_EQ(ReadFile(path), "new");
  EXPECT_TRUE(HasWarning(log, "storage: cannot sync folder "));
}

TEST(RenameNoReplace, NeverReplacesAnExistingFile) {
  TempFolder dir;
  WriteFile(dir / "a", "A");
  WriteFile(dir / "b", "B");
  Engine::CapturingLogSink log;
  // A refused rename must leave both files as they were, the source included.
  EXPECT_FALSE(Engine::RenameNoReplace(dir / "a", dir / "b"));
  EXPECT_EQ(ReadFile(dir / "a"), "A");
  EXPECT_EQ(ReadFile(dir / "b"), "B");

  EXPECT_TRUE(Engine::RenameNoReplace(dir / "a", dir / "c"));
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"b", "c"}));
  EXPECT_EQ(ReadFile(dir / "c"), "A");
}

TEST(RemoveStaleTemporaryFiles, ClearsWhatAKilledSaveLeftAndNothingElse) {
  TempFolder dir;
  // A process that has ended: its pid names no running process.
  const pid_t gone = ::fork();
  // _exit ends the child at once, without running the exit handlers or flushing the buffers it
  // inherited from the test program.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // The parent of this test is a running process other than the test itself, so its temporary
  // stands for a save still in progress. The child's pid is free for the opposite case because
  // waitpid has reaped it; until then it would still count as existing.
  const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
  // Near misses that must survive. After the plain save come a temporary of a live process, one
  // with no counter, one whose counter is not a number, one with a number too many, and one with
  // no file name before the marker.
  const std::set<std::string> kept = {"Save Data.json",
                                      "Save Data.json.tmp-" + alive + "-3",
                                      "Save Data.json.tmp-" + dead,
                                      "Save Data.json.tmp-" + dead + "-x",
                                      "notes.tmp-" + dead + "-1-2",
                                      ".tmp-" + dead + "-1"};
  for (const std::string& name : kept) WriteFile(dir / name, "x");
  WriteFile(dir / ("Save Data.json.tmp-" + dead + "-1"), "half a save");
  // A counter of more than one digit, on another file's temporary, has to be recognised too.
  WriteFile(dir / ("Challenge Scores.json.tmp-" + dead + "-12"), "half a table");
  Engine::CapturingLogSink log;
  Engine::RemoveStaleTemporaryFiles(dir.Path());
  EXPECT_EQ(Entries(dir.Path()), kept);
  // The slash binds tighter than the plus, so the full path is joined first and then put into the
  // message.
  EXPECT_TRUE(log.Contains("storage: removed " + dir / ("Save Data.json.tmp-" + dead + "-1") +
                           ", left by a save that was cut short"));
}

// The browser build persists its files from this hook: a change it misses is lost on reload.
TEST(StorageChangedHook, FollowsEveryChangeAndNoFailure) {
  TempFolder dir;
  int changes = 0;
  // The hook refers to a local counter, so it has to be cleared before the test returns.
  Engine::SetStorageChangedHook([&] { ++changes; });
  EXPECT_TRUE(Engine::WriteWholeFileAtomic(dir / "save.json", "one"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Engine::RenameNoReplace(dir / "save.json", dir / "kept.json"));
  EXPECT_EQ(changes, 2);
  {
    Engine::CapturingLogSink log;
    WriteFile(dir / "save.json", "two");
    // Two failures, a refused rename and a save stopped at its rename step; neither may raise the
    // count above 2.
    EXPECT_FALSE(Engine::RenameNoReplace(dir / "save.json", dir / "kept.json"));
    ScopedFaultHook hook(
        [](StorageStep step, const std::string&) { return step == StorageStep::Rename; });
    EXPECT_FALSE(Engine::WriteWholeFileAtomic(dir / "save.json", "three"));
  }
  EXPECT_EQ(changes, 2);
  // With the hook cleared, the following save succeeds and the count stays at 2. The fault hook is
  // gone as well, since its scope has closed.
  Engine::SetStorageChangedHook({});
  EXPECT_TRUE(Engine::WriteWholeFileAtomic(dir / "save.json", "four"));
  EXPECT_EQ(changes, 2);
}

// A separator is added only between a non-empty folder and the name, and not when the folder
// already ends in one.
TEST(JoinPath, AddsOneSeparator) {
  EXPECT_EQ(Engine::JoinPath("/data/", "Korvax Save"), "/data/Korvax Save");
  EXPECT_EQ(Engine::JoinPath("/data", "Korvax Save"), "/data/Korvax Save");
  EXPECT_EQ(Engine::JoinPath("", "Save Data.json"), "Save Data.json");
}

}  // namespace
