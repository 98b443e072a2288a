#pragma once
// Haptics: short pulses the player feels, as game controllers' rumble on the desktop and the
// phone's vibration in a browser page. The game asks through World::haptics(); which backend
// answers is chosen at start-up (the null one headless, a recording one in tests).
//
//   world.haptics().Pulse(0.4f, 0.08f);   // a light knock of 80 ms
//
// A pulse replaces one under way, as both SDL's rumble and the browser's vibrate do.
#include <memory>
#include <vector>

namespace Engine {

struct HapticPulse {
  float strength = 0;  ///< 0..1
  float seconds = 0;   ///< how long it lasts
  bool operator==(const HapticPulse&) const = default;
};

class IHapticsBackend {
 public:
  /// The longest pulse a backend plays; longer ones are cut to it.
  static constexpr float kMaxSeconds = 2;
  virtual ~IHapticsBackend() = default;
  /// Starts a pulse now on every device that can feel one. `strength` is clamped to 0..1 and
  /// `seconds` to kMaxSeconds; a pulse with no strength or no time does nothing. Main thread.
  void Pulse(float strength, float seconds);

 protected:
  /// A checked pulse: strength in (0, 1], seconds in (0, kMaxSeconds].
  virtual void Play(const HapticPulse& pulse) = 0;
};

/// Feels nothing: headless runs and machines with nothing to shake.
class NullHapticsBackend final : public IHapticsBackend {
 protected:
  void Play(const HapticPulse&) override {}
};

/// Keeps every checked pulse, in order: tests read what the game asked for.
class RecordingHapticsBackend final : public IHapticsBackend {
 public:
  const std::vector<HapticPulse>& pulses() const { return _pulses; }

 protected:
  void Play(const HapticPulse& pulse) override { _pulses.push_back(pulse); }

 private:
  std::vector<HapticPulse> _pulses;
};

/// Rumbles every game controller the input backend has open (both motors at the pulse's
/// strength); controllers without rumble ignore it.
std::unique_ptr<IHapticsBackend> CreateSdlHapticsBackend();
/// Vibrates the phone through the page's navigator.vibrate (for the pulse's time; phones have
/// no strength). Elsewhere, and on browsers without vibration, does nothing.
std::unique_ptr<IHapticsBackend> CreateBrowserHapticsBackend();

}  // namespace Engine
