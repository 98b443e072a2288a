/*
 * Turns an object by handing its RotationManager one rotator per axis, each of which adds its
 * share to the angle passed to it.
 */
#include "game/motion/basic_rotator.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

float Rotator::EditRotation(float angle) {
  // Scaled by frame time: 90 degrees per second over 0.02 seconds adds 1.8 degrees.
  return angle + RotationSpeed * Engine::World::Current().time().deltaTime;
}

void BasicRotator::Start() {
  _rotatorOnX.RotationSpeed = SpeedOnX;
  _rotatorOnY.RotationSpeed = SpeedOnY;
  _rotatorOnZ.RotationSpeed = SpeedOnZ;
  RotationManager& manager = RotationManager::Of(gameObject());
  // The rotators live inside this component, so they go with it.
  manager.Subscribe(&_rotatorOnX, RotationAxis::X, this);
  manager.Subscribe(&_rotatorOnY, RotationAxis::Y, this);
  manager.Subscribe(&_rotatorOnZ, RotationAxis::Z, this);
}

void BasicRotator::Update() {
  // The rotators hold copies, so without this a speed changed after Start would have no effect.
  _rotatorOnX.RotationSpeed = SpeedOnX;
  _rotatorOnY.RotationSpeed = SpeedOnY;
  _rotatorOnZ.RotationSpeed = SpeedOnZ;
}

}  // namespace Korvex
