#pragma once
// An animated effect whose sprite stays hidden until its animation starts (a delayed explosion
// shows nothing before it goes off).
#include "engine/content/fields.hpp"
#include "engine/render/renderer.hpp"
#include "game/fx/animated_fx.hpp"

namespace Korvex {

class AnimatedSpriteFX : public AnimatedFX {
 public:
  /// The renderer of this object when not set.
  Engine::Ref<Engine::Renderer> _myRenderer;

  static void DeclareFields(Engine::Fields<AnimatedSpriteFX>& f) {
    AnimatedFX::DeclareFields(f);
    ENGINE_FIELD(f, AnimatedSpriteFX::_myRenderer);
  }

 protected:
  void Awake() override;
  void OnDisable() override;
  Engine::Routine PlayClip(float delay) override;
};

}  // namespace Korvex
