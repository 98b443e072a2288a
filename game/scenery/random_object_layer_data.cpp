/*
 * Ties a layer's description to content, to its controller and to start-up. The field list maps
 * content names to members, CreateLayer asks for the controller and mover that suit the level's
 * view, and the scene component waits for stage 3 before handing its descriptions to the
 * background controller.
 */
#include "game/scenery/random_object_layer_data.hpp"

#include "game/level/level_initializer.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/random_object_layer_controller.hpp"

namespace Korvex {

// Only the durations carry a minimum of 0; Speed, Position, Offset and the scale limits have no
// bound here.
void RandomObjectLayerData::DeclareFields(Engine::Fields<RandomObjectLayerData>& f) {
  f.Add("UseRandomObject", &RandomObjectLayerData::UseRandomObject);
  f.Add("Objects", &RandomObjectLayerData::Objects);
  f.Add("Speed", &RandomObjectLayerData::Speed);
  f.Add("StartTime", &RandomObjectLayerData::StartTime).Min(0);
  f.Add("WaitTime", &RandomObjectLayerData::WaitTime).Min(0);
  f.Add("RandomWaitTime", &RandomObjectLayerData::RandomWaitTime);
  f.Add("MinRandomWaitTime", &RandomObjectLayerData::MinRandomWaitTime).Min(0);
  f.Add("MaxRandomWaitTime", &RandomObjectLayerData::MaxRandomWaitTime).Min(0);
  f.Add("Loop", &RandomObjectLayerData::Loop);
  f.Add("Position", &RandomObjectLayerData::Position);
  f.Add("RandomPosition", &RandomObjectLayerData::RandomPosition);
  f.Add("rotationOption", &RandomObjectLayerData::rotationOption);
  f.Add("Rotation", &RandomObjectLayerData::Rotation);
  f.Add("scaleOption", &RandomObjectLayerData::scaleOption);
  f.Add("Scale", &RandomObjectLayerData::Scale);
  f.Add("MinRandomScale", &RandomObjectLayerData::MinRandomScale);
  f.Add("MaxRandomScale", &RandomObjectLayerData::MaxRandomScale);
  f.Add("ElementLifetime", &RandomObjectLayerData::ElementLifetime).Min(0);
  f.Add("Offset", &RandomObjectLayerData::Offset);
  f.Add("Index", &RandomObjectLayerData::Index);
}

ILayerController* RandomObjectLayerData::CreateLayer(int index, Engine::Transform* parent,
                                                     LevelViewType viewType) const {
  // The explicit template arguments select the base class's template rather than this override, so
  // the call does not recurse.
  return LayerCreator::CreateLayer<RandomObjectLayerControllerVertical,
                                   RandomObjectLayerControllerHorizontal, DirectionalMover>(
      "Random Object Layer", index, parent, viewType);
}

void RandomObjectLayers::Awake() {
  // Awake only subscribes: Layers is read when stage 3 runs, after the camera has been fitted in
  // stage 2.
  LevelInitializer::Subscribe(3, VoidCallback::Bind<&RandomObjectLayers::SubmitLayers>(this));
}

void RandomObjectLayers::SubmitLayers() {
  BackgroundController::Instance()->SubmitLayerList(Layers);
}

}  // namespace Korvex
