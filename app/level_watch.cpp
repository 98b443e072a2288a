#include "app/level_watch.hpp"

#include "game/agents/player.hpp"
#include "game/level/level_controller.hpp"

namespace Korvex::App {

void LevelWatch::Observe() {
  if (!LevelController::IsInitialize()) return;
  LevelController* level = LevelController::Instance();
  if (level != _watched) {
    _watched = level;
    level->OnPlayerOutOfLives += ZarnCallback::From(*level, [this](ZarnEventArgs*) { _outcome = "game_over"; });
  }
  _score = level->PlayerScore();
  _lives = level->GetPlayerLive();
}

void LevelWatch::ApplyScriptExtras(const std::map<std::string, float>& extras) {
  auto it = extras.find("damage");
  if (it == extras.end() || !LevelController::IsInitialize()) return;
  if (Player* ship = LevelController::Instance()->PlayerComponent.Get()) ship->TakeDamage(it->second, DamageSource::Bullet);
}

}  // namespace Korvex::App
