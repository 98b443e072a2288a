/*
 * Adds the effect component types to the registry.
 */
#include "game/fx/fx_components.hpp"

#include "engine/library/registry.hpp"
#include "game/fx/animated_fx.hpp"
#include "game/fx/animated_sprite_fx.hpp"
#include "game/fx/explosion_sequence.hpp"
#include "game/fx/flash_fx.hpp"
#include "game/fx/objects_control.hpp"
#include "game/fx/pick_up_fx_controller.hpp"
#include "game/fx/screen_shake.hpp"

namespace Korvex {

// A new effect component needs its own line here. ObjectSettings has none because it is a plain
// struct, read as a field of the entries in ObjectsControl and PickUpFXController.
void RegisterFXComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, FlashFX);
  ENGINE_REGISTER(registry, ScreenShake);
  ENGINE_REGISTER(registry, ExplosionSequence);
  ENGINE_REGISTER(registry, ObjectsControl);
  ENGINE_REGISTER(registry, PickUpFXController);
  ENGINE_REGISTER(registry, AnimatedFX);
  ENGINE_REGISTER(registry, AnimatedSpriteFX);
}

}  // namespace Korvex
