/*
 * Declares the shell's registration call; a forward declaration stands in for the registry's
 * header.
 */
#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
void RegisterShellComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
