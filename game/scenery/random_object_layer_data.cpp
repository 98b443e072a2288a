/*
 * Describes random-object layers to the content system and turns each description into a running
 * layer. RandomObjectLayers does nothing until start-up stage 3, then hands its whole list to the
 * background controller in one call. CreateLayer is the other half: it builds the controller for
 * the level's view type, paired with a DirectionalMover.
 */
#include "game/scenery/random_object_layer_data.hpp"

#include "game/level/level_initializer.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/random_object_layer_controller.hpp"

namespace Korvex {

void RandomObjectLayerData::DeclareFields(Engine::Fields<RandomObjectLayerData>& f) {
  ENGINE_FIELD(f, RandomObjectLayerData::UseRandomObject);
  ENGINE_FIELD(f, RandomObjectLayerData::Objects);
  ENGINE_FIELD(f, RandomObjectLayerData::Speed);
  ENGINE_FIELD(f, RandomObjectLayerData::StartTime).Min(0);
  ENGINE_FIELD(f, RandomObjectLayerData::WaitTime).Min(0);
  ENGINE_FIELD(f, RandomObjectLayerData::RandomWaitTime);
  ENGINE_FIELD(f, RandomObjectLayerData::MinRandomWaitTime).Min(0);
  ENGINE_FIELD(f, RandomObjectLayerData::MaxRandomWaitTime).Min(0);
  ENGINE_FIELD(f, RandomObjectLayerData::Loop);
  ENGINE_FIELD(f, RandomObjectLayerData::Position);
  ENGINE_FIELD(f, RandomObjectLayerData::RandomPosition);
  ENGINE_FIELD(f, RandomObjectLayerData::rotationOption);
  ENGINE_FIELD(f, RandomObjectLayerData::Rotation);
  ENGINE_FIELD(f, RandomObjectLayerData::scaleOption);
  ENGINE_FIELD(f, RandomObjectLayerData::Scale);
  ENGINE_FIELD(f, RandomObjectLayerData::MinRandomScale);
  ENGINE_FIELD(f, RandomObjectLayerData::MaxRandomScale);
  ENGINE_FIELD(f, RandomObjectLayerData::ElementLifetime).Min(0);
  ENGINE_FIELD(f, RandomObjectLayerData::Offset);
  ENGINE_FIELD(f, RandomObjectLayerData::Index);
}

ILayerController* RandomObjectLayerData::CreateLayer(int index, Engine::Transform* parent,
                                                     LevelViewType viewType) const {
  // Both controller variants are named here and viewType decides between them. The base-class
  // qualification reaches the template helper, which shares its name with this override.
  return LayerCreator::CreateLayer<RandomObjectLayerControllerVertical,
                                   RandomObjectLayerControllerHorizontal, DirectionalMover>(
      "Random Object Layer", index, parent, viewType);
}

void RandomObjectLayers::Awake() {
  // Stage 3 follows the camera's fitting in stage 2, so CameraRect is already filled when the
  // layers are submitted.
  LevelInitializer::Subscribe(3, VoidCallback::Bind<&RandomObjectLayers::SubmitLayers>(this));
}

void RandomObjectLayers::SubmitLayers() {
  BackgroundController::Instance()->SubmitLayerList(Layers);
}

}  // namespace Korvex
