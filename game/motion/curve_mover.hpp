#pragma once
// An enemy mover that follows a sampled curve at Speed through its own cursor. Curve waves add it
// to the enemies they spawn and hand it the cursor, speed, loop and follow-path settings. The
// object is not snapped to the curve: it moves along the cursor's tangent from where the wave put
// it (the curve's first point), so on bends it runs a little behind its cursor.
#include <optional>

#include "engine/content/fields.hpp"
#include "game/foundation/curve2d_sampler_manger.hpp"
#include "game/motion/mover.hpp"
#include "game/motion/rotation_manager.hpp"

namespace Korvex {

class CurveMover : public Mover, public IRotate {
 public:
  // Editor previews only.
  bool DrawLine = true;
  bool DrawPoints = false;
  /// World units per second along the curve.
  float Speed = 0;
  /// At the curve's end travel back, and forth again at its start, instead of being destroyed.
  bool Loop = false;
  /// Turn the ship to face its heading.
  bool FollowPath = false;

  float speed() const override { return Speed; }
  void speed(float value) override { Speed = value; }
  /// The heading's angle when FollowPath is set, else `angle` unchanged.
  float EditRotation(float angle) override;

  /// The cursor over the wave's sampled curve; none until a curve wave sets it.
  Curve2DSamplerManger* SamplerManger() { return _samplerManger ? &*_samplerManger : nullptr; }
  void SamplerManger(Curve2DSamplerManger cursor) { _samplerManger = std::move(cursor); }
  bool IsForward() const { return _isForward; }

  static void DeclareFields(Engine::Fields<CurveMover>& f) {
    ENGINE_FIELD(f, CurveMover::DrawLine);
    ENGINE_FIELD(f, CurveMover::DrawPoints);
    ENGINE_FIELD(f, CurveMover::Speed);
    ENGINE_FIELD(f, CurveMover::Loop);
    ENGINE_FIELD(f, CurveMover::FollowPath);
  }

 protected:
  /// Takes or adds the rotation manager, faces as an enemy and registers for Z.
  void Start() override;
  /// Advances the cursor by Speed x frame time and returns its tangent; zero without a cursor.
  Engine::Vector2 UpdateDirection() override;
  /// The end of the curve: turn back (Loop) or destroy the object; at the start turn forward.
  void LateUpdate() override;

 private:
  std::optional<Curve2DSamplerManger> _samplerManger;
  bool _isForward = true;
};

}  // namespace Korvex
