#pragma once
// The top ten scores of each challenge seed, each with the replay that made it, in
// "Challenge Scores.json" beside the progress (the progress file keeps its own format). The
// replays live in the "Replays" folder beside it; the table names them by file name only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvex {

struct ChallengeEntry {
  int score = 0;
  std::string date;    ///< the day it was played, YYYY-MM-DD
  std::string replay;  ///< file name in the replays folder; "" when it could not be kept
};

class ChallengeScores {
 public:
  static constexpr std::string_view FileName = "Challenge Scores";
  static constexpr size_t kTableSize = 10;
  /// Seeds kept; the one played longest ago gives way.
  static constexpr size_t kMaxSeeds = 400;

  /// Best first; an equal score keeps the earlier run above.
  const std::vector<ChallengeEntry>& Table(uint64_t seed) const;
  /// True when `score` would enter the seed's table.
  bool WouldEnter(uint64_t seed, int score) const;
  /// Enters the score when it makes the table; the replays of entries that fall off (and of a
  /// seed that gives way) are added to `dropped`. False when it did not enter.
  bool Add(uint64_t seed, ChallengeEntry entry, std::vector<std::string>& dropped);
  /// Every replay file the tables name.
  std::vector<std::string> Replays() const;

  std::string ToText() const;
  /// None when `text` is no such table; entries with a bad field are left out.
  static std::optional<ChallengeScores> Read(std::string_view text);
  /// The table in the save folder; an empty one when there is none or it cannot be read.
  static ChallengeScores Load();
  /// Writes it to the save folder (atomically); false when it is not in place.
  bool Save() const;
  /// The folder that holds the replays ("Replays" in the save folder); "" without one.
  static std::string ReplayFolder();
  /// A bare file name: no folder part, no "." or "..", printable, at most 128 characters.
  static bool IsReplayName(std::string_view name);
  /// The file an entry's replay `name` names, for playing it back: a bare name (IsReplayName)
  /// of a file that is really inside ReplayFolder() (a link out of it is refused). "" with the
  /// reason in `problem` otherwise.
  static std::string ReplayPath(const std::string& name, std::string& problem);

 private:
  struct Seed {
    uint64_t seed = 0;
    std::vector<ChallengeEntry> entries;
  };
  std::vector<Seed> _seeds;  // the most recently played last
};

}  // namespace Korvex
