/*
 * Hands the registry the concrete motion types: movers, rotators, trackers and the sprite swaps.
 * Nothing is created here and no state is kept; the function only fills the registry it is given.
 * A new component that content files should be able to name needs its own line in the list and its
 * header among the includes.
 */
#include "game/motion/motion_components.hpp"

#include "engine/library/registry.hpp"
#include "game/motion/ai_mover.hpp"
#include "game/motion/basic_rotator.hpp"
#include "game/motion/curve_mover.hpp"
#include "game/motion/direction_sprite_swap.hpp"
#include "game/motion/direction_sprite_swap_advance.hpp"
#include "game/motion/direction_sprite_swap_gradual.hpp"
#include "game/motion/directional_mover.hpp"
#include "game/motion/focus_rotator.hpp"
#include "game/motion/missile_mover.hpp"
#include "game/motion/mover_speed_control.hpp"
#include "game/motion/mover_spinner.hpp"
#include "game/motion/patrol_mover.hpp"
#include "game/motion/pick_up_mover.hpp"
#include "game/motion/player_mover.hpp"
#include "game/motion/repeater_mover.hpp"
#include "game/motion/rotation_manager.hpp"
#include "game/motion/tilt_mover.hpp"
#include "game/motion/track_mover.hpp"
#include "game/motion/tracker.hpp"
#include "game/motion/tracker_detector.hpp"

namespace Korvex {

// Mover itself is abstract and not listed.
void RegisterMotionComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, DirectionalMover);
  ENGINE_REGISTER(registry, PlayerMover);
  ENGINE_REGISTER(registry, RepeaterMover);
  ENGINE_REGISTER(registry, TiltMover);
  ENGINE_REGISTER(registry, CurveMover);
  // Content need not name this one for a rotator's sake: rotators fetch it through
  // RotationManager::Of, which adds a manager when the object has none.
  ENGINE_REGISTER(registry, RotationManager);
  ENGINE_REGISTER(registry, BasicRotator);
  ENGINE_REGISTER(registry, MoverSpeedControl);
  ENGINE_REGISTER(registry, MoverSpinner);
  // MissileMover adds a plain one at start unless a tracker was already handed to it.
  ENGINE_REGISTER(registry, Tracker);
  ENGINE_REGISTER(registry, TrackerDetector);
  ENGINE_REGISTER(registry, TrackMover);
  ENGINE_REGISTER(registry, MissileMover);
  ENGINE_REGISTER(registry, FocusRotator);
  ENGINE_REGISTER(registry, AIMover);
  ENGINE_REGISTER(registry, PatrolMover);
  ENGINE_REGISTER(registry, PickUpMover);
  ENGINE_REGISTER(registry, DirectionSpriteSwap);
  ENGINE_REGISTER(registry, DirectionSpriteSwapAdvance);
  ENGINE_REGISTER(registry, DirectionSpriteSwapGradual);
}

}  // namespace Korvex
