#include "game/scenery/scenery_components.hpp"

#include "engine/library/registry.hpp"
#include "game/scenery/advance_object_layer_data.hpp"
#include "game/scenery/background_controller.hpp"
#include "game/scenery/orthographic_camera.hpp"
#include "game/scenery/random_object_layer_data.hpp"
#include "game/scenery/seamless_layer_controller.hpp"
#include "game/scenery/zoom_fx.hpp"

namespace Korvex {

void RegisterSceneryComponents(Engine::ComponentRegistry& registry) {
  registry.Register<OrthographicCamera>("OrthographicCamera");
  registry.Register<ZoomFX>("ZoomFX");
  registry.Register<BackgroundController>("BackgroundController");
  registry.Register<SeamlessLayers>("SeamlessLayers");
  registry.Register<RandomObjectLayers>("RandomObjectLayers");
  registry.Register<AdvanceObjectLayers>("AdvanceObjectLayers");
  registry.Register<ZoomFXByMover>("ZoomFXByMover");
}

}  // namespace Korvex
