/*
 * Declares the audio registration, naming the registry only by forward declaration.
 */
#pragma once
namespace Engine {
class ComponentRegistry;
}
namespace Korvex {
void RegisterAudioComponents(Engine::ComponentRegistry& registry);
}  // namespace Korvex
