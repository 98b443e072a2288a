/*
 * Decides in which levels a stream plays. Initialize must run first, because UpdateStreamState
 * relies on the interval and play count it fixes; DecreaseStreamUse, called once per play, then
 * moves a finite stream on to its next due level.
 */
#include "game/level/stream.hpp"

namespace Korvex {

int Stream::TotalUses() const {
  // An end before the start gives no play at all; integer division alone would round
  // (4 - 5) / 2 up to 0 and allow one.
  if (EndLevel < StartLevel) return 0;
  // From level 2 to 9 with an interval of 3 this is 7 / 3 + 1 = 3 plays: levels 2, 5 and 8.
  return (EndLevel - StartLevel) / EveryNthLevel + 1;
}

void Stream::Initialize() {
  // This also keeps zero out of the later division and remainder.
  if (EveryNthLevel <= 0) EveryNthLevel = 1;
  _infiniteUse = EndLevel == 0;
  _leftUses = _infiniteUse ? 0 : TotalUses();
}

SteamState Stream::UpdateStreamState(int levelIndex) {
  if (_infiniteUse && StartLevel <= levelIndex && (levelIndex - StartLevel) % EveryNthLevel == 0) {
    State = SteamState::GoAhead;
  } else if (_leftUses >= 1) {
    // Plays already made times the interval: starting at 2 with interval 3, 3 plays in all and 2
    // left, the next is 2 + 1 * 3 = 5.
    int nextPlay = StartLevel + (TotalUses() - _leftUses) * EveryNthLevel;
    State = levelIndex == nextPlay ? SteamState::GoAhead : SteamState::NotYet;
  } else {
    State = SteamState::NoMore;
  }
  return State;
}

int Stream::CompareTo(const Stream* other) const {
  if (other == this) return 0;
  if (other == nullptr) return 1;
  return StartLevel < other->StartLevel ? -1 : StartLevel > other->StartLevel ? 1 : 0;
}

void Stream::DeclareFields(Engine::Fields<Stream>& f) {
  ENGINE_FIELD(f, Stream::Waves);
  ENGINE_FIELD(f, Stream::WavesUpgrade);
  ENGINE_FIELD(f, Stream::StartLevel);
  ENGINE_FIELD(f, Stream::EndLevel).Min(0);
  ENGINE_FIELD(f, Stream::EveryNthLevel);
  ENGINE_FIELD(f, Stream::State);
}

}  // namespace Korvex
