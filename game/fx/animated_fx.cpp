#include "game/fx/animated_fx.hpp"

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace Korvex {

void AnimatedFX::Awake() {
  if (!_myAnimator) _myAnimator = gameObject().GetComponent<Engine::Animator>();
  Engine::Animator* animator = _myAnimator.Get();
  if (!animator) {
    // Nothing to play: the effect ends as soon as it starts.
    Engine::Log::Info("AnimatedFX on \"" + gameObject().name + "\" has no animator");
    return;
  }
  animator->enabled(false);
  _clipLength = animator->CurrentStateLength();
}

void AnimatedFX::OnEnable() { StartRoutine(PlayClip(EnableDelay)); }

void AnimatedFX::OnDisable() {
  // So that the next activation plays the animation from its start.
  if (Engine::Animator* animator = _myAnimator.Get()) animator->enabled(false);
}

Engine::Routine AnimatedFX::PlayClip(float delay) {
  // No delay starts the animation in the frame the effect appears.
  if (delay > 0) co_await Engine::WaitSeconds{delay};
  if (Engine::Animator* animator = _myAnimator.Get()) animator->enabled(true);
  switch (AfterPlayAction) {
    case FXAfterPlayOption::Destroy: DestroyAfterPlay(); break;
    case FXAfterPlayOption::Disable: StartRoutine(DisableAfterPlay()); break;
    case FXAfterPlayOption::None: break;
  }
}

void AnimatedFX::DestroyAfterPlay() { world().Destroy(&gameObject(), _clipLength); }

Engine::Routine AnimatedFX::DisableAfterPlay() {
  co_await Engine::WaitSeconds{_clipLength};
  gameObject().SetActive(false);
  co_await Engine::NextFrame{};
}

}  // namespace Korvex
