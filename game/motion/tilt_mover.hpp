#pragma once
// An enemy mover that flies in the level's scroll direction (down in a vertical level, left in a
// horizontal one) and drifts sideways ever more strongly, so that its path bends into a curve.
// Its speed along the path stays Speed; it can turn the ship to face its heading.
#include <optional>

#include "engine/content/fields.hpp"
#include "game/motion/mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/scenery/level_view_type.hpp"

namespace Korvex {

class TiltMover : public Mover, public IRotate {
 public:
  /// World units per second.
  float Speed = 0;
  /// Growth of the sideways drift per second; positive bends towards -x (vertical level) or +y
  /// (horizontal level).
  float CurveCoefficient = 1;
  /// Draw CurveCoefficient from [MiniCurveCoefficient, MaxCurveCoefficient] at start.
  bool RandomCurveCoefficient = false;
  float MiniCurveCoefficient = 1;
  float MaxCurveCoefficient = 1;
  /// Turn the ship to face its heading.
  bool FollowCurve = true;
  // Editor preview only.
  bool DrawPath = false;
  float PathLength = 10;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }
  /// The heading's angle when FollowCurve is set, else `angle` unchanged.
  float EditRotation(float angle) override;
  /// Sideways drift accumulated so far.
  float Tilt() const { return _tilit; }

  static void DeclareFields(Engine::Fields<TiltMover>& f) {
    ENGINE_FIELD(f, TiltMover::Speed);
    ENGINE_FIELD(f, TiltMover::CurveCoefficient);
    ENGINE_FIELD(f, TiltMover::RandomCurveCoefficient);
    ENGINE_FIELD(f, TiltMover::MiniCurveCoefficient);
    ENGINE_FIELD(f, TiltMover::MaxCurveCoefficient);
    ENGINE_FIELD(f, TiltMover::FollowCurve);
    ENGINE_FIELD(f, TiltMover::DrawPath);
    ENGINE_FIELD(f, TiltMover::PathLength);
  }

 protected:
  void Start() override;
  Engine::Vector2 UpdateDirection() override;

 private:
  float _tilit = 0;
  std::optional<LevelViewType> _view;
};

}  // namespace Korvex
