// The content hash names what a replay was played with: the same files give the same hash on any
// machine (whatever order the folder lists them in), one changed byte another, and no folder
// given by mistake makes it wait.
#include "game/replay/content_hash.hpp"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

void WriteTree(const std::string& root, const Files& files) {
  for (const auto& [name, text] : files) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
    TestSupport::WriteFile(root + "/" + name, text);
  }
}

TEST(ContentHashTest, TheSameFilesHashTheSameWhateverOrderTheyWereWrittenIn) {
  const Files files = {{"build.json", "{\"scenes\": []}"},
                       {"scenes/levels/a.json", "{\"objects\": []}"},
                       {"scenes/b.json", "{}"},
                       {"sprites/z.svg", "<svg/>"},
                       {"sprites/a.svg", "<svg></svg>"},
                       {"templates/m/n.json", "{\"name\": \"n\"}"}};
  TestSupport::TempFolder one, two, changed;
  WriteTree(one.Path(), files);
  WriteTree(two.Path(), Files(files.rbegin(), files.rend()));
  Files other = files;
  other[3].second = "<svg />";
  WriteTree(changed.Path(), other);
  const std::string hash = ContentHash(one.Path());
  EXPECT_EQ(hash.size(), 16u);
  EXPECT_EQ(ContentHash(two.Path()), hash);
  EXPECT_NE(ContentHash(changed.Path()), hash);
}

TEST(ContentHashTest, WhatCannotBeReadAtOnceNeverMakesItWait) {
  TestSupport::TempFolder dir;
  WriteTree(dir.Path(), {{"build.json", "{}"}});
  ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(ContentHash(dir.Path()).size(), 16u);
  // Files of size 0 that never end (pagemap, the kernel log) or wait for a reader.
  EXPECT_EQ(ContentHash("/proc/self").size(), 16u);
}

}  // namespace
}  // namespace Korvex
