// The challenge's seed of the day and the top-ten tables: one seed a date for everyone, ten best
// scores a seed with their replays, and a damaged table never pointing outside the replays.
#include "game/replay/challenge_scores.hpp"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/storage.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/shell/save_load_manager.hpp"
#include "support/temp_folder.hpp"

namespace Korvex {
namespace {

TEST(DailyChallengeTest, OneSeedADateTypeableAndDifferentFromDayToDay) {
  // Pinned: a seed that changed between builds would split the players of one day.
  EXPECT_EQ(DailySeed("2026-12-24"), DailySeed(std::string("2026-12-") + "24"));
  std::set<uint64_t> seeds;
  // Neighbouring days, a change of year and days further apart; the set drops duplicates, so five
  // seeds at the end mean that no two dates share one.
  for (const char* date : {"2026-12-24", "2026-12-25", "2026-12-26", "2027-01-01", "2027-02-28"}) {
    const uint64_t seed = DailySeed(date);
    EXPECT_LE(seed, kMaxChallengeSeed) << date;
    seeds.insert(seed);
  }
  EXPECT_EQ(seeds.size(), 5u);
}

TEST(DailyChallengeTest, DatesAreChecked) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The cases cover the shape of the text (two-digit month and day, dashes, nothing after it) as
  // well as the calendar: 2024 and 2000 have a 29 February, 2023 has none, and neither has 1900, a
  // century not divisible by 400.
  for (const Case& c :
       {Case{"2026-12-24", true}, Case{"1999-01-31", true}, Case{"2026-13-01", false},
        Case{"2026-00-10", false}, Case{"2026-12-32", false}, Case{"2026-1-24", false},
        Case{"2026/12/24", false}, Case{"", false}, Case{"2026-12-24x", false},
        Case{"2024-02-31", false}, Case{"2024-02-29", true}, Case{"2023-02-29", false},
        Case{"2000-02-29", true}, Case{"1900-02-29", false}, Case{"2026-04-31", false},
        Case{"2026-04-30", true}, Case{"2026-12-31", true}})
    EXPECT_EQ(IsChallengeDate(c.text), c.ok) << c.text;
  EXPECT_TRUE(IsChallengeDate(TodayUtc())) << TodayUtc();
}

// The number n only makes the replay's name distinct, so a name in the dropped list tells which
// entry fell off: n = 12 gives "Challenge 1 12.json".
ChallengeEntry Entry(int score, int n) {
  return {score, "2026-12-24", "Challenge 1 " + std::to_string(n) + ".json"};
}

TEST(ChallengeScoresTest, KeepsTheTenBestAndDropsTheReplayOfWhatFallsOff) {
  ChallengeScores scores;
  std::vector<std::string> dropped;
  for (int i = 1; i <= 10; ++i) ASSERT_TRUE(scores.Add(7, Entry(i * 100, i), dropped));
  EXPECT_TRUE(dropped.empty());
  EXPECT_FALSE(scores.WouldEnter(7, 100)) << "a tie with the tenth does not push it out";
  EXPECT_FALSE(scores.Add(7, Entry(50, 11), dropped));
  // 550 goes below 1000, 900, 800, 700 and 600, so to index 5, and pushes out the 100 at the end.
  // The exact list checked next also shows that the refused 50 added nothing to dropped.
  ASSERT_TRUE(scores.Add(7, Entry(550, 12), dropped));
  ASSERT_EQ(dropped, std::vector<std::string>{"Challenge 1 1.json"});
  const auto& table = scores.Table(7);
  ASSERT_EQ(table.size(), ChallengeScores::kTableSize);
  EXPECT_EQ(table.front().score, 1000);
  EXPECT_EQ(table[5].score, 550);
  EXPECT_EQ(table[5].replay, "Challenge 1 12.json");
  EXPECT_EQ(table.back().score, 200);
  EXPECT_TRUE(scores.Table(8).empty()) << "each seed has its own table";

  // An equal score goes below the one already there.
  ASSERT_TRUE(scores.Add(7, Entry(550, 13), dropped));
  EXPECT_EQ(scores.Table(7)[5].replay, "Challenge 1 12.json");
  EXPECT_EQ(scores.Table(7)[6].replay, "Challenge 1 13.json");
}

TEST(ChallengeScoresTest, TheSeedPlayedLongestAgoGivesWay) {
  ChallengeScores scores;
  std::vector<std::string> dropped;
  // One score for each seed the tables can hold, seed 0 first and so the oldest.
  for (uint64_t seed = 0; seed < ChallengeScores::kMaxSeeds; ++seed)
    scores.Add(seed, Entry(1, int(seed)), dropped);
  scores.Add(0, Entry(2, 9000), dropped);  // seed 0 played again: now the newest
  // One seed too many: seed 1 is now the one played longest ago, so its table goes, while seed 0
  // keeps both its scores.
  scores.Add(ChallengeScores::kMaxSeeds, Entry(1, 9001), dropped);
  EXPECT_EQ(dropped, std::vector<std::string>{"Challenge 1 1.json"});
  EXPECT_TRUE(scores.Table(1).empty());
  EXPECT_EQ(scores.Table(0).size(), 2u);
}

TEST(ChallengeScoresTest, ReadsBackAndLeavesOutWhatIsDamaged) {
  ChallengeScores scores;
  std::vector<std::string> dropped;
  scores.Add(42, Entry(300, 1), dropped);
  scores.Add(42, Entry(200, 2), dropped);
  auto back = ChallengeScores::Read(scores.ToText());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Table(42).size(), 2u);
  EXPECT_EQ(back->Table(42)[1].replay, "Challenge 1 2.json");

