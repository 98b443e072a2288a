#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
/// The camera and scenery components that content files may name.
void RegisterSceneryComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
