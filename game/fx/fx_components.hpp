#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
/// The visual effect components that content files may name.
void RegisterFXComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
