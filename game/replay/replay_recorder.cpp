#include "game/replay/replay_recorder.hpp"

#include <algorithm>
#include <memory>

namespace Korvex {

ReplayRecorder::ReplayRecorder(Engine::World& world, Replay header) : _replay(std::move(header)) {
  auto recording = std::make_unique<Engine::RecordingInputBackend>(world.TakeInputBackend());
  _input = recording.get();
  world.SetInputBackend(std::move(recording));
}

void ReplayRecorder::AfterStep(long frame) {
  _probe.Observe();
  _lastFrame = frame;
  const StateCheck now = _probe.Sample(frame);
  _frameHashes.resize(size_t(std::max(frame, 1L)) - 1);  // frames are played from 1, one by one
  _frameHashes.push_back(uint32_t(now.Hash()));
  if (frame % kCheckEvery == 0) _replay.checks.push_back(now);
}

void ReplayRecorder::AddExtras(long frame, const std::map<std::string, float>& values) {
  // One entry per script step: two hits in one frame are two hits, not one of their sum.
  if (!values.empty()) _replay.extras.push_back({frame, values});
}

Replay ReplayRecorder::Snapshot(long frame) const {
  Replay out = _replay;
  out.frames = frame;
  out.input = _input->Changes();
  std::erase_if(out.input, [frame](const Engine::InputChange& c) { return c.frame > frame; });
  std::erase_if(out.extras, [frame](const ScriptedExtras& e) { return e.frame > frame; });
  std::erase_if(out.checks, [frame](const StateCheck& c) { return c.frame > frame; });
  out.frameHashes.assign(_frameHashes.begin(),
                         _frameHashes.begin() + std::min<long>(frame, long(_frameHashes.size())));
  out.frameHashes.resize(size_t(frame));  // frames never seen (none in practice) hash as 0
  if (frame > 0 && (out.checks.empty() || out.checks.back().frame != frame)) {
    // The state now; the probe has seen every frame up to here.
    if (frame == _lastFrame) out.checks.push_back(_probe.Sample(frame));
  }
  return out;
}

}  // namespace Korvex
