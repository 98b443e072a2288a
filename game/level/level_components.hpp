/*
 * Declares the call that registers the level's components with an engine registry.
 */
#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
void RegisterLevelComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
