#pragma once
// One entry of a level's wave list: which wave to create, at which layer, and how long until the
// next one. Kept apart from wave.hpp so that the level controller can name it cheaply.
#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"

namespace Korvex {

struct WaveCreationData {
  /// Layer index of the wave: it stands at depth SpaceBetween x LayerIndex, and the index is
  /// submitted to the background's list of indexes in use.
  int LayerIndex = 0;
  /// The wave's template: a scene object carrying one wave component (an IWave).
  Engine::TemplateRef Wave;
  /// Seconds from this wave's creation to the next wave's.
  float TimeForNextWave = 0;

  static void DeclareFields(Engine::Fields<WaveCreationData>& f) {
    ENGINE_FIELD(f, WaveCreationData::LayerIndex);
    ENGINE_FIELD(f, WaveCreationData::Wave);
    ENGINE_FIELD(f, WaveCreationData::TimeForNextWave).Min(0);
  }
};

}  // namespace Korvex
