/*
 * Keeps a signed position, frameDisplayed, that moves by at most one per timed step towards the
 * side the mover travels, or back to 0 when it travels to neither. Start must run first: it saves
 * the idle sprite, counts the frames and picks the axis from the level's view. Update then turns
 * the position into a sprite from one of two lists.
 */
#include "game/motion/direction_sprite_swap_gradual.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/level/level_lookup.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

namespace {
// An empty list has nothing missing: the ship just does not bank to that side.
bool HasMissing(const SpriteFrames& frames) {
  return std::any_of(frames.Frames.begin(), frames.Frames.end(),
                     [](const Engine::SpritePath& s) { return s.empty(); });
}
// Frame steps land on the frame clock; a rounding error must not cost a whole frame.
constexpr double kTimerSlack = 1e-4;
}  // namespace

void DirectionSpriteSwapGradual::DeclareFields(Engine::Fields<DirectionSpriteSwapGradual>& f) {
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::AgentMover);
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::TargetRenderer);
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::TimeBetweenFrames).Min(0);
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::Left);
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::Right);
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::Up);
  ENGINE_FIELD(f, DirectionSpriteSwapGradual::Down);
}

void DirectionSpriteSwapGradual::Start() {
  // Taken before Update swaps anything, as this is the only copy of the picture to return to.
  if (TargetRenderer) idleFrame = TargetRenderer->sprite;
  leftFramesCount = int(Left.Frames.size());
  rightFramesCount = int(Right.Frames.size());
  upFramesCount = int(Up.Frames.size());
  downFramesCount = int(Down.Frames.size());
  // Outside a level (a ship shown in a menu) it banks as in a vertical level.
  _horizontal = CurrentLevelView() == LevelViewType::Horizontal;
  // Gaps in the two lists this view does not use are ignored.
  isMissingFrames =
      _horizontal ? HasMissing(Up) || HasMissing(Down) : HasMissing(Left) || HasMissing(Right);
  if (!AgentMover || !TargetRenderer)
    Engine::Log::Info("DirectionSpriteSwapGradual on \"" + gameObject().name +
                      "\" needs a mover and a target renderer");
  else if (isMissingFrames)
    Engine::Log::Info("DirectionSpriteSwapGradual on \"" + gameObject().name +
                      "\" has a missing banking frame and stays on its idle frame");
}

void DirectionSpriteSwapGradual::Update() {
  Mover* mover = AgentMover.Get();
  if (!mover || !TargetRenderer || isMissingFrames) return;
  const double now = world().time().time;
  // With a step due at 1.08 s, a frame at 1.07995 s counts as on time instead of waiting for the
  // next one.
  if (now + kTimerSlack < frameSwapTimer) return;

  const int positive = _horizontal ? upFramesCount : rightFramesCount;
  const int negative = _horizontal ? downFramesCount : leftFramesCount;
  int way = 0;  // +1 towards the positive list, -1 towards the negative one
  if (_horizontal) {
    const VerticalDirection d = mover->UpAndDownDirection();
    way = d == VerticalDirection::Up ? 1 : d == VerticalDirection::Down ? -1 : 0;
  } else {
    const HorizontalDirection d = mover->SideToSideDirection();
    way = d == HorizontalDirection::Right ? 1 : d == HorizontalDirection::Left ? -1 : 0;
  }
  // A turn unwinds through idle: at 2, moving to the negative side gives 1, 0, -1 on successive
  // steps. At either end the position holds.
  if (way > 0 && frameDisplayed < positive)
    ++frameDisplayed;
  else if (way < 0 && frameDisplayed > -negative)
    --frameDisplayed;
  else if (way == 0 && frameDisplayed != 0)
    frameDisplayed += frameDisplayed > 0 ? -1 : 1;

  const SpriteFrames& positiveList = _horizontal ? Up : Right;
  const SpriteFrames& negativeList = _horizontal ? Down : Left;
  // The position stays between -negative and positive, so the index is in range as long as the
  // lists keep the sizes counted in Start. Position 3 shows entry 2, and -1 shows entry 0 of the
  // negative list.
  if (frameDisplayed == 0)
    TargetRenderer->sprite = idleFrame;
  else if (frameDisplayed > 0)
    TargetRenderer->sprite = positiveList.Frames[size_t(frameDisplayed - 1)];
  else
    TargetRenderer->sprite = negativeList.Frames[size_t(-frameDisplayed - 1)];
  // Restarted even when the picture did not change, so a new turn may wait up to
  // TimeBetweenFrames.
  frameSwapTimer = now + TimeBetweenFrames;
}

}  // namespace Korvex
