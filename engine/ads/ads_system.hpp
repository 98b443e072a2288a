#pragma once
// Runs the world's advertising backend: hands it every logic step's presses (a drawn frame may
// hold several steps, or none), and once per drawn frame advances it by the real time since the
// last one (adverts load and count down while the game is paused or the frame rate is low),
// holds game time while an interstitial covers the screen, and draws the adverts on top of
// everything. Interface code that must not react under a covering advert asks
// `world.ads().InterstitialShowing()`.
#include "engine/scene/system.hpp"

namespace Engine {

class AdsSystem final : public System {
 public:
  /// Adds the system to `world` (once).
  static AdsSystem& Install(World& world);

  void BeforeUpdate(World& world) override;
  void Draw(World& world) override;

 private:
  bool _holding = false;
  float _heldTimeScale = 1;
};

}  // namespace Engine
