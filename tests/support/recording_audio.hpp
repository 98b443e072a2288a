#pragma once
// An audio backend that remembers what the game asked it to play, for tests that check what a
// player would hear: which effect, how loud after its group's gain, which music and whether held.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/backends.hpp"
#include "engine/scene/world.hpp"

namespace Testing {

class RecordingAudioBackend final : public Engine::IAudioBackend {
 public:
  struct Shot {
    std::string clip;
    float volume;
    std::string group;
    double gameTime;
  };

  /// Installs a recorder as the world's audio backend and returns it.
  static RecordingAudioBackend& Install(Engine::World& world) {
    auto owned = std::make_unique<RecordingAudioBackend>(world);
    auto& ref = *owned;
    world.SetAudioBackend(std::move(owned));
    return ref;
  }
  explicit RecordingAudioBackend(Engine::World& world) : _world(world) {}

  void SetGroupGain(const std::string& group, float gain) override { gains[group] = gain; }
  void PlayOneShot(const std::string& clip, float volume, const std::string& group) override {
    shots.push_back({clip, volume, group, _world.time().time});
  }
  void PlayMusic(const std::string& clip, bool loop, const std::string& group) override {
    music = clip;
    musicLoop = loop;
    musicGroup = group;
    musicPaused = false;
  }
  void StopMusic() override { music.clear(); }
  void PauseMusic() override { musicPaused = true; }
  void ResumeMusic() override { musicPaused = false; }
  void PauseEffects() override { effectsPaused = true; }
  void ResumeEffects() override { effectsPaused = false; }
  void StopEffects() override { ++effectsStopped; }
  void Preload(const std::string& clip) override { preloaded.push_back(clip); }

  /// Linear gain a group is heard at (1 for none or an unknown group, as a backend plays it).
  float Gain(const std::string& group) const {
    auto it = gains.find(group);
    return it == gains.end() ? 1.0f : it->second;
  }
  /// The clips of the one-shots played, in order.
  std::vector<std::string> Clips() const {
    std::vector<std::string> out;
    for (auto& s : shots) out.push_back(s.clip);
    return out;
  }

  std::vector<Shot> shots;
  std::map<std::string, float> gains;
  std::string music, musicGroup;
  bool musicLoop = false, musicPaused = false, effectsPaused = false;
  int effectsStopped = 0;
  std::vector<std::string> preloaded;

 private:
  Engine::World& _world;
};

/// The game's mixer layout, as content/audio/mixers/master_mixer.json has it.
inline const char* kTestMixer =
    R"({"Groups": [{"Name": "Master"}, {"Name": "Music", "Parent": "Master"},
    {"Name": "SFX", "Parent": "Master"}], "Parameters": [{"Name": "MasterVol", "Group": "Master"},
    {"Name": "MusicVol", "Group": "Music"}, {"Name": "SFXVol", "Group": "SFX"}]})";

}  // namespace Testing
