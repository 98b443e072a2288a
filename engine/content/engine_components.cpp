#include "engine/content/registry.hpp"

namespace Engine {

// Every engine component that content files may name. Physics, particles and rendering add
// their types here.
void RegisterEngineComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace Engine
