// Shot effects: a copied effect turned and placed at each shot, kept or removed after its
// lifetime, following what it is constrained to; and shot sounds with and without a cool-down.
#include <gmock/gmock.h>

#include "game/audio/audio_manager.hpp"
#include "game/weapons/shot_fx.hpp"
#include "game/weapons/shot_sfx.hpp"
#include "game/weapons/weapon_stage_data.hpp"
#include "support/level_fixture.hpp"
#include "support/recording_audio.hpp"

namespace Korvex {
namespace {

// Raises shot events when the test says so.
class FakeWeapon : public Engine::Component, public INormalWeapon {
 public:
  // Stubs that only satisfy the interface: the effects under test react to the two events, which
  // Shoot() and Land() raise directly without looking at the firing state.
  const WeaponStageData* CurrentStage() const override { return nullptr; }
  bool IsFiring() const override { return false; }
  void IsFiring(bool) override {}
  float Rate() const override { return 0; }
  void Rate(float) override {}
  void Initialize() override {}
  void SetToStage(const WeaponStageData&) override {}
  void StartDestroy() override {}
  void Fire() override {}

  // The arguments live on the stack, so the pointer handed to listeners is valid only during the
  // call.
  void Shoot(float angle, Engine::Vector3 at) {
    ShotFireArgs args(angle, at);
    OnShotFire(&args);
  }
  // `hit` may be null, for a landing that names no object.
  void Land(float angle, Engine::Vector3 at, Engine::GameObject* hit) {
    ShotLandArgs args(angle, at, hit);
    OnShotLand(&args);
  }
};

class ShotEffects : public testing::Test {
 protected:
  // Members are initialized in declaration order, so `run` has to stay declared above `audio`,
  // which is installed into its world.
  ShotEffects() : audio(Testing::RecordingAudioBackend::Install(run.world)) {
    run.content.AddFile("audio/mixers/master_mixer.json", Testing::kTestMixer);
    flash = run.Template("templates/fx/flash", R"({"name": "Flash"})");
  }

  template <class C>
  std::pair<FakeWeapon*, C*> Weapon(const std::function<void(C&)>& setUp) {
    Engine::GameObject* o = run.world.CreateObject("Gun");
    // Built while inactive so that setUp can fill in the fields before the component starts; the
    // step after activation lets it start and attach to the weapon beside it.
    o->SetActive(false);
    auto* weapon = o->AddComponent<FakeWeapon>();
    C* c = o->AddComponent<C>();
    setUp(*c);
    o->SetActive(true);
    run.Step();
    return {weapon, c};
  }
  // Recognizes effects by the name in the flash template and looks only at root objects, so an
  // effect made as a child would not be counted.
  std::vector<Engine::GameObject*> Flashes() {
    std::vector<Engine::GameObject*> out;
    for (auto* o : run.world.RootObjects())
      if (o->name == "Flash") out.push_back(o);
    return out;
  }

