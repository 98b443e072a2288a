#pragma once
// What one run of a level comes to besides its score: enemies destroyed, damage the ships took,
// the time played and the kill chain. Kills in quick succession build a chain; it lapses after
// ChainWindow seconds without a kill. The chain is shown, never paid: the score and the high
// scores mean what they always did.
#include <string>

#include "engine/content/fields.hpp"
#include "game/foundation/singleton.hpp"
#include "game/foundation/zarn_event.hpp"

namespace Korvex {

class Player;

class RunStats : public Singleton<RunStats> {
 public:
  /// Seconds a chain waits for its next kill.
  float ChainWindow = 1.5f;

  int Kills() const { return _kills; }
  /// Shield and health the ships lost.
  float DamageTaken() const { return _damage; }
  /// Game seconds from the level's start to its end (or now).
  float TimePlayed() const { return _time; }
  /// Kills in the current chain (0 once it lapsed) and the longest chain of the run.
  int Chain() const { return _chain; }
  int BestChain() const { return _bestChain; }
  /// The share of the chain's window still left, 1 right after a kill, 0 when lapsed.
  float ChainLeft() const { return ChainWindow > 0 ? _chainTimer / ChainWindow : 0; }

  /// The end screens' lines: kills, best chain, damage taken and time.
  std::string Summary() const;
  /// "m:ss".
  static std::string Clock(float seconds);

  static void DeclareFields(Engine::Fields<RunStats>& f);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Killed(ZarnEventArgs* args);
  void ShipSpawned(ZarnEventArgs* args);
  void Hurt(ZarnEventArgs* args);
  void Ended(ZarnEventArgs* args);
  void Watch(Player* ship);

  int _kills = 0, _chain = 0, _bestChain = 0;
  float _damage = 0, _time = 0, _chainTimer = 0;
  bool _ended = false;
};

}  // namespace Korvex
