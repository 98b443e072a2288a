/*
 * Turns a date into a challenge seed and holds the date the current world plays. The date lives in
 * the world's local data, so each world has its own, and ChallengeDate fills it on first use
 * unless SetChallengeDate came before.
 */
#include "game/replay/daily_challenge.hpp"

#include <cstdio>
#include <ctime>

#include "engine/scene/world.hpp"

namespace Korvex {
namespace {

struct DateOfWorld {
  std::string date;
};

}  // namespace

uint64_t DailySeed(const std::string& date) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : date) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  // The low bits of FNV-1a mix poorly for short texts: fold the high half in first.
  h ^= h >> 32;
  // The remainder keeps the seed from 0 to 999999999, the range a player can type.
  return h % (kMaxChallengeSeed + 1);
}

std::string TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
  return buf;
}

bool IsChallengeDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  // Cannot throw: the four characters are known to be digits.
  const int year = std::stoi(s.substr(0, 4));
  const int month = (s[5] - '0') * 10 + (s[6] - '0'), day = (s[8] - '0') * 10 + (s[9] - '0');
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February 2024 allows 28 + 1 = 29 days, February 1900 only 28.
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

const std::string& ChallengeDate() {
  std::string& date = Engine::World::Current().Local<DateOfWorld>().date;
  if (date.empty()) date = TodayUtc();
  return date;
}

void SetChallengeDate(std::string date) {
  Engine::World::Current().Local<DateOfWorld>().date = std::move(date);
}

}  // namespace Korvex
