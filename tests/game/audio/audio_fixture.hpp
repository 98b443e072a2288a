#pragma once
// A scene with the master mixer in its content and a recording audio backend: audio managers
// are made here, started through the start-up stages, and what they play is read back.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/library/library.hpp"
#include "engine/library/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/game_setup.hpp"
#include "support/recording_audio.hpp"

namespace Testing {

class AudioFixture : public testing::Test {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit AudioFixture(const char* mixer = kTestMixer)
      : world(1),
        content("/nonexistent-content-root"),
        audio(RecordingAudioBackend::Install(world)) {
    Korvex::RegisterGameComponents(Engine::ComponentRegistry::Instance());
    if (mixer) content.AddFile("audio/mixers/master_mixer.json", mixer);
  }

  /// A new object carrying M, set up by `setUp` before its creation step; one frame runs, so
  /// the start-up stages and M's first frame are done.
  template <class M>
  M* Make(const std::function<void(M&)>& setUp = nullptr, const std::string& name = "Audio") {
    Engine::GameObject* o = world.CreateObject(name);
    o->SetActive(false);
    M* m = o->AddComponent<M>();
    if (setUp) setUp(*m);
    o->SetActive(true);
    Step();
    return m;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  void RunSeconds(double seconds) {
    double until = world.time().time + seconds - 1e-9;
    while (world.time().time < until) world.Step(kFrame);
  }
  /// What a player hears of shot `i`: its volume times its group's gain.
  float Heard(size_t i) const {
    return audio.shots.at(i).volume * audio.Gain(audio.shots.at(i).group);
  }

  Engine::World world;
  Engine::ContentLibrary content;
  RecordingAudioBackend& audio;
};

}  // namespace Testing
