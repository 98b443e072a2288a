/*
 * Drives a boss fight through an ordered list of phases. Awake sorts the phases and gathers their
 * guns, Start subscribes to the agent's damage and destruction events and enters phase 0, and each
 * later hit may move the fight forward through EnterPhase. The index in _phase never goes back;
 * firing, gun switching and the wave routine all depend on it. When the agent starts to go, the
 * movers and waves stop and the other pooled enemies may be destroyed too.
 */
#include "game/agents/boss.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/agents/enemy.hpp"
#include "game/foundation/pool_manager.hpp"
#include "game/level/level_controller.hpp"
#include "game/level/wave.hpp"

namespace Korvex {
namespace {

template <class T>
bool Holds(const std::vector<Engine::Ref<T>>& list, const T* item) {
  // Compares identity, not content: two references match when they point at the same object.
  return std::any_of(list.begin(), list.end(), [item](const auto& r) { return r.Get() == item; });
}

}  // namespace

void BossPhase::DeclareFields(Engine::Fields<BossPhase>& f) {
  ENGINE_FIELD(f, BossPhase::HealthBelow).Min(0).Max(1);
  ENGINE_FIELD(f, BossPhase::Weapons);
  ENGINE_FIELD(f, BossPhase::Movers);
  ENGINE_FIELD(f, BossPhase::MoverSpeed).Min(0).Max(100);
  ENGINE_FIELD(f, BossPhase::Show);
  ENGINE_FIELD(f, BossPhase::Hide);
  ENGINE_FIELD(f, BossPhase::Wave);
  ENGINE_FIELD(f, BossPhase::WaveRepeat).Min(0);
  ENGINE_FIELD(f, BossPhase::WaveLayerIndex).Min(0).Max(100);
}

Enemy* Boss::BossEnemy() const { return dynamic_cast<Enemy*>(agent.Get()); }

float Boss::HealthFraction() const {
  const Agent* owner = agent.Get();
  // Written as a negated comparison so that a NaN maximum also counts as full health, as zero
  // does, and is never divided by.
  if (!owner || !(owner->MaxHealth() > 0)) return 1;
  // Health 30 of 120 gives 0.25. Overkill clamps to 0, which OnHealthDamage reads as the killing
  // hit.
  return std::clamp(owner->CurrentHealth() / owner->MaxHealth(), 0.0f, 1.0f);
}

void Boss::Awake() {
  if (!agent) agent = gameObject().GetComponent<Agent>();
  const auto falling = [](const BossPhase& a, const BossPhase& b) {
    return a.HealthBelow > b.HealthBelow;
  };
  // OnHealthDamage keeps the last threshold that matches, which is the deepest only in falling
  // order: 1, 0.3, 0.6 becomes 1, 0.6, 0.3. The sort must come before phase 0 is entered, because
  // _phase and RepeatWave hold plain indices. Equal thresholds keep their listed order.
  if (!std::is_sorted(Phases.begin(), Phases.end(), falling)) {
    Engine::Log::Info("the boss phases are not in falling order of HealthBelow");
    std::stable_sort(Phases.begin(), Phases.end(), falling);
  }
  // The holder's list is what the death shuts down: every phase's guns belong on it.
  for (const BossPhase& phase : Phases)
    for (const auto& weapon : phase.Weapons)
      if (weapon && !Holds(Weapons, weapon.Get())) Weapons.push_back(weapon);
  // Stopped before their start: a later phase's mover must not fly the entry.
  if (!Phases.empty()) SwitchMovers(Phases.front());
}

void Boss::Start() {
  HandleWeapon::Start();
  if (Agent* owner = agent.Get()) {
    owner->OnTakeHealthDamage += Zarn<&Boss::OnHealthDamage>(this);
    owner->OnDestroyStart += Zarn<&Boss::OnBossDestroyStart>(this);
    // Remembers the agent that was really subscribed to, so Unsubscribe detaches from that one
    // even if the agent field changes.
    _subscribed = owner;
  }
  // With no phases this returns at once and _phase stays -1, which leaves StartFire to the
  // holder's own version.
  EnterPhase(0);
  BossArgs args(*this);
  OnBossEnter(&args);
}

void Boss::OnDestroy() { Unsubscribe(); }

void Boss::Unsubscribe() {
  Agent* owner = _subscribed.Get();
  if (!owner) return;
  owner->OnTakeHealthDamage -= Zarn<&Boss::OnHealthDamage>(this);
  owner->OnDestroyStart -= Zarn<&Boss::OnBossDestroyStart>(this);
  _subscribed = nullptr;
}

void Boss::StartFire() {
  if (_phase < 0) return HandleWeapon::StartFire();
  // The holder's StartFire is bypassed here, so its event has to be raised by hand.
  OnStartFire(nullptr);
  for (auto& weapon : Phases[size_t(_phase)].Weapons)
    if (weapon) weapon->IsFiring(true);
}

void Boss::OnHealthDamage(ZarnEventArgs*) {
  const float fraction = HealthFraction();
  // The killing hit begins no phase: the death follows at once.
  if (fraction <= 0 || ShutDown()) return;
  // The deepest phase reached: one big hit may pass two thresholds.
  size_t target = size_t(std::max(_phase, 0));
  // With thresholds 1, 0.6 and 0.3, a hit from phase 0 down to 0.25 sets target to 1, then 2. Only
  // phase 2 is entered; the parts and wave of phase 1 are skipped.
  for (size_t i = target + 1; i < Phases.size(); ++i)
    if (fraction <= Phases[i].HealthBelow) target = i;
  if (int(target) > _phase) EnterPhase(target);
}

void Boss::EnterPhase(size_t index) {
  if (index >= Phases.size()) return;
  const int from = _phase;
  _phase = int(index);
  const BossPhase& to = Phases[index];
  // On entry there is no earlier phase whose guns need silencing.
  if (from >= 0) SwitchWeapons(Phases[size_t(from)], to);
  SwitchMovers(to);
  if (to.MoverSpeed > 0)
    for (const auto& mover : to.Movers)
      if (Mover* m = mover.Get()) m->speed(to.MoverSpeed);
  // Show runs before Hide, so a part listed in both ends up hidden.
  for (const auto& part : to.Show)
    if (Engine::GameObject* o = part.Get()) o->SetActive(true);
  for (const auto& part : to.Hide)
    if (Engine::GameObject* o = part.Get()) o->SetActive(false);
  // Ends the previous phase's repeats before a new routine takes the handle, so two never run
  // together.
  if (_waveRoutine) StopRoutine(_waveRoutine);
  _waveRoutine = 0;
  CallWave(to);
  // The routine waits first, since CallWave has just made the first copy: a WaveRepeat of 10 calls
  // at 0, 10 and 20 seconds.
  if (to.Wave && to.WaveRepeat > 0) _waveRoutine = StartRoutine(RepeatWave(index));
  // The entry phase is announced by OnBossEnter in Start instead.
  if (index == 0) return;
  BossPhaseArgs args{int(index)};
  OnPhaseChange(&args);
}

void Boss::SwitchWeapons(const BossPhase& from, const BossPhase& to) {
  // Before the holder's start delay has run out StartFire picks the phase's guns itself.
  if (!_isFiring || ShutDown()) return;
  // A gun used by both phases is left alone here, so its fire is not interrupted.
  for (auto& weapon : from.Weapons)
    if (weapon && !Holds(to.Weapons, weapon.Get())) weapon->IsFiring(false);
  for (auto& weapon : to.Weapons)
    if (weapon) weapon->IsFiring(true);
}

void Boss::SwitchMovers(const BossPhase& to) {
  // Walks the movers of all phases, so a phase with an empty list turns every one of them off.
  for (const BossPhase& phase : Phases)
    for (const auto& mover : phase.Movers)
      if (Mover* m = mover.Get()) m->enabled(Holds(to.Movers, m));
}

void Boss::CallWave(const BossPhase& phase) {
  if (!phase.Wave || ShutDown()) return;
  // Drops references to waves already gone, or the list would grow throughout a long repeating
  // phase.
  std::erase_if(_waves, [](const Engine::Ref<Wave>& w) { return !w; });
  if (auto* wave =
          dynamic_cast<Wave*>(LevelController::CreateWave(phase.Wave, phase.WaveLayerIndex)))
    _waves.push_back(wave);
}

Engine::Routine Boss::RepeatWave(size_t phase) {
  while (true) {
    co_await Engine::WaitSeconds{Phases[phase].WaveRepeat};
    // The phase or the holder may have changed during the wait, so both are checked again before
    // calling.
    if (_phase != int(phase) || ShutDown()) co_return;
    CallWave(Phases[phase]);
  }
}

void Boss::OnBossDestroyStart(ZarnEventArgs*) {
  if (_waveRoutine) StopRoutine(_waveRoutine);
  _waveRoutine = 0;
  // An empty phase owns no movers, so this stops them all.
  SwitchMovers(BossPhase{});
  // Waves it called in stop spawning: nothing new enters after the boss.
  for (auto& wave : _waves)
    if (Wave* w = wave.Get()) w->DestroyWave();
  _waves.clear();
  if (!DestroyOthersOnDeath) return;
  const Enemy* self = BossEnemy();
  std::vector<Enemy*> others;
  if (auto* pool = PoolManager::GetList<Enemy>())
    for (IPool* member : *pool)
      if (auto* enemy = dynamic_cast<Enemy*>(member); enemy && enemy != self)
        others.push_back(enemy);
  // Copied first: a death may change the pool.
  for (Enemy* enemy : others) enemy->StartDestroy();
}

}  // namespace Korvex
