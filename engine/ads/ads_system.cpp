#include "engine/ads/ads_system.hpp"

#include <memory>

#include "engine/scene/world.hpp"

namespace Engine {

AdsSystem& AdsSystem::Install(World& world) {
  if (auto* existing = world.GetSystem<AdsSystem>()) return *existing;
  return *world.AddSystem(std::make_unique<AdsSystem>());
}

void AdsSystem::BeforeUpdate(World& world) {
  // Each step's presses are seen once, in the step that got them: a frame of many steps
  // loses none, and one of no steps repeats none.
  IAdsBackend& ads = world.ads();
  for (const PointerEvent& e : world.input().PointerEvents())
    if (e.phase == PointerPhase::Down) ads.HandlePointer(e.position);
}

void AdsSystem::Draw(World& world) {
  IAdsBackend& ads = world.ads();
  ads.Update(world.time().drawnFrameSeconds);
  Clock& clock = world.time();
  if (ads.InterstitialShowing() && !_holding) {
    _heldTimeScale = clock.timeScale;
    clock.timeScale = 0;
    _holding = true;
  } else if (!ads.InterstitialShowing() && _holding) {
    clock.timeScale = _heldTimeScale;
    _holding = false;
  }
  ads.Draw(world.drawList());
}

}  // namespace Engine
