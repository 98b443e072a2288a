#pragma once
// Follows the level controller of the running scene for the headless summary, and applies the
// script's level-check extras (scripted damage to the ship).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {
class Player;
class Wave;
}  // namespace Korvex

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
  /// Ships destroyed so far.
  int Deaths() const { return _deaths; }
  /// Damage the ships took (shield and health together), by DamageSource: bullet, missile,
  /// collision, mine.
  const std::array<float, 4>& DamageTaken() const { return _damage; }
  /// DamageTaken's names, in DamageSource order.
  static constexpr std::array<const char*, 4> kDamageNames{"bullet", "missile", "collision",
                                                           "mine"};
  /// Enemies alive on an average frame of the level so far (the density a player meets); in a
  /// finite level, of the frames before its last wave (its boss) came.
  double LiveEnemiesMean() const { return _frames > 0 ? double(_enemyFrames) / _frames : 0; }
  /// Where the current ship was at the last look (world units); none while no ship flies.
  const std::optional<Engine::Vector2>& ShipPosition() const { return _shipAt; }

 private:
  void CountWaves();
  void WatchShip(ZarnEventArgs* spawn);
  void AddDamage(ZarnEventArgs* damage, bool health);

  const void* _watched = nullptr;
  std::string _outcome = "running";
  int _score = 0;
  int _lives = 0;
  int _wavesCreated = 0;
  int _endlessLevel = -1;
  int _deaths = 0;
  long long _frames = 0, _enemyFrames = 0;  // frames looked at, and their live enemies summed
  std::array<float, 4> _damage{};
  Engine::Ref<Player> _ship;
  float _shipShield = 0;  // as last seen, for a hit that breaks it
  std::optional<Engine::Vector2> _shipAt;
  std::vector<Engine::Ref<Wave>> _liveWaves;
};

}  // namespace Korvex::App
