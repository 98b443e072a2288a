/*
 * Keeps replays as numbered files in one folder and trims the oldest. The numbers are read from
 * the file names on each call, and age is judged by number, not by file time. Names that don't fit
 * the pattern are ignored, so they are neither counted nor removed.
 */
#include "game/replay/replay_shelf.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/platform/storage.hpp"

namespace Korvex {
namespace {

namespace fs = std::filesystem;

constexpr size_t kDigits = 6;
constexpr long kLastNumber = 999'999;

// The number in "<prefix>NNNNNN.json", or -1 when the name is not one of those.
long NumberIn(const std::string& name, const std::string& prefix) {
  // The 5 is the length of ".json". The size is tested first, which keeps the later offsets inside
  // the name.
  if (name.size() != prefix.size() + kDigits + 5 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - 5, 5, ".json") != 0)
    return -1;
  long n = 0;
  for (size_t i = prefix.size(); i < prefix.size() + kDigits; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

std::vector<long> Numbers(const std::string& folder, const std::string& prefix) {
  std::vector<long> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (long n = NumberIn(it->path().filename().string(), prefix); n >= 0) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

std::string Named(const std::string& prefix, long n) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06ld", n);
  return prefix + digits + ".json";
}

}  // namespace

std::string ReplayShelf::Add(const Replay& replay) const {
  if (_folder.empty() || !Engine::CreateFolder(_folder)) return "";
  const std::vector<long> numbers = Numbers(_folder, _prefix);
  // With 3 and 7 on the shelf the next is 8; gaps are filled only once 999999 is taken. The binary
  // search relies on Numbers returning them sorted.
  long next = numbers.empty() ? 1 : numbers.back() + 1;
  // Past the last number (a stray file may hold it): the lowest one free.
  for (long n = 1; next > kLastNumber && n <= kLastNumber; ++n)
    if (!std::binary_search(numbers.begin(), numbers.end(), n)) next = n;
  if (next > kLastNumber) return "";  // a million replays on one shelf: keep what is there
  const std::string name = Named(_prefix, next);
  return SaveReplay(Engine::JoinPath(_folder, name), replay) ? name : "";
}

void ReplayShelf::KeepNewest(int keep) const {
  const std::vector<long> numbers = Numbers(_folder, _prefix);
  std::error_code ec;
  // Adding keep on the left avoids an unsigned wrap when there are fewer files than that. Five
  // files with keep 3 lose the lowest two; a negative keep counts as 0.
  for (size_t i = 0; i + size_t(std::max(keep, 0)) < numbers.size(); ++i)
    fs::remove(Engine::JoinPath(_folder, Named(_prefix, numbers[i])), ec);
}

}  // namespace Korvex
