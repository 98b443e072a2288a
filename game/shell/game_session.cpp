/*
 * Sets up a world with the game's systems, starts scenes or levels in it and plays it frame by
 * frame. The public entry points call Use, directly or through another call, to point the engine's
 * current content, world, display and storage hook at this session before working with them.
 * StartLevel builds on StartMainMenu, has a ship chosen, asks GameManager for the level and plays
 * one step so that the load takes place. Step and Frame meet in PlayFrame, which runs the logic
 * steps, builds the draw list and presents it. Failed starts return false and append their reasons
 * to the caller's list.
 */
#include "game/shell/game_session.hpp"

#include <chrono>
#include <optional>

#include "engine/library/registry.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/screen.hpp"
#include "engine/platform/storage.hpp"
#include "game/game_setup.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/player_object.hpp"
#include "game/shell/save_load_manager.hpp"

namespace Korvex {
namespace {

void AddContentProblems(const std::vector<std::string>& errors, std::vector<SessionProblem>& out) {
  for (const auto& e : errors) out.push_back({e, true});
}

// When the template does not load, the content messages go first and the sentence naming the
// option follows them.
Engine::TemplateRef ShipTemplate(Engine::ContentLibrary& content, const std::string& path,
                                 std::vector<SessionProblem>& problems) {
  std::vector<std::string> errors;
  Engine::TemplateRef t(content.LoadTemplate(path, errors));
  if (!t) {
    AddContentProblems(errors, problems);
    problems.push_back({"--ship: the template " + path + " cannot be used"});
  } else if (!GameManager::IsShip(t)) {
    problems.push_back(
        {"--ship: the template " + path + " is no ship (it has no Player component)"});
    // `t` is set at this point, so an empty reference is returned explicitly for ChooseShip to see
    // the failure.
    return {};
  }
  return t;
}

}  // namespace

std::optional<PlayerObject> FirstListedShip(Engine::ContentLibrary& content,
                                            const std::string& scene) {
  std::vector<std::string> errors;
  auto file = content.LoadScene(scene, errors);
  if (!file) return std::nullopt;
  // A stack of objects still to visit, pointing into `file`, which must stay alive for the whole
  // walk. Taking from the back means the last root is visited first.
  std::vector<const Engine::ObjectDesc*> pending;
  for (auto& root : file->roots) pending.push_back(&root);
  while (!pending.empty()) {
    const Engine::ObjectDesc* o = pending.back();
    pending.pop_back();
    for (auto& c : o->components) {
      if (!c.type || c.type->name != "PlayerSelectUIManager") continue;
      auto ships = c.fields.find("Player");
      // The first selection component found decides: a missing or empty list ends the search
      // instead of moving on to another object.
      if (ships == c.fields.end() || !ships->is_array() || ships->empty()) return std::nullopt;
      const auto& first = ships->front();
      // A missing or non-text entry becomes an empty path, and the test on both templates below
      // then decides.
      auto path = [&first](const char* key) {
        auto it = first.find(key);
        return it != first.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      PlayerObject ship{
          Engine::TemplateRef(content.LoadTemplate(path("VerticalPlayerShip"), errors)),
          Engine::TemplateRef(content.LoadTemplate(path("HorizontalPlayerShip"), errors))};
      if (!ship.Vertical || !ship.Horizontal) return std::nullopt;
      return ship;
    }
    for (auto& child : o->children) pending.push_back(&child);
  }
  return std::nullopt;
}

GameSession::GameSession(SessionOptions options)
    : _content(std::move(options.contentDir)),
      _seed(options.seed),
      _dataDir(std::move(options.dataDir)) {
  // Comes first so that the clean-up of temporary files works in this session's data folder. There
  // is no world yet, which Use allows for.
  Use();
  SaveLoadManager::RemoveStaleTemporaryFiles();
  RegisterGameComponents(Engine::ComponentRegistry::Instance());
  Restart();
}

void GameSession::Use() {
  _content.MakeCurrent();
  if (_world) _world->MakeCurrent();
  Engine::Display::SetCurrent(&_display);
  // Without a folder of its own the session leaves the data folder to whoever chose it.
  if (!_dataDir.empty()) Engine::SetDataFolderOverride(_dataDir);
  // Set even when empty, so that another session's hook does not stay active while this one is in
  // use.
  Engine::SetStorageChangedHook(_storageChanged);
}

void GameSession::Restart() {
  Use();
  std::vector<std::string> build;
  // Copied because the world that owns the list is destroyed next. On the constructor's call there
  // is no world and the list starts empty.
  if (_world) build = _world->scenes().BuildList();
  // The old world ends before the new one begins: its teardown still plays in its own state.
  _world.reset();
  _world = std::make_unique<Engine::World>(_seed);
  InstallGameSystems(*_world, _content);
  _stepper = Engine::FixedStep(kStep);
  _world->scenes().SetBuildList(std::move(build));
  _sceneName.clear();
  _level = -1;
}

GameSession::~GameSession() {
  // The scene's teardown may still save, so the data folder stays until the world is gone.
  Use();
  _world.reset();
  if (!_dataDir.empty()) Engine::SetDataFolderOverride("");
  if (&Engine::Display::Current() == &_display) Engine::Display::SetCurrent(nullptr);
  if (_storageChanged) Engine::SetStorageChangedHook({});
}

bool GameSession::LoadBuildList(std::vector<SessionProblem>& problems) {
  Use();
  std::vector<std::string> errors;
  auto scenes = _content.LoadBuildList(errors);
  // One error refuses the whole list; the world then keeps the build list it had.
  if (!errors.empty()) {
    AddContentProblems(errors, problems);
    return false;
  }
  SetBuildList(std::move(scenes));
  return true;
}

void GameSession::SetBuildList(std::vector<std::string> scenes) {
  Use();
  _world->scenes().SetBuildList(std::move(scenes));
}

bool GameSession::StartScene(const std::string& pathOrFile, std::vector<SessionProblem>& problems) {
  Use();
  if (!_world->scenes().LoadSceneNow(pathOrFile)) {
    problems.push_back(
        {"the scene " + pathOrFile + " could not be loaded (see the messages above)"});
    return false;
  }
  // Set after the load has succeeded, so a failed start leaves the name and level of what is still
  // playing.
  _sceneName = pathOrFile;
  _level = -1;
  return true;
}

bool GameSession::StartMainMenu(std::vector<SessionProblem>& problems) {
  Use();
  const auto& build = _world->scenes().BuildList();
  // Index 0 goes along with the path because GameManager works out where the player is from the
  // active scene's build index.
  if (build.empty() || !_world->scenes().LoadSceneNow(build.front(), 0)) {
    problems.push_back({"the main menu (the first scene of the build list) could not be loaded"});
    return false;
  }
  _sceneName = build.front();
  _level = -1;
  return true;
}

// Needs an existing GameManager, which StartLevel checks beforehand. Finding no listed ship is no
// failure: the result is then true with none selected.
bool GameSession::ChooseShip(const std::string& ship, std::vector<SessionProblem>& problems) {
  GameManager* game = GameManager::Instance();
  if (!ship.empty()) {
    size_t comma = ship.find(',');
    std::string v = ship.substr(0, comma);
    // "A,B" gives A for the vertical and B for the horizontal view. Without a comma, substr has
    // taken the whole text and both views use it.
    std::string h = comma == std::string::npos ? v : ship.substr(comma + 1);
    PlayerObject chosen;
    chosen.Vertical = ShipTemplate(_content, v, problems);
    // Reusing the template for an equal path also avoids reporting the same problem twice.
    chosen.Horizontal = h == v ? chosen.Vertical : ShipTemplate(_content, h, problems);
    if (!chosen.Vertical || !chosen.Horizontal) return false;
    game->AssignSelectedShip(chosen);
  } else if (!game->Selected()) {
    const auto& build = _world->scenes().BuildList();
    int select = game->ShipSelectSceneIndex;
    if (select >= 0 && select < int(build.size()))
      if (auto listed = FirstListedShip(_content, build[size_t(select)]))
        game->AssignSelectedShip(*listed);
  }
  return true;
}

bool GameSession::StartLevel(int level, const std::string& ship,
                             std::vector<SessionProblem>& problems) {
  Use();
  if (!StartMainMenu(problems)) return false;
  if (!GameManager::IsInitialize()) {
    problems.push_back({"the main menu scene has no game manager"});
    return false;
  }
  if (!ChooseShip(ship, problems)) return false;
  GameManager* game = GameManager::Instance();
  // Wide arithmetic: the level number is the player's, the first index the designer's.
  const long long wide = (long long)game->MinLevelSceneIndex + level - 1;
  // With level scenes 2 to 6, level 3 gives index 4 and level 6 gives 7, which becomes -1. Level 0
  // gives 1, which passes here and is refused by ToLevel.
  const int index = wide <= game->MaxLevelSceneIndex ? int(wide) : -1;
  if (index < 0 || !game->ToLevel(index)) {
    problems.push_back({"--level " + std::to_string(level) + ": the game has levels 1 to " +
                        std::to_string(game->LevelsNumber)});
    return false;
  }
  Step();  // the load happens in this frame's scene step
  const auto& build = _world->scenes().BuildList();
  // ToLevel merely starts the load, so success shows after the step: a failed load leaves the menu
  // as the active scene.
  if (_world->scenes().ActiveScene().buildIndex != index) {
    problems.push_back({"level " + std::to_string(level) + " (" + build[size_t(index)] +
                        ") could not be loaded (see the messages above)"});
    return false;
  }
  _sceneName = build[size_t(index)];
  _level = level;
  return true;
}

bool GameSession::ReloadContent(std::vector<SessionProblem>& problems) {
  Use();
  // Cached templates must go first, or the checks and the reload could still use the old content.
  _content.ForgetTemplates();
  std::vector<std::string> errors;
  // Checks all files before the scene is touched, so one pass gathers the errors and a bad edit
  // cannot interrupt play.
  for (const auto& file : _content.ContentFiles()) _content.Validate(file, errors);
  if (!errors.empty()) {
    AddContentProblems(errors, problems);
    return false;
  }
  // A copy, because the load below replaces the active scene while its path and index are still
  // needed.
  const Engine::Scene active = _world->scenes().ActiveScene();
  if (active.path.empty()) return true;  // nothing playing yet
  if (!_world->scenes().LoadSceneNow(active.path, active.buildIndex)) {
    problems.push_back({"the scene " + active.path + " could not be loaded again"});
    return false;
  }
  return true;
}

// Bypasses the stepper, so the call plays exactly one step however much real time has passed.
void GameSession::Step() { PlayFrame(1, kStep); }

int GameSession::Frame(double realSeconds) {
  Use();
  // With no time carried over, 0.04 s holds two steps of 1/60 s and leaves about 0.007 s. The
  // count can be 0, and the frame is still drawn.
  const int steps = _stepper.Advance(realSeconds);
  PlayFrame(steps, realSeconds);
  return steps;
}

void GameSession::PlayFrame(int steps, double realSeconds) {
  Use();
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  for (int i = 0; i < steps; ++i) {
    _world->StepLogic(kStep);
    // Runs inside the loop, so a frame of three steps calls it three times, before the next step
    // changes the state.
    if (_afterStep) _afterStep();
  }
  const auto t1 = Clock::now();
  _world->time().drawnFrameSeconds = realSeconds > 0 ? float(realSeconds) : 0.0f;
  _world->BuildDrawList();
  const auto t2 = Clock::now();
  _world->Present();
  if (!_recordStats) return;
  const auto t3 = Clock::now();
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  _stats.Add(Engine::FramePart::Logic, ms(t1 - t0));
  _stats.Add(Engine::FramePart::Draw, ms(t2 - t1));
  _stats.Add(Engine::FramePart::Present, ms(t3 - t2));
  // Measured from one frame's start to the next, so it includes time spent outside this method:
  // starts 16 ms apart record 16 ms even if the three parts add up to 5. The first recorded frame
  // has no predecessor and adds no such entry.
  if (_lastFrameStart) _stats.Add(Engine::FramePart::Frame, ms(t0 - *_lastFrameStart));
  _lastFrameStart = t0;
}

}  // namespace Korvex