  Testing::LevelFixture run;
  Testing::RecordingAudioBackend& audio;
  Engine::TemplateRef flash;
};

// Angle 0 plus the offset 90 gives 90. The position offsets are added along the world axes: (2 +
// 0.5, 3 - 1) is (2.5, 2). Turned by the 90 degrees as well, they would have given (3, 3.5). The
// depth 7 is kept.
TEST_F(ShotEffects, AFireEffectIsTurnedByItsOffsetAndPlacedAtTheShot) {
  auto [gun, fx] = Weapon<ShotFX>([this](ShotFX& f) {
    f.FX = flash;
    f.AngleOffest = 90;
    f.OffestOnX = 0.5f;
    f.OffestOnY = -1;
  });
  gun->Shoot(0, {2, 3, 7});
  auto made = Flashes();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->transform().eulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(made[0]->transform().position().x, 2.5f, 1e-5);
  EXPECT_NEAR(made[0]->transform().position().y, 2, 1e-5);
  EXPECT_NEAR(made[0]->transform().position().z, 7, 1e-5);
  gun->Land(0, {0, 0, 0}, nullptr);  // a fire effect ignores hits
  EXPECT_EQ(Flashes().size(), 1u);
}

// An effect and a sound named to another object's weapon hold it weakly: when that weapon is
// gone before they start, they listen to nothing (never to what took its memory).
TEST_F(ShotEffects, AnEffectWhoseWeaponIsGoneBeforeItStartsListensToNothing) {
  Engine::GameObject* gunObject = run.world.CreateObject("Other gun");
  auto* gone = gunObject->AddComponent<FakeWeapon>();
  Engine::GameObject* o = run.world.CreateObject("Effects");
  // Inactive, so neither component starts while its weapon still exists.
  o->SetActive(false);
  auto* fx = o->AddComponent<ShotFX>();
  fx->FX = flash;
  fx->MyWeapon = gone;
  auto* sfx = o->AddComponent<ShotSFX>();
  sfx->MyWeapon = gone;
  run.world.Destroy(gunObject);
  // Lets the destruction finish before the effects are activated.
  run.Step();
  o->SetActive(true);
  run.Step();
  EXPECT_FALSE(fx->MyWeapon);
  EXPECT_FALSE(sfx->MyWeapon);
  EXPECT_TRUE(Flashes().empty());
}

TEST_F(ShotEffects, AnEffectGoesAfterItsLifetimeOrStaysWithNone) {
  auto [briefGun, brief] = Weapon<ShotFX>([this](ShotFX& f) {
    f.FX = flash;
    f.FXLifetime = 0.5f;
  });
  auto [keptGun, kept] = Weapon<ShotFX>([this](ShotFX& f) { f.FX = flash; });
  briefGun->Shoot(0, {1, 0, 0});
  keptGun->Shoot(0, {-1, 0, 0});
  // 0.4 seconds is short of the 0.5 lifetime and the next 0.2 pass it. The two shots are fired at
  // x = 1 and x = -1 so that the survivor can be told apart.
  run.RunSeconds(0.4);
  EXPECT_EQ(Flashes().size(), 2u);
  run.RunSeconds(0.2);
  auto left = Flashes();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->transform().position().x, -1);
  run.RunSeconds(5);
  EXPECT_EQ(Flashes().size(), 1u);
}

TEST_F(ShotEffects, AConstrainedImpactRidesOnWhatItHitAndStaysWhereItWasWhenThatGoes) {
  auto [gun, fx] = Weapon<ShotFX>([this](ShotFX& f) {
    f.FX = flash;
    f.shotEvent = ShotEvent::Land;
    f.pointConstrain = true;
  });
  Engine::GameObject* enemy = run.world.CreateObject("Enemy");
  enemy->transform().position({0, 0, 0});
  gun->Land(180, {0.5f, 0.25f, 0}, enemy);
  run.Step();
  // The enemy moves by (2, 1), which takes the effect from (0.5, 0.25) to (2.5, 1.25): it keeps
  // its distance from the enemy instead of jumping to its centre.
  enemy->transform().position({2, 1, 0});
  run.Step(2);
  auto made = Flashes();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->transform().position().x, 2.5f, 1e-5);
  EXPECT_NEAR(made[0]->transform().position().y, 1.25f, 1e-5);
  run.world.Destroy(enemy);
  run.Step(2);
  // Has to hold before made[0] is read again, because the pointer is good only while the effect
  // exists.
  ASSERT_EQ(Flashes().size(), 1u);
  EXPECT_NEAR(made[0]->transform().position().x, 2.5f, 1e-5);
}

TEST_F(ShotEffects, WithACoolDownShotsInBetweenAreSilent) {
  auto [gun, sfx] = Weapon<ShotSFX>([](ShotSFX& s) {
    s.ShotSound.Clip = "audio/sfx/laser";
    s.CoolDown = 0.2f;
  });
  // Ten shots a second for a second.
  for (int shot = 0; shot < 10; ++shot) {
    gun->Shoot(90, {0, 0, 0});
    run.Step(6);
  }
  // Shots come 0.1 seconds apart against a cool-down of 0.2. If every second one sounds there are
  // five; if frame rounding makes it every third, there are four. The range allows for both.
  ASSERT_GE(audio.shots.size(), 3u);
  EXPECT_LE(audio.shots.size(), 5u);
  for (size_t i = 1; i < audio.shots.size(); ++i)
    EXPECT_GE(audio.shots[i].gameTime - audio.shots[i - 1].gameTime, 0.2 - 1e-6) << i;
}

TEST_F(ShotEffects, WithoutACoolDownEveryShotSoundsHoweverFast) {
  auto [gun, sfx] = Weapon<ShotSFX>([](ShotSFX& s) {
    s.ShotSound.Clip = "audio/sfx/laser";
    s.ShotSound.Volume = 0.4f;
  });
  // No step between the shots, so all ten fall in the same frame and none may be merged or
  // dropped.
  for (int shot = 0; shot < 10; ++shot) gun->Shoot(90, {0, 0, 0});
  ASSERT_EQ(audio.shots.size(), 10u);
  EXPECT_EQ(audio.shots[9].volume, 0.4f);
  EXPECT_EQ(audio.shots[9].group, "SFX");
}

TEST_F(ShotEffects, ALandSoundPlaysOnHitsOnly) {
  auto [gun, sfx] = Weapon<ShotSFX>([](ShotSFX& s) {
    s.shotEvent = ShotEvent::Land;
    s.ShotSound.Clip = "audio/sfx/hit";
    s.CoolDown = 0.1f;
  });
  gun->Shoot(90, {0, 0, 0});
  // The null hit matters: the sound follows the event and needs no object that was struck.
  gun->Land(0, {0, 0, 0}, nullptr);
  EXPECT_THAT(audio.Clips(), testing::ElementsAre("audio/sfx/hit"));
}

}  // namespace
}  // namespace Korvex
