/*
 * Declares the registration call; the forward declaration spares includers the registry header.
 */
#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
void RegisterUIComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
