// libFuzzer target: the content loader. The input is one content file, a scene (it has
// "objects") or a template, next to the real content folder so it may use real templates. It is
// checked; a file that passes is built into a game world set up as a headless run sets it up and
// played for a few frames. A refused file must say why, every problem as "file: /pointer: ...".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"

namespace {

constexpr int kFrames = 5;

void RequireReported(const std::vector<std::string>& errors) {
  if (errors.empty()) std::abort();
  for (const std::string& e : errors)
    if (e.find(": /") == std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetStderr(false);
  Korvex::RegisterGameComponents(Engine::ComponentRegistry::Instance());
  // Scenes with a game manager save: keep that away from the machine's own data folder.
  static std::string data =
      (std::filesystem::temp_directory_path() / "korvex-fuzz-XXXXXX").string();
  if (!::mkdtemp(data.data())) std::abort();
  Engine::SetDataFolderOverride(data);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Engine::World world(1);
  Engine::ContentLibrary content(KORVEX_CONTENT_DIR);
  Korvex::InstallGameSystems(world, content);
  std::vector<std::string> errors;
  world.scenes().SetBuildList(content.LoadBuildList(errors));
  if (!errors.empty()) std::abort();  // the real build list is sound

  if (text.find("\"objects\"") != std::string::npos) {
    content.AddFile("scenes/fuzz", text);
    if (!content.LoadScene("scenes/fuzz", errors)) {
      RequireReported(errors);
      return 0;
    }
    if (!world.scenes().LoadSceneNow("scenes/fuzz")) std::abort();  // checked, so it builds
  } else {
    content.AddFile("templates/fuzz", text);
    auto t = content.LoadTemplate("templates/fuzz", errors);
    if (!t) {
      RequireReported(errors);
      return 0;
    }
    Engine::Instantiate(Engine::TemplateRef(t));
  }
  for (int i = 0; i < kFrames; ++i) world.Step(1.0f / 60.0f);
  return 0;
}
