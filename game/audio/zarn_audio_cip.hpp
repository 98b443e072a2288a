#pragma once
// A sound effect with the volume it plays at: how every sound of the game is described.
#include "engine/audio/audio_clip.hpp"
#include "engine/content/fields.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

struct ZarnAudioCip {
  /// An effect ("audio/sfx/NAME"); empty plays nothing.
  Engine::SoundClip Clip;
  /// One-shot volume scale.
  float Volume = 1;

  /// Event-handler form (the record is ignored): the scene's audio manager plays this clip.
  void PlayClip(ZarnEventArgs* args) const;

  static void DeclareFields(Engine::Fields<ZarnAudioCip>& f) {
    ENGINE_FIELD(f, ZarnAudioCip::Clip);
    ENGINE_FIELD(f, ZarnAudioCip::Volume).Min(0).Max(4);
  }
};

}  // namespace Korvex
