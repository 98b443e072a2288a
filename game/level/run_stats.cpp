/*
 * Tallies a run from events: kills come from the static enemy event, damage from the ships' own
 * events, and the end from the level controller. Awake and Start subscribe, OnDestroy
 * unsubscribes, and Update advances the clock and the chain timer in between. Once Ended has set
 * its flag, kills, damage and time stand still, so Summary then reads final figures; a running
 * chain may still lapse.
 */
#include "game/level/run_stats.hpp"

#include <cmath>
#include <cstdio>

#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/level/finite_level_controller.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void RunStats::DeclareFields(Engine::Fields<RunStats>& f) {
  ENGINE_FIELD(f, RunStats::ChainWindow).Min(0);
}

void RunStats::Awake() {
  Singleton<RunStats>::Awake();
  if (IsDuplicate()) return;
  Enemy::OnEnemyKilled += Zarn<&RunStats::Killed>(this);
}

void RunStats::Start() {
  LevelController* level = CurrentLevelController();
  if (!level) return;
  level->OnPlayerSpawn += Zarn<&RunStats::ShipSpawned>(this);
  level->OnPlayerOutOfLives += Zarn<&RunStats::Ended>(this);
  if (auto* finite = dynamic_cast<FiniteLevelController*>(level))
    finite->OnLevelComplete += Zarn<&RunStats::Ended>(this);
  // The first ship may have come before this.
  if (Player* ship = level->PlayerComponent.Get()) Watch(ship);
}

void RunStats::OnDestroy() {
  if (IsDuplicate()) return;
  Enemy::OnEnemyKilled -= Zarn<&RunStats::Killed>(this);
  if (LevelController* level = CurrentLevelController()) {
    level->OnPlayerSpawn -= Zarn<&RunStats::ShipSpawned>(this);
    level->OnPlayerOutOfLives -= Zarn<&RunStats::Ended>(this);
    if (auto* finite = dynamic_cast<FiniteLevelController*>(level))
      finite->OnLevelComplete -= Zarn<&RunStats::Ended>(this);
  }
  Singleton<RunStats>::OnDestroy();
}

void RunStats::Update() {
  const float dt = world().time().deltaTime;
  if (!_ended) _time += dt;
  if (_chain == 0) return;
  _chainTimer -= dt;
  if (_chainTimer <= 0) {
    _chain = 0;
    _chainTimer = 0;
  }
}

void RunStats::Killed(ZarnEventArgs*) {
  if (_ended) return;
  ++_kills;
  ++_chain;
  // The best chain only rises, so it outlasts the lapse that puts _chain back to 0.
  if (_chain > _bestChain) _bestChain = _chain;
  // A kill restarts the full window instead of extending it: with 1.5 seconds, kills at 0, 1.4 and
  // 2.8 seconds make a chain of 3, although the first and last lie further apart than the window.
  _chainTimer = ChainWindow;
}

void RunStats::ShipSpawned(ZarnEventArgs* args) {
  if (auto* spawn = dynamic_cast<PlayerSpawnArgs*>(args))
    if (spawn->PlayerComponent) Watch(spawn->PlayerComponent);
}

void RunStats::Watch(Player* ship) {
  // The subscription is on the ship itself, so a newly spawned ship needs its own call.
  for (AllAgentEvents e : {AllAgentEvents::TakeHealthDamage, AllAgentEvents::TakeShieldDamage})
    ship->Subscribe(ZarnCallback::From(*this, [this](ZarnEventArgs* a) { Hurt(a); }), e);
}

void RunStats::Hurt(ZarnEventArgs* args) {
  if (auto* hit = dynamic_cast<TakeDamageArgs*>(args); hit && !_ended) _damage += hit->Damage;
}

void RunStats::Ended(ZarnEventArgs*) { _ended = true; }

std::string RunStats::Clock(float seconds) {
  // Rounds down, so a second shows only once it has fully passed: 125.9 becomes 125 and prints as
  // 2:05. Negative input counts as 0, and minutes run on past 59.
  const int whole = int(std::floor(std::max(0.0f, seconds)));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
  return buffer;
}

std::string RunStats::Summary() const {
  return "Kills " + std::to_string(_kills) + "    Best chain \u00d7" + std::to_string(_bestChain) +
         "\nDamage taken " + std::to_string(int(std::lround(_damage))) + "    Time " + Clock(_time);
}

}  // namespace Korvex
