// libFuzzer target: the input-script reader, then a few seconds of the script played into the
// input state the way a headless run plays it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  auto script = Engine::InputScript::Parse(text, "fuzz.json", {"damage"}, errors);
  if (!script) {
    if (errors.empty()) std::abort();  // a refused script always says why
    return 0;
  }
  Engine::ScriptedInputBackend backend(std::move(*script));
  Engine::Input input;
  Engine::Clock clock;
  for (int frame = 0; frame < 240; ++frame) {
    clock.Advance(1.0f / 60.0f);
    input.BeginFrame();
    backend.Poll(input, clock);
    // What a script sets is what the game reads: never a value that is not a number.
    for (const char* axis : {"Horizontal", "Vertical", "Fire1", "Cancel"})
      if (!std::isfinite(input.GetAxisRaw(axis))) std::abort();
    for (int t = 0; t < input.touchCount(); ++t)
      if (!std::isfinite(input.GetTouch(t).position.x) ||
          !std::isfinite(input.GetTouch(t).position.y))
        std::abort();
  }
  return 0;
}
