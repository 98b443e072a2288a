#pragma once
// The one game-wide manager: holds the saved progress, the settings and the selected ship for
// the whole run, answers questions about the loaded level, records finished levels and moves
// between scenes (by build index) behind a black screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/fields.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/foundation/singleton.hpp"
#include "game/shell/player_object.hpp"
#include "game/shell/zarn_game_settings.hpp"
#include "game/shell/zarn_save_data.hpp"

namespace Korvex {

class GameManager : public PersistentSingleton<GameManager> {
 public:
  using LevelStatue = ZarnSaveData::LevelStatue;

  static constexpr std::string_view SaveFileName = "Save Data";
  static constexpr std::string_view GameSettingsFileName = "Game Settings";
  /// Name of the object that covers the screen while a scene loads.
  static constexpr std::string_view BlackScreenName = "black screen";

  // Designer-set build indexes. Level n (from 1) is scene MinLevelSceneIndex + n - 1; the level
  // scenes are consecutive.
  /// Largest build index: the saved progress holds an entry per level, so their number must
  /// stay one a save file can carry (at most MaxSceneIndex + 1 levels).
  static constexpr int MaxSceneIndex = 999;
  int MinLevelSceneIndex = 2;
  int MaxLevelSceneIndex = 2;
  int MainSceneIndex = 0;
  int ShipSelectSceneIndex = 1;

  /// MaxLevelSceneIndex - MinLevelSceneIndex + 1, set at creation.
  int LevelsNumber = 0;
  /// A new game is being started: the ship selection leads to the first level.
  bool NewGame = false;
  /// The attract demo is playing: nothing is written to the save files and no level result
  /// is recorded, so a demo changes nothing the player has.
  bool DemoPlaying = false;

  /// The live records; change them, then ask for a save.
  ZarnSaveData& SaveData() { return _savedData; }
  ZarnGameSettings& GameSettings() { return _gameSettings; }

  /// The selected ship's template for each view; none without a selected ship.
  Engine::TemplateRef PlayerSelectedV() const;
  Engine::TemplateRef PlayerSelectedH() const;
  const std::optional<PlayerObject>& Selected() const { return _selected; }

  /// Reads the progress: a sound file is used (its level list fitted to LevelsNumber), anything
  /// else gives fresh progress, kept in memory until the next save. A saved ship whose templates
  /// do not load or are no ships reads as none.
  void LoadSavedData();
  /// Reads the settings; fresh ones when there is no readable file.
  void LoadGameSettings();
  /// Writes the files; false when the new content is not in place.
  bool SaveSavedData();
  bool SaveGameSettings();

  /// The template can fly as the ship: its root carries a Player component.
  static bool IsShip(const Engine::TemplateRef& ship);
  /// Selects the ship, stores it in the progress and saves the progress.
  void AssignSelectedShip(const PlayerObject& player);
  /// Flies `ship` (or none) from now on without storing it (the attract demo's ship).
  void UseShip(const std::optional<PlayerObject>& ship) { _selected = ship; }

  /// Records the loaded level as completed with `highScore` and opens the next one, then saves.
  /// False (nothing written) outside level scenes and while the demo plays.
  bool CheckAssignHighScore(int highScore);

  /// Stored state of the loaded level; NotAvailable outside level scenes.
  LevelStatue GetCurrentLevelStatue() const;
  /// Stored high score of the loaded level; 0 outside level scenes.
  int CurrentHighScore() const;
  /// Level number (from 1) of the loaded scene; -1 outside level scenes.
  int GetCurrentLevelIndex() const;

  /// The player-facing name of level `number` (from 1), "Level N" for an unnamed scene.
  std::string LevelName(int number) const;
  /// Level `number` is the endless level (its banner counts stages).
  bool IsEndlessLevel(int number) const;

  void ToMainScene();
  void ToShipSelectScene();
  void ToFirstLevel();
  /// The next level scene; nothing from the last one.
  void ToNextLevel();
  void ReloadLevel();
  /// False, and nothing happens, when `levelIndex` is not a level scene's build index.
  bool ToLevel(int levelIndex);
  /// Covers the screen and loads the scene at `sceneIndex` in place of the current one. Ignored
  /// while another load is under way. Reloading a challenge's level replays its seed; any other
  /// scene ends the challenge.
  void LoadLevel(int sceneIndex);
  /// Plays the endless level (the last level scene) from `seed`: the random generator is
  /// reseeded as the level is built, so every player of one seed meets the same waves.
  void ToChallenge(uint64_t seed);
  /// The seed of the challenge being played or loaded; none in every other scene.
  std::optional<uint64_t> ChallengeSeed() const { return _challengeSeed; }
  /// A load asked for by LoadLevel has not completed yet.
  bool IsLoading() const { return _load && !_load->isDone; }

  static void DeclareFields(Engine::Fields<GameManager>& f);

 protected:
  void Awake() override;

 private:
  Engine::Routine LoadLevelRoutine(std::shared_ptr<Engine::AsyncOperation> load);
  int LoadedBuildIndex() const;
  /// Save slot of the loaded level, or -1 outside level scenes.
  int CurrentSlot() const;
  void CreateBlackScreen();
  void StartLoad(int sceneIndex);

  ZarnSaveData _savedData;
  ZarnGameSettings _gameSettings;
  std::optional<PlayerObject> _selected;
  std::shared_ptr<Engine::AsyncOperation> _load;
  Engine::Ref<Engine::GameObject> _blackScreen;
  std::optional<uint64_t> _challengeSeed;
};

}  // namespace Korvex
