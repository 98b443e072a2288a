#pragma once
// Runs the world's advertising backend once per frame, after the game's logic: hands it this
// frame's presses, advances it by real time (adverts load and count down while the game is
// paused), holds game time while an interstitial covers the screen, and draws the adverts on
// top of everything. Interface code that must not react under a covering advert asks
// `world.ads().InterstitialShowing()`.
#include "engine/scene/system.hpp"

namespace Engine {

class AdsSystem final : public System {
 public:
  /// Adds the system to `world` (once).
  static AdsSystem& Install(World& world);

  void Draw(World& world) override;

 private:
  bool _holding = false;
  float _heldTimeScale = 1;
};

}  // namespace Engine
