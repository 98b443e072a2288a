#pragma once
// Turns its object to face a tracked target at RotationSpeed degrees per second (turrets that
// follow the ship). Without a target it turns back to the angle it started at.
#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/motion/tracker.hpp"

namespace Korvex {

class FocusRotator : public Engine::Component, public IRotate {
 public:
  // Designer-set.
  TargetOption targetOption = TargetOption::InputAgent;
  /// The agent faced with InputAgent.
  Engine::Ref<Agent> Target;
  /// Degrees per second.
  float RotationSpeed = 0;

  Korvex::Tracker* tracker() const { return _tracker.Get(); }
  /// The angle the rotator turns towards, from the last frame.
  float DesireAngle() const { return _desireAngle; }
  float StartAngle() const { return _startAngle; }

  /// Moves `angle` towards the target's heading by at most RotationSpeed x frame time.
  float EditRotation(float angle) override;

  static void DeclareFields(Engine::Fields<FocusRotator>& f);

 protected:
  /// Takes or adds the rotation manager, adds the tracker and registers for Z unturned.
  void Start() override;

 private:
  Engine::Ref<Korvex::Tracker> _tracker;
  float _startAngle = 0;
  float _desireAngle = 0;
};

}  // namespace Korvex
