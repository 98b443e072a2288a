/*
 * Translates the mover's eight-way direction into a sprite setting each frame and copies that
 * setting to the renderer. ByMover does the translation and Setting finds the matching member.
 * Update uses Setting a second time when the chosen entry borrows its picture from another one.
 */
#include "game/motion/direction_sprite_swap_advance.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

void SpriteSwapSetting::DeclareFields(Engine::Fields<SpriteSwapSetting>& f) {
  ENGINE_FIELD(f, SpriteSwapSetting::sprite);
  ENGINE_FIELD(f, SpriteSwapSetting::UseOther);
  ENGINE_FIELD(f, SpriteSwapSetting::FlipY);
  ENGINE_FIELD(f, SpriteSwapSetting::FlipX);
}

void DirectionSpriteSwapAdvance::DeclareFields(Engine::Fields<DirectionSpriteSwapAdvance>& f) {
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::mover);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::TargetRenderer);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::Idle);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::Up);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::Down);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::Left);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::Right);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::UpLeft);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::UpRight);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::DownLeft);
  ENGINE_FIELD(f, DirectionSpriteSwapAdvance::DownRight);
}

// The pointer refers to a member of this component, so it is valid only as long as the component
// is. None gives null, which callers must rule out before dereferencing.
const SpriteSwapSetting* DirectionSpriteSwapAdvance::Setting(SpriteDirection direction) const {
  switch (direction) {
    case SpriteDirection::Idle: return &Idle;
    case SpriteDirection::Up: return &Up;
    case SpriteDirection::Down: return &Down;
    case SpriteDirection::Left: return &Left;
    case SpriteDirection::Right: return &Right;
    case SpriteDirection::UpLeft: return &UpLeft;
    case SpriteDirection::UpRight: return &UpRight;
    case SpriteDirection::DownLeft: return &DownLeft;
    case SpriteDirection::DownRight: return &DownRight;
    case SpriteDirection::None: break;
  }
  return nullptr;
}

namespace {
// Standing still becomes Idle, and so does a value outside the enum. It never returns None, which
// is why Update can dereference the result of Setting without a check.
SpriteDirection ByMover(EightDirection d) {
  switch (d) {
    case EightDirection::None: return SpriteDirection::Idle;
    case EightDirection::Up: return SpriteDirection::Up;
    case EightDirection::UpLeft: return SpriteDirection::UpLeft;
    case EightDirection::UpRight: return SpriteDirection::UpRight;
    case EightDirection::Down: return SpriteDirection::Down;
    case EightDirection::DownLeft: return SpriteDirection::DownLeft;
    case EightDirection::DownRight: return SpriteDirection::DownRight;
    case EightDirection::Left: return SpriteDirection::Left;
    case EightDirection::Right: return SpriteDirection::Right;
  }
  return SpriteDirection::Idle;
}
}  // namespace

// Only reports the gap; Update tests both references again each frame, so setting them later still
// works.
void DirectionSpriteSwapAdvance::Start() {
  if (!mover || !TargetRenderer)
    Engine::Log::Info("DirectionSpriteSwapAdvance on \"" + gameObject().name +
                      "\" needs a mover and a target renderer");
}

void DirectionSpriteSwapAdvance::Update() {
  Mover* m = mover.Get();
  if (!m || !TargetRenderer) return;
  const SpriteSwapSetting& s = *Setting(ByMover(m->AdvanceDirection()));
  Engine::SpriteRenderer& r = *TargetRenderer;
  // The mirror flags come from the chosen setting even when the picture is borrowed. UpLeft with
  // UseOther UpRight and FlipX shows UpRight's sprite mirrored, whatever UpRight's own flags say.
  r.flipY = s.FlipY;
  r.flipX = s.FlipX;
  // Borrowing goes one level deep: the other setting's own UseOther is not followed. With no
  // borrowing and no sprite, the previous picture stays but takes the new flags.
  if (s.UseOther != SpriteDirection::None)
    r.sprite = Setting(s.UseOther)->sprite;  // may be missing: then nothing is drawn
  else if (!s.sprite.empty())
    r.sprite = s.sprite;
}

}  // namespace Korvex
