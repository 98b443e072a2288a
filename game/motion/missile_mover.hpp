#pragma once
// Steers a missile: its heading (FollowAngle) turns towards the target at TurnSpeed degrees per
// second and it flies along that heading at Speed. The launching weapon writes the start heading;
// the missile faces its heading through the rotation manager.
#include "engine/content/fields.hpp"
#include "engine/core/object.hpp"
#include "game/motion/mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/motion/tracker.hpp"

namespace Korvex {

class MissileMover : public Mover, public IRotate {
 public:
  // Designer-set.
  TargetOption targetOption = TargetOption::InputAgent;
  /// The agent chased with InputAgent.
  Engine::Ref<Agent> Target;
  /// World units per second.
  float Speed = 0;
  /// Degrees per second.
  float TurnSpeed = 0;
  /// The heading, degrees. Before the start it is the launch heading relative to the facing
  /// (0 flies straight ahead); the start adds the facing angle.
  float FollowAngle = 0;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }

  /// The tracker steering the missile; a plain one is added at start when none was given.
  Korvex::Tracker* tracker() const { return _tracker.Get(); }
  void tracker(Korvex::Tracker* value) { _tracker = value; }
  /// The heading the missile turns towards, from the last frame.
  float DesireAngle() const { return _desireAngle; }

  /// The heading: the manager turns the missile by FollowAngle minus the facing angle.
  float EditRotation(float angle) override;

  static void DeclareFields(Engine::Fields<MissileMover>& f);

 protected:
  /// Registers with the rotation manager, takes or adds the tracker, adds the facing.
  void Start() override;
  /// Turns the heading by at most TurnSpeed x frame time; returns it as a unit vector.
  Engine::Vector2 UpdateDirection() override;

 private:
  Engine::Ref<Korvex::Tracker> _tracker;
  float _desireAngle = 0;
  float _faceAngle = 0;
};

}  // namespace Korvex
