#pragma once
// Follows one target (an agent, the player's ship, a random enemy or a fixed point) and
// publishes, each frame, the distance and unit direction from its own object to the target and
// an observable tracking state. Movers, mines, missiles and pickups read it; owners configure it
// before its first frame.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/agents/agent.hpp"
#include "game/foundation/state.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

enum class TrackState : int32_t {
  StartState = 0,
  TargetLost = 1,
  TargetFound = 2,
  TargetReached = 3,
  TargetDetected = 4,
  TargetOutOfRange = 5,
};

enum class TargetOption : int32_t {
  InputAgent = 0,
  InputPosition = 1,
  Player = 2,
  RandomEnemy = 3
};

struct TrackStateArgs : ZarnEventArgs {
  explicit TrackStateArgs(TrackState state) : State(state) {}
  /// The state after the change.
  TrackState State;
};

class Tracker : public Engine::Component {
 public:
  /// TrackStateArgs; raised on every change of the tracking state (so a tracker that keeps its
  /// target raises it every frame: found, then reached, detected or out of range).
  ZarnDelegate OnStateChange;

  /// The agent being tracked; none once it has been destroyed.
  Agent* CurrentTarget() const { return _currentTarget.Get(); }
  /// The agent tracked with InputAgent. Setting it while the option is InputAgent tracks it at
  /// once, so an owner's start does not leave the tracker a frame of "lost" (a missile set to
  /// die on a lost target would die before it flew).
  Agent* InputTarget() const { return _inputTarget.Get(); }
  void InputTarget(Agent* agent);
  /// The point tracked with InputPosition.
  Engine::Vector3 InputPosition() const { return _inputPosition; }
  void InputPosition(Engine::Vector3 point) { _inputPosition = point; }

  /// World units from the object to the target point of the last update.
  float Distance() const { return _distance; }
  /// Unit direction to that point; zero before the first update and at the target itself.
  Engine::Vector2 Direction() const { return _direction; }
  /// The target point of the last update.
  Engine::Vector3 DesirePosition() const { return _desirePosition; }
  /// Distance at or below which the target counts as reached.
  float TargetReachedThreshold() const { return _targetReachedThreshold; }
  void TargetReachedThreshold(float value) { _targetReachedThreshold = value; }

  TargetOption Target() const { return _targetOption.state(); }
  /// A different value re-selects the target at once.
  void Target(TargetOption value) { _targetOption.state(value); }
  TrackState TrackingState() const { return trackState.state(); }

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    f.Add("TargetReachedThreshold", &Tracker::_targetReachedThreshold).Min(0);
  }

 protected:
  void Awake() override;
  /// Tracks the target, or re-selects one while there is none.
  void Update() override;

  /// Target point minus own position, distance and direction.
  void UpdateTrackingInformation();
  /// CurrentTarget by Target (InputPosition leaves it as it is).
  void SelectTarget();

  State<TrackState> trackState;
  State<TargetOption> _targetOption;
  Engine::Vector2 _displacement;
  Engine::Vector3 _desirePosition;

 private:
  void RiseOnStateChange();

  Engine::Ref<Agent> _currentTarget;
  Engine::Ref<Agent> _inputTarget;
  Engine::Vector3 _inputPosition;
  float _distance = 0;
  Engine::Vector2 _direction;
  float _targetReachedThreshold = 0;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::TrackState> {
  static constexpr EnumValue values[] = {{"StartState", 0},     {"TargetLost", 1},
                                         {"TargetFound", 2},    {"TargetReached", 3},
                                         {"TargetDetected", 4}, {"TargetOutOfRange", 5}};
};
template <>
struct Engine::EnumInfo<Korvex::TargetOption> {
  static constexpr EnumValue values[] = {
      {"InputAgent", 0}, {"InputPosition", 1}, {"Player", 2}, {"RandomEnemy", 3}};
};
