#include "app/headless_runner.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/level_watch.hpp"
#include "engine/content/library.hpp"
#include "engine/content/registry.hpp"
#include "engine/input/input_script.hpp"
#include "engine/platform/storage.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"
#include "game/shell/game_manager.hpp"

namespace Korvex::App {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Without --frames or --seconds a run ends at the level's outcome or after this much game time.
constexpr double kDefaultSeconds = 600;

std::string ContentDir(const Options& o) {
  if (!o.contentDir.empty()) return o.contentDir;
  return KORVEX_CONTENT_DIR;
}

Engine::TemplateRef ShipTemplate(Engine::ContentLibrary& content, const std::string& path,
                                 std::ostream& err) {
  std::vector<std::string> errors;
  Engine::TemplateRef t(content.LoadTemplate(path, errors));
  if (!t) {
    for (auto& e : errors) err << e << "\n";
    err << "korvex: --ship: the template " << path << " cannot be used\n";
  }
  return t;
}

// The first ship of the ship selection scene's list, read from the scene's checked data; none
// when that scene lists no ship.
std::optional<PlayerObject> FirstListedShip(Engine::ContentLibrary& content, const std::string& scene) {
  std::vector<std::string> errors;
  auto file = content.LoadScene(scene, errors);
  if (!file) return std::nullopt;
  std::vector<const Engine::ObjectDesc*> pending;
  for (auto& root : file->roots) pending.push_back(&root);
  while (!pending.empty()) {
    const Engine::ObjectDesc* o = pending.back();
    pending.pop_back();
    for (auto& c : o->components) {
      if (!c.type || c.type->name != "PlayerSelectUIManager") continue;
      auto ships = c.fields.find("Player");
      if (ships == c.fields.end() || !ships->is_array() || ships->empty()) return std::nullopt;
      const auto& first = ships->front();
      auto path = [&first](const char* key) {
        auto it = first.find(key);
        return it != first.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      PlayerObject ship{Engine::TemplateRef(content.LoadTemplate(path("VerticalPlayerShip"), errors)),
                        Engine::TemplateRef(content.LoadTemplate(path("HorizontalPlayerShip"), errors))};
      if (!ship.Vertical || !ship.Horizontal) return std::nullopt;
      return ship;
    }
    for (auto& child : o->children) pending.push_back(&child);
  }
  return std::nullopt;
}

// --level N: the main menu (build index 0) brings the game manager, a ship is chosen, and the
// level is loaded through the game manager as if picked from the level list. The load happens
// in the first frame, which is stepped here.
bool StartLevel(const Options& o, Engine::World& world, Engine::ContentLibrary& content,
                std::ostream& err, std::string& sceneName) {
  const auto& build = world.scenes().BuildList();
  if (build.empty() || !world.scenes().LoadSceneNow(build.front(), 0)) {
    err << "korvex: the main menu (the first scene of the build list) could not be loaded\n";
    return false;
  }
  if (!GameManager::IsInitialize()) {
    err << "korvex: the main menu scene has no game manager\n";
    return false;
  }
  GameManager* game = GameManager::Instance();
  if (!o.shipPath.empty()) {
    // PATH for both views, or VERTICAL,HORIZONTAL.
    size_t comma = o.shipPath.find(',');
    std::string v = o.shipPath.substr(0, comma);
    std::string h = comma == std::string::npos ? v : o.shipPath.substr(comma + 1);
    PlayerObject ship;
    ship.Vertical = ShipTemplate(content, v, err);
    ship.Horizontal = h == v ? ship.Vertical : ShipTemplate(content, h, err);
    if (!ship.Vertical || !ship.Horizontal) return false;
    game->AssignSelectedShip(ship);
  } else if (!game->Selected()) {
    int select = game->ShipSelectSceneIndex;
    if (select >= 0 && select < int(build.size()))
      if (auto ship = FirstListedShip(content, build[size_t(select)])) game->AssignSelectedShip(*ship);
  }
  // Wide arithmetic: the level number is the player's, the first index the designer's.
  const long long wide = (long long)game->MinLevelSceneIndex + o.level - 1;
  const int index = wide <= game->MaxLevelSceneIndex ? int(wide) : -1;
  if (index < 0 || !game->ToLevel(index)) {
    err << "korvex: --level " << o.level << ": the game has levels 1 to " << game->LevelsNumber << "\n";
    return false;
  }
  world.Step(kFrame);
  if (world.scenes().ActiveScene().buildIndex != index) {
    err << "korvex: level " << o.level << " (" << build[size_t(index)]
        << ") could not be loaded (see the messages above)\n";
    return false;
  }
  sceneName = build[size_t(index)];
  return true;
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
    auto parsed = Engine::InputScript::Load(o.inputFile, LevelWatch::ScriptExtras(), errors);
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
  } else if (!StartLevel(o, world, content, err, sceneName)) {
    return 2;
  }

  LevelWatch watch;
  // The --level flow has already played the frame in which the level loaded.
  long frames = o.scene.empty() ? 1 : 0;
  watch.Observe();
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
  summary["level"] = o.scene.empty() ? o.level : -1;
  summary["waves_created"] = watch.WavesCreated();
  if (watch.EndlessLevel() >= 0) summary["endless_level"] = watch.EndlessLevel();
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
