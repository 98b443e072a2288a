/*
 * Polls the mover's four-way direction each frame and writes the matching sprite and mirror flags
 * straight to the renderer. Idle is handled in Update itself, while the four moving directions go
 * through Show, which receives the wanted sprite, its opposite and the flag for that axis.
 */
#include "game/motion/direction_sprite_swap.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

void DirectionSpriteSwap::DeclareFields(Engine::Fields<DirectionSpriteSwap>& f) {
  ENGINE_FIELD(f, DirectionSpriteSwap::mover);
  ENGINE_FIELD(f, DirectionSpriteSwap::TargetRenderer);
  ENGINE_FIELD(f, DirectionSpriteSwap::Idle);
  ENGINE_FIELD(f, DirectionSpriteSwap::Up);
  ENGINE_FIELD(f, DirectionSpriteSwap::Down);
  ENGINE_FIELD(f, DirectionSpriteSwap::Right);
  ENGINE_FIELD(f, DirectionSpriteSwap::Left);
  ENGINE_FIELD(f, DirectionSpriteSwap::FlipY);
  ENGINE_FIELD(f, DirectionSpriteSwap::FlipX);
}

void DirectionSpriteSwap::Start() {
  // Without both it does nothing; said once so a designer sees why the ship never turns.
  if (!mover || !TargetRenderer)
    Engine::Log::Info("DirectionSpriteSwap on \"" + gameObject().name +
                      "\" needs a mover and a target renderer");
}

void DirectionSpriteSwap::Update() {
  Mover* m = mover.Get();
  if (!m || !TargetRenderer) return;
  switch (m->BasicDirection()) {
    // Without an idle sprite the renderer keeps the last sprite and its mirroring, so a stopped
    // ship still faces the way it last moved.
    case FourDirection::None:
      if (!Idle.empty()) {
        TargetRenderer->flipX = TargetRenderer->flipY = false;
        TargetRenderer->sprite = Idle;
      }
      break;
    case FourDirection::Up: Show(Up, Down, FlipY, FlipAxis::Y); break;
    case FourDirection::Down: Show(Down, Up, FlipY, FlipAxis::Y); break;
    case FourDirection::Left: Show(Left, Right, FlipX, FlipAxis::X); break;
    case FourDirection::Right: Show(Right, Left, FlipX, FlipAxis::X); break;
  }
}

void DirectionSpriteSwap::Show(const Engine::SpritePath& main, const Engine::SpritePath& opposite,
                               bool flag, FlipAxis axis) {
  Engine::SpriteRenderer& r = *TargetRenderer;
  // Cleared first, or the mirroring of an earlier borrowed sprite would carry over to this one.
  r.flipX = r.flipY = false;
  if (!main.empty()) {
    r.sprite = main;
    return;
  }
  // The flag controls only the mirroring: with it off, the opposite is shown as it is. If both are
  // missing, the renderer gets an empty sprite.
  if (!opposite.empty() && flag) (axis == FlipAxis::X ? r.flipX : r.flipY) = true;
  r.sprite = opposite;
}

}  // namespace Korvex
