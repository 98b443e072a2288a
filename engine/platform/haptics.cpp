/*
 * Turns a requested pulse into device calls: Pulse checks and caps the values, then hands them to
 * the backend's Play, which converts to the device's units. Backends can therefore rely on the
 * ranges and do no checking themselves.
 */
#include "engine/platform/haptics.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/platform/browser_page.hpp"

namespace Engine {

void IHapticsBackend::Pulse(float strength, float seconds) {
  // NaN compares false with everything, so it would slip past the next test.
  if (!std::isfinite(strength) || !std::isfinite(seconds)) return;
  if (strength <= 0 || seconds <= 0) return;
  Play({std::min(strength, 1.0f), std::min(seconds, kMaxSeconds)});
}

namespace {

class SdlHapticsBackend final : public IHapticsBackend {
 protected:
  void Play(const HapticPulse& pulse) override {
    // Half strength gives 32768, full gives 65535, which just fits Uint16.
    const auto level = Uint16(std::lround(pulse.strength * 0xffff));
    const auto ms = Uint32(std::lround(pulse.seconds * 1000));
    // The input backend opens the controllers; FromInstanceID finds them without opening more.
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
      if (!SDL_IsGameController(i)) continue;
      if (SDL_GameController* pad =
              SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i)))
        SDL_GameControllerRumble(pad, level, level, ms);
    }
  }
};

class BrowserHapticsBackend final : public IHapticsBackend {
 protected:
  void Play(const HapticPulse& pulse) override {
    // Strength is dropped; a time that rounds to 0 ms is ignored by Vibrate.
    BrowserPage::Vibrate(int(std::lround(pulse.seconds * 1000)));
  }
};

}  // namespace

std::unique_ptr<IHapticsBackend> CreateSdlHapticsBackend() {
  return std::make_unique<SdlHapticsBackend>();
}

std::unique_ptr<IHapticsBackend> CreateBrowserHapticsBackend() {
  return std::make_unique<BrowserHapticsBackend>();
}

}  // namespace Engine
