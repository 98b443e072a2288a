#pragma once
// Device backends chosen at start-up. Tests and the headless runner use the null ones and run
// the very same game code.
#include <memory>
#include <string>

namespace Engine {

class World;
class Input;
struct Clock;

class IInputBackend {
 public:
  virtual ~IInputBackend() = default;
  /// Fills `input` for the frame that starts (called once per frame, after the clock step).
  virtual void Poll(Input& input, const Clock& clock) = 0;
  /// False once the user asked to quit (window closed).
  virtual bool Running() const { return true; }
};

class IVideoBackend {
 public:
  virtual ~IVideoBackend() = default;
  virtual void Present(World&) {}
};

/// Sound output: clips are content paths, groups the mixer's names ("Master", "Music", "SFX").
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  /// Plays a clip once at `volume` (0..1) through `group`.
  virtual void PlayOneShot(const std::string& clip, float volume, const std::string& group) = 0;
  virtual void PlayMusic(const std::string& clip, bool loop) = 0;
  virtual void StopMusic() = 0;
  /// Sets a group's level in decibels (0 is full, -80 silent).
  virtual void SetGroupVolume(const std::string& group, float decibels) = 0;
};

/// The advertising provider: a banner at the bottom of the screen and full-screen interstitials.
class IAdsBackend {
 public:
  virtual ~IAdsBackend() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void LoadBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void DestroyInterstitial() = 0;
};

class NullInputBackend final : public IInputBackend {
 public:
  void Poll(Input&, const Clock&) override {}
};

class NullVideoBackend final : public IVideoBackend {};

class NullAudioBackend final : public IAudioBackend {
 public:
  void PlayOneShot(const std::string&, float, const std::string&) override {}
  void PlayMusic(const std::string&, bool) override {}
  void StopMusic() override {}
  void SetGroupVolume(const std::string&, float) override {}
};

/// Loads nothing and shows nothing: interstitials never become ready.
class NullAdsBackend final : public IAdsBackend {
 public:
  void Initialize(const std::string&) override {}
  void LoadBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}
  void DestroyInterstitial() override {}
};

}  // namespace Engine
