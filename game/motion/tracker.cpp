/*
 * Keeps a target and measures the way to it every frame. SelectTarget chooses the agent by the
 * target option, UpdateTrackingInformation derives displacement, distance and direction, and
 * Update sets the tracking state from them. State changes go out to listeners through
 * RiseOnStateChange. Awake makes the connections that the events and the reselection depend on.
 */
#include "game/motion/tracker.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/agents/player.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/level/level_lookup.hpp"

namespace Korvex {

void Tracker::Awake() {
  trackState.OnStateChange += VoidCallback::Bind<&Tracker::RiseOnStateChange>(this);
  // A changed option selects its target through this callback; Update alone would keep the old
  // agent for as long as it exists.
  _targetOption.OnStateChange += VoidCallback::Bind<&Tracker::SelectTarget>(this);
}

void Tracker::InputTarget(Agent* agent) {
  _inputTarget = agent;
  if (Target() == TargetOption::InputAgent) _currentTarget = _inputTarget;
}

void Tracker::Update() {
  // InputPosition needs no agent, so it never takes the lost path below.
  if (CurrentTarget() || Target() == TargetOption::InputPosition) {
    trackState.state(TrackState::TargetFound);
    UpdateTrackingInformation();
    // The distance was refreshed just above. Equality counts, so a threshold of 0 is still met on
    // exact overlap.
    if (_distance <= _targetReachedThreshold) trackState.state(TrackState::TargetReached);
    return;
  }
  trackState.state(TrackState::TargetLost);
  // Runs again every frame without a target, so tracking resumes once a ship or an enemy is there
  // to be picked.
  SelectTarget();
  // A target found now is measured at once, but the state says lost until the next frame.
  if (CurrentTarget()) UpdateTrackingInformation();
}

void Tracker::SelectTarget() {
  switch (Target()) {
    case TargetOption::InputAgent: _currentTarget = _inputTarget; break;
    case TargetOption::Player: {
      LevelController* level = CurrentLevelController();
      _currentTarget = level ? static_cast<Agent*>(level->PlayerComponent.Get()) : nullptr;
      break;
    }
    case TargetOption::RandomEnemy: {
      // Cleared first, so an empty or absent list means no target rather than the previous one.
      _currentTarget = nullptr;
      std::vector<IPool*>* enemies = PoolManager::GetList<Enemy>();
      if (!enemies || enemies->empty()) break;
      IPool* picked = (*enemies)[size_t(world().random().Range(0, int(enemies->size())))];
      _currentTarget = dynamic_cast<Enemy*>(picked);
      break;
    }
    // An agent from an earlier option may stay in _currentTarget; it is not measured, since the
    // position takes precedence in UpdateTrackingInformation.
    case TargetOption::InputPosition: break;
  }
}

void Tracker::UpdateTrackingInformation() {
  Agent* target = CurrentTarget();
  const Engine::Vector3 point = Target() == TargetOption::InputPosition || !target
                                    ? _inputPosition
                                    : target->transform().position();
  _desirePosition = point;
  const Engine::Vector3 own = transform().position();
  // Depth is left out, so a difference in z affects neither distance nor direction.
  _displacement = {point.x - own.x, point.y - own.y};
  _distance = _displacement.Magnitude();
  // An offset of (3, 4) has distance 5 and direction (0.6, 0.8). Almost on the point the direction
  // is zero, which avoids dividing by zero.
  _direction = _distance > 0.00001f ? _displacement / _distance : Engine::Vector2{};
}

void Tracker::RiseOnStateChange() {
  if (OnStateChange.Empty()) return;
  // The record lives on the stack, so listeners must not keep the pointer after the call.
  TrackStateArgs args(TrackingState());
  OnStateChange(&args);
}

}  // namespace Korvex
