/*
 * Checks that a watcher over a folder tree reports an edited, an added and a removed file through
 * Poll, and that LastChange names the file by its path below the root. Building the watcher
 * records the tree as it stands, so files that should not count as changes must be written first.
 * The tests use real files in a temporary folder.
 */
#include "engine/content/content_watcher.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed before the function returns. The
// parent folder must already exist.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

TEST(ContentWatcher, SeesEveryKindOfEditOnceAndNothingElse) {
  TestSupport::TempFolder root;
  fs::create_directories(root / "templates/waves");
  Write(root / "templates/waves/a.json", R"({"objects": []})");
  Write(root / "build.json", "{}");
  Engine::ContentWatcher watcher(root.Path());
  EXPECT_FALSE(watcher.Poll());

  // Rewritten with the same size: only the time tells (set it, file systems differ in their
  // clocks' grain).
  Write(root / "templates/waves/a.json", R"({"objects": [ ]})");
  Write(root / "templates/waves/a.json", R"({"objects": []})");
  fs::last_write_time(root / "templates/waves/a.json",
                      fs::last_write_time(root / "build.json") + std::chrono::seconds(5));
  EXPECT_TRUE(watcher.Poll());
  EXPECT_EQ(watcher.LastChange(), "templates/waves/a.json");
  EXPECT_FALSE(watcher.Poll()) << "a change is reported once";

  Write(root / "templates/waves/b.json", "{}");
  EXPECT_TRUE(watcher.Poll());
  EXPECT_EQ(watcher.LastChange(), "templates/waves/b.json");

  fs::remove(root / "build.json");
  EXPECT_TRUE(watcher.Poll());
  EXPECT_EQ(watcher.LastChange(), "build.json");
  EXPECT_FALSE(watcher.Poll());
}

TEST(ContentWatcher, AMissingFolderNeverChangesAndARemovedLastFileIsOneChange) {
  TestSupport::TempFolder root;
  Write(root / "a.json", "{}");
  Engine::ContentWatcher watcher(root / "missing");
  EXPECT_FALSE(watcher.Poll());
  // Built while a.json is still there, so the removal is a step from one known file to none.
  Engine::ContentWatcher present(root.Path());
  fs::remove(root / "a.json");
  EXPECT_TRUE(present.Poll());
  EXPECT_FALSE(present.Poll());
}

}  // namespace
