/*
 * Arms a mine when the ship comes near and sets it off after a delay. Awake settles on one
 * TrackerDetector, shared with a TrackMover if there is one; its state change reaches
 * DetonationMode, which starts MineExplode. After the wait, that routine destroys the mine and
 * reads the tracker again to decide whether the ship is hurt. CheckBeside reports content whose
 * two radii disagree.
 */
#include "game/agents/enemy_mine.hpp"

#include "engine/content/template.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/game_object.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/track_mover.hpp"

namespace Korvex {

void EnemyMine::CheckBeside(const Engine::Json& fields,
                            const std::vector<Engine::ComponentDesc>& siblings,
                            Engine::LoadContext& ctx, const std::string& pointer) {
  // A missing or non-numeric radius counts as 0, so a mine with 3 beside a mover that gives none
  // is reported as an error.
  auto radius = [](const Engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  for (const Engine::ComponentDesc& s : siblings) {
    if (s.type->name != "TrackMover") continue;
    const double mine = radius(fields, "DetonationRadius"),
                 mover = radius(s.fields, "DetectRadius");
    // Compared as floats, so values that differ only beyond float precision count as equal.
    if (float(mine) == float(mover)) continue;
    ctx.Error(Engine::JsonPointer(pointer, "DetonationRadius"),
              "the TrackMover beside this mine arms it at its DetectRadius " +
                  Engine::Json(mover).dump() + ", not " + Engine::Json(mine).dump() +
                  ": give both the same radius");
  }
}

void EnemyMine::Awake() {
  Enemy::Awake();
  if (auto* mover = gameObject().GetComponent<TrackMover>()) {
    // The mover's own tracker is kept if it has one; otherwise a new one is given to the mover, so
    // both read the same measurements.
    if (!mover->Tracker()) mover->Tracker(gameObject().AddComponent<TrackerDetector>());
    tracker = mover->Tracker();
    mover->targetOption = TargetOption::Player;
  }
  if (!tracker) tracker = gameObject().AddComponent<TrackerDetector>();
  tracker->Target(TargetOption::Player);
  // On a shared tracker this also sets the radius the mover works with, which is why CheckBeside
  // demands equal values.
  tracker->DetectRadius(DetonationRadius);
  tracker->OnStateChange += Zarn<&EnemyMine::OnTrackerState>(this);
}

void EnemyMine::OnTrackerState(ZarnEventArgs* args) {
  auto* state = dynamic_cast<TrackStateArgs*>(args);
  // Only detection arms the mine. Losing the ship afterwards does not disarm it.
  if (state && state->State == TrackState::TargetDetected) DetonationMode(true);
}

void EnemyMine::DetonationMode(bool value) {
  // A repeated detection finds the flag already set and starts no second countdown.
  if (value != _detonationMode) {
    OnDetonationStart(nullptr);
    (void)StartRoutine(MineExplode(DetonationTime));
  }
  _detonationMode = value;
}

bool EnemyMine::Subscribe(ZarnCallback method, AllAgentEvents eventType) {
  if (eventType == AllAgentEvents::DetonationStart) {
    OnDetonationStart += std::move(method);
    return true;
  }
  return Enemy::Subscribe(std::move(method), eventType);
}

Engine::Routine EnemyMine::MineExplode(float time) {
  co_await Engine::WaitSeconds{time};
  // The mine may have been shot down during the wait; without this check it would still explode
  // and hurt the ship.
  if (DestroyStarted()) co_return;
  // The agent's destruction, not the enemy's: an explosion drops nothing and scores nothing.
  // It raises OnDestroyStart and removes the mine at the end of the frame.
  Agent::StartDestroy();  // NOLINT(bugprone-parent-virtual-call)
  LevelController* level = CurrentLevelController();
  Player* ship = level ? level->PlayerComponent.Get() : nullptr;
  // The tracker's measure counts only when it is of the ship that is there now.
  const TrackerDetector* t = tracker.Get();
  // The distance is the one at the explosion, not at arming, so a ship that has moved out of
  // ExplosionRadius in time takes nothing.
  if (ship && t && t->CurrentTarget() == ship && t->Distance() <= ExplosionRadius)
    DamageShip(*ship, t->Distance());
}

// The caller has checked that distance is at most ExplosionRadius, so the fall-off cannot go
// negative. With Damage 40 and radius 4, a ship at distance 1 takes 40 * (1 - 0.25) = 30, and at
// distance 4 it takes 0.
void EnemyMine::DamageShip(Player& ship, float distance) {
  // A zero radius with fall-off would divide 0 by 0; the ship is then at the centre.
  const float damage =
      DamagePercentage && ExplosionRadius > 0 ? Damage * (1 - distance / ExplosionRadius) : Damage;
  ship.TakeDamage(damage, DamageSource::Mine);
  OnExplosionHitTarget(nullptr);
}

}  // namespace Korvex
