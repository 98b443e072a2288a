#pragma once
// A stream of the endless level: a short list of waves with a schedule (first level, last level,
// how often in between) and an upgrade that grows with every level it plays in.
#include <cstdint>
#include <vector>

#include "engine/content/fields.hpp"
#include "game/level/stream_upgrade.hpp"
#include "game/level/wave_creation_data.hpp"

namespace Korvex {

enum class SteamState : int32_t { NoMore = 0, NotYet = 1, GoAhead = 2 };

struct Stream {
  std::vector<WaveCreationData> Waves;
  StreamUpgrade WavesUpgrade;
  /// First level number it plays in.
  int StartLevel = 1;
  /// Last level number; 0 means without end.
  int EndLevel = 0;
  /// Levels between plays; 0 or less counts as 1.
  int EveryNthLevel = 1;
  /// Its state for the level being prepared.
  SteamState State = SteamState::NotYet;

  /// Fixes the interval and counts the plays due.
  void Initialize();
  /// Stores and returns the stream's state for level `levelIndex`.
  SteamState UpdateStreamState(int levelIndex);
  /// One play done.
  void DecreaseStreamUse() { --_leftUses; }
  /// 0 for the same stream, 1 for none, otherwise by StartLevel.
  int CompareTo(const Stream* other) const;

  int LeftUses() const { return _leftUses; }
  bool InfiniteUse() const { return _infiniteUse; }

  static void DeclareFields(Engine::Fields<Stream>& f);

 private:
  /// Plays a stream with an end may still make: (EndLevel - StartLevel) / EveryNthLevel + 1.
  int TotalUses() const;

  int _leftUses = 0;
  bool _infiniteUse = false;
};

}  // namespace Korvex

template <>
struct Engine::EnumInfo<Korvex::SteamState> {
  static constexpr EnumValue values[] = {{"NoMore", 0}, {"NotYet", 1}, {"GoAhead", 2}};
};
