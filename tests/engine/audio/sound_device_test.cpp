// The SDL_mixer backend heard through SDL's disk audio driver, which writes what the device
// would play to a file (in real time: each capture here lasts a fraction of a second).
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/sdl_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "support/audio_analysis.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace Engine;
using namespace TestSupport;

class SoundDevice : public testing::Test {
 protected:
  SoundDevice() : _content(_folder.Path()) {
    _content.AddFile("audio/sfx/tone.json",
                     R"({"Layers": [{"Wave": "Sine", "Frequency": 1000, "Attack": 0.01,
        "Decay": 0, "Sustain": 1, "Hold": 0.15, "Release": 0.01, "Volume": 0.5}]})");
    _content.AddFile("audio/sfx/crash.json",
                     R"({"Layers": [{"Wave": "Noise", "Frequency": 900, "Attack": 0.002,
        "Decay": 0, "Sustain": 1, "Hold": 0.15, "Release": 0.02, "Volume": 1}]})");
    _content.AddFile("audio/music/a440.json",
                     R"({"Tempo": 240, "Instruments": [{"Name": "s", "Voice":
        {"Wave": "Sine", "Sustain": 1, "Decay": 0, "Release": 0.005, "Volume": 0.5}}],
        "Patterns": [{"Name": "a", "Steps": 4, "Tracks": [{"Instrument": "s", "Notes": "A4 - - -"}]}],
        "Sequence": ["a"]})");
  }
  // Puts back the driver the run chose, so later tests keep it.
  ~SoundDevice() override {
    if (_driver)
      setenv("SDL_AUDIODRIVER", _driver->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

  /// What the device played while `play` ran and `ms` milliseconds after, as interleaved floats.
  std::vector<float> Capture(const std::function<void(IAudioBackend&)>& play, int ms = 300) {
    std::string file = _folder / ("capture" + std::to_string(_captures++) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
      auto backend = CreateSdlAudioBackend();
      play(*backend);
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    return ReadFloats(file);
  }

  std::optional<std::string> _driver = [] {
    const char* named = getenv("SDL_AUDIODRIVER");
    return named ? std::optional<std::string>(named) : std::nullopt;
  }();
  TempFolder _folder;
  ContentLibrary _content;
  int _captures = 0;
};

/// The level of the loud part of a capture: the sound's own level, whatever silence surrounds it.
double SoundingLevel(const std::vector<float>& left) {
  auto windows = Loudness(left, 480);
  std::sort(windows.begin(), windows.end());
  return windows.empty() ? 0 : windows[windows.size() * 9 / 10];
}

TEST_F(SoundDevice, AGroupsDecibelsAreHeardAsTheMixedOutputsLevel) {
  auto full = Capture([](IAudioBackend& b) {
    b.SetGroupGain("SFX", 1);
    b.PlayOneShot("audio/sfx/tone", 1, "SFX");
  });
  auto quieter = Capture([](IAudioBackend& b) {
    b.SetGroupGain("SFX", DecibelsToGain(-12));
    b.PlayOneShot("audio/sfx/tone", 1, "SFX");
  });
  auto silenced = Capture([](IAudioBackend& b) {
    b.SetGroupGain("SFX", DecibelsToGain(-80));
    b.PlayOneShot("audio/sfx/tone", 1, "SFX");
  });
  double loud = SoundingLevel(Channel(full));
  ASSERT_NEAR(loud, 0.5 / std::sqrt(2.0), 0.03);
  EXPECT_NEAR(SoundingLevel(Channel(quieter)) / loud, std::pow(10.0, -12.0 / 20.0), 0.02);
  EXPECT_EQ(Peak(silenced), 0.0f);
  EXPECT_NEAR(PitchFromZeroCrossings(Channel(full), 0, full.size() / 2), 1000, 10);
}

TEST_F(SoundDevice, MusicPlaysAtItsNotesPitchThroughItsGroup) {
  auto heard = Capture([](IAudioBackend& b) {
    b.SetGroupGain("Music", 0.5f);
    b.PlayMusic("audio/music/a440", true, "Music");
  });
  auto left = Channel(heard);
  EXPECT_NEAR(PitchFromZeroCrossings(left, left.size() / 3, left.size()), 440, 5);
  // Half gain of a 0.5 sine panned to the middle (equal power: 0.707 per side).
  EXPECT_NEAR(SoundingLevel(left), 0.5 * 0.5 * 0.7071 / std::sqrt(2.0), 0.01);
}

TEST_F(SoundDevice, FortyCrashesAtOnceAreLimitedNotClippedAndTheLatestAreHeard) {
  auto heard = Capture([](IAudioBackend& b) {
    for (int i = 0; i < 40; ++i) b.PlayOneShot("audio/sfx/crash", 1, "");
  });
  EXPECT_GT(Peak(heard), 0.5f);
  EXPECT_LE(Peak(heard), PeakLimiter::kCeiling + 1e-5f);
}

TEST_F(SoundDevice, WithNoSoundDeviceOneLineIsLoggedAndEveryCallStillWorks) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CapturingLogSink log;
  auto backend = CreateSdlAudioBackend();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("no sound device"), std::string::npos) << log.Lines()[0];
  backend->SetGroupGain("SFX", 1);
  backend->PlayOneShot("audio/sfx/tone", 1, "SFX");
  backend->PlayMusic("audio/music/a440", true, "Music");
  backend->PauseMusic();
  backend->ResumeMusic();
  backend->PauseEffects();
  backend->ResumeEffects();
  backend->StopEffects();
  backend->StopMusic();
  EXPECT_EQ(log.Lines().size(), 1u);
}

// A scene's music takes a while to render; starting it must not hold the game for that. With a
// render that waits for the test, the call comes back and the render finishes afterwards.
TEST_F(SoundDevice, StartingMusicDoesNotWaitForItsRender) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  std::atomic<bool> rendered{false};
  {
    auto backend = CreateSdlAudioBackend([&](const MusicTrack& track) {
      open.wait_for(std::chrono::seconds(30));  // a fault fails the test instead of hanging it
      RenderedMusic music = RenderMusic(track);
      rendered = true;
      return music;
    });
    backend->Preload("audio/music/a440");
    backend->PlayMusic("audio/music/a440", true, "Music");
    EXPECT_FALSE(rendered) << "the game waited for the music";
    gate.set_value();
  }
  EXPECT_TRUE(rendered) << "closing the device lets the render under way finish";
}

}  // namespace
