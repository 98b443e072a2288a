#pragma once
// Renders synthesiser voices to samples. Pure code, no device: tests listen to its output.
#include <cstddef>
#include <vector>

#include "engine/audio/synth_voice.hpp"

namespace Engine {

/// Seconds a voice sounds for: its delay is not counted; `hold` replaces the voice's Hold when
/// not negative.
float VoiceDuration(const SynthVoice& voice, float hold = -1);

/// Adds one voice into the mono buffer `out` from sample `offset` on (growing it as needed),
/// scaled by `gain`. `frequency` > 0 replaces the voice's Frequency, `hold` ≥ 0 its Hold.
/// `seed` picks the noise sequence, so a render is repeatable.
void RenderVoice(const SynthVoice& voice, std::vector<float>& out, size_t offset, float gain = 1,
                 float frequency = 0, float hold = -1, unsigned seed = 1);

/// A whole effect, mono, at kAudioSampleRate: every layer at its delay, times the sound's Volume.
std::vector<float> RenderSound(const SoundDef& sound);

}  // namespace Engine
