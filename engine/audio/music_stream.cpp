#include "engine/audio/music_stream.hpp"

#include <algorithm>
#include <chrono>
#include <future>

namespace Engine {

namespace {
// About 8 ms at 48 kHz: short enough to feel instant, long enough not to click.
constexpr float kRampStep = 1.0f / 384.0f;
}  // namespace

void MusicStream::Start(std::shared_ptr<const RenderedMusic> music, bool loop) {
  _pending = {};
  _music = std::move(music);
  _loop = loop;
  _inHead = true;
  _frame = 0;
  _paused = false;
  _fade = 1;
  _gain = _targetGain;
}

void MusicStream::StartWhenReady(RenderedMusicFuture music, bool loop) {
  Start(nullptr, loop);
  _pending = std::move(music);
}

void MusicStream::Stop() {
  _pending = {};
  _music.reset();
}

void MusicStream::TakePending() {
  if (_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  std::shared_ptr<const RenderedMusic> music;
  try {
    music = _pending.get();
  } catch (...) {
    // The render failed or was dropped: this music stays silent.
  }
  _pending = {};
  // Where Start leaves it, keeping a pause asked for meanwhile: held silent at the start.
  _music = std::move(music);
  _inHead = true;
  _frame = 0;
  if (_paused) _fade = 0;
}

void MusicStream::Mix(float* out, size_t frames) {
  if (_pending.valid()) TakePending();
  for (size_t i = 0; i < frames; ++i) {
    float left = 0, right = 0;
    if (_music && !(_paused && _fade <= 0)) {
      if (_inHead && _frame * 2 >= _music->head.size()) {
        // The first pass goes on in the loop where the head ends.
        _inHead = false;
        _frame = _music->loopFrom;
      }
      if (!_inHead && _frame * 2 >= _music->loop.size()) {
        _frame = 0;
        if (!_loop || _music->loop.empty()) {
          _music.reset();
          out[2 * i] = out[2 * i + 1] = 0;
          continue;
        }
      }
      const auto& now = _inHead ? _music->head : _music->loop;
      left = now[2 * _frame] / 32768.0f;
      right = now[2 * _frame + 1] / 32768.0f;
      ++_frame;
    }
    _fade = std::clamp(_fade + (_paused ? -kRampStep : kRampStep), 0.0f, 1.0f);
    if (_gain < _targetGain)
      _gain = std::min(_targetGain, _gain + kRampStep);
    else if (_gain > _targetGain)
      _gain = std::max(_targetGain, _gain - kRampStep);
    const float g = _gain * _fade;
    out[2 * i] = left * g;
    out[2 * i + 1] = right * g;
  }
}

}  // namespace Engine
