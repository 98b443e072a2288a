#pragma once
// Reads the state a replay checks (the ship's position, score, lives, live enemies, live
// bullets, waves created) through the game's public interface, after every frame.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "game/replay/replay_file.hpp"

namespace Korvex {

class Wave;

class StateProbe {
 public:
  /// After every frame: counts the waves that came into play (a wave lives at least until the
  /// end of the frame it was created in, so looking after every frame sees each one).
  void Observe();
  /// The state now, for frame `frame`.
  StateCheck Sample(long frame) const;
  int WavesCreated() const { return _wavesCreated; }

 private:
  int _wavesCreated = 0;
  std::vector<Engine::Ref<Wave>> _liveWaves;
};

/// What differs between the recorded state and the played one, part by part
/// ("score 120, recorded 100; live enemies 3, recorded 4"); "" when nothing does.
std::string DescribeDifference(const StateCheck& recorded, const StateCheck& played);

}  // namespace Korvex
