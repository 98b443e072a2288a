// The scene audio managers: music from the start, the interface's events turned into clips
// (first record wins), and the level's default clips for agents whose own clips are empty.
#include <gmock/gmock.h>

#include "engine/render/camera.hpp"
#include "game/agents/enemy.hpp"
#include "game/audio/level_audio_manager.hpp"
#include "game/audio/main_menu_audio_manager.hpp"
#include "game/audio/player_select_audio_manager.hpp"
#include "game/audio/sound_fx.hpp"
#include "support/level_fixture.hpp"
#include "tests/game/audio/audio_fixture.hpp"

namespace Korvex {
namespace {

using Testing::AudioFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds a level interface record that pairs an event with a clip path; the other clip settings
// keep their defaults.
LevelUIAudioClip UIClip(LevelUIEvents e, const char* clip) {
  LevelUIAudioClip c(e);
  c.ClipSettings.Clip = clip;
  return c;
}
// The same for an agent event; these records serve both as a level's defaults and as an enemy's
// own sounds.
AgentClip Clip(AllAgentEvents e, const char* clip) {
  AgentClip c(e);
  c.ClipSettings.Clip = clip;
  return c;
}
// Raising goes through a static call, so these tests need no interface manager object in the
// scene.
void Raise(LevelUIEvents e) { LevelUIManager::RiseOnUIEvent(LevelUIEventArg(e)); }

class LevelAudioTest : public AudioFixture {
 protected:
  // The records are moved in while the object is still inactive, so they are complete before
  // start-up subscribes to the interface and preloads the clips. Filled in later, they would miss
  // both.
  LevelAudioManager* MakeLevelAudio(std::vector<LevelUIAudioClip> ui) {
    return Make<LevelAudioManager>([&](LevelAudioManager& m) {
      m.BackgroundMusic = "audio/music/level";
      m.UIAudioClips = std::move(ui);
    });
  }
};

TEST_F(LevelAudioTest, MusicLoopsFromStartUpAndEachInterfaceEventPlaysItsClip) {
  MakeLevelAudio({UIClip(LevelUIEvents::PauseButtonPressed, "audio/sfx/pause"),
                  UIClip(LevelUIEvents::GameOverCanvasAppear, "audio/sfx/game_over")});
  // The music is already playing when the fixture's first frame is over; no test code starts it.
  EXPECT_EQ(audio.music, "audio/music/level");
  EXPECT_TRUE(audio.musicLoop);
  EXPECT_EQ(audio.musicGroup, "Music");
  Raise(LevelUIEvents::PauseButtonPressed);
  Raise(LevelUIEvents::NextLevelButtonPressed);  // no entry: nothing
  Raise(LevelUIEvents::GameOverCanvasAppear);
  EXPECT_THAT(audio.Clips(), ElementsAre("audio/sfx/pause", "audio/sfx/game_over"));
  EXPECT_EQ(audio.shots[0].group, "SFX");
  // Clips are synthesised ahead, not on the first press.
  EXPECT_THAT(audio.preloaded, testing::IsSupersetOf({"audio/sfx/pause", "audio/sfx/game_over"}));
}

TEST_F(LevelAudioTest, TwoRecordsForOneEventPlayTheFirstAndLogTheSecond) {
  // The duplicate is reported while the manager starts, so the sink has to be in place before it
  // is made.
  Engine::CapturingLogSink log;
  MakeLevelAudio({UIClip(LevelUIEvents::PauseButtonPressed, "audio/sfx/first"),
                  UIClip(LevelUIEvents::PauseButtonPressed, "audio/sfx/second")});
  EXPECT_EQ(log.Count("you have two audio clip that use the same event :PauseButtonPressed"), 1);
  Raise(LevelUIEvents::PauseButtonPressed);
  EXPECT_THAT(audio.Clips(), ElementsAre("audio/sfx/first"));
}

TEST_F(LevelAudioTest, ADestroyedManagerNoLongerHearsTheInterface) {
  auto* m = MakeLevelAudio({UIClip(LevelUIEvents::PauseButtonPressed, "audio/sfx/pause")});
  Raise(LevelUIEvents::PauseButtonPressed);
  // The first press proved that the manager was listening. Clearing its shot leaves an empty list,
  // so a clip found at the end can only come from the second press.
  audio.shots.clear();
  world.Destroy(&m->gameObject());
  // The frame lets the destruction finish before the listeners and the stopped sounds are checked.
  Step();
  // The event is static and outlives the scene. A listener left behind would be called with a
  // destroyed manager on the next press, in this test or a later one.
  EXPECT_FALSE(LevelUIManager::OnUIEvent.HasListeners());
  EXPECT_EQ(audio.effectsStopped, 1);  // the scene's sounds end with it
  EXPECT_TRUE(audio.music.empty());
  Raise(LevelUIEvents::PauseButtonPressed);
  EXPECT_THAT(audio.Clips(), IsEmpty());
}

TEST_F(LevelAudioTest, DefaultAgentClipsByKindOrTheMissingClipLine) {
  // Each kind gets a single record for a different event, so a lookup in the wrong list would find
  // nothing instead of passing by luck.
  auto* m = Make<LevelAudioManager>([](LevelAudioManager& l) {
    l.PlayerClips = {Clip(AllAgentEvents::PickUp, "audio/sfx/pickup")};
    l.EnemyClips = {Clip(AllAgentEvents::Destroy, "audio/sfx/boom")};
  });
  Engine::CapturingLogSink log;
  m->PlayDefaultAgentClip(AgentKind::Player, AllAgentEvents::PickUp);
  m->PlayDefaultAgentClip(AgentKind::Enemy, AllAgentEvents::Destroy);
  m->PlayDefaultAgentClip(AgentKind::Enemy, AllAgentEvents::PickUp);
  m->PlayDefaultAgentClip(AgentKind::None, AllAgentEvents::Destroy);
  EXPECT_THAT(audio.Clips(), ElementsAre("audio/sfx/pickup", "audio/sfx/boom"));
  // Two of the four requests play nothing, the enemy's pick-up and the one of no kind, yet a
  // single line is expected for the pair.
  EXPECT_THAT(log.Lines(), ElementsAre("no clip reference where found"));
}

// One row of the menu table: how to build the screen's audio manager, how to raise its event and
// which clip should then be the only one played. Both actions are stored as functions because the
// two screens use different manager and event types.
struct MenuCase {
  const char* name;
  std::function<void(AudioFixture&)> make;
  std::function<void()> press;
  const char* expected;
};
// Shows the row's name in failure messages; the functions in the row have no readable form.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuAudio : public AudioFixture, public testing::WithParamInterface<MenuCase> {};

// Hides the manager type M and its event type E behind a plain function on the fixture, so that
// both screens fit in one table.
template <class M, class E>
std::function<void(AudioFixture&)> MenuWith(std::vector<std::pair<E, const char*>> clips) {
  // The clips are captured by value because the returned function outlives the parameter. The
  // inner lambda may capture by reference, since Make runs it before returning.
  return [clips](AudioFixture& f) {
    f.Make<M>([&](M& m) {
      m.BackgroundMusic = "audio/music/menu";
      // The constructor already lists each event with an empty clip. Without clearing, those
      // entries would stand ahead of the ones added here, and the first record for an event wins.
      m.UIAudioClips.clear();
      for (auto& [e, clip] : clips) {
        typename M::ClipRecord r(e);
        r.ClipSettings.Clip = clip;
        m.UIAudioClips.push_back(r);
      }
    });
  };
}

// Each row runs in a fresh fixture, so the expected clip must be the only shot: the screen's other
// records have to stay silent.
TEST_P(MenuAudio, MusicPlaysFromTheFirstFrameAndTheEventPlaysItsClip) {
  GetParam().make(*this);
  EXPECT_EQ(audio.music, "audio/music/menu");
  EXPECT_TRUE(audio.musicLoop);
  GetParam().press();
  EXPECT_THAT(audio.Clips(), ElementsAre(GetParam().expected));
}

// Each setup is shared by several rows and holds every clip of its screen, so a row also shows
// that the right record is picked from among the others.
const auto kMainMenu = MenuWith<MainMenuAudioManager, MainUIEvents>(
    {{MainUIEvents::ButtonPressed, "audio/sfx/click"},
     {MainUIEvents::ToggleChange, "audio/sfx/toggle"}});
const auto kShipSelect = MenuWith<PlayerSelectAudioManager, PlayerSelectUIEvents>(
    {{PlayerSelectUIEvents::Accept, "audio/sfx/accept"},
     {PlayerSelectUIEvents::Back, "audio/sfx/back"},
     {PlayerSelectUIEvents::OnSwitchPlayer, "audio/sfx/switch"}});

// The lambda takes test names from the rows, and GoogleTest accepts only letters, digits and
// underscores there, without repeats.
INSTANTIATE_TEST_SUITE_P(
    Screens, MenuAudio,
    testing::Values(
        MenuCase{"MainMenuButton", kMainMenu,
                 [] { MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ButtonPressed); },
                 "audio/sfx/click"},
        MenuCase{"MainMenuToggle", kMainMenu,
                 [] { MainMenuUIManager::RiseOnUIEvent(MainUIEvents::ToggleChange); },
                 "audio/sfx/toggle"},
        MenuCase{"ShipAccept", kShipSelect,
                 [] { PlayerSelectUIManager::RiseOnUIEvent(PlayerSelectUIEvents::Accept); },
                 "audio/sfx/accept"},
        MenuCase{"ShipBack", kShipSelect,
                 [] { PlayerSelectUIManager::RiseOnUIEvent(PlayerSelectUIEvents::Back); },
                 "audio/sfx/back"},
        MenuCase{"ShipSwitch", kShipSelect,
                 [] { PlayerSelectUIManager::RiseOnUIEvent(PlayerSelectUIEvents::OnSwitchPlayer); },
                 "audio/sfx/switch"}),
    [](const auto& info) { return std::string(info.param.name); });

// The managers are built directly, with no world or start-up, so what is read here is what their
// constructors fill in. The index checks also fix the order of the records.
TEST(MenuAudioDefaults, EachKindListsItsEventsWithEmptyClips) {
  MainMenuAudioManager main;
  ASSERT_EQ(main.UIAudioClips.size(), 2u);
  EXPECT_EQ(main.UIAudioClips[1].UIEvent, MainUIEvents::ToggleChange);
  PlayerSelectAudioManager select;
  ASSERT_EQ(select.UIAudioClips.size(), 3u);
  EXPECT_EQ(select.UIAudioClips[2].UIEvent, PlayerSelectUIEvents::OnSwitchPlayer);
  LevelAudioManager level;
  EXPECT_EQ(level.UIAudioClips.size(), 7u);
  EXPECT_EQ(level.PlayerClips.size(), 6u);
  EXPECT_EQ(level.EnemyClips.back().Event, AllAgentEvents::DetonationStart);
  for (auto& c : level.EnemyClips) EXPECT_TRUE(c.ClipSettings.Clip.empty());
}

// Enemies in a level whose camera sees the whole field, so they can be hurt.
class EnemySounds : public testing::Test {
 protected:
  // The recording backend goes into the world and the mixer into the content before any audio
  // manager exists, since managers look for both when they start.
  EnemySounds() : audio(Testing::RecordingAudioBackend::Install(run.world)) {
    run.content.AddFile("audio/mixers/master_mixer.json", Testing::kTestMixer);
    auto* camera = run.world.CreateObject("Main Camera")->AddComponent<Engine::Camera>();
    camera->orthographicSize = 8;
    camera->aspectOverride = 0.5f;
  }
  // The object stays inactive until the clips are set, so start-up sees them; the step then
  // completes start-up before an enemy can ask for a default.
  void MakeLevelAudio(std::vector<AgentClip> enemyClips) {
    Engine::GameObject* o = run.world.CreateObject("Audio");
    o->SetActive(false);
    o->AddComponent<LevelAudioManager>()->EnemyClips = std::move(enemyClips);
    o->SetActive(true);
    run.Step();
  }
  // With no shield and a health of 1, a hit of 5 destroys the enemy and a hit of 0.5 only hurts
  // it. The sounds are set while the object is inactive because SoundFX subscribes to the agent's
  // events at start-up.
  Enemy* MakeEnemy(std::vector<AgentClip> sounds) {
    Engine::GameObject* o = run.world.CreateObject("Enemy");
    o->SetActive(false);
    auto* e = o->AddComponent<Enemy>();
    e->Shield = 0;
    e->Health = 1;
    o->AddComponent<SoundFX>()->Sounds = std::move(sounds);
    o->SetActive(true);
    run.Step();
    return e;
  }

