#pragma once
// The real sound output, on SDL_mixer at 48 kHz stereo in floats. Effects are synthesised when
// first played (or preloaded) and kept; each plays on a mixer channel of its own (32 of them,
// the oldest taken over when all are busy) with its group's gain applied per channel. Music is
// rendered ahead on a worker thread (it starts playing once rendered; see music_renderer.hpp)
// and streamed through the mixer's music hook without a gap at its loop. A peak limiter on the
// summed output keeps a crowded mix from clipping.
//
// SDL_mixer's own volumes step in 1/128ths (nothing below about -42 dB is heard), so group and
// source gains are applied here in floating point instead, and its volumes stay at full.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/music_renderer.hpp"
#include "engine/platform/backends.hpp"

namespace Engine {

/// The SDL_mixer backend, or the null one after one log line when no sound device opens (the
/// game then plays on silently). Clips are read through the current content library; music is
/// rendered by `renderMusic` on the backend's worker thread.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackend(
    MusicRenderer::Render renderMusic = RenderMusic);

/// Channels effects share before the oldest one is taken over.
inline constexpr int kEffectChannels = 32;

}  // namespace Engine
