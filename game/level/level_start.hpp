#pragma once
// How the front end asks a finite level to begin (--start-wave): kept on the world, read once
// by the level's controller when its schedule starts.
namespace Korvex {

struct LevelStart {
  /// The wave (1 is the first) a finite level begins with; the schedule of the waves before it
  /// is dropped, so this wave comes at the level's usual start time. A level begun past its
  /// first wave records no progress: its score was not earned in full.
  int FirstWave = 1;
};

}  // namespace Korvex
