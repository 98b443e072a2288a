#pragma once
// How a run starts, whoever starts it: the command line fills one, a replay file carries the one
// it was recorded from (and playing it back starts from that), the window fills one for the
// session after a watched replay.
#include <cstdint>
#include <string>

namespace Korvex {

struct RunStart {
  uint64_t seed = 1;
  int level = -1;     ///< level N (1 is the first) through the game's scene flow, or -1
  std::string scene;  ///< a scene's content path (or, from the command line, a file), or ""
  std::string ship;   ///< "", a template path, or "VERTICAL,HORIZONTAL"
  int startWave = 1;  ///< a finite level begins at this wave
  /// The autopilot flies the ship. A replay does not record its steering: it is made again,
  /// from the seed and the game, as it was (it sits outside the recorded input, like the
  /// attract demo's).
  bool autopilot = false;
  std::string ads = "off";  ///< the adverts in place: "ok", "fail" or "off"
  std::string date;         ///< YYYY-MM-DD, the day whose challenge the menu offers; "" today
};

}  // namespace Korvex
