#pragma once
// A boss: the large enemy that ends a level, fought in phases. The Enemy on the same object
// carries its health, points and drops; this weapon holder fires one phase's guns at a time and,
// as the boss's health falls to each phase's threshold, switches the guns that fire, the movers
// that fly it, the parts it shows and the waves it calls in. Its entry raises OnBossEnter (the
// HUD's bar and "Warning" banner, the music); its death takes the enemies still flying with it,
// so the level ends with the boss.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/asset_path.hpp"
#include "engine/content/fields.hpp"
#include "engine/content/template.hpp"
#include "engine/scene/routine.hpp"
#include "game/agents/handle_weapon.hpp"
#include "game/motion/mover.hpp"

namespace Korvex {

class Enemy;
class Wave;

/// One stage of a boss fight.
struct BossPhase {
  /// The phase begins once the boss's health is at or below this fraction of its full health
  /// (the first phase is the entry and ignores it).
  float HealthBelow = 1;
  /// The guns firing during the phase; the other phases' guns fall silent.
  std::vector<Engine::Ref<NormalWeapon>> Weapons;
  /// The movers flying the boss during the phase; the other phases' movers stop.
  std::vector<Engine::Ref<Mover>> Movers;
  /// World units per second given to the phase's movers as it begins; 0 keeps theirs.
  float MoverSpeed = 0;
  /// Parts switched on or off as the phase begins (armour cracks, extra turrets).
  std::vector<Engine::Ref<Engine::GameObject>> Show;
  std::vector<Engine::Ref<Engine::GameObject>> Hide;
  /// A wave called in as the phase begins (escorts, a mine field); none when not set.
  Engine::TemplateRef Wave;
  /// Seconds between further copies of Wave while the phase lasts; 0 calls it once.
  float WaveRepeat = 0;
  /// Layer index the called waves stand at.
  int32_t WaveLayerIndex = 2;

  static void DeclareFields(Engine::Fields<BossPhase>& f);
};

class Boss;

struct BossArgs : ZarnEventArgs {
  explicit BossArgs(Boss& entered) : boss(entered) {}
  Boss& boss;
};

struct BossPhaseArgs : ZarnEventArgs {
  explicit BossPhaseArgs(int phase) : Phase(phase) {}
  /// Index of the phase begun.
  int Phase;
};

class Boss : public HandleWeapon {
 public:
  // Designer-set.
  /// Shown over the HUD's boss bar.
  std::string BossName;
  /// The track the level's music switches to as the boss enters; none keeps the level's.
  Engine::MusicPath BossMusic;
  /// In falling order of HealthBelow; the first is the entry phase.
  std::vector<BossPhase> Phases;
  /// The boss's death destroys every other enemy still flying (scoring and dropping as usual).
  bool DestroyOthersOnDeath = true;

  /// A boss entered the level (BossArgs). Static: the HUD and the music listen for any boss;
  /// subscribers remove themselves when destroyed.
  static inline const WorldEvent<struct BossEnterTag> OnBossEnter;
  /// BossPhaseArgs; raised as each phase after the first begins.
  ZarnDelegate OnPhaseChange;

  /// Index of the phase being fought; -1 before the entry.
  int Phase() const { return _phase; }
  /// The enemy carrying the boss's health; none when the object has none.
  Enemy* BossEnemy() const;
  /// Health over full health, 0 to 1 (1 without an enemy).
  float HealthFraction() const;

  template <class C>
  static void DeclareFields(Engine::Fields<C>& f) {
    HandleWeapon::DeclareFields(f);
    ENGINE_FIELD(f, Boss::BossName);
    ENGINE_FIELD(f, Boss::BossMusic);
    ENGINE_FIELD(f, Boss::Phases);
    ENGINE_FIELD(f, Boss::DestroyOthersOnDeath);
  }

 protected:
  /// Orders the phases, joins their guns to the holder's list and stops the later phases' movers
  /// before they start.
  void Awake() override;
  /// The holder's start, the entry phase, then OnBossEnter.
  void Start() override;
  void OnDestroy() override;
  /// Only the current phase's guns.
  void StartFire() override;

 private:
  void EnterPhase(size_t index);
  void SwitchWeapons(const BossPhase& from, const BossPhase& to);
  void SwitchMovers(const BossPhase& to);
  void CallWave(const BossPhase& phase);
  Engine::Routine RepeatWave(size_t phase);
  void OnHealthDamage(ZarnEventArgs*);
  void OnBossDestroyStart(ZarnEventArgs*);
  void Unsubscribe();

  int _phase = -1;
  Engine::RoutineHandle _waveRoutine;
  std::vector<Engine::Ref<Wave>> _waves;
  Engine::Ref<Agent> _subscribed;
};

}  // namespace Korvex
