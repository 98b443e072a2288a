/*
 * Keeps the best runs of each challenge seed in memory and moves them to and from JSON text in the
 * save folder. Load reads the file and hands its text to Read, which drops damaged entries and
 * restores the order and size limits that Table, WouldEnter and Add rely on. Add changes memory
 * only: the result lasts once Save has run, and the replay files named in `dropped` are left on
 * disk for the caller to deal with. The order of `_seeds` carries meaning, since the front is what
 * gives way when there are too many. ReplayPath is the separate way from an entry's file name to a
 * file that can be opened.
 */
#include "game/replay/challenge_scores.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/json_text.hpp"
#include "engine/platform/storage.hpp"
#include "game/replay/daily_challenge.hpp"
#include "game/replay/replay_limits.hpp"
#include "game/shell/save_load_manager.hpp"

namespace Korvex {
namespace {

// Empty when there is no save folder, which Load takes as having nothing to read.
std::string TablePath() {
  const std::string folder = SaveLoadManager::SaveFolderPath();
  return folder.empty() ? ""
                        : Engine::JoinPath(folder, std::string(ChallengeScores::FileName) +
                                                       std::string(SaveLoadManager::FileExtension));
}

}  // namespace

// The reference points into `_seeds` (or to a shared empty list), so a later Add can leave it
// dangling. An unknown seed gives the empty list.
const std::vector<ChallengeEntry>& ChallengeScores::Table(uint64_t seed) const {
  static const std::vector<ChallengeEntry> none;
  for (const Seed& s : _seeds)
    if (s.seed == seed) return s.entries;
  return none;
}

bool ChallengeScores::WouldEnter(uint64_t seed, int score) const {
  const auto& table = Table(seed);
  // back() is reached only with a full, hence non-empty, table. With a tenth score of 500, another
  // 500 stays out and 501 enters.
  return table.size() < kTableSize || score > table.back().score;
}

bool ChallengeScores::Add(uint64_t seed, ChallengeEntry entry, std::vector<std::string>& dropped) {
  // Checked before anything moves, so a run that does not enter leaves the order of the seeds as
  // it was.
  if (!WouldEnter(seed, entry.score)) return false;
  auto it =
      std::find_if(_seeds.begin(), _seeds.end(), [seed](const Seed& s) { return s.seed == seed; });
  Seed played;
  if (it != _seeds.end()) {
    // Taken out here and put back at the end below, which is what marks the seed as the latest
    // played.
    played = std::move(*it);
    _seeds.erase(it);
  } else {
    played.seed = seed;
  }
  auto& entries = played.entries;
  // The first strictly lower score: a new 700 among 900, 700, 500 lands before the 500, below the
  // older 700. Without a lower one it goes to the end.
  auto at = std::find_if(entries.begin(), entries.end(),
                         [&entry](const ChallengeEntry& e) { return e.score < entry.score; });
  entries.insert(at, std::move(entry));
  while (entries.size() > kTableSize) {
    // The name is passed on as it is, so an entry kept without its replay adds an empty text.
    dropped.push_back(entries.back().replay);
    entries.pop_back();
  }
  _seeds.push_back(std::move(played));
  while (_seeds.size() > kMaxSeeds) {
    for (const auto& e : _seeds.front().entries) dropped.push_back(e.replay);
    _seeds.erase(_seeds.begin());
  }
  return true;
}

std::vector<std::string> ChallengeScores::Replays() const {
  std::vector<std::string> out;
  for (const Seed& s : _seeds)
    for (const auto& e : s.entries)
      if (!e.replay.empty()) out.push_back(e.replay);
  return out;
}

std::string ChallengeScores::ToText() const {
  nlohmann::ordered_json seeds = nlohmann::ordered_json::array();
  for (const Seed& s : _seeds) {
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const auto& e : s.entries)
      scores.push_back({{"score", e.score}, {"date", e.date}, {"replay", e.replay}});
    seeds.push_back({{"seed", s.seed}, {"scores", scores}});
  }
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw while saving.
  return nlohmann::ordered_json{{"version", 1}, {"seeds", seeds}}.dump(
      -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A wrong outer shape rejects the whole text, while a bad seed or entry inside it is only skipped,
// so one damaged line does not cost the other scores.
std::optional<ChallengeScores> ChallengeScores::Read(std::string_view text) {
  if (text.size() > ReplayLimits::kSaveBytes) return std::nullopt;
  // A table that does not read is no table at all: why does not matter to the game.
  std::vector<std::string> problems;
  Engine::Json j;
  if (!Engine::ParseJsonText(text, std::string(FileName), problems, j, ReplayLimits::kNesting) ||
      !j.is_object() || !j.contains("seeds") || !j["seeds"].is_array())
    return std::nullopt;
  ChallengeScores out;
  for (const auto& s : j["seeds"]) {
    // Each type is tested before its value is taken, because get() on another type throws. A
    // negative or fractional seed is not unsigned and is skipped.
    if (!s.is_object() || !s.contains("seed") || !s["seed"].is_number_unsigned() ||
        s["seed"].get<uint64_t>() > kMaxChallengeSeed || !s.contains("scores") ||
        !s["scores"].is_array())
      continue;
    Seed seed;
    seed.seed = s["seed"].get<uint64_t>();
    // Seeds without entries are not stored below, so a non-empty table means the seed was already
    // read.
    if (!out.Table(seed.seed).empty()) continue;  // a seed listed twice: the first counts
    for (const auto& e : s["scores"]) {
      if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer() ||
          !e.contains("date") || !e["date"].is_string() || !e.contains("replay") ||
          !e["replay"].is_string())
        continue;
      // Read wide and narrowed only after the range check: 3000000000 is refused instead of
      // wrapping into some other int.
      const auto score = e["score"].get<long long>();
      ChallengeEntry entry{0, e["date"].get<std::string>(), e["replay"].get<std::string>()};
      if (score < std::numeric_limits<int>::min() || score > std::numeric_limits<int>::max() ||
          !IsChallengeDate(entry.date) || (!entry.replay.empty() && !IsReplayName(entry.replay)))
        continue;
      entry.score = int(score);
      seed.entries.push_back(std::move(entry));
    }
    // Kept in order whatever the file says, and never longer than a table.
    std::stable_sort(
        seed.entries.begin(), seed.entries.end(),
        [](const ChallengeEntry& a, const ChallengeEntry& b) { return a.score > b.score; });
    // Cut after the sort, so the lowest scores are the ones that go.
    if (seed.entries.size() > kTableSize) seed.entries.resize(kTableSize);
    if (!seed.entries.empty()) out._seeds.push_back(std::move(seed));
  }
  while (out._seeds.size() > kMaxSeeds) out._seeds.erase(out._seeds.begin());
  return out;
}

ChallengeScores ChallengeScores::Load() {
  const std::string path = TablePath();
  if (path.empty()) return {};
  auto read = Engine::ReadWholeFile(path, ReplayLimits::kSaveBytes);
  if (!read.Ok()) return {};
  return Read(read.Text).value_or(ChallengeScores{});
}

bool ChallengeScores::Save() const {
  // A table that does not read is kept aside, as the progress is: it holds every seed's scores.
  return SaveLoadManager::SaveText(FileName, ToText(),
                                   [](std::string_view text) { return Read(text).has_value(); });
}

std::string ChallengeScores::ReplayFolder() {
  const std::string folder = SaveLoadManager::SaveFolderPath();
  return folder.empty() ? "" : Engine::JoinPath(folder, "Replays");
}

bool ChallengeScores::IsReplayName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  // Both kinds of slash are refused on every platform, and so is each byte outside printable
  // ASCII.
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return c >= ' ' && c <= '~' && c != '/' && c != '\\'; });
}

