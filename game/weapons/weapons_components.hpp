#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
/// The weapon components that content files may name.
void RegisterWeaponsComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
