#pragma once
// Device backends chosen at start-up. Tests and the headless runner use the null ones and run
// the very same game code.
#include <memory>
#include <string>

#include "engine/render/draw_list.hpp"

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

/// Shows the frame's draw list. The world asks for the target before its draw step, fills the
/// list (engine/render/draw_list.hpp) and hands it over once per displayed frame.
class IVideoBackend {
 public:
  virtual ~IVideoBackend() = default;
  /// How game-image pixels map to this backend's output (letterbox, flip); identity headless.
  virtual DrawTarget Target() const { return {}; }
  /// Presents a finished list (its batches are valid for the call).
  virtual void Present(const DrawList& list) = 0;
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

/// Shows nothing and counts what it would have drawn: batching is checked through it headless.
class NullVideoBackend final : public IVideoBackend {
 public:
  /// What the last presented list held.
  struct Counts {
    int frames = 0;    ///< lists presented so far
    int batches = 0;   ///< draw calls it would have made (one per batch)
    int items = 0;     ///< sprites, quads, strips and rectangles
    int vertices = 0;  ///< in triangle batches
    int indices = 0;
    int rects = 0;  ///< in rectangle batches
  };
  explicit NullVideoBackend(DrawTarget target = {}) : _target(target) {}
  DrawTarget Target() const override { return _target; }
  void Present(const DrawList& list) override {
    Counts c;
    c.frames = _counts.frames + 1;
    for (const DrawBatch& b : list.batches()) {
      ++c.batches;
      c.items += b.items;
      c.vertices += b.vertexCount;
      c.indices += b.indexCount;
      c.rects += b.rectCount;
    }
    _counts = c;
  }
  const Counts& counts() const { return _counts; }

 private:
  DrawTarget _target;
  Counts _counts;
};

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
