// Animated effects: the animation starts after the delay each time the object becomes active,
// then the object is destroyed, deactivated or left; the sprite variant stays hidden until then.
#include "game/fx/animated_fx.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/fx/animated_sprite_fx.hpp"
#include "support/level_fixture.hpp"

namespace Korvex {
namespace {

// The pointers follow the effect made last. A test that makes two must keep its own reference to
// the first.
class AnimatedFXTest : public ::testing::Test {
 protected:
  // An effect with a one-second animation of four frames.
  template <class FX>
  FX* Make(FXAfterPlayOption after, float delay, bool active = true) {
    object = run.world.CreateObject("Effect");
    // The object stays inactive while it is assembled, because the effect starts on activation and
    // needs its frames, option and delay by then.
    object->SetActive(false);
    sprite = object->AddComponent<Engine::SpriteRenderer>();
    animator = object->AddComponent<Engine::Animator>();
    animator->frames = {"sprites/f0", "sprites/f1", "sprites/f2", "sprites/f3"};
    // Four frames at 4 per second give the one-second clip that the timings in the tests build on.
    animator->frameRate = 4;
    animator->loop = false;
    FX* fx = object->AddComponent<FX>();
    fx->AfterPlayAction = after;
    fx->EnableDelay = delay;
    if (active) object->SetActive(true);
    return fx;
  }

  Testing::LevelFixture run;
  Engine::GameObject* object = nullptr;
  Engine::SpriteRenderer* sprite = nullptr;
  Engine::Animator* animator = nullptr;
};

TEST_F(AnimatedFXTest, ADelayedEffectPlaysThenSwitchesOffAndPlaysAgainWhenSwitchedOn) {
  AnimatedFX* fx = Make<AnimatedFX>(FXAfterPlayOption::Disable, 0.5f);
  EXPECT_FLOAT_EQ(fx->ClipLength(), 1);
  // Play time is the delay plus the clip: 0.5 + 1.
  EXPECT_FLOAT_EQ(fx->GetPlayTime(), 1.5f);
  // The second round repeats the same timings to show that switching the object on starts the
  // delay and the animation afresh.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(animator->enabled()) << "waits out the delay, round " << round;
    run.RunSeconds(0.45);
    EXPECT_FALSE(animator->enabled()) << round;
    run.RunSeconds(0.1);
    EXPECT_TRUE(animator->enabled()) << "plays after 0.5 s, round " << round;
    EXPECT_EQ(sprite->sprite.Path(), "sprites/f0") << "from its first frame, round " << round;
    // This is 1.15 s after activation and so 0.65 s into the animation; frame 2 covers 0.5 to 0.75
    // s.
    run.RunSeconds(0.6);
    EXPECT_EQ(sprite->sprite.Path(), "sprites/f2") << round;
    EXPECT_TRUE(object->activeSelf()) << round;
    run.RunSeconds(0.4);
    EXPECT_FALSE(object->activeSelf()) << "off 1.5 s after it came on, round " << round;
    EXPECT_FALSE(animator->enabled()) << round;
    object->SetActive(true);
  }
}

TEST_F(AnimatedFXTest, DestroyRemovesTheObjectWhenTheAnimationEndsAndNoneLeavesIt) {
  Make<AnimatedFX>(FXAfterPlayOption::Destroy, 0);
  // A Ref turns false once its object is destroyed, so it can still be tested afterwards, unlike
  // the raw pointer.
  Engine::Ref<Engine::GameObject> destroyed = object;
  EXPECT_TRUE(animator->enabled()) << "no delay: it plays at once";
  // From here on the fixture's object, animator and sprite belong to this second effect. Both
  // effects started together, so the same checks at 0.95 and 1.05 s serve them both.
  Make<AnimatedFX>(FXAfterPlayOption::None, 0);
  Engine::Ref<Engine::GameObject> kept = object;
  run.RunSeconds(0.95);
  EXPECT_TRUE(destroyed);
  run.RunSeconds(0.1);
  EXPECT_FALSE(destroyed);
  run.RunSeconds(2);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->activeSelf());
  EXPECT_EQ(sprite->sprite.Path(), "sprites/f3") << "holding its last frame";
}

// The sprite's visibility has to follow the animator in both rounds: off during the delay, on at
// 0.55 s, and off once more at 1.55 s when the object is inactive, ready for the next activation.
TEST_F(AnimatedFXTest, TheSpriteVariantHidesItsSpriteUntilTheAnimationStarts) {
  Make<AnimatedSpriteFX>(FXAfterPlayOption::Disable, 0.5f);
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(sprite->enabled()) << "hidden during the delay, round " << round;
    run.RunSeconds(0.55);
    EXPECT_TRUE(sprite->enabled()) << "shown with the animation, round " << round;
    run.RunSeconds(1);
    EXPECT_FALSE(object->activeSelf()) << round;
    EXPECT_FALSE(sprite->enabled()) << "hidden again once off, round " << round;
    object->SetActive(true);
  }
}

TEST_F(AnimatedFXTest, WithoutAnAnimatorItSaysSoAndGoesAtOnce) {
  // The sink must exist before activation, since the message is logged at that moment.
  Engine::CapturingLogSink log;
  // Built by hand because Make would add an animator. The option and delay keep their defaults.
  Engine::GameObject* o = run.world.CreateObject("Bare Effect");
  o->SetActive(false);
  o->AddComponent<AnimatedSpriteFX>();
  o->SetActive(true);
  Engine::Ref<Engine::GameObject> bare = o;
  EXPECT_EQ(log.Count("AnimatedFX on \"Bare Effect\" has no animator"), 1);
  // The object outlives its own activation, which lets the reference be taken above, and is gone
  // within these two frames.
  run.Step(2);
  EXPECT_FALSE(bare);
}

}  // namespace
}  // namespace Korvex
