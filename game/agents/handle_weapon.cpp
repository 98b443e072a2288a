#include "game/agents/handle_weapon.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "game/weapons/weapon_group.hpp"

namespace Korvex {

void HandleWeapon::Start() {
  (void)StartRoutine(DelayedFire());
  if (!agent) agent = gameObject().GetComponent<Agent>();
  if (Agent* owner = agent.Get())
    owner->OnDestroyStart += Zarn<&HandleWeapon::OnAgentDestroyStart>(this);
}

Engine::Routine HandleWeapon::DelayedFire() {
  co_await Engine::WaitSeconds{WeaponStartDelay};
  // A shutdown during the wait (a kill in this frame's physics step) wins over the start.
  if (_shutDown) co_return;
  if (!_isFiring) StartFire();
  _isFiring = true;
  co_await Engine::NextFrame{};
}

void HandleWeapon::IsFiring(bool value) {
  if (value != _isFiring) {
    if (value)
      StartFire();
    else
      StopFire();
  }
  _isFiring = value;
}

void HandleWeapon::StartFire() { WeaponGroup::Start(Weapons, OnStartFire); }

void HandleWeapon::StopFire() { WeaponGroup::Stop(Weapons, OnStopFire); }

void HandleWeapon::Fire() { WeaponGroup::Fire(Weapons); }

void HandleWeapon::OnAgentDestroyStart(ZarnEventArgs*) {
  DestroyWeapon();
  if (Agent* owner = agent.Get())
    owner->OnDestroyStart -= Zarn<&HandleWeapon::OnAgentDestroyStart>(this);
}

void HandleWeapon::DestroyWeapon() {
  // The destroy region may ask again for an enemy whose death already shut the weapons down.
  if (_shutDown) return;
  _shutDown = true;
  Engine::GameObject* parent = WeaponParent.Get();
  // Left where it is in the world, so the bullets in flight keep flying and hitting.
  if (parent) parent->transform().SetParent(nullptr, true);
  if (_isFiring) StopFire();
  _isFiring = false;
  for (auto& weapon : Weapons)
    if (weapon) weapon->StartDestroy();
  if (parent) world().Destroy(parent, BulletRemainTime);
}

}  // namespace Korvex
