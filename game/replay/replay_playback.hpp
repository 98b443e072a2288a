#pragma once
// Plays a replay's input back into the world and, after every frame, compares the game's state
// with the state recorded for that frame.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/world.hpp"
#include "game/replay/replay_file.hpp"
#include "game/replay/state_probe.hpp"

namespace Korvex {

class ReplayPlayback {
 public:
  /// Installs the replay's input as the world's input backend and its date as the challenge's.
  ReplayPlayback(Engine::World& world, Replay replay);

  /// After every logic step, with the frame just played. The first frame whose state differs
  /// is kept; the next recorded check (at most a second later) then says what differs.
  void AfterStep(long frame);
  /// The script extras recorded after `frame` (scripted damage), in order.
  std::vector<const std::map<std::string, float>*> ExtrasAt(long frame) const;

  /// Every recorded frame has been played.
  bool Finished(long frame) const { return frame >= _replay.frames; }
  /// The state differed and the next check has been compared (or the replay ended).
  bool Diverged() const { return _divergedAt > 0 && _described; }
  /// The first frame whose state differed.
  long DivergedAt() const { return _divergedAt; }
  /// What differed at the check `DescribedAt` ("score 120, recorded 100; ..."): the parts of the
  /// state that frame hashes alone cannot name.
  const std::string& Difference() const { return _difference; }
  long DescribedAt() const { return _describedAt; }
  const Replay& replay() const { return _replay; }

 private:
  Replay _replay;
  StateProbe _probe;
  size_t _nextCheck = 0;
  long _divergedAt = 0;
  bool _described = false;
  long _describedAt = 0;
  std::string _difference;
};

}  // namespace Korvex
