#pragma once
// Constant-speed turning about each axis, through the object's rotation manager.
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"
#include "game/motion/rotation_manager.hpp"

namespace Korvex {

/// Adds RotationSpeed x frame time to the angle it is given.
class Rotator : public IRotate {
 public:
  explicit Rotator(float rotationSpeed) : RotationSpeed(rotationSpeed) {}
  /// Degrees per second.
  float RotationSpeed;
  float EditRotation(float angle) override;
};

class BasicRotator : public Engine::Component {
 public:
  // Degrees per second; changes take effect on the next frame.
  float SpeedOnX = 0;
  float SpeedOnY = 0;
  float SpeedOnZ = 0;

  static void DeclareFields(Engine::Fields<BasicRotator>& f) {
    ENGINE_FIELD(f, BasicRotator::SpeedOnX);
    ENGINE_FIELD(f, BasicRotator::SpeedOnY);
    ENGINE_FIELD(f, BasicRotator::SpeedOnZ);
  }

 protected:
  /// Takes or adds the rotation manager and registers one rotator per axis.
  void Start() override;
  void Update() override;

 private:
  Rotator _rotatorOnX{0}, _rotatorOnY{0}, _rotatorOnZ{0};
};

}  // namespace Korvex
