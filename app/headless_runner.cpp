#include "app/headless_runner.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/level_watch.hpp"
#include "engine/content/library.hpp"
#include "engine/content/registry.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"

namespace Korvex::App {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Without --frames or --seconds a run ends at the level's outcome or after this much game time.
constexpr double kDefaultSeconds = 600;

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

std::string ContentDir(const Options& o) {
  if (!o.contentDir.empty()) return o.contentDir;
  return KORVEX_CONTENT_DIR;
}

}  // namespace

int RunHeadless(const Options& o, std::ostream& out, std::ostream& err) {
  Engine::World world(o.seed);
  Engine::ContentLibrary content(ContentDir(o));
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  InstallGameSystems(world, content);
  if (!o.dataDir.empty()) Engine::SetDataFolderOverride(o.dataDir);

  std::vector<std::string> errors;
  Engine::ScriptedInputBackend* script = nullptr;
  if (!o.inputFile.empty()) {
    std::string text;
    if (!ReadFile(o.inputFile, text)) {
      err << "korvex: cannot read the input script " << o.inputFile << "\n";
      return 2;
    }
    auto parsed = Engine::InputScript::Parse(text, o.inputFile, LevelWatch::ScriptExtras(), errors);
    if (!parsed) {
      for (auto& e : errors) err << e << "\n";
      return 2;
    }
    auto backend = std::make_unique<Engine::ScriptedInputBackend>(std::move(*parsed));
    script = backend.get();
    world.SetInputBackend(std::move(backend));
  }

  world.scenes().SetBuildList(content.LoadBuildList(errors));
  if (!errors.empty()) {
    for (auto& e : errors) err << e << "\n";
    return 2;
  }
  std::string sceneName;
  if (!o.scene.empty()) {
    sceneName = o.scene;
    if (!world.scenes().LoadSceneNow(o.scene)) {
      err << "korvex: the scene " << o.scene << " could not be loaded (see the messages above)\n";
      return 2;
    }
  } else {
    err << "korvex: --level needs the game manager's scene flow, which this build does not have yet\n";
    return 2;
  }

  LevelWatch watch;
  long frames = 0;
  double limit = o.seconds >= 0 ? o.seconds : kDefaultSeconds;
  while (true) {
    if (o.frames >= 0 ? frames >= o.frames : world.time().time + 1e-9 >= limit) break;
    if (o.frames < 0 && watch.Finished()) break;
    world.Step(kFrame);
    ++frames;
    watch.Observe();
    if (script)
      for (auto& extras : script->AppliedExtras()) watch.ApplyScriptExtras(extras);
    if (o.frames >= 0 && watch.Finished()) break;
  }

  nlohmann::ordered_json summary;
  summary["scene"] = sceneName;
  summary["frames"] = frames;
  summary["game_time"] = world.time().time;
  summary["score"] = watch.Score();
  summary["lives"] = watch.Lives();
  summary["outcome"] = watch.Outcome();
  summary["seed"] = o.seed;
  out << summary.dump() << "\n";
  return 0;
}

int RunValidate(const Options& o, std::ostream& out, std::ostream& err) {
  Engine::ContentLibrary content(ContentDir(o));
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  {
    // The layer names come from the game's physics set-up, which lives with a world.
    Engine::World world;
    InstallGameSystems(world, content);
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (o.validatePaths.empty()) {
    for (auto it = std::filesystem::recursive_directory_iterator(content.Root(), ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
  } else {
    for (auto& p : o.validatePaths) files.emplace_back(p);
  }
  std::vector<std::string> errors;
  for (auto& f : files) content.Validate(f, errors);
  for (auto& e : errors) err << e << "\n";
  out << "checked " << files.size() << " file(s): " << (errors.empty() ? "no problems" : std::to_string(errors.size()) + " problem(s)") << "\n";
  return errors.empty() ? 0 : 1;
}

}  // namespace Korvex::App
