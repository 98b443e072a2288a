/*
 * Runs a demo level and puts the player's state back afterwards. Begin snapshots the save data and
 * ship, switches the pilot to demo mode and asks for a level; Update watches for a reason to stop
 * and calls End, which only requests the main scene. Later Update calls wait for that scene before
 * Restore, so _playing and _returning are never both set.
 */
#include "game/pilot/attract_demo.hpp"

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "game/foundation/time_manager.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_controller.hpp"
#include "game/pilot/pilot_input.hpp"
#include "game/shell/game_manager.hpp"
#include "game/shell/game_session.hpp"

namespace Korvex {

bool AttractDemo::Begin() {
  // A Begin during the return would snapshot the demo's own data over the player's, so _returning
  // blocks it as well as _playing.
  if (_playing || _returning || !GameManager::IsInitialize()) return false;
  GameManager* game = GameManager::Instance();
  if (game->IsLoading() || game->LevelsNumber < 1) return false;
  std::optional<PlayerObject> ship = game->Selected();
  const auto& build = world().scenes().BuildList();
  const int select = game->ShipSelectSceneIndex;
  if (!ship && Engine::ContentLibrary::HasCurrent() && select >= 0 && select < int(build.size()))
    ship = FirstListedShip(Engine::ContentLibrary::Current(), build[size_t(select)]);
  if (!ship) return false;

  _saved = game->SaveData();
  _ship = game->Selected();
  game->DemoPlaying = true;
  game->UseShip(ship);
  // Levels count from 1 and wrap: with three levels, successive demos play 1, 2, 3, 1. A refused
  // load still uses up its turn.
  _level = _demos % game->LevelsNumber + 1;
  ++_demos;
  // Its own seed per demo, from the game's: a seed still replays the same demos.
  PilotInput::Install(world(), world().random().SeedValue() + uint64_t(_demos))
      .SetMode(PilotInput::Mode::Demo);
  if (!game->ToLevel(game->MinLevelSceneIndex + _level - 1)) {
    Restore(*game);
    return false;
  }
  Engine::Log::Info("attract demo: level " + std::to_string(_level));
  _playing = true;
  _started = world().time().unscaledTime;
  _overAt = -1;
  return true;
}

// Running out of lives ends any level; completion is checked only on a FiniteLevelController.
bool AttractDemo::LevelOver() const {
  if (!LevelController::IsInitialize()) return false;
  LevelController* level = LevelController::Instance();
  if (level->OutOfLives()) return true;
  auto* finite = dynamic_cast<FiniteLevelController*>(level);
  return finite && finite->Completed();
}

void AttractDemo::End() {
  if (!_playing) return;
  _playing = false;
  // The level plays on until the menu has loaded; it stays a demo (silent devices, nothing
  // saved) until then, and Update finishes the return.
  _returning = true;
  if (GameManager::IsInitialize()) GameManager::Instance()->ToMainScene();
}

void AttractDemo::Update() {
  const double now = world().time().unscaledTime;
  if (_playing) {
    PilotInput* pilot = PilotInput::Find(world());
    bool stop = !pilot || pilot->DeviceUsed() || now - _started >= double(DemoLength);
    if (LevelOver()) {
      // Keeps the first moment the level was seen over; -1 means not yet. Over at 20 s with an
      // EndDelay of 3, the demo stops at 23 s.
      if (_overAt < 0) _overAt = now;
      if (now - _overAt >= double(EndDelay)) stop = true;
    }
    if (stop) End();
    return;
  }
  if (!_returning) return;
  if (!GameManager::IsInitialize()) {
    _returning = false;
    return;
  }
  GameManager* game = GameManager::Instance();
  if (game->IsLoading()) return;
  if (world().scenes().ActiveScene().buildIndex != game->MainSceneIndex) {
    game->ToMainScene();  // asked while the demo's level was still loading
    return;
  }
  _returning = false;
  Restore(*game);
  TimeManager::UnPause();
}

void AttractDemo::Restore(GameManager& game) {
  game.SaveData() = _saved;
  game.UseShip(_ship);
  game.DemoPlaying = false;
  if (PilotInput* pilot = PilotInput::Find(world())) pilot->SetMode(PilotInput::Mode::Off);
}

}  // namespace Korvex
