/*
 * Makes the scenery components known to the registry by name.
 */
#include "game/scenery/scenery_components.hpp"

#include "engine/library/registry.hpp"
#include "game/scenery/advance_object_layer_data.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/scenery/random_object_layer_data.hpp"
#include "game/scenery/seamless_layer_controller.hpp"
#include "game/scenery/zoom_fx.hpp"

namespace Korvex {

// RandomObjectLayers is listed, but not the controllers its entries create: CreateLayer makes
// those at run time. A new component that content files name needs a line here.
void RegisterSceneryComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, OrthographicCamera);
  ENGINE_REGISTER(registry, ZoomFX);
  ENGINE_REGISTER(registry, BackgroundController);
  ENGINE_REGISTER(registry, SeamlessLayers);
  ENGINE_REGISTER(registry, RandomObjectLayers);
  ENGINE_REGISTER(registry, AdvanceObjectLayers);
  ENGINE_REGISTER(registry, ZoomFXByMover);
}

}  // namespace Korvex
