// libFuzzer target: the replay reader and the challenge score tables. Any text must read as a
// replay (or a table) or as none with its problems, never crash; what one reading gives must
// come out of being written and read again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/replay/challenge_scores.hpp"
#include "game/replay/replay_file.hpp"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> errors;
  if (auto replay = Korvex::ReadReplay(text, "fuzz.json", errors)) {
    Require(errors.empty());
    const std::string written = Korvex::ReplayToText(*replay);
    std::vector<std::string> again;
    auto back = Korvex::ReadReplay(written, "fuzz.json", again);
    Require(back && again.empty() && Korvex::ReplayToText(*back) == written);
  } else {
    Require(!errors.empty());
  }
  if (auto scores = Korvex::ChallengeScores::Read(text)) {
    const std::string written = scores->ToText();
    auto back = Korvex::ChallengeScores::Read(written);
    Require(back && back->ToText() == written);
  }
  return 0;
}
