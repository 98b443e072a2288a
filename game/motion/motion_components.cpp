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
  registry.Register<DirectionalMover>("DirectionalMover");
  registry.Register<PlayerMover>("PlayerMover");
  registry.Register<RepeaterMover>("RepeaterMover");
  registry.Register<TiltMover>("TiltMover");
  registry.Register<CurveMover>("CurveMover");
  registry.Register<RotationManager>("RotationManager");
  registry.Register<BasicRotator>("BasicRotator");
  registry.Register<MoverSpeedControl>("MoverSpeedControl");
  registry.Register<MoverSpinner>("MoverSpinner");
  registry.Register<Tracker>("Tracker");
  registry.Register<TrackerDetector>("TrackerDetector");
  registry.Register<TrackMover>("TrackMover");
  registry.Register<MissileMover>("MissileMover");
  registry.Register<FocusRotator>("FocusRotator");
  registry.Register<AIMover>("AIMover");
  registry.Register<PatrolMover>("PatrolMover");
  registry.Register<PickUpMover>("PickUpMover");
  registry.Register<DirectionSpriteSwap>("DirectionSpriteSwap");
  registry.Register<DirectionSpriteSwapAdvance>("DirectionSpriteSwapAdvance");
  registry.Register<DirectionSpriteSwapGradual>("DirectionSpriteSwapGradual");
}

}  // namespace Korvex
