// What a player hears, scene by scene, played headless with a recording audio backend: each
// scene's music, the ship's shots and their impacts, enemies blowing up, and muzzle flashes that
// come and go with the shots.
#include <algorithm>

#include <gmock/gmock.h>

#include "game/audio/audio_manager.hpp"
#include "game/ui/main_menu_ui_manager.hpp"
#include "support/recording_audio.hpp"
#include "support/scenario.hpp"

namespace {

using Testing::RecordingAudioBackend;
using Testing::Scenario;

struct SceneMusic {
  const char* name;
  const char* scene;
  const char* music;
};
void PrintTo(const SceneMusic& c, std::ostream* os) { *os << c.name; }

class SceneAudio : public testing::TestWithParam<SceneMusic> {};

TEST_P(SceneAudio, EachScenePlaysItsOwnMusicLoopingThroughTheMusicGroup) {
  Scenario run;
  auto& audio = RecordingAudioBackend::Install(run.world);
  ASSERT_TRUE(run.Load(GetParam().scene)) << testing::PrintToString(run.problems);
  run.Step(2);
  EXPECT_EQ(audio.music, GetParam().music);
  EXPECT_TRUE(audio.musicLoop);
  EXPECT_EQ(audio.musicGroup, "Music");
  EXPECT_GT(audio.Gain("Music"), 0.5f);
  EXPECT_FALSE(audio.musicPaused);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneAudio,
    testing::Values(SceneMusic{"MainMenu", "scenes/menus/main_menu", "audio/music/main_menu"},
                    SceneMusic{"ShipSelect", "scenes/menus/ship_select", "audio/music/ship_select"},
                    SceneMusic{"IcyBeltLevel", "scenes/levels/level_2", "audio/music/sector_1"},
                    SceneMusic{"CanyonLevel", "scenes/levels/level_4", "audio/music/sector_2"},
                    SceneMusic{"EndlessLevel", "scenes/levels/endless", "audio/music/endless"}),
    [](const auto& info) { return std::string(info.param.name); });

size_t CountOf(const RecordingAudioBackend& audio, const std::string& clip) {
  auto clips = audio.Clips();
  return size_t(std::count(clips.begin(), clips.end(), clip));
}

TEST(LevelAudio, FiringThroughTheFirstWavesSoundsShotsHitsAndExplosionsWithFlashesThatGo) {
  Scenario run;
  auto& audio = RecordingAudioBackend::Install(run.world);
  std::vector<Korvex::SessionProblem> problems;
  ASSERT_TRUE(run.session.StartLevel(
      1, "templates/test/invulnerable_ship,templates/test/invulnerable_ship_h", problems));
  run.input.axes["Fire1"] = 1;
  size_t mostFlashes = 0;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    run.Step();
    size_t flashes = 0;
    for (auto* o : run.world.RootObjects()) flashes += o->name == "Muzzle Flash";
    mostFlashes = std::max(mostFlashes, flashes);
  }
  // The cannon fires eight to ten times a second once the ship is in.
  EXPECT_GT(CountOf(audio, "audio/sfx/shot_cannon"), 50u);
  EXPECT_GT(CountOf(audio, "audio/sfx/shot_impact"), 0u);
  EXPECT_GT(CountOf(audio, "audio/sfx/explosion_small"), 0u);
  for (auto& shot : audio.shots) EXPECT_EQ(shot.group, "SFX") << shot.clip;
  // Each flash lives 0.08 s: never more than a couple at once, however long the fire lasts.
  EXPECT_GE(mostFlashes, 1u);
  EXPECT_LE(mostFlashes, 3u);
  // Every clip named in the scene was synthesised ahead of its first play.
  EXPECT_THAT(audio.preloaded, testing::Contains("audio/sfx/explosion_small"));
}

TEST(MenuAudio, AMainMenuPressClicks) {
  Scenario run;
  auto& audio = RecordingAudioBackend::Install(run.world);
  ASSERT_TRUE(run.Load("scenes/menus/main_menu"));
  run.Step();
  Korvex::MainMenuUIManager::RiseOnUIEvent(Korvex::MainUIEvents::ButtonPressed);
  Korvex::MainMenuUIManager::RiseOnUIEvent(Korvex::MainUIEvents::ToggleChange);
  EXPECT_THAT(audio.Clips(), testing::ElementsAre("audio/sfx/ui_click", "audio/sfx/ui_toggle"));
}

}  // namespace
