/*
 * Keeps the progress, settings and selected ship in memory, exchanges them with the save files and
 * moves between scenes. Awake works out the number of levels before reading the progress, which is
 * fitted to that number. Questions about the current level start from the active scene's build
 * index, which CurrentSlot turns into a position in the saved level list. Scene changes go through
 * LoadLevel or ToChallenge into StartLoad, which puts up the cover, starts the asynchronous load
 * and leaves a routine waiting for it. The shared _load makes further requests be ignored until
 * that load is done.
 */
#include "game/shell/game_manager.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui.hpp"
#include "game/agents/player.hpp"
#include "game/shell/accessibility.hpp"
#include "game/shell/controls_settings_store.hpp"
#include "game/shell/level_names.hpp"
#include "game/shell/save_load_manager.hpp"

namespace Korvex {
namespace {

// Load errors are collected and dropped, so a caller sees a failure just as an empty reference,
// the same as for an empty path or when there is no current content library.
Engine::TemplateRef TemplateAt(const std::string& contentPath) {
  if (contentPath.empty() || !Engine::ContentLibrary::HasCurrent()) return {};
  std::vector<std::string> errors;
  return Engine::TemplateRef(Engine::ContentLibrary::Current().LoadTemplate(contentPath, errors));
}

bool IsTemplate(const std::string& contentPath) { return bool(TemplateAt(contentPath)); }

// True when the object (or the template it is an instance of) carries a Player component.
bool HasPlayer(const Engine::ObjectDesc& d) {
  // Follows the chain of base templates recursively. Child objects are not searched, so a Player
  // must sit on the root itself or on the root of one of its bases.
  if (d.base && HasPlayer(d.base->root)) return true;
  for (const Engine::ComponentDesc& c : d.components) {
    if (!c.type) continue;
    // The description holds a type, not an instance, so a throwaway component is created for
    // dynamic_cast to test; this also accepts classes derived from Player.
    std::unique_ptr<Engine::Component> loose = c.type->create();
    if (dynamic_cast<Player*>(loose.get())) return true;
  }
  return false;
}

// A file written when the game had another number of levels keeps what still applies: the
// entries of the levels that remain, new levels locked except the one after a completed level.
// Starting over instead would throw away the player's progress with every added level.
void FitLevels(ZarnSaveData& data, int levelsNumber) {
  using LevelStatue = ZarnSaveData::LevelStatue;
  // First 3 and last 2 give 0 levels. Returning here also keeps a negative number out of the cast
  // to size_t, where it would become a huge size.
  if (levelsNumber < 1) {
    data.Levels.clear();
    return;
  }
  const size_t wanted = size_t(levelsNumber);
  if (data.Levels.size() == wanted) return;
  // With no entries there is no last kept level, and `kept - 1` below would wrap around, so a
  // fresh list is taken instead.
  if (data.Levels.empty()) {
    data.Levels = ZarnSaveData(levelsNumber).Levels;
    return;
  }
  const size_t kept = std::min(data.Levels.size(), wanted);
  data.Levels.resize(wanted);
  // With 3 saved levels and 5 wanted, kept is 3: if entry 2 is completed, entry 3 becomes OnGoing
  // and entry 4 stays as resize made it.
  if (kept < wanted && data.Levels[kept - 1].Statue == LevelStatue::Completed) {
    data.Levels[kept].Statue = LevelStatue::OnGoing;
  }
}

}  // namespace

void GameManager::DeclareFields(Engine::Fields<GameManager>& f) {
  ENGINE_FIELD(f, GameManager::MinLevelSceneIndex).Min(0).Max(MaxSceneIndex);
  ENGINE_FIELD(f, GameManager::MaxLevelSceneIndex).Min(0).Max(MaxSceneIndex);
  ENGINE_FIELD(f, GameManager::MainSceneIndex).Min(0).Max(MaxSceneIndex);
  ENGINE_FIELD(f, GameManager::ShipSelectSceneIndex).Min(0).Max(MaxSceneIndex);
}

void GameManager::Awake() {
  PersistentSingleton<GameManager>::Awake();
  // A duplicate must stop here, before it reads the files again and replaces the world's bindings.
  if (IsDuplicate()) return;
  // Must come before LoadSavedData, which sizes the level list by it. Scenes 2 to 6 make 5 levels.
  LevelsNumber = MaxLevelSceneIndex - MinLevelSceneIndex + 1;
  SaveLoadManager::CheckForDirectory();
  LoadSavedData();
  LoadGameSettings();
  world().input().Bindings() = ControlsSettingsStore::Load();
  Accessibility::Load();
}

bool GameManager::IsShip(const Engine::TemplateRef& ship) { return ship && HasPlayer(ship->root); }

Engine::TemplateRef GameManager::PlayerSelectedV() const {
  return _selected ? _selected->Vertical : Engine::TemplateRef();
}

Engine::TemplateRef GameManager::PlayerSelectedH() const {
  return _selected ? _selected->Horizontal : Engine::TemplateRef();
}

void GameManager::LoadSavedData() {
  auto read = SaveLoadManager::LoadSaveData(SaveFileName, IsTemplate);
  if (!read) {
    _savedData = ZarnSaveData(LevelsNumber);
    _selected.reset();
    return;
  }
  _savedData = std::move(*read);
  FitLevels(_savedData, LevelsNumber);
  _selected.reset();
  if (!_savedData.Ship.IsNone()) {
    PlayerObject ship{TemplateAt(_savedData.Ship.Vertical), TemplateAt(_savedData.Ship.Horizontal)};
    // Templates that are no ships (edited by hand, or changed by a later version) would play
    // the level with no ship at all.
    if (IsShip(ship.Vertical) && IsShip(ship.Horizontal)) {
      _selected = ship;
    } else {
      // The stored paths are cleared too, so the next save no longer carries the unusable ship.
      _savedData.Ship = {};
    }
  }
}

void GameManager::LoadGameSettings() {
  auto read = SaveLoadManager::LoadGameSettings(GameSettingsFileName);
  _gameSettings = read ? *read : ZarnGameSettings();
}

// The demo yields the same false as a failed write, so a caller cannot tell the two apart from the
// result.
bool GameManager::SaveSavedData() {
  return !DemoPlaying && SaveLoadManager::Save(SaveFileName, _savedData);
}

bool GameManager::SaveGameSettings() {
  return !DemoPlaying && SaveLoadManager::Save(GameSettingsFileName, _gameSettings);
}

void GameManager::AssignSelectedShip(const PlayerObject& player) {
  _selected = player;
  // The progress holds just the template paths; LoadSavedData loads the templates from them again.
  _savedData.Ship = {player.Vertical.Path(), player.Horizontal.Path()};
  SaveSavedData();
}

// Returns -1 when there is no world. Level indexes start at 0 or above, so -1 counts as outside
// the level scenes.
int GameManager::LoadedBuildIndex() const {
  return Engine::World::HasCurrent() ? Engine::World::Current().scenes().ActiveScene().buildIndex
                                     : -1;
}

int GameManager::CurrentSlot() const {
  int index = LoadedBuildIndex();
  if (index < MinLevelSceneIndex || index > MaxLevelSceneIndex) return -1;
  int slot = index - MinLevelSceneIndex;
  // With the first level at scene 2, scene 4 is slot 2, while GetCurrentLevelIndex calls it level
  // 3. The size check covers a saved list shorter than the range of level scenes.
  return slot < int(_savedData.Levels.size()) ? slot : -1;
}

bool GameManager::CheckAssignHighScore(int highScore) {
  int i = CurrentSlot();
  if (i < 0 || DemoPlaying) return false;
  auto& levels = _savedData.Levels;
  // A slowed-down (assisted) run completes the level but sets no high score.
  if (!Accessibility::Assisted()) levels[size_t(i)].HighScore = highScore;
  levels[size_t(i)].Statue = LevelStatue::Completed;
  // Opening the next level never takes back a completion the player already has.
  if (size_t(i) + 1 < levels.size() && levels[size_t(i) + 1].Statue == LevelStatue::NotAvailable) {
    levels[size_t(i) + 1].Statue = LevelStatue::OnGoing;
  }
  SaveSavedData();
  // True means the result was recorded in memory; the outcome of the save is not passed on.
  return true;
}

GameManager::LevelStatue GameManager::GetCurrentLevelStatue() const {
  int i = CurrentSlot();
  return i < 0 ? LevelStatue::NotAvailable : _savedData.Levels[size_t(i)].Statue;
}

int GameManager::CurrentHighScore() const {
  int i = CurrentSlot();
  return i < 0 ? 0 : _savedData.Levels[size_t(i)].HighScore;
}

int GameManager::GetCurrentLevelIndex() const {
  int index = LoadedBuildIndex();
  if (index < MinLevelSceneIndex || index > MaxLevelSceneIndex) return -1;
  return index - MinLevelSceneIndex + 1;
}

namespace {

// Gives an empty path when there is no world or the index lies outside the build list, so callers
// need not check the level number first.
std::string ScenePathOf(int buildIndex) {
  if (!Engine::World::HasCurrent()) return {};
  const auto& list = Engine::World::Current().scenes().BuildList();
  return buildIndex >= 0 && buildIndex < int(list.size()) ? list[size_t(buildIndex)] : "";
}

}  // namespace

std::string GameManager::LevelName(int number) const {
  // Looks in the build list rather than at the active scene, so it can name levels that are not
  // loaded. The Korvex:: prefix is needed because this member hides the free function of the same
  // name.
  return Korvex::LevelName(ScenePathOf(MinLevelSceneIndex + number - 1), number);
}

bool GameManager::IsEndlessLevel(int number) const {
  return ScenePathOf(MinLevelSceneIndex + number - 1) == EndlessScenePath;
}

void GameManager::ToMainScene() { LoadLevel(MainSceneIndex); }
void GameManager::ToShipSelectScene() { LoadLevel(ShipSelectSceneIndex); }
void GameManager::ToFirstLevel() { LoadLevel(MinLevelSceneIndex); }

void GameManager::ToNextLevel() {
  int index = LoadedBuildIndex();
  if (index < 0 || index + 1 > MaxLevelSceneIndex) return;
  LoadLevel(index + 1);
}

void GameManager::ReloadLevel() { LoadLevel(LoadedBuildIndex()); }

// True says that the index is a level's, not that a load began: LoadLevel ignores the request
// while another load is running.
bool GameManager::ToLevel(int levelIndex) {
  if (levelIndex < MinLevelSceneIndex || levelIndex > MaxLevelSceneIndex) return false;
  LoadLevel(levelIndex);
  return true;
}

void GameManager::LoadLevel(int sceneIndex) {
  // A second request (a double press) would load twice and stack black screens.
  if (IsLoading()) return;
  // ReloadLevel passes the loaded index and so keeps the seed. This has to happen before
  // StartLoad, which reads the seed.
  if (sceneIndex != LoadedBuildIndex()) _challengeSeed.reset();
  StartLoad(sceneIndex);
}

// Calls StartLoad directly because LoadLevel would clear the new seed when the player comes from
// another scene.
void GameManager::ToChallenge(uint64_t seed) {
  if (IsLoading() || MaxLevelSceneIndex < MinLevelSceneIndex) return;
  _challengeSeed = seed;
  StartLoad(MaxLevelSceneIndex);
}

void GameManager::StartLoad(int sceneIndex) {
  CreateBlackScreen();
  Engine::SceneManager::BeforeBuild reseed;
  if (_challengeSeed) {
    Engine::World* w = &world();
    // The seed is captured by value, so a later change to _challengeSeed cannot affect a load
    // already under way.
    reseed = [w, seed = *_challengeSeed] { w->random().Seed(seed); };
  }
  _load = world().scenes().LoadSceneAsync(sceneIndex, std::move(reseed));
  StartRoutine(LoadLevelRoutine(_load));
}

void GameManager::CreateBlackScreen() {
  Engine::GameObject* screen = world().CreateObject(std::string(BlackScreenName));
  auto* canvas = screen->AddComponent<Engine::Canvas>();
  canvas->sortingOrder = 32767;  // over every other canvas
  // A root canvas's rectangle spans the screen.
  screen->AddComponent<Engine::RectTransform>();
  screen->AddComponent<Engine::Image>()->color = {0, 0, 0, 1};
  _blackScreen = screen;
}

// The operation is taken by value so that the suspended coroutine shares ownership of it; a
// reference could dangle between frames.
Engine::Routine GameManager::LoadLevelRoutine(std::shared_ptr<Engine::AsyncOperation> load) {
  while (!load->isDone) {
    Engine::Log::Info("Loading the Scene");
    co_await Engine::NextFrame();
  }
  // A load that failed leaves the old scene; it must not stay hidden behind the cover.
  if (load->failed) {
    // The reference may have lost its object by now, hence the test before destroying it.
    if (Engine::GameObject* screen = _blackScreen.Get()) world().Destroy(screen);
  }
}

}  // namespace Korvex
