/*
 * Rebuilds the orientation each frame from _startRotation: Update passes each slot to Step, which
 * asks the rotator for its new angle and turns the object about a world axis. The angles persist
 * between frames and are handed back to the rotators. Set the facing before subscribing a Z
 * rotator, because Subscribe copies _facingAngle into the Z angle.
 */
#include "game/motion/rotation_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/agents/player.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/tracker.hpp"

namespace Korvex {

void RotationManager::FacingDirection(FourDirection direction) {
  if (direction != FourDirection::None) _facingAngle = Directions::FourDirectionToAngle(direction);
}

void RotationManager::SetFaceAngleToPlayer() {
  // Without a level view neither test matches and the facing keeps its earlier value.
  auto view = CurrentLevelView();
  if (view == LevelViewType::Vertical) _facingAngle = 90;
  if (view == LevelViewType::Horizontal) _facingAngle = 0;
}

void RotationManager::SetFaceAngleToEnemy() {
  auto view = CurrentLevelView();
  if (view == LevelViewType::Vertical) _facingAngle = 270;
  if (view == LevelViewType::Horizontal) _facingAngle = 180;
}

void RotationManager::SetFaceAngleToTarget(const Tracker& tracker) {
  switch (tracker.Target()) {
    case TargetOption::InputAgent:
      if (dynamic_cast<const Player*>(tracker.InputTarget()))
        SetFaceAngleToPlayer();
      else
        SetFaceAngleToEnemy();
      break;
    case TargetOption::InputPosition:
    case TargetOption::Player: SetFaceAngleToEnemy(); break;
    case TargetOption::RandomEnemy: SetFaceAngleToPlayer(); break;
  }
}

void RotationManager::Subscribe(IRotate* rotator, RotationAxis axis, const Engine::Object* owner) {
  Slot slot;
  slot.rotator = rotator;
  // This casts across from the interface to the engine base; when it succeeds, the rotator's own
  // life replaces the owner passed in.
  if (auto* self = dynamic_cast<const Engine::Object*>(rotator)) owner = self;
  if (owner) slot.life = owner->Life();
  switch (axis) {
    case RotationAxis::X: _rotatorOnX = slot; break;
    case RotationAxis::Y: _rotatorOnY = slot; break;
    case RotationAxis::Z:
      _rotatorOnZ = slot;
      // Equal angles cancel in Step. If the facing went from 0 to 270 after this, a rotator
      // returning its angle unchanged would leave the object turned by -270.
      _rotationOnZ = _facingAngle;
      break;
  }
}

RotationManager& RotationManager::Of(Engine::GameObject& object) {
  // Reusing the manager matters: a second one on the same object would reset the rotation the
  // first had applied.
  if (auto* manager = object.GetComponent<RotationManager>()) return *manager;
  return *object.AddComponent<RotationManager>();
}

void RotationManager::Start() {
  _startRotation = transform().rotation();
  _view = CurrentLevelView();
}

void RotationManager::Step(const Slot& slot, float& angle, Engine::Vector3 axis, float turnOffset) {
  IRotate* rotator = slot.Get();
  // An axis without a live rotator adds no turn, so the object falls back to its start rotation
  // there while the stored angle is kept.
  if (!rotator) return;
  angle = rotator->EditRotation(angle);
  transform().Rotate(axis, angle - turnOffset, Engine::Space::World);
}

void RotationManager::Update() {
  // The angles are totals, not steps per frame; without this reset they would pile up on the
  // previous frame's turn.
  transform().rotation(_startRotation);
  const Engine::Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  // Rotations about different axes do not commute, so the order of X and Y changes the result and
  // is chosen by the view.
  if (_view == LevelViewType::Vertical) {
    Step(_rotatorOnX, _rotationOnX, right, 0);
    Step(_rotatorOnY, _rotationOnY, up, 0);
  } else if (_view == LevelViewType::Horizontal) {
    Step(_rotatorOnY, _rotationOnY, up, 0);
    Step(_rotatorOnX, _rotationOnX, right, 0);
  }
  // With a facing of 270, a heading of 300 turns the object by 30.
  Step(_rotatorOnZ, _rotationOnZ, forward, _facingAngle);
}

}  // namespace Korvex
