// libFuzzer target: the save and settings readers. Any text must read as a record or as none,
// never crash, and what one reading gives must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/shell/save_format.hpp"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Some ships are known: the reader's check of the saved ship runs both ways.
  auto known = [](const std::string& path) { return path.size() % 2 == 0; };
  if (auto save = Korvex::ReadSaveData(text, known)) {
    const std::string written = Korvex::SaveDataToText(*save);
    auto again = Korvex::ReadSaveData(written, known);
    Require(again && *again == *save);
  }
  if (auto settings = Korvex::ReadGameSettings(text)) {
    auto again = Korvex::ReadGameSettings(Korvex::GameSettingsToText(*settings));
    Require(again && *again == *settings);
  }
  return 0;
}
