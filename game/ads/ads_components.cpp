/*
 * Registers the advertising controller, written with a leading :: because it is a global class.
 */
#include "game/ads/ads_components.hpp"

#include "engine/library/registry.hpp"
#include "game/ads/ads_control.hpp"

namespace Korvex {

void RegisterAdsComponents(Engine::ComponentRegistry& registry) {
  ENGINE_REGISTER(registry, ::AdsControl);
}

}  // namespace Korvex
