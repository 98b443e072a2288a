/*
 * Extends the base effect's steps so that the renderer stays off until the animator has been
 * started.
 */
#include "game/fx/animated_sprite_fx.hpp"

#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"

namespace Korvex {

void AnimatedSpriteFX::Awake() {
  if (!_myRenderer) _myRenderer = gameObject().GetComponent<Engine::Renderer>();
  if (Engine::Renderer* renderer = _myRenderer.Get()) renderer->enabled(false);
  AnimatedFX::Awake();
}

void AnimatedSpriteFX::OnDisable() {
  AnimatedFX::OnDisable();
  // Hidden again so that a later activation also waits out its delay unseen.
  if (Engine::Renderer* renderer = _myRenderer.Get()) renderer->enabled(false);
}

Engine::Routine AnimatedSpriteFX::PlayClip(float delay) {
  co_await AnimatedFX::PlayClip(delay);
  if (Engine::Renderer* renderer = _myRenderer.Get()) renderer->enabled(true);
}

}  // namespace Korvex
