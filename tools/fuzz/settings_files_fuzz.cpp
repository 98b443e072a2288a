// libFuzzer target: the readers of the window, key-binding and accessibility settings files.
// Any text must read as a record or as none, never crash, and what one reading gives must
// survive being written and read again; what does not read is said as "file: /pointer: ...".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/platform/window_settings.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/controls_settings_store.hpp"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

// The window settings are read from a file: one scratch file per process, in memory where the
// machine has a memory file system (each write is synced to disk).
struct Scratch {
  std::string path;
  ~Scratch() { std::remove(path.c_str()); }
};

const std::string& ScratchFile() {
  static const Scratch scratch{std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                               "/korvex-settings-fuzz-" + std::to_string(getpid())};
  return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto bindings = Korvex::ControlsSettingsStore::FromText(text)) {
    auto again =
        Korvex::ControlsSettingsStore::FromText(Korvex::ControlsSettingsStore::ToText(*bindings));
    Require(again && *again == *bindings);
  }
  std::vector<std::string> problems;
  if (auto settings = Korvex::Accessibility::FromText(text, &problems)) {
    auto again = Korvex::Accessibility::FromText(Korvex::Accessibility::ToText(*settings));
    Require(again && *again == *settings);
  }
  // Whatever the text, each problem is told in the one form, at a place in the file.
  for (const auto& problem : problems)
    Require(problem.rfind("Accessibility Settings.json: /", 0) == 0);
  {
    std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc).write(text.data(), size);
    if (auto window = Engine::WindowSettings::Read(ScratchFile())) {
      Require(window->Write(ScratchFile()));
      auto again = Engine::WindowSettings::Read(ScratchFile());
      Require(again && *again == *window);
    }
  }
  return 0;
}
