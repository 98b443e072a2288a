/*
 * Fills a component registry with the engine's own types, from cameras and UI to 2D physics,
 * particles, sprites and animation. The content library looks up the "type" text of each described
 * component in the registry while it parses, and reports a name it cannot find as an error.
 * Registration therefore has to come before the first template or scene that uses these types is
 * loaded. The order of the entries carries no rule here.
 */
#include "engine/library/registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"

namespace Engine {

// Every engine component that content files may name. Physics, particles and rendering add
// their types here.
void RegisterEngineComponents(ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, Camera);
  ENGINE_REGISTER(registry, RectTransform);
  ENGINE_REGISTER(registry, Canvas);
  ENGINE_REGISTER(registry, CanvasGroup);
  ENGINE_REGISTER(registry, Image);
  ENGINE_REGISTER(registry, Text);
  ENGINE_REGISTER(registry, Button);
  ENGINE_REGISTER(registry, Toggle);
  ENGINE_REGISTER(registry, Slider);
  ENGINE_REGISTER(registry, ScrollRect);
  ENGINE_REGISTER(registry, RectMask2D);
  ENGINE_REGISTER(registry, VerticalLayout);
  ENGINE_REGISTER(registry, UIScreen);
  ENGINE_REGISTER(registry, EventSystem);
  ENGINE_REGISTER(registry, Rigidbody2D);
  ENGINE_REGISTER(registry, BoxCollider2D);
  ENGINE_REGISTER(registry, CircleCollider2D);
  ENGINE_REGISTER(registry, ParticleSystem);
  ENGINE_REGISTER(registry, ParticleSystemRenderer);
  ENGINE_REGISTER(registry, SpriteRenderer);
  ENGINE_REGISTER(registry, Animator);
}

}  // namespace Engine
