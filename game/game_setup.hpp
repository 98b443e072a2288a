#pragma once
// Everything the game adds to a fresh engine: its component types and its world systems.
namespace Engine {
class ComponentRegistry;
class ContentLibrary;
class World;
}  // namespace Engine

namespace Korvex {

/// Registers the engine's and the game's component types (idempotent).
void RegisterGameComponents(Engine::ComponentRegistry& registry);
/// Adds the systems a game world runs (physics, particles) and wires content to them.
void InstallGameSystems(Engine::World& world, Engine::ContentLibrary& content);

}  // namespace Korvex
