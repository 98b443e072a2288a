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

void RegisterFXComponents(Engine::ComponentRegistry& registry) {
  registry.Register<FlashFX>("FlashFX");
  registry.Register<ScreenShake>("ScreenShake");
  registry.Register<ExplosionSequence>("ExplosionSequence");
  registry.Register<ObjectsControl>("ObjectsControl");
  registry.Register<PickUpFXController>("PickUpFXController");
  registry.Register<AnimatedFX>("AnimatedFX");
  registry.Register<AnimatedSpriteFX>("AnimatedSpriteFX");
}

}  // namespace Korvex
