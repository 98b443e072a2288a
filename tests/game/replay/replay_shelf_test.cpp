// The shelf of last runs: numbered one after another, the oldest let go, and nothing on the
// shelf that is not one of its own numbered replays ever removed.
#include "game/replay/replay_shelf.hpp"

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

std::set<std::string> Files(const std::string& folder) {
  std::set<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename());
  return out;
}

TEST(ReplayShelfTest, KeepsTheNewestAndTouchesNothingElse) {
  TestSupport::TempFolder dir;
  const std::string folder = dir / "Replays";
  ReplayShelf runs(folder, "Run ");
  Replay replay;
  replay.gameVersion = "0.1.0";
  replay.contentHash = "0123456789abcdef";
  replay.date = "2026-12-24";
  EXPECT_EQ(runs.Add(replay), "Run 000001.json") << "the folder is made on first use";
  TestSupport::WriteFile(folder + "/Run 99.json", "mine");  // not a shelf name
  TestSupport::WriteFile(folder + "/notes.txt", "mine");
  ReplayShelf(folder, "Challenge 7 ").Add(replay);  // another shelf in the same folder
  for (int i = 0; i < 6; ++i) {
    runs.Add(replay);
    runs.KeepNewest(3);
  }
  EXPECT_EQ(Files(folder),
            (std::set<std::string>{"Run 000005.json", "Run 000006.json", "Run 000007.json",
                                   "Run 99.json", "notes.txt", "Challenge 7 000001.json"}));
  std::vector<std::string> errors;
  EXPECT_TRUE(LoadReplay(folder + "/Run 000007.json", errors)) << "a kept run still reads";
}

}  // namespace
}  // namespace Korvex
