/*
 * Supplies a scenery layer with the template, rotation, scale and wait of the list entry at
 * NextObjectIndex, and does nothing, or waits 0, when that index is outside the list.
 */
#include "game/scenery/advance_object_layer_controller.hpp"

#include "engine/scene/transform.hpp"

namespace Korvex {

// Settings of another type return false and leave the current ones untouched.
bool AdvanceObjectLayerController::TakeSettings(const LayerCreator& settings) {
  const auto* data = dynamic_cast<const AdvanceObjectLayerData*>(&settings);
  if (data) Settings = *data;
  return data != nullptr;
}

void AdvanceObjectLayerController::CreateNextObject() {
  if (AtEntry()) Spawn(NextObject().LayerObject, Settings.Lifetime);
}

float AdvanceObjectLayerController::GetWaitTime() {
  return AtEntry() ? NextObject().TimeForNextObject : 0;
}

void AdvanceObjectLayerController::Rotate(Engine::Transform& object) {
  if (AtEntry()) object.eulerAngles(NextObject().Rotation);
}

void AdvanceObjectLayerController::Scale(Engine::Transform& object) {
  if (AtEntry()) object.localScale(NextObject().Scale);
}

}  // namespace Korvex
