#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
/// The mover components that content files may name.
void RegisterMotionComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
