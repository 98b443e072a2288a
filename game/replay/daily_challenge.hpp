#pragma once
// The daily challenge: the endless level from a seed every player shares on one UTC date.
#include <cstdint>
#include <string>

namespace Korvex {

/// Seeds a player can type: nine digits at most.
inline constexpr uint64_t kMaxChallengeSeed = 999'999'999;

/// The seed of `date` ("YYYY-MM-DD"): a fixed hash of its text, so it is the same everywhere.
uint64_t DailySeed(const std::string& date);
/// Today's date in UTC as "YYYY-MM-DD".
std::string TodayUtc();
/// A "YYYY-MM-DD" date with a month from 1 to 12 and a day from 1 to 31.
bool IsChallengeDate(const std::string& date);

/// The date whose challenge the current world offers. The front end sets it once when the run
/// starts (a replay sets the recorded one), so a run that crosses midnight keeps its day; until
/// set it is today's.
const std::string& ChallengeDate();
void SetChallengeDate(std::string date);

}  // namespace Korvex