std::string ChallengeScores::ReplayPath(const std::string& name, std::string& problem) {
  namespace fs = std::filesystem;
  const std::string folder = ReplayFolder();
  if (folder.empty()) {
    problem = "There is no data folder to hold replays";
    return "";
  }
  if (name.empty()) {
    problem = "This score was kept without its replay";
    return "";
  }
  if (!IsReplayName(name)) {
    problem = "The replay \"" + name + "\" is not a file of the Replays folder";
    return "";
  }
  const std::string path = Engine::JoinPath(folder, name);
  std::error_code ec;
  // This follows links, so a link to a regular file passes here and is judged by where it leads
  // below.
  if (!fs::is_regular_file(path, ec)) {
    problem = "The replay \"" + name + "\" is missing";
    return "";
  }
  // Links resolved: the scores file is ours, but what its names lead to is checked all the same.
  const fs::path file = fs::canonical(path, ec);
  // The folder is resolved too, as it may itself be reached through a link. It is skipped after a
  // failure because a second call would overwrite `ec`.
  const fs::path root = ec ? fs::path() : fs::canonical(folder, ec);
  // The parent must be the folder itself, so a link into one of its subfolders is refused as well.
  if (ec || file.parent_path() != root) {
    problem = "The replay \"" + name + "\" leads outside the Replays folder";
    return "";
  }
  return file.string();
}

}  // namespace Korvex
