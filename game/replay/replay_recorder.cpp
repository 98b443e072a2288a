#include "game/replay/replay_recorder.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.hpp"

namespace Korvex {

namespace {

// Text a state check adds, at most: ten numbers and a hash in brackets.
constexpr size_t kCheckBytes = 160;
constexpr size_t kFrameHashBytes = 8;

}  // namespace

ReplayRecorder::ReplayRecorder(Engine::World& world, Replay header) : _replay(std::move(header)) {
  auto recording = std::make_unique<Engine::RecordingInputBackend>(world.TakeInputBackend());
  _input = recording.get();
  world.SetInputBackend(std::move(recording));
  // The header and the saves it carries (escaped, so counted twice over).
  _bytes = 4096;
  for (const auto& [name, text] : _replay.saves) _bytes += name.size() + 2 * text.size();
}

void ReplayRecorder::AfterStep(long frame) {
  if (_fullAt > 0) return;
  const auto& changes = _input->Changes();
  for (; _changesCounted < changes.size(); ++_changesCounted)
    _bytes += InputChangeTextBytes(changes[_changesCounted]);
  _bytes += kFrameHashBytes + (frame % kCheckEvery == 0 ? kCheckBytes : 0);
  _probe.Observe();
  _lastFrame = frame;
  const StateCheck now = _probe.Sample(frame);
  _frameHashes.resize(size_t(std::max(frame, 1L)) - 1);  // frames are played from 1, one by one
  _frameHashes.push_back(uint32_t(now.Hash()));
  if (frame % kCheckEvery == 0) _replay.checks.push_back(now);
  if (_bytes + kCheckBytes <= kFullBytes) return;
  // The replay ends here, with this frame's state as its last check.
  _fullAt = frame;
  if (frame % kCheckEvery != 0) _replay.checks.push_back(now);
  _input->StopKeeping();
  Engine::Log::Info("the replay is full at frame " + std::to_string(frame) +
                    ": the rest of the run is not recorded");
}

void ReplayRecorder::AddExtras(long frame, const std::map<std::string, float>& values) {
  if (_fullAt > 0 || values.empty()) return;
  // One entry per script step: two hits in one frame are two hits, not one of their sum.
  _replay.extras.push_back({frame, values});
  for (const auto& [name, value] : values) _bytes += name.size() + 32;
}

Replay ReplayRecorder::Snapshot(long frame) const {
  if (_fullAt > 0) frame = std::min(frame, _fullAt);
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
    // The state now; the probe has seen every frame up to here (a full recording has its last
    // check already).
    if (frame == _lastFrame && _fullAt == 0) out.checks.push_back(_probe.Sample(frame));
  }
  return out;
}

}  // namespace Korvex
