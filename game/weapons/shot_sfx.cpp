/*
 * Plays a clip on a weapon's fire or land event, through one of two handlers chosen once in Start.
 * With no cool-down the clip is called directly; otherwise PlayWithCoolDown drops events while the
 * flag held by CoolDownRoutine is up.
 */
#include "game/weapons/shot_sfx.hpp"

#include "engine/scene/game_object.hpp"

namespace Korvex {

void ShotSFX::DeclareFields(Engine::Fields<ShotSFX>& f) {
  ENGINE_FIELD(f, ShotSFX::shotEvent);
  ENGINE_FIELD(f, ShotSFX::ShotSound);
  ENGINE_FIELD(f, ShotSFX::CoolDown).Min(0);
  ENGINE_FIELD(f, ShotSFX::MyWeapon);
}

void ShotSFX::Start() {
  if (!MyWeapon) MyWeapon = gameObject().GetComponent<INormalWeapon>();
  if (!MyWeapon) return;
  ZarnDelegate& event = shotEvent == ShotEvent::Fire ? MyWeapon->OnShotFire : MyWeapon->OnShotLand;
  if (CoolDown == 0) {
    // Every shot sounds; tied to this component, which may go before the weapon.
    event +=
        ZarnCallback::From(*this, [clip = &ShotSound](ZarnEventArgs* a) { clip->PlayClip(a); });
  } else {
    event += Zarn<&ShotSFX::PlayWithCoolDown>(this);
  }
}

void ShotSFX::PlayWithCoolDown(ZarnEventArgs* args) {
  if (_inCoolDown) return;
  ShotSound.PlayClip(args);
  (void)StartRoutine(CoolDownRoutine());
}

Engine::Routine ShotSFX::CoolDownRoutine() {
  // Shots during the wait are dropped, not queued: with CoolDown 0.5, shots at 0, 0.3 and 0.6
  // seconds sound at 0 and 0.6.
  _inCoolDown = true;
  co_await Engine::WaitSeconds{CoolDown};
  _inCoolDown = false;
}

}  // namespace Korvex
