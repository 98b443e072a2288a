#pragma once
// Plays rendered music into an output buffer: the head once, the rest of the first pass from
// the loop, then the loop for ever, with no gap at the seams. Pausing fades out over a few
// milliseconds and holds the place; resuming fades back in from there. Gain changes glide the same
// way, so neither clicks. Pure code: the device backend calls Mix from its audio callback (under
// its lock), tests call it directly. Music still rendering (see music_renderer.hpp) is silence
// until its render is done, then starts from its beginning; pausing meanwhile holds it at that
// beginning.
#include <cstddef>
#include <memory>

#include "engine/audio/music_renderer.hpp"
#include "engine/audio/music_track.hpp"

namespace Engine {

class MusicStream {
 public:
  /// Starts `music` from its beginning; `loop` false stops after the head.
  void Start(std::shared_ptr<const RenderedMusic> music, bool loop);
  /// Starts `music` once its render is done, without waiting for it here or in Mix.
  void StartWhenReady(RenderedMusicFuture music, bool loop);
  void Stop();
  void Pause() { _paused = true; }
  void Resume() { _paused = false; }
  bool Paused() const { return _paused; }
  /// True while music is set and not finished (paused and still rendering count as playing).
  bool Playing() const { return bool(_music) || _pending.valid(); }
  /// Linear gain the output glides to.
  void SetGain(float gain) { _targetGain = gain; }

  /// Writes `frames` stereo frames into `out` (interleaved floats), replacing what was there.
  void Mix(float* out, size_t frames);

 private:
  void TakePending();

  std::shared_ptr<const RenderedMusic> _music;
  RenderedMusicFuture _pending;
  bool _loop = true;
  bool _inHead = true;
  size_t _frame = 0;
  bool _paused = false;
  float _targetGain = 1;
  float _gain = 1;
  float _fade = 1;  // 0 silent (paused), 1 open
};

}  // namespace Engine
