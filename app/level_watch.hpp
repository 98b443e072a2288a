#pragma once
// Follows the level controller of the running scene for the headless summary, and applies the
// script's level-check extras (scripted damage to the ship).
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace Korvex {
class Wave;
}

namespace Korvex::App {

class LevelWatch {
 public:
  /// Script keys this watch understands: "damage" hits the current ship with that many points.
  static std::vector<std::string> ScriptExtras() { return {"damage"}; }

  /// Called after every frame: subscribes to a newly loaded level's events.
  void Observe();
  void ApplyScriptExtras(const std::map<std::string, float>& extras);
  bool Finished() const { return _outcome != "running"; }
  const std::string& Outcome() const { return _outcome; }
  int Score() const { return _score; }
  int Lives() const { return _lives; }
  /// Waves that have come into play so far.
  int WavesCreated() const { return _wavesCreated; }
  /// The endless level's current level number; -1 in other levels.
  int EndlessLevel() const { return _endlessLevel; }

 private:
  void CountWaves();

  const void* _watched = nullptr;
  std::string _outcome = "running";
  int _score = 0;
  int _lives = 0;
  int _wavesCreated = 0;
  int _endlessLevel = -1;
  std::vector<Engine::Ref<Wave>> _liveWaves;
};

}  // namespace Korvex::App
