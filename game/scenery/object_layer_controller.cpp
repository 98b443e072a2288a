/*
 * Runs the spawn schedule of a layer whose objects ride on one moving parent. ChangeSettings
 * supplies depth, description and mover before the first frame, and Start derives the first spawn
 * time, speed and heading from them. Update then spawns at most one object a frame, leaving the
 * choice of object to the layer kind and the edge to the view.
 */
#include "game/scenery/object_layer_controller.hpp"

#include "engine/library/library.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_controller.hpp"
#include "game/motion/directional_mover.hpp"

namespace Korvex {

float ObjectLayerController::Speed() const { return mover ? mover->speed() : 0; }

void ObjectLayerController::ChangeSpeed(float value) {
  if (mover) mover->speed(value);
}

void ObjectLayerController::ChangeSettings(const LayerCreator& settings, Mover* layerMover,
                                           int layerIndex) {
  index = layerIndex;
  PlaceLayerAtDepth(transform(), layerIndex);
  TakeSettings(settings);
  // With a mover of another kind the reference is not replaced; without one, Speed gives 0 and
  // Start sets no heading.
  if (auto* directional = dynamic_cast<DirectionalMover*>(layerMover)) mover = directional;
}

void ObjectLayerController::Start() {
  NextObjectTime = world().time().time + StartTime();
  _firstGo = true;
  if (DirectionalMover* m = mover.Get()) {
    m->speed(LayerSpeed());
    // Both forms: the heading holds whether the mover's own first frame runs before or after.
    const Engine::Vector3 dir = ScrollDirection();
    m->MoverDirection = dir.y < 0 ? EightDirection::Down : EightDirection::Left;
    m->ChangeDirection(dir);
  }
}

void ObjectLayerController::Update() {
  if (!Loop() && !_firstGo) return;
  if (ObjectCount() == 0 || world().time().time < NextObjectTime) return;
  CreateNextObject();
  // Onto the planned time, so a late frame does not shift the schedule.
  NextObjectTime += GetWaitTime();
  // The index moves only after the wait is read, because that wait belongs to the entry just
  // spawned.
  if (NextObjectIndex + 1 < ObjectCount()) {
    ++NextObjectIndex;
  } else {
    NextObjectIndex = 0;
    _firstGo = false;
  }
}

Engine::GameObject* ObjectLayerController::Spawn(const Engine::TemplateRef& t, float lifetime) {
  if (!t) return nullptr;
  Engine::GameObject* copy = Engine::Instantiate(t, &transform());
  if (!copy) return nullptr;
  Position(copy->transform());
  Rotate(copy->transform());
  Scale(copy->transform());
  world().Destroy(copy, lifetime);
  return copy;
}

void ObjectLayerController::Position(Engine::Transform& object) {
  const Engine::Rect field =
      LevelController::IsInitialize() ? LevelController::Instance()->GameField() : Engine::Rect{};
  const Engine::Vector2 at = FieldPlace(field.size(), AcrossField(), Offset());
  object.position({at.x, at.y, transform().position().z});
}

// A field of 8 x 10 with f 0.25 and offset 1 gives (-2, 11); f 0.5 lands on x = 0.
Engine::Vector2 TopEdgePlace(Engine::Vector2 size, float f, float offset) {
  return {size.x * (f - 0.5f), size.y + offset};
}

Engine::Vector2 RightEdgePlace(Engine::Vector2 size, float f, float offset) {
  return {size.x + offset, size.y * (f - 0.5f)};
}

}  // namespace Korvex
