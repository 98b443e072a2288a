/*
 * Tints a renderer for a short time in answer to agent events. Awake passes the renderer and agent
 * to each entry, which subscribes itself; an event then starts a Flash routine on the component,
 * and that routine writes one colour per frame. The entries share one renderer, so where flashes
 * overlap the latest write shows.
 */
#include "game/fx/flash_fx.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

void FlashFX::DeclareFields(Engine::Fields<FlashFX>& f) {
  ENGINE_FIELD(f, FlashFX::TargetAgent);
  ENGINE_FIELD(f, FlashFX::TargetRenderer);
  ENGINE_FIELD(f, FlashFX::FlashsFX);
}

void FlashFX::Awake() {
  Engine::Renderer* renderer = TargetRenderer.Get();
  Agent* agent = TargetAgent.Get();
  if (!renderer || !agent) return;
  for (FlashObject& flash : FlashsFX)
    if (!flash.Initialize(*this, *renderer, *agent)) Engine::Log::Info("Subscribe failed");
}

// The callback keeps this entry's address, so FlashsFX must not be resized or reordered once Awake
// has run.
bool FlashFX::FlashObject::Initialize(FlashFX& instance, Engine::Renderer& target,
                                      Agent& targetAgent) {
  FlashFXInstance = &instance;
  TargetRender = &target;
  // Tied to the FlashFX: the agent may outlive it.
  return targetAgent.Subscribe(
      ZarnCallback::From(instance, [this](ZarnEventArgs* a) { StartFlash(a); }), Event);
}

void FlashFX::FlashObject::StartFlash(ZarnEventArgs*) {
  if (FlashFX* owner = FlashFXInstance.Get()) owner->StartRoutine(Flash());
}

Engine::Routine FlashFX::FlashObject::Flash() {
  if (!TargetRender) {
    co_await Engine::NextFrame{};
    co_return;
  }
  Engine::Clock& clock = FlashFXInstance->world().time();
  const double start = clock.time;
  const double end = start + FlashTime;
  // The comparison includes the end: with FlashTime 0, start equals end and the body still runs
  // once.
  while (clock.time <= end) {
    // A zero time shows the full colour for one frame rather than dividing by zero.
    const float t = FlashTime > 0 ? float((clock.time - start) / FlashTime) : 1.0f;
    SetRendererColor(SampleFlashColor(t));
    co_await Engine::NextFrame{};
  }
  SetRendererColor(Engine::Color{});
}

void FlashFX::FlashObject::SetRendererColor(Engine::Color c) {
  // Fetched again for each write, so a renderer that disappears during a flash is skipped.
  Engine::Renderer* renderer = TargetRender.Get();
  if (!renderer) return;
  if (auto* sprite = dynamic_cast<Engine::SpriteRenderer*>(renderer))
    sprite->color = c;
  else
    renderer->SetColor("_Color", c);
}

Engine::Color FlashFX::FlashObject::SampleFlashColor(float percentage) const {
  using Engine::Mathf::Lerp;
  // Halfway through, the default red gives (1, 0.5, 0.5, 1).
  return {Lerp(1, color.r, percentage), Lerp(1, color.g, percentage), Lerp(1, color.b, percentage),
          Lerp(1, color.a, percentage)};
}

}  // namespace Korvex