  // Valid JSON with wrong values inside, so only single entries should go: paths out of the
  // folder, a date that is none, a score too big for an int, a seed of 1000000000 and a seed given
  // as text.
  const std::string damaged = R"({"version": 1, "seeds": [
      {"seed": 5, "scores": [
        {"score": 10, "date": "2026-12-24", "replay": "../../home/player/.bashrc"},
        {"score": 20, "date": "2026-12-24", "replay": "/etc/passwd"},
        {"score": 30, "date": "yesterday", "replay": "a.json"},
        {"score": 1e20, "date": "2026-12-24", "replay": "b.json"},
        {"score": 40, "date": "2026-12-24", "replay": "good.json"},
        {"score": 50, "date": "2026-12-24", "replay": ".."}]},
      {"seed": 1000000000, "scores": [{"score": 1, "date": "2026-12-24", "replay": "c.json"}]},
      {"seed": "6", "scores": []}]})";
  auto read = ChallengeScores::Read(damaged);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->Table(5).size(), 1u);
  EXPECT_EQ(read->Table(5)[0].replay, "good.json");
  // Asked of all seeds and not just of 5, so this also shows that seed 1000000000 and its c.json
  // were left out.
  EXPECT_EQ(read->Replays(), std::vector<std::string>{"good.json"});
  // Here nothing can be kept: the text is no object, its seeds are no list, or it is not JSON at
  // all, so Read gives no table rather than an empty one.
  EXPECT_FALSE(ChallengeScores::Read("[1, 2]"));
  EXPECT_FALSE(ChallengeScores::Read("{\"seeds\": 3}"));
  EXPECT_FALSE(ChallengeScores::Read(std::string(50, '[')));
}

TEST(ChallengeScoresTest, ADamagedTableIsKeptAsideNotReplaced) {
  TestSupport::TempFolder data;
  // From here the save folder lies in the temporary one, so this must come before the folder is
  // created and its path is asked for.
  Engine::SetDataFolderOverride(data.Path());
  ASSERT_TRUE(SaveLoadManager::CheckForDirectory());
  const std::string folder = SaveLoadManager::SaveFolderPath();
  TestSupport::WriteFile(folder + "/Challenge Scores.json", "{\"seeds\": [{\"seed\": 5,");
  Engine::CapturingLogSink log;
  ChallengeScores scores = ChallengeScores::Load();
  std::vector<std::string> dropped;
  // Load has still given a table that can be filled and saved, though the file, cut off in the
  // middle, was unreadable.
  scores.Add(7, Entry(100, 1), dropped);
  EXPECT_TRUE(scores.Save());
  EXPECT_TRUE(log.Contains(
      "Challenge Scores.json could not be read; kept it as Challenge Scores.json.corrupt-1"));
  std::ifstream aside(folder + "/Challenge Scores.json.corrupt-1");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{\"seeds\": [{\"seed\": 5,");
  EXPECT_EQ(ChallengeScores::Load().Table(7).size(), 1u);
  Engine::SetDataFolderOverride("");
}

}  // namespace
}  // namespace Korvex
