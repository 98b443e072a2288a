// The audio manager: mixer groups found by name, volumes in decibels with the silence
// threshold, stored settings applied at start-up, effects as overlapping one-shots, and the
// failures (no mixer, a missing group) logged with their texts while the game goes on.
#include "game/audio/audio_manager.hpp"

#include <cmath>

#include <gmock/gmock.h>

#include "engine/platform/storage.hpp"
#include "game/shell/game_manager.hpp"
#include "support/temp_folder.hpp"
#include "tests/game/audio/audio_fixture.hpp"

namespace Korvex {
namespace {

using Testing::AudioFixture;
using ::testing::ElementsAre;

// Both log texts are compared whole, so they must match the manager's output character for
// character, including the leading space of the second.
const char* kNoMixerLine =
    "master mixer couldn't be found in Resources/Audio/Mixers/MasterMixer please make sure that "
    "you placed it there.";
const char* kGroupLine =
    " the audio mixer you have doesn't have groups that match the korvex naming convention";

// Turns a linear gain back into decibels so it can be compared with a volume: 0.5 gives about
// -6.02. Zero has no finite logarithm, so it maps to the -80 the manager reports for silence.
float Db(float gain) { return gain <= 0 ? -80.0f : 20.0f * std::log10(gain); }

// One volume written to the manager and the value it should report afterwards.
struct VolumeCase {
  const char* name;
  float given;
  float applied;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

class AudioVolume : public AudioFixture, public testing::WithParamInterface<VolumeCase> {};

// The threshold itself counts as silence: -20 reads back as -80, while -19.9 is kept as given.
TEST_P(AudioVolume, EachGroupAppliesTheValueOrSilenceAtMinusTwentyAndBelow) {
  auto* m = Make<AudioManager>();
  const float given = GetParam().given, applied = GetParam().applied;
  m->MusicVolume(given);
  EXPECT_FLOAT_EQ(m->MusicVolume(), applied);
  m->SFXVolume(given);
  EXPECT_FLOAT_EQ(m->SFXVolume(), applied);
  // Silence must be an exact zero gain, not merely a very small one, so this branch compares for
  // equality and the other allows rounding.
  if (applied <= -80) {
    EXPECT_EQ(audio.Gain("Music"), 0.0f);
    EXPECT_EQ(audio.Gain("SFX"), 0.0f);
  } else {
    EXPECT_NEAR(Db(audio.Gain("Music")), applied, 1e-3);
    EXPECT_NEAR(Db(audio.Gain("SFX")), applied, 1e-3);
  }
  // The master scales both.
  m->MasterVolume(given);
  EXPECT_FLOAT_EQ(m->MasterVolume(), applied);
  // Gains multiply along the group chain, so decibels add. Music and master both at -19.9 give
  // -39.8; a silent master gives zero whatever the music group holds.
  if (applied > -80)
    EXPECT_NEAR(Db(audio.Gain("Music")), 2 * applied, 1e-3);
  else
    EXPECT_EQ(audio.Gain("Music"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Values, AudioVolume,
                         testing::Values(VolumeCase{"AtThreshold", -20, -80},
                                         VolumeCase{"JustAbove", -19.9f, -19.9f},
                                         VolumeCase{"Full", 0, 0}, VolumeCase{"FarBelow", -45, -80},
                                         VolumeCase{"Boost", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class AudioManagerTest : public AudioFixture {};

TEST_F(AudioManagerTest, StoredSettingsAreAppliedAtStartUpAndAQuietMasterSilencesEverything) {
  TestSupport::TempFolder data;
  // The override comes before the game manager is created, so the settings it works with belong to
  // the temporary folder.
  Engine::SetDataFolderOverride(data.Path());
  auto* game = world.CreateObject("Game")->AddComponent<GameManager>();
  // The settings are written before the audio manager is made, because it reads them during its
  // start-up. The master's -30 lies below the threshold, so -80 is expected, while -6 and -3 stay
  // as they are.
  game->GameSettings().MasterVolume = -30;
  game->GameSettings().MusicVolume = -6;
  game->GameSettings().SFXVolume = -3;
  auto* m = Make<AudioManager>();
  EXPECT_EQ(m->MasterVolume(), -80);
  EXPECT_EQ(m->MusicVolume(), -6);
  EXPECT_EQ(m->SFXVolume(), -3);
  EXPECT_EQ(audio.Gain("Master"), 0.0f);
  // The music and effects groups keep their own volumes; their gain is zero only because the
  // master above them is silent.
  EXPECT_EQ(audio.Gain("Music"), 0.0f);
  EXPECT_EQ(audio.Gain("SFX"), 0.0f);
  // The override is global state, so it is put back for the tests that follow.
  Engine::SetDataFolderOverride("");
}

TEST_F(AudioManagerTest, WithoutAGameManagerTheCodeDefaultsStay) {
  auto* m = Make<AudioManager>();
  EXPECT_EQ(m->MasterVolume(), 1);
  EXPECT_EQ(m->MusicVolume(), 1);
  EXPECT_EQ(m->SFXVolume(), 1);
}

TEST_F(AudioManagerTest, EffectsPlayOnTheEffectsGroupAndTwoInOneFrameBothPlay) {
  auto* m = Make<AudioManager>();
  m->PlayZarnClip({"audio/sfx/laser", 0.5f});
  m->PlayZarnClip({"audio/sfx/boom", 1});
  m->PlayZarnClip({"", 1});  // no clip: nothing
  // Both shots are kept although no frame runs between the calls, so the second neither replaces
  // nor cuts off the first.
  ASSERT_EQ(audio.shots.size(), 2u);
  EXPECT_THAT(audio.Clips(), ElementsAre("audio/sfx/laser", "audio/sfx/boom"));
  EXPECT_EQ(audio.shots[0].group, "SFX");
  EXPECT_FLOAT_EQ(audio.shots[0].volume, 0.5f);
}

TEST_F(AudioManagerTest, PauseHoldsMusicAndEffectsAndUnPauseLetsThemGo) {
  auto* m = Make<AudioManager>();
  // The source is started by hand because this bare manager has no background music of its own.
  // One pause call must then hold both the music and the running effect.
  m->MusicSource->clip = "audio/music/tune";
  m->MusicSource->loop = true;
  m->MusicSource->Play();
  m->PlayZarnClip({"audio/sfx/laser", 1});
  m->PauseMusic();
  EXPECT_TRUE(audio.musicPaused);
  EXPECT_TRUE(audio.effectsPaused);
  m->UnPauseMusic();
  EXPECT_FALSE(audio.musicPaused);
  EXPECT_FALSE(audio.effectsPaused);
  EXPECT_EQ(audio.musicGroup, "Music");
}

TEST_F(AudioManagerTest, GetGroupByNameTakesTheFirstExactMatchOrLogsAndAnswersNone) {
  // Two groups share the name SFX, so the lookup has to return the earlier one, at index 1.
  Engine::AudioMixer mixer(
      Engine::MixerDef{{{"Master", "", 0}, {"SFX", "Master", 0}, {"SFX", "", 0}}, {}});
  auto groups = mixer.FindMatchingGroups("");
  Engine::CapturingLogSink log;
  EXPECT_EQ(AudioManager::GetGroupByName(groups, "SFX"), groups[1]);
  EXPECT_EQ(AudioManager::GetGroupByName(groups, "sfx"), nullptr);
  EXPECT_EQ(AudioManager::GetGroupByName({}, "Master"), nullptr);
  // The lower-case name and the empty group list each log one line; the successful lookup logs
  // none.
  EXPECT_THAT(log.Lines(), ElementsAre(kGroupLine, kGroupLine));
}

class NoMixer : public AudioFixture {
 protected:
  // A null mixer text makes the fixture skip adding the mixer file, so the manager's load finds
  // nothing.
  NoMixer() : AudioFixture(nullptr) {}
};

TEST_F(NoMixer, OneLineIsLoggedAndNothingPlaysOrBreaks) {
  // The sink must exist before the manager is made, since the line is logged during start-up.
  Engine::CapturingLogSink log;
  auto* m = Make<AudioManager>();
  EXPECT_THAT(log.Lines(), ElementsAre(kNoMixerLine));
  EXPECT_FALSE(m->MusicSource);
  EXPECT_FALSE(m->SFXSource);
  m->MusicVolume(-5);
  // With no mixer the write is dropped and the default of 1 is still reported.
  EXPECT_EQ(m->MusicVolume(), 1);
  m->PauseMusic();
  m->UnPauseMusic();
  m->PlayZarnClip({"audio/sfx/laser", 1});
  EXPECT_TRUE(audio.shots.empty());
}

class MissingGroup : public AudioFixture {
 protected:
  // This mixer has neither an SFX group nor a parameter for it; master and music are complete and
  // must keep working.
  MissingGroup()
      : AudioFixture(R"({"Groups": [{"Name": "Master"}, {"Name": "Music", "Parent": "Master"}],
                       "Parameters": [{"Name": "MasterVol", "Group": "Master"}, {"Name": "MusicVol", "Group": "Music"}]})") {
  }
};

TEST_F(MissingGroup, ItsVolumeDoesNothingAndItsSourcePlaysUnrouted) {
  Engine::CapturingLogSink log;
  auto* m = Make<AudioManager>();
  EXPECT_EQ(log.Count(kGroupLine), 1);
  m->SFXVolume(-10);
  EXPECT_EQ(m->SFXVolume(), 1);
  m->MusicVolume(-10);
  EXPECT_EQ(m->MusicVolume(), -10);
  m->MasterVolume(-6);
  m->PlayZarnClip({"audio/sfx/laser", 1});
  ASSERT_EQ(audio.shots.size(), 1u);
  EXPECT_EQ(audio.shots[0].group, "");
  // The shot's group name is empty, so the master's -6 dB does not reach it: volume 1 times gain
  // 1.
  EXPECT_EQ(Heard(0), 1.0f);  // neither its own group nor the master touches it
}

TEST_F(AudioManagerTest, ASecondManagerInTheSceneRemovesItself) {
  auto* first = Make<AudioManager>();
  Engine::GameObject* other = world.CreateObject("Other Audio");
  other->AddComponent<AudioManager>();
  // The second manager removes itself while starting up, so a frame has to run before the check.
  // The first stays the shared instance.
  Step();
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(other->GetComponent<AudioManager>(), nullptr);
}

}  // namespace
}  // namespace Korvex
