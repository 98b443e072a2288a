#pragma once
// The attract demo, as arcade machines play it: after the main menu has sat without input for a
// while, a level starts with the autopilot flying; any input (a key, a button, a finger, a
// stick) brings the main menu back, as do the end of the level and the demo's time running
// out. The demo changes nothing the player has: no save file is written while it plays, no
// level result is recorded, and the progress and ship in memory are put back when it ends.
// Lives across scenes (it starts in the main menu and ends in a level).
#include <optional>

#include "game/foundation/singleton.hpp"
#include "game/shell/player_object.hpp"
#include "game/shell/zarn_save_data.hpp"

namespace Korvex {

class GameManager;

class AttractDemo : public PersistentSingleton<AttractDemo> {
 public:
  /// Seconds a demo plays at most.
  float DemoLength = 60;
  /// Seconds the end of the level stays on screen before the main menu comes back.
  float EndDelay = 3;

  /// Starts a demo: the next level in turn (each demo plays the level after the last one's),
  /// flown by the autopilot. False when there is no game manager or no ship to fly.
  bool Begin();
  /// Back to the main menu, with the player's progress and ship as they were.
  void End();
  bool Playing() const { return _playing; }
  /// The level number the current (or last) demo plays.
  int Level() const { return _level; }

 protected:
  void Update() override;

 private:
  bool LevelOver() const;
  void Restore(GameManager& game);

  bool _playing = false;
  bool _returning = false;  // End asked for the menu while a load was still under way
  int _level = 0;
  int _demos = 0;
  double _started = 0;
  double _overAt = -1;
  ZarnSaveData _saved;
  std::optional<PlayerObject> _ship;
};

}  // namespace Korvex
