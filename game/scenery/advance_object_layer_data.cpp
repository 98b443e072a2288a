/*
 * Turns an advancing-object description into a layer object with a directional mover, and passes a
 * scene's list of such descriptions to the background controller one stage before layers are
 * created.
 */
#include "game/scenery/advance_object_layer_data.hpp"

#include "game/level/level_initializer.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/scenery/advance_object_layer_controller.hpp"
#include "game/scenery/background_controller.hpp"

namespace Korvex {

ILayerController* AdvanceObjectLayerData::CreateLayer(int index, Engine::Transform* parent,
                                                      LevelViewType viewType) const {
  return LayerCreator::CreateLayer<AdvanceObjectLayerControllerVertical,
                                   AdvanceObjectLayerControllerHorizontal, DirectionalMover>(
      "Advance Object Layer", index, parent, viewType);
}

void AdvanceObjectLayers::Awake() {
  LevelInitializer::Subscribe(3, VoidCallback::Bind<&AdvanceObjectLayers::SubmitLayers>(this));
}

// The controller receives the address of each element, so Layers must not be resized before stage
// 4 reads them.
void AdvanceObjectLayers::SubmitLayers() {
  BackgroundController::Instance()->SubmitLayerList(Layers);
}

}  // namespace Korvex
