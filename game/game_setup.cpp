/*
 * Prepares the engine for the game in two independent steps. RegisterGameComponents fills a
 * registry with component types, while InstallGameSystems equips one world with its systems and
 * connects the content library to it. The order of the installs matters, for stepping as well as
 * for drawing.
 */
#include "game/game_setup.hpp"

#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/particles/particle_world.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/frame_rate_overlay.hpp"
#include "engine/render/render_pass.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/event_routing.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "game/ads/ads_components.hpp"
#include "game/agents/agents_components.hpp"
#include "game/audio/audio_components.hpp"
#include "game/designer/designer_tools.hpp"
#include "game/fx/fx_components.hpp"
#include "game/level/level_components.hpp"
#include "game/motion/motion_components.hpp"
#include "game/scenery/scenery_components.hpp"
#include "game/shell/shell_components.hpp"
#include "game/ui/ui_components.hpp"
#include "game/weapons/weapons_components.hpp"

namespace Korvex {

// Each area of the game lists its own types, so a new component belongs in its area's function and
// only a new area needs a line here.
void RegisterGameComponents(Engine::ComponentRegistry& registry) {
  Engine::RegisterEngineComponents(registry);
  RegisterShellComponents(registry);
  RegisterLevelComponents(registry);
  RegisterAgentsComponents(registry);
  RegisterMotionComponents(registry);
  RegisterUIComponents(registry);
  RegisterWeaponsComponents(registry);
  RegisterAudioComponents(registry);
  RegisterAdsComponents(registry);
  RegisterSceneryComponents(registry);
  RegisterFXComponents(registry);
}

void InstallGameSystems(Engine::World& world, Engine::ContentLibrary& content) {
  world.scenes().SetLoader(content.MakeSceneLoader());
  // With no gravity, bodies move only as the game drives them.
  Engine::Physics2D::Install(world).gravity({0, 0});
  Engine::ParticleWorld::Install(world);  // right after the physics: bullets step after Box2D
  Engine::RenderPass::Install(world, content.Root());
  Engine::UIRenderer::Install(world);
  Engine::EventRouting::Install(world);
  DesignerTools::Install(world);
  Engine::FrameRateOverlay::Install(world);  // last: over every canvas
  // Lets content name layers by text and get the same indices that the engine's layer table uses.
  content.layerIndex = [](const std::string& name) { return Engine::Layers::NameToLayer(name); };
}

}  // namespace Korvex
