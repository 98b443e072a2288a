#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
/// The agent components that content files may name.
void RegisterAgentsComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
