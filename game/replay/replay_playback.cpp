/*
 * Feeds a recorded run's input to the world and looks for the first frame that went another way.
 * The constructor sets up input, emitter seeding and challenge date, so it must run before the
 * first step; AfterStep then compares hashes until one difference has been described.
 */
#include "game/replay/replay_playback.hpp"

#include <memory>

#include "engine/input/input_recording.hpp"
#include "engine/particles/particle_system.hpp"
#include "game/replay/daily_challenge.hpp"

namespace Korvex {

ReplayPlayback::ReplayPlayback(Engine::World& world, Replay replay) : _replay(std::move(replay)) {
  world.SetInputBackend(std::make_unique<Engine::ReplayInputBackend>(_replay.input));
  world.Local<Engine::EmitterSeeding>().fromWorld = _replay.emittersFollowSeed;
  SetChallengeDate(_replay.date);
}

void ReplayPlayback::AfterStep(long frame) {
  _probe.Observe();
  if (_described) return;
  const StateCheck played = _probe.Sample(frame);
  const auto& hashes = _replay.frameHashes;
  // Frame 1 is at index 0. Frames past the end of the list are judged by the checks alone.
  if (_divergedAt == 0 && frame >= 1 && size_t(frame) <= hashes.size() &&
      hashes[size_t(frame) - 1] != uint32_t(played.Hash()))
    _divergedAt = frame;
  const auto& checks = _replay.checks;
  while (_nextCheck < checks.size() && checks[_nextCheck].frame < frame) ++_nextCheck;
  const bool checked = _nextCheck < checks.size() && checks[_nextCheck].frame == frame;
  if (checked) {
    const StateCheck& recorded = checks[_nextCheck++];
    if (played.Hash() != recorded.Hash() && _divergedAt == 0) _divergedAt = frame;
    // A hash that differs at frame 75 is described by the check at 120, so DivergedAt is 75 and
    // DescribedAt 120.
    if (_divergedAt > 0) {
      _difference = DescribeDifference(recorded, played);
      _describedAt = frame;
      _described = true;
    }
  }
  if (_divergedAt > 0 && !_described && Finished(frame)) {
    _difference = "no check after it to say how";
    _describedAt = frame;
    _described = true;
  }
}

std::vector<const std::map<std::string, float>*> ReplayPlayback::ExtrasAt(long frame) const {
  std::vector<const std::map<std::string, float>*> out;
  for (const auto& e : _replay.extras)
    if (e.frame == frame) out.push_back(&e.values);
  return out;
}

}  // namespace Korvex