  // Must be declared before the audio reference: members are initialised in declaration order, and
  // the reference is bound by installing into this fixture's world.
  Testing::LevelFixture run;
  Testing::RecordingAudioBackend& audio;
};

TEST_F(EnemySounds, AnEmptyDestroyClipPlaysTheLevelsEnemyDefaultAndAnOwnClipPlaysItself) {
  MakeLevelAudio({Clip(AllAgentEvents::Destroy, "audio/sfx/enemy_boom")});
  // The record names the event but no clip, which is what sends the request on to the level's
  // defaults. An enemy without the record would not be listening for its destruction at all.
  Enemy* plain = MakeEnemy({AgentClip(AllAgentEvents::Destroy)});
  Enemy* own = MakeEnemy({Clip(AllAgentEvents::Destroy, "audio/sfx/big_boom")});
  plain->TakeDamage(5, DamageSource::Bullet);
  own->TakeDamage(5, DamageSource::Bullet);
  run.Step();
  // Exactly two shots: the enemy with its own clip must not set off the level's default as well.
  EXPECT_THAT(audio.Clips(), ElementsAre("audio/sfx/enemy_boom", "audio/sfx/big_boom"));
}

TEST_F(EnemySounds, WithNoDefaultEitherTheMissingClipLineIsLogged) {
  MakeLevelAudio({});
  Enemy* e = MakeEnemy({AgentClip(AllAgentEvents::Destroy)});
  // The sink starts after both objects are running, so only lines caused by the hit are compared.
  Engine::CapturingLogSink log;
  e->TakeDamage(5, DamageSource::Bullet);
  EXPECT_THAT(log.Lines(), ElementsAre("no clip reference where found"));
  EXPECT_THAT(audio.Clips(), IsEmpty());
}

TEST_F(EnemySounds, AnEventTheAgentDoesNotOfferIsLoggedAndTheOthersStillPlay) {
  MakeLevelAudio({});
  // Here the sink comes before the enemy, because the failed subscription is logged while the
  // enemy starts.
  Engine::CapturingLogSink log;
  // Without a weapon holder an enemy has no firing events.
  Enemy* e = MakeEnemy({Clip(AllAgentEvents::WeaponsStartFire, "audio/sfx/charge"),
                        Clip(AllAgentEvents::TakeHealthDamage, "audio/sfx/hit")});
  EXPECT_THAT(log.Lines(),
              ElementsAre("SFX fail to subscribe to the agent event :WeaponsStartFire"));
  // Half of the health is taken, so the damage event fires and the enemy survives.
  e->TakeDamage(0.5f, DamageSource::Bullet);
  EXPECT_THAT(audio.Clips(), ElementsAre("audio/sfx/hit"));
}

}  // namespace
}  // namespace Korvex
