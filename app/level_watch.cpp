#include "app/level_watch.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/infinite_level_controller.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/wave.hpp"

namespace Korvex::App {

void LevelWatch::Observe() {
  if (!LevelController::IsInitialize()) {
    _shipAt.reset();
    return;
  }
  LevelController* level = LevelController::Instance();
  if (level != _watched) {
    _watched = level;
    level->OnPlayerOutOfLives +=
        ZarnCallback::From(*level, [this](ZarnEventArgs*) { _outcome = "game_over"; });
    if (auto* finite = dynamic_cast<FiniteLevelController*>(level))
      finite->OnLevelComplete +=
          ZarnCallback::From(*level, [this](ZarnEventArgs*) { _outcome = "level_complete"; });
    level->OnPlayerSpawn +=
        ZarnCallback::From(*level, [this](ZarnEventArgs* args) { WatchShip(args); });
  }
  if (Player* ship = _ship.Get()) _shipShield = ship->CurrentShield();
  _score = level->PlayerScore();
  _lives = level->GetPlayerLive();
  if (Player* ship = level->PlayerComponent.Get())
    _shipAt = ship->transform().position().XY();
  else
    _shipAt.reset();
  if (auto* endless = dynamic_cast<InfiniteLevelController*>(level))
    _endlessLevel = endless->LevelIndex();
  // The density of the level's waves: a finite level's count stops as its last wave (its
  // boss) comes, so a long boss fight or a run lost early does not weigh on it.
  auto* finite = dynamic_cast<FiniteLevelController*>(level);
  if (!Finished() && !(finite && finite->WaveCreationEnded())) {
    ++_frames;
    if (auto* enemies = PoolManager::GetList<Enemy>()) _enemyFrames += (long long)enemies->size();
  }
  CountWaves();
}

// A wave lives at least until the end of the frame it was created in, so looking after every
// frame sees each one.
void LevelWatch::CountWaves() {
  std::erase_if(_liveWaves, [](const Engine::Ref<Wave>& w) { return !w; });
  for (Wave* wave : Engine::World::Current().FindObjectsOfType<Wave>(true)) {
    bool known = std::any_of(_liveWaves.begin(), _liveWaves.end(),
                             [wave](const Engine::Ref<Wave>& w) { return w.Get() == wave; });
    if (known) continue;
    _liveWaves.emplace_back(wave);
    ++_wavesCreated;
  }
}

void LevelWatch::WatchShip(ZarnEventArgs* spawn) {
  auto* args = dynamic_cast<PlayerSpawnArgs*>(spawn);
  Player* ship = args ? args->PlayerComponent : nullptr;
  if (!ship) return;
  _ship = ship;
  _shipShield = ship->CurrentShield();
  ship->OnTakeShieldDamage +=
      ZarnCallback::From(*ship, [this](ZarnEventArgs* a) { AddDamage(a, false); });
  ship->OnTakeHealthDamage +=
      ZarnCallback::From(*ship, [this](ZarnEventArgs* a) { AddDamage(a, true); });
  ship->OnDestroyStart += ZarnCallback::From(*ship, [this](ZarnEventArgs*) { ++_deaths; });
}

// The shield's event carries what it absorbed, the health's what got through; a hit that
// breaks the shield announces only the overflow, so what the shield held then is read from
// the shield's fall since it was last seen.
void LevelWatch::AddDamage(ZarnEventArgs* damage, bool health) {
  auto* args = dynamic_cast<TakeDamageArgs*>(damage);
  Player* ship = _ship.Get();
  if (!args || !ship) return;
  const size_t source = size_t(args->Source);
  if (source >= _damage.size()) return;
  float taken = args->Damage;
  if (health) taken += std::max(0.0f, _shipShield - ship->CurrentShield());
  _shipShield = ship->CurrentShield();
  _damage[source] += taken;
}

void LevelWatch::ApplyScriptExtras(const std::map<std::string, float>& extras) {
  auto it = extras.find("damage");
  if (it == extras.end() || !LevelController::IsInitialize()) return;
  if (Player* ship = LevelController::Instance()->PlayerComponent.Get())
    ship->TakeDamage(it->second, DamageSource::Bullet);
}

}  // namespace Korvex::App
