#include "engine/content/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"

namespace Engine {

// Every engine component that content files may name. Physics, particles and rendering add
// their types here.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<Image>("Image");
  registry.Register<EventSystem>("EventSystem");
}

}  // namespace Engine
