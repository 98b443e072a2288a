#pragma once
// An effect object that plays its animation each time it becomes active (after a delay) and
// then destroys or deactivates itself, or stays.
#include <cstdint>

#include "engine/content/fields.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace Korvex {

enum class FXAfterPlayOption : int32_t { Destroy = 0, Disable = 1, None = 2 };

class AnimatedFX : public Engine::Component {
 public:
  FXAfterPlayOption AfterPlayAction = FXAfterPlayOption::Destroy;
  /// Seconds between becoming active and the animation's start.
  float EnableDelay = 0;
  /// The animator of this object when not set.
  Engine::Ref<Engine::Animator> _myAnimator;

  /// Seconds one play of the animation lasts (known after the creation step).
  float ClipLength() const { return _clipLength; }
  /// Seconds from becoming active to the end of the animation.
  float GetPlayTime() const { return EnableDelay + _clipLength; }

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    ENGINE_FIELD(f, AnimatedFX::AfterPlayAction);
    ENGINE_FIELD(f, AnimatedFX::EnableDelay).Min(0);
    ENGINE_FIELD(f, AnimatedFX::_myAnimator);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Waits `delay`, starts the animator, then arranges what happens after the play.
  virtual Engine::Routine PlayClip(float delay);
  void DestroyAfterPlay();
  Engine::Routine DisableAfterPlay();

  float _clipLength = 0;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::FXAfterPlayOption> {
  static constexpr EnumValue values[] = {{"Destroy", 0}, {"Disable", 1}, {"None", 2}};
};
