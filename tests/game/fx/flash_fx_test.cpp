// Hit flashes: the tint grows from white to the flash colour over the flash time and snaps back;
// overlapping flashes run side by side; renderers without a sprite flash their material.
#include "game/fx/flash_fx.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/game/fx/fx_fixture.hpp"

namespace Korvex {
namespace {

using Engine::Color;

void ExpectColor(Color got, Color want, const char* when) {
  EXPECT_NEAR(got.r, want.r, 0.03f) << when;
  EXPECT_NEAR(got.g, want.g, 0.03f) << when;
  EXPECT_NEAR(got.b, want.b, 0.03f) << when;
  EXPECT_NEAR(got.a, want.a, 0.03f) << when;
}

// Tests raise events on the agent and read the tint from the sprite; both pointers refer to the
// object that Make built last.
class Flash : public ::testing::Test {
 protected:
  // An agent with a sprite and a flash for each (event, colour, time) entry.
  FlashFX* Make(std::vector<FlashFX::FlashObject> entries, bool withRenderer = true) {
    Engine::GameObject* o = run.world.CreateObject("Enemy");
    // Target, renderer and entries must be in place before activation, as the flash subscribes to
    // the agent from them.
    o->SetActive(false);
    agent = o->AddComponent<Testing::HandAgent>();
    sprite = o->AddComponent<Engine::SpriteRenderer>();
    FlashFX* flash = o->AddComponent<FlashFX>();
    flash->TargetAgent = agent;
    // Without this the flash has no renderer set, even though a sprite renderer sits on the same
    // object.
    if (withRenderer) flash->TargetRenderer = sprite;
    flash->FlashsFX = std::move(entries);
    o->SetActive(true);
    run.Step();
    return flash;
  }
  static FlashFX::FlashObject Entry(AllAgentEvents e, Color c, float time) {
    FlashFX::FlashObject f;
    f.Event = e;
    f.color = c;
    f.FlashTime = time;
    return f;
  }

  Testing::LevelFixture run;
  Testing::HandAgent* agent = nullptr;
  Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(Flash, TurnsPinkHalfwayToRedAndWhiteOnceOver) {
  Make({Entry(AllAgentEvents::TakeHealthDamage, {1, 0, 0, 1}, 0.2f)});
  agent->Hit();
  ExpectColor(sprite->color, {1, 1, 1, 1}, "at the hit");
  run.RunSeconds(0.1);
  ExpectColor(sprite->color, {1, 0.5f, 0.5f, 1}, "0.1 s after the hit");
  run.RunSeconds(0.07);
  EXPECT_LT(sprite->color.g, 0.15f) << "nearly red just before the end";
  run.RunSeconds(0.03);
  ExpectColor(sprite->color, {1, 1, 1, 1}, "after 0.2 s");
}

// The first flash runs from 0 to 0.2 s and the second from 0.1 to 0.3 s. At 0.25 s the second is
// three quarters through, leaving red near 0.25; the first one's return to white must not wipe
// that out. At 0.35 s both are over.
TEST_F(Flash, TwoHitsInARowFlashSideBySideAndSettleOnWhiteAfterTheLater) {
  Make({Entry(AllAgentEvents::TakeHealthDamage, {0, 0, 1, 1}, 0.2f)});
  agent->Hit();
  run.RunSeconds(0.1);
  agent->Hit();
  run.RunSeconds(0.15);  // the first is over, the second still running
  EXPECT_LT(sprite->color.r, 0.5f) << "the second flash still tints";
  run.RunSeconds(0.1);
  ExpectColor(sprite->color, {1, 1, 1, 1}, "after the later flash");
}

TEST_F(Flash, EachEventHasItsOwnColourAndAZeroTimeShowsItForOneFrame) {
  Make({Entry(AllAgentEvents::TakeHealthDamage, {1, 0, 0, 1}, 0.2f),
        Entry(AllAgentEvents::TakeShieldDamage, {0, 1, 0, 0.5f}, 0)});
  // The colour, including its alpha of 0.5, must be set within this call, because no frame runs
  // before the check.
  agent->OnTakeShieldDamage(nullptr);
  ExpectColor(sprite->color, {0, 1, 0, 0.5f}, "the shield flash at once");
  run.Step();
  ExpectColor(sprite->color, {1, 1, 1, 1}, "a frame later");
}

// The plain renderer has no sprite colour, so the tint is read from the material's "_Color".
// Towards black each colour channel is halved midway, while alpha stays 1.
TEST_F(Flash, ARendererWithoutASpriteFlashesItsMaterial) {
  Engine::GameObject* o = run.world.CreateObject("Glow");
  o->SetActive(false);
  auto* target = o->AddComponent<Testing::HandAgent>();
  auto* renderer = o->AddComponent<Engine::Renderer>();
  FlashFX* flash = o->AddComponent<FlashFX>();
  flash->TargetAgent = target;
  flash->TargetRenderer = renderer;
  flash->FlashsFX = {Entry(AllAgentEvents::TakeHealthDamage, {0, 0, 0, 1}, 0.2f)};
  o->SetActive(true);
  // The hit comes straight after activation without a step, so the subscription must already exist
  // by then.
  target->Hit();
  run.RunSeconds(0.1);
  ExpectColor(renderer->GetColor("_Color"), {0.5f, 0.5f, 0.5f, 1}, "halfway");
}

TEST_F(Flash, AnEventTheAgentLacksIsLoggedAndTheOthersStillFlash) {
  // Created before Make, because the failed subscription is logged while the flash is being set
  // up.
  Engine::CapturingLogSink log;
  // The failing entry stands first, so the later flash proves that setup carries on past it.
  Make({Entry(AllAgentEvents::WeaponUpgrade, {0, 0, 1, 1}, 0.2f),
        Entry(AllAgentEvents::TakeHealthDamage, {1, 0, 0, 1}, 0.2f)});
  EXPECT_EQ(log.Count("Subscribe failed"), 1);
  agent->Hit();
  run.RunSeconds(0.1);
  EXPECT_LT(sprite->color.g, 0.7f);
}

TEST_F(Flash, WithoutARendererNothingIsSetUpAndNothingIsSaid) {
  Engine::CapturingLogSink log;
  // This event would log a failed subscription if one were attempted, so the empty log shows that
  // setup ends before reaching the agent.
  Make({Entry(AllAgentEvents::WeaponUpgrade, {1, 0, 0, 1}, 0.2f),
        Entry(AllAgentEvents::TakeHealthDamage, {1, 0, 0, 1}, 0.2f)},
       false);
  agent->Hit();
  run.RunSeconds(0.1);
  ExpectColor(sprite->color, {1, 1, 1, 1}, "never tinted");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Flash, ADestroyedFlashLeavesTheAgentsLaterHitsAlone) {
  FlashFX* flash = Make({Entry(AllAgentEvents::TakeHealthDamage, {1, 0, 0, 1}, 0.2f)});
  // The step completes the removal. The agent lives on, so its next hit would still reach the
  // flash if the subscription had been left behind.
  run.world.Destroy(flash);
  run.Step();
  agent->Hit();
  run.RunSeconds(0.1);
  ExpectColor(sprite->color, {1, 1, 1, 1}, "no flash from a removed component");
}

}  // namespace
}  // namespace Korvex
