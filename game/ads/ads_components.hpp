/*
 * Declares the function that adds the advertising component to a registry.
 */
#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
void RegisterAdsComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
