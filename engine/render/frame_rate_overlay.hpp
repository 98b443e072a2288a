#pragma once
// The frame-rate counter: while Display::Current().ShowFrameRate is on, the frames drawn per
// second of real time ("60 fps", measured over half-second spans) in the screen's top-right
// corner, over everything else.
#include <chrono>

#include "engine/scene/system.hpp"

namespace Engine {

class FrameRateOverlay : public System {
 public:
  /// Adds the overlay to `world` once; later calls return the same one. Install it last: it
  /// draws on top.
  static FrameRateOverlay& Install(World& world);

  void Draw(World& world) override;
  /// The last measured rate; 0 before the first half second.
  int Rate() const { return _rate; }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point _spanStart{};
  int _frames = 0;
  int _rate = 0;
};

}  // namespace Engine
