#include "engine/library/registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_system_renderer.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"

namespace Engine {

// Every engine component that content files may name. Physics, particles and rendering add
// their types here.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Camera>("Camera");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Canvas>("Canvas");
  registry.Register<Image>("Image");
  registry.Register<Text>("Text");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<Slider>("Slider");
  registry.Register<ScrollRect>("ScrollRect");
  registry.Register<RectMask2D>("RectMask2D");
  registry.Register<VerticalLayout>("VerticalLayout");
  registry.Register<UIScreen>("UIScreen");
  registry.Register<EventSystem>("EventSystem");
  registry.Register<Rigidbody2D>("Rigidbody2D");
  registry.Register<BoxCollider2D>("BoxCollider2D");
  registry.Register<CircleCollider2D>("CircleCollider2D");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
  registry.Register<SpriteRenderer>("SpriteRenderer");
  registry.Register<Animator>("Animator");
}

}  // namespace Engine
