#pragma once
// Device backends chosen at start-up. Tests and the headless runner use the null ones and run
// the very same game code.
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/draw_list.hpp"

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
/// list (engine/draw/draw_list.hpp) and hands it over once per displayed frame.
class IVideoBackend {
 public:
  virtual ~IVideoBackend() = default;
  /// How game-image pixels map to this backend's output (letterbox, flip); identity headless.
  virtual DrawTarget Target() const { return {}; }
  /// Presents a finished list (its batches are valid for the call).
  virtual void Present(const DrawList& list) = 0;
};

/// Sound output. Clips are content paths ("audio/sfx/laser", "audio/music/menu"), synthesised
/// from their data when first needed and kept. Groups are the mixer's group names; a source
/// routed to no group (or to one the backend was never told about) plays at full gain.
/// Called from the main thread only.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  /// The linear gain a group is heard at: its own level times its parents' (0 is silent).
  virtual void SetGroupGain(const std::string& group, float gain) = 0;
  /// Plays an effect once at `volume` (linear scale) through `group`, over whatever plays; when
  /// every channel is busy the oldest sound gives way.
  virtual void PlayOneShot(const std::string& clip, float volume, const std::string& group) = 0;
  /// Replaces the music; `loop` repeats it without a gap from its loop point.
  virtual void PlayMusic(const std::string& clip, bool loop, const std::string& group) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  /// Holds, resumes or silences every effect playing.
  virtual void PauseEffects() = 0;
  virtual void ResumeEffects() = 0;
  virtual void StopEffects() = 0;
  /// Synthesises a clip now, so its first play does not wait for it.
  virtual void Preload(const std::string& clip) { (void)clip; }
};

/// The advertising provider, shaped like a phone advertising SDK so that a phone build can put
/// a real one in its place: one banner at the bottom of the screen and one interstitial at a
/// time, each loaded with a request and reporting back through AdsListener. Notifications are
/// delivered on the main thread, from Update (the frame's per-frame step), never inside a call.
struct AdRequest {
  std::vector<std::string> testDevices;
  bool tagForChildDirectedTreatment = false;
};

enum class AdKind { Banner, Interstitial };

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void OnAdLoaded(AdKind kind) = 0;
  virtual void OnAdFailedToLoad(AdKind kind, const std::string& message) = 0;
  virtual void OnAdOpening(AdKind kind) = 0;
  virtual void OnAdClosed(AdKind kind) = 0;
  virtual void OnAdLeavingApplication(AdKind kind) = 0;
};

class IAdsBackend {
 public:
  virtual ~IAdsBackend() = default;
  virtual void Initialize(const std::string& appId) = 0;
  /// Where notifications go (null: nowhere). The listener must outlive its registration.
  virtual void SetListener(AdsListener* listener) = 0;
  /// Creates the standard-size banner at the bottom of the screen (replacing none: destroy the
  /// old one first) and loads it; it shows once loaded, until hidden.
  virtual void CreateBanner(const std::string& adUnitId) = 0;
  virtual void LoadBanner(const AdRequest& request) = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual void CreateInterstitial(const std::string& adUnitId) = 0;
  virtual void LoadInterstitial(const AdRequest& request) = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  /// Shows the loaded interstitial full screen, holding the game under it until it is closed.
  virtual void ShowInterstitial() = 0;
  virtual void DestroyInterstitial() = 0;
  /// True while an interstitial covers the game (the game holds its time meanwhile).
  virtual bool InterstitialShowing() const { return false; }
  /// Game pixels the banner takes at the bottom of the screen while it shows or loads (0
  /// otherwise): the interface lays its screens out above it.
  virtual float BannerHeight() const { return 0; }
  /// Advances loading and the on-screen adverts by `realSeconds` and delivers notifications.
  virtual void Update(float realSeconds) { (void)realSeconds; }
  /// A press on the screen (game pixels, origin bottom-left); true when an advert took it.
  virtual bool HandlePointer(Vector2 screenPosition) {
    (void)screenPosition;
    return false;
  }
  /// Draws the adverts on screen, over everything else.
  virtual void Draw(DrawList& list) const { (void)list; }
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

/// Plays nothing: headless runs, tests and machines without a sound device.
class NullAudioBackend final : public IAudioBackend {
 public:
  void SetGroupGain(const std::string&, float) override {}
  void PlayOneShot(const std::string&, float, const std::string&) override {}
  void PlayMusic(const std::string&, bool, const std::string&) override {}
  void StopMusic() override {}
  void PauseMusic() override {}
  void ResumeMusic() override {}
  void PauseEffects() override {}
  void ResumeEffects() override {}
  void StopEffects() override {}
};

/// Loads nothing and shows nothing: adverts never become ready and nothing is reported.
class NullAdsBackend final : public IAdsBackend {
 public:
  void Initialize(const std::string&) override {}
  void SetListener(AdsListener*) override {}
  void CreateBanner(const std::string&) override {}
  void LoadBanner(const AdRequest&) override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  void CreateInterstitial(const std::string&) override {}
  void LoadInterstitial(const AdRequest&) override {}
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}
  void DestroyInterstitial() override {}
};

}  // namespace Engine
